// A pass panel and the all-pass popup's tabs in the game's templates.

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IPassService.h"
#include "game/contracts/modes/IArkModuleDetailPopup.h"
#include "game/contracts/modes/IHordeSeasonClock.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/HordeStubs.h"
#include "game/data/support/NeutralPasses.h"
#include "game/meta/passes/ui/AllPassPopupPresenter.h"
#include "game/meta/passes/ui/AllPassPopupView.h"
#include "game/meta/passes/ui/PassPanelBinder.h"
#include "game/meta/passes/ui/PassPopupView.h"
#include "game/meta/passes/ui/PassRewardItems.h"
#include "game/meta/passes/ui/PassTabEntry.h"
#include "game/meta/passes/ui/PassTrackScrollView.h"
#include "game/ui/kit/KitScreenTest.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/kit/tabs/TabButtonView.h"
#include "game/ui/kit/time/CountdownView.h"
#include "game/ui/kit/tracks/RewardSlotView.h"
#include "game/ui/kit/tracks/RewardTrackTierView.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Quellmark;
using Tavrik::Services::MainInstaller;

// A season pass without tiers whose season has `Remaining` left.
class SeasonPass final : public ::Testing::NeutralPasses
{
public:
    // Starts empty. TryGetSeasonRemaining gives it back for whatever pass id it is asked about, so
    // one stub can stand for several passes.
    std::optional<Engine::TimeSpan> Remaining;

    std::optional<Engine::TimeSpan> TryGetSeasonRemaining(std::int32_t) const override { return Remaining; }
    const std::vector<std::int32_t>& GetPassIds() const override { return _ids; }

    std::vector<std::int32_t> Ids{2};

private:
    // A reference to this object's own Ids, so a test that assigns Ids after construction changes
    // what GetPassIds returns.
    const std::vector<std::int32_t>& _ids = Ids;
};

// The Horde, locked until the test opens it.
class HordeGate final : public Testing::HordeServiceStub
{
public:
    bool IsUnlocked() const override { return Unlocked; }
    // Read anew on each call, so a test can flip it between two openings of the popup.
    bool Unlocked = false;
};

// Gives each test a canvas to instantiate templates under and one clock that it moves by hand.
class PassPanelTest : public Testing::KitScreenTest
{
protected:
    PassPanelTest()
    {
        // The clock bound here is the same object that the tests advance and pass to their
        // binders, so code that looks up ITimeService and code that is handed the clock read one
        // time. Its member initializer has run before this body, so it is not null here.
        MainInstaller::Bind<Tavrik::Services::ITimeService>(
            std::static_pointer_cast<Tavrik::Services::ITimeService>(clock));
        canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::Ui::Canvas>();
    }
    ~PassPanelTest() override
    {
        // This body runs before the base fixture is torn down, so the scenes object is still there
        // to finish the destruction that Destroy asks for.
        canvas->Destroy();
        scenes.DestroyDoomed();
    }

