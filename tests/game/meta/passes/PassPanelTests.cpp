// A pass panel and the all-pass popup's tabs in the game's templates.

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IPassService.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/HordeStubs.h"
#include "game/meta/passes/ui/AllPassPopupPresenter.h"
#include "game/meta/passes/ui/AllPassPopupView.h"
#include "game/meta/passes/ui/PassPanelBinder.h"
#include "game/meta/passes/ui/PassPopupView.h"
#include "game/meta/passes/ui/PassTabEntry.h"
#include "game/ui/kit/KitScreenTest.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/kit/tabs/TabButtonView.h"
#include "game/ui/kit/time/CountdownView.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using Tavrik::Services::MainInstaller;

// A season pass without tiers whose season has `Remaining` left.
class SeasonPass final : public Contracts::IPassService
{
public:
    std::optional<Engine::TimeSpan> Remaining;

    std::optional<Engine::TimeSpan> TryGetSeasonRemaining(std::int32_t) const override { return Remaining; }
    void Initialize() override {}
    const std::vector<std::int32_t>& GetPassIds() const override { return _ids; }
    std::int32_t GetCurrentProgress(std::int32_t) const override { return 0; }
    std::vector<PassTierSnapshot> GetTiers(std::int32_t) const override { return {}; }
    bool IsTrackUnlocked(std::int32_t, std::int32_t) const override { return false; }
    PassClaimResult TryClaim(std::int32_t, std::int32_t, std::int32_t, std::vector<RandomBoxOpenResult>&) override
    {
        return PassClaimResult::NotFound;
    }
    PassClaimResult TryClaimAll(std::int32_t, std::int32_t, std::vector<RandomBoxOpenResult>&) override
    {
        return PassClaimResult::NotFound;
    }
    bool TryClaimAllTracks(std::int32_t, std::vector<RandomBoxOpenResult>&) override { return false; }
    PassTrackUnlockResult TryUnlockTrack(std::int32_t, std::int32_t) override
    {
        return PassTrackUnlockResult::NotFound;
    }
    void AddSeasonProgress(std::int32_t, std::int32_t) override {}
    bool CheckSeasonReset(std::int32_t) override { return false; }
    void ForceSeasonReset(std::int32_t) override {}
    void RefreshRedDot(std::int32_t) override {}
    bool HasAnyClaimable(std::int32_t) const override { return false; }
    void GrantTrackUnlock(std::int32_t, std::int32_t) override {}
    std::optional<std::string> TryGetTrackIapProductId(std::int32_t, std::int32_t) const override
    {
        return std::nullopt;
    }
    std::optional<std::int32_t> TryGetTrackGemCost(std::int32_t, std::int32_t) const override { return std::nullopt; }

    std::vector<std::int32_t> Ids{2};

private:
    const std::vector<std::int32_t>& _ids = Ids;
};

// The Horde, locked until the test opens it.
class HordeGate final : public Testing::HordeServiceStub
{
public:
    bool IsUnlocked() const override { return Unlocked; }
    bool Unlocked = false;
};

class PassPanelTest : public Testing::KitScreenTest
{
protected:
    PassPanelTest()
    {
        MainInstaller::Bind<Tavrik::Services::ITimeService>(
            std::static_pointer_cast<Tavrik::Services::ITimeService>(clock));
        canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::Ui::Canvas>();
    }
    ~PassPanelTest() override
    {
        canvas->Destroy();
        scenes.DestroyDoomed();
    }

    Engine::Handle<Engine::SceneObject> Instantiate(const char* address)
    {
        auto instance = catalog->InstantiateAsync(address, canvas);
        loop.RunFrames(2);
        return instance.Result();
    }

    std::shared_ptr<Testing::FixedClock> clock =
        std::make_shared<Testing::FixedClock>(Engine::DateTime::FromDate(2026, 3, 1, Engine::DateTimeKind::Utc));
    Engine::Handle<Engine::SceneObject> canvas;
};

TEST_F(PassPanelTest, TheSeasonCountdownShowsNoTimeOnceNoneIsLeft)
{
    auto panel = Instantiate("lobby/passes/PassPanel")->GetComponent<PassPopupView>();
    ASSERT_TRUE(panel && panel->SeasonCountdown());
    const auto& countdown = panel->SeasonCountdown();
    SeasonPass pass;
    auto bind = [&] {
        auto binder = std::make_unique<PassPanelBinder>(panel, 2, &pass, nullptr, nullptr, clock.get(), nullptr,
                                                        nullptr, localization.get());
        binder->Bind();
        return binder;
    };

    pass.Remaining = Engine::TimeSpan::FromSeconds(5);
    auto counting = bind();
    EXPECT_TRUE(countdown->Owner().IsActiveSelf());
    EXPECT_EQ(countdown->Text(), "00:00:05");
    clock->Advance(Engine::TimeSpan::FromSeconds(6));
    loop.RunFrames(2);
    EXPECT_FALSE(countdown->Owner().IsActiveSelf()) << "the countdown that ran out shows no zero";
    counting.reset();

    pass.Remaining = Engine::TimeSpan::Zero();
    auto ended = bind();
    EXPECT_FALSE(countdown->Owner().IsActiveSelf());
}

TEST_F(PassPanelTest, EachTabShowsThePanelThatItsEntryNamesWhereverTheBarHoldsIt)
{
    RegisterPassTabElement();
    auto popup = Instantiate("lobby/passes/AllPassPopup")->GetComponent<AllPassPopupView>();
    ASSERT_TRUE(popup);
    // The first entry now names the bar's last tab and panel, and the last entry the first ones.
    const auto entries = popup->Owner().GetComponentsInChildren<PassTabEntry>(true);
    ASSERT_EQ(entries.size(), 5u);
    entries[0]->SetTabName("Horde");
    entries[4]->SetTabName("Wave");
    ASSERT_EQ(popup->TabCount(), 5u);
    EXPECT_EQ(popup->TabPassId(0), 1);
    EXPECT_EQ(popup->TabPanel(0)->Owner().Name(), "Horde");
    EXPECT_EQ(popup->TabBar()->ButtonAt(0)->Owner().Name(), "Horde");
    EXPECT_EQ(popup->TabPassId(4), 300);
    EXPECT_EQ(popup->TabPanel(4)->Owner().Name(), "Wave");
    popup->ShowOnly(0);
    EXPECT_TRUE(popup->TabPanel(0)->Owner().IsActiveSelf());
    EXPECT_FALSE(popup->TabPanel(4)->Owner().IsActiveSelf());
    EXPECT_EQ(popup->TabBar()->SelectedIndex(), 0);
}

// The popup is made once and opened again: a tab hidden at one opening comes back at a later one
// once its pass can be shown.
TEST_F(PassPanelTest, TheHordeTabHiddenAtOneOpeningComesBackOnceTheHordeOpens)
{
    auto pass = std::make_shared<SeasonPass>();
    pass->Ids = {1, 2, 300};
    auto horde = std::make_shared<HordeGate>();
    MainInstaller::Bind<Contracts::IPassService>(std::static_pointer_cast<Contracts::IPassService>(pass));
    MainInstaller::Bind<IHordeService>(std::static_pointer_cast<IHordeService>(horde));
    MainInstaller::Bind<Tavrik::UiService::IUiService>(std::shared_ptr<Tavrik::UiService::IUiService>(service));
    const auto hordeTabShown = [&] {
        (void)service->OpenUiAsync<AllPassPopupPresenter>();
        loop.RunFrames(10);
        auto popup = service->GetUi<AllPassPopupPresenter>();
        EXPECT_TRUE(popup);
        auto view = popup->Owner().GetComponent<AllPassPopupView>();
        bool shown = false;
        for (std::size_t i = 0; i < view->TabCount(); ++i)
            if (view->TabPassId(i) == 300)
                shown = view->TabBar()->ButtonAt(static_cast<int>(i))->Owner().IsActiveSelf();
        service->CloseUi<AllPassPopupPresenter>();
        loop.RunFrames(5);
        return shown;
    };

    EXPECT_FALSE(hordeTabShown());
    horde->Unlocked = true;
    EXPECT_TRUE(hordeTabShown());
    horde->Unlocked = false;
    EXPECT_FALSE(hordeTabShown());
}

} // namespace