    Engine::Handle<Engine::SceneObject> Instantiate(const char* address)
    {
        // The result is read without waiting on it, so the load has to finish within the two
        // frames that are run first.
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
    // The caller owns the binder it gets back and must keep it for as long as the countdown should
    // run.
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
    // Six seconds pass of the five that were left, so the end is overshot, not hit exactly. The
    // frames after it let the countdown notice the new time.
    clock->Advance(Engine::TimeSpan::FromSeconds(6));
    loop.RunFrames(2);
    EXPECT_FALSE(countdown->Owner().IsActiveSelf()) << "the countdown that ran out shows no zero";
    // Lets go of the first binder before a second one binds the same panel and countdown.
    counting.reset();

    // Zero is not the same as an empty value: the season has an end, and that end has come. Here
    // the countdown must be hidden from the first bind, not after running out.
    pass.Remaining = Engine::TimeSpan::Zero();
    auto ended = bind();
    EXPECT_FALSE(countdown->Owner().IsActiveSelf());
}

// The panel's form is fixed: the days end in "d " whatever the language, and under a day only the clock.
TEST_F(PassPanelTest, TheSeasonCountdownWritesItsDaysTheSameWayInEveryLanguage)
{
    auto panel = Instantiate("lobby/passes/PassPanel")->GetComponent<PassPopupView>();
    ASSERT_TRUE(panel && panel->SeasonCountdown());
    SeasonPass pass;
    for (const char* code : {"ko", "en", "ja", "zh-TW", "de"})
    {
        // The language is set before the binder is made, so the text is written under the language
        // being tested.
        UseLanguage(code);
        // 26 * 3600 + 3 * 60 + 4 is 93784 seconds. Taking off one day of 86400 leaves 7384, which
        // is 2 hours, 3 minutes and 4 seconds.
        for (const auto& [seconds, text] : std::vector<std::pair<std::int64_t, std::string>>{
                 {26 * 3600 + 3 * 60 + 4, "1d 02:03:04"}, {5 * 3600 + 6 * 60 + 7, "05:06:07"}})
        {
            pass.Remaining = Engine::TimeSpan::FromSeconds(static_cast<double>(seconds));
            PassPanelBinder binder(panel, 2, &pass, nullptr, nullptr, clock.get(), nullptr, nullptr,
                                   localization.get());
            binder.Bind();
            EXPECT_EQ(panel->SeasonCountdown()->Text(), text) << code;
            // Disposed inside the loop, so that the next round binds a panel no earlier binder is
            // still attached to.
            binder.Dispose();
        }
    }
}

// Only the Horde pass's tab shows the Horde season's countdown; the other tabs show their own season.
TEST_F(PassPanelTest, TheHordeSeasonCountdownShowsOnlyOnTheHordeTab)
{
    struct HordeSeason final : Contracts::IHordeSeasonClock
    {
        // Two days and 3661 seconds, and 3661 is one hour, one minute and one second, hence the
        // "2d 01:01:01" expected below.
        std::int32_t GetSecondsUntilSeasonReset() const override { return 2 * 86400 + 3661; }
    };
    RegisterPassTabElement();
    auto pass = std::make_shared<SeasonPass>();
    pass->Ids = {1, 2, 300};
    auto horde = std::make_shared<HordeGate>();
    // HordeGate starts locked, and a locked Horde hides its tab, so it is opened before the popup
    // is.
    horde->Unlocked = true;
    MainInstaller::Bind<Contracts::IPassService>(std::static_pointer_cast<Contracts::IPassService>(pass));
    MainInstaller::Bind<IHordeService>(std::static_pointer_cast<IHordeService>(horde));
    MainInstaller::Bind<Contracts::IHordeSeasonClock>(
        std::static_pointer_cast<Contracts::IHordeSeasonClock>(std::make_shared<HordeSeason>()));
    MainInstaller::Bind<Tavrik::UiService::IUiService>(std::shared_ptr<Tavrik::UiService::IUiService>(service));
    (void)service->OpenUiAsync<AllPassPopupPresenter>(AllPassPopupData{.PassId = 1});
    // Opening is asynchronous and its returned task is dropped, so these frames are what let it
    // finish before GetUi looks for the popup.
    loop.RunFrames(10);
    auto popup = service->GetUi<AllPassPopupPresenter>();
    ASSERT_TRUE(popup);
    auto view = popup->Owner().GetComponent<AllPassPopupView>();
    // The tab is looked up by its pass id, not by a fixed position. The -1 survives when no tab
    // has pass 300 and then stops the test at the assertion below.
    int hordeTab = -1;
    for (std::size_t i = 0; i < view->TabCount(); ++i)
        if (view->TabPassId(i) == 300)
            hordeTab = static_cast<int>(i);
    ASSERT_GE(hordeTab, 0);
    EXPECT_EQ(view->HordeCountdownShown(), "") << "the wave pass";
    popup->SwitchTab(hordeTab);
    EXPECT_EQ(view->HordeCountdownShown(), "2d 01:01:01");
    // The argument is a tab index, not a pass id. Leaving the Horde tab has to take the text away
    // again, not only show it on arrival.
    popup->SwitchTab(1);
    EXPECT_EQ(view->HordeCountdownShown(), "");
}

// The modules whose pictures the Ark's popup knows, and those it was asked to show.
class ModulePages final : public Contracts::IArkModuleDetailPopup
{
public:
    std::vector<std::int32_t> Shown;
    void Show(std::int32_t arkModuleId) override { Shown.push_back(arkModuleId); }
    // Only module 5 has a picture. The empty answer for the others is what sends a reward on to
    // its box, unit or kind.
    std::optional<std::string> IconAddress(std::int32_t arkModuleId) const override
    {
        if (arkModuleId != 5)
            return std::nullopt;
        return "Sprites/ArkModules/5";
    }
};

// A tier's column shows a module first, then a box, a unit and the kind; a module without a picture
// shows the next of these that its reward holds, and opens that kind's detail.
TEST_F(PassPanelTest, ATiersColumnShowsTheModuleFirstAndWithoutItsPictureTheNextKind)
{
    auto pages = std::make_shared<ModulePages>();
    MainInstaller::Bind<Contracts::IArkModuleDetailPopup>(
        std::static_pointer_cast<Contracts::IArkModuleDetailPopup>(pages));
    // Each snapshot also carries 50 gems, so there is a kind to fall back on last. A zero module,
    // box or unit means that the reward holds none.
    const auto reward = [](std::int32_t module, std::int32_t box, std::int32_t unit) {
        return PassRewardSnapshot{.TrackIndex = 0,
                                  .RewardType = StageRewardType::Gem,
                                  .RewardAmount = 50,
                                  .UnitConfigId = unit,
                                  .ArkModuleId = module,
                                  .RandomBoxId = box,
                                  .State = PassTierState::Completed};
    };
    // Reward is the input and the other fields are what the tier item should hold. The rows and
    // the structured binding below both go by position, so the order of the fields matters.
    struct Case
    {
        PassRewardSnapshot Reward;
        std::int32_t Module, Box, Unit;
        StageRewardType Type;
    };
    // For reward(6, 9, 0), module 6 has no picture, so the item's module becomes 0, box 9 is shown
    // and the kind is None. In the last row box 9 wins over unit 3, which is dropped. Only the row
    // with nothing but module 6 falls through to Gem.
    for (const auto& [snapshot, module, box, unit, type] : std::vector<Case>{
             {reward(5, 9, 0), 5, 0, 0, StageRewardType::None},
             {reward(6, 9, 0), 0, 9, 0, StageRewardType::None},
             {reward(6, 0, 3), 0, 0, 3, StageRewardType::None},
             {reward(6, 0, 0), 0, 0, 0, StageRewardType::Gem},
             {reward(0, 9, 3), 0, 9, 0, StageRewardType::None},
         })
    {
        const auto item = PassRewardItems::ToTierItem(snapshot);
        EXPECT_EQ(item.ArkModuleId, module);
        EXPECT_EQ(item.RandomBoxId, box);
        EXPECT_EQ(item.UnitConfigId, unit);
        EXPECT_EQ(item.Type, type);
        // The address is filled in only for the module that has a picture; the other kinds leave
        // it empty.
        EXPECT_EQ(item.CustomIconAddressable, module == 5 ? "Sprites/ArkModules/5" : "");
    }

    UseRewardIcons();
    auto panel = Instantiate("lobby/passes/PassPanel")->GetComponent<PassPopupView>();
    ASSERT_TRUE(panel && panel->TierList());
    auto withPicture = reward(5, 9, 0);
    auto without = reward(6, 0, 0);
    // Moves the second reward to the other track, so that it is found in Lane(1) beside the first
    // one in Lane(0).
    without.TrackIndex = 1;
    panel->TierList()->UpdateContents({PassTierItemData{.TierIndex = 1,
                                                        .RequiredProgress = 10,
                                                        .Rewards = {withPicture, without},
                                                        .Reached = true,
                                                        .NextReached = false,
                                                        .IsFirstTier = true,
                                                        .IsLastTier = true}});
    loop.RunFrames(2);
    auto tier = panel->TierList()->ShownTier(0);
    ASSERT_TRUE(tier);
    EXPECT_EQ(tier->Lane(0)->Icon()->CurrentArkModuleId(), 5);
    EXPECT_EQ(tier->Lane(0)->Icon()->CurrentRandomBoxId(), 0);
    EXPECT_EQ(tier->Lane(1)->Icon()->CurrentArkModuleId(), 0);
    EXPECT_EQ(tier->Lane(1)->Icon()->CurrentType(), StageRewardType::Gem);
    EXPECT_EQ(tier->Lane(1)->Icon()->CurrentAmount(), 50);
    tier->Lane(0)->Icon()->Owner().GetComponentInChildren<Engine::Ui::Button>()->Click();
    // Comparing the whole list shows that the click opened module 5 once and nothing else.
    EXPECT_EQ(pages->Shown, std::vector<std::int32_t>{5});
    // Takes the stub away again, since it was bound through MainInstaller's static calls and not
    // held by the fixture.
    MainInstaller::Clean<Contracts::IArkModuleDetailPopup>();
}

TEST_F(PassPanelTest, EachTabShowsThePanelThatItsEntryNamesWhereverTheBarHoldsIt)
{
    RegisterPassTabElement();
    auto popup = Instantiate("lobby/passes/AllPassPopup")->GetComponent<AllPassPopupView>();
    ASSERT_TRUE(popup);
    // The first entry now names the bar's last tab and panel, and the last entry the first ones.
    const auto entries = popup->Owner().GetComponentsInChildren<PassTabEntry>(true);
    ASSERT_EQ(entries.size(), 5u);
    // The names are swapped before the popup is first asked for its tabs, and the checks below
    // read the new pairing.
    entries[0]->SetTabName("Horde");
    entries[4]->SetTabName("Wave");
    ASSERT_EQ(popup->TabCount(), 5u);
    // The pass id stays with the entry while the panel and the button follow the name. Entry 0
    // therefore still stands for pass 1 although it now shows the Horde panel.
    EXPECT_EQ(popup->TabPassId(0), 1);
    EXPECT_EQ(popup->TabPanel(0)->Owner().Name(), "Horde");
    EXPECT_EQ(popup->TabBar()->ButtonAt(0)->Owner().Name(), "Horde");
    EXPECT_EQ(popup->TabPassId(4), 300);
    EXPECT_EQ(popup->TabPanel(4)->Owner().Name(), "Wave");
    // The index counts entries, so 0 opens the panel named Horde. The bar's buttons follow the
    // same order, which is why its selected index is 0 too.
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
    // Does one whole opening and closing and tells whether the tab of pass 300 was active in
    // between. The state is read before CloseUi, and the frames after it let the closing finish so
    // that the next call is a new opening.
    const auto hordeTabShown = [&] {
        (void)service->OpenUiAsync<AllPassPopupPresenter>();
        loop.RunFrames(10);
        auto popup = service->GetUi<AllPassPopupPresenter>();
        EXPECT_TRUE(popup);
        auto view = popup->Owner().GetComponent<AllPassPopupView>();
        // Stays false when no tab has pass 300, so a missing tab reads like a hidden one. The
        // middle expectation, which needs true, tells the two apart.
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
    // Locking again shows that the tab's state is worked out at each opening and is not merely
    // switched on once.
    horde->Unlocked = false;
    EXPECT_FALSE(hordeTabShown());
}

} // namespace
