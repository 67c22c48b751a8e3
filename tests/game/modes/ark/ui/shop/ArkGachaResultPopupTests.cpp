#include "engine/core/Error.h"
#include "engine/core/JsonValue.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/IUiService.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/records/ArkResults.h"
#include "game/modes/ark/gacha/IArkGachaService.h"
#include "game/modes/ark/ui/shop/ArkGachaResultPopupPresenter.h"
#include "game/modes/ark/ui/shop/ArkGachaSlotView.h"
#include "game/ui/kit/KitScreenTest.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using Data::Ark::ArkPendingGachaEntry;

// A pending row of three modules whose pick and ad refresh throw the first time they are asked.
class ThrowingOnceGacha final : public Modes::IArkGachaService
{
public:
    int Picks = 0;
    int Refreshes = 0;

    bool HasPending() const override { return !Pending.empty(); }
    ArkGachaDrawResult DrawFree(std::int32_t) override { return ArkGachaDrawResult::Fail(); }
    std::int32_t CountAvailableGachaItems() const override { return 0; }
    void RefreshRedDots() override {}
    std::int32_t GetSlotCount(std::int32_t) const override { return 3; }
    std::int32_t GetDrawCost(std::int32_t, bool) const override { return 1; }
    ArkGachaDrawResult Draw(std::int32_t, bool) override { return ArkGachaDrawResult::Fail(); }
    bool SelectResult(std::int32_t) override
    {
        if (++Picks == 1)
            throw Engine::InvalidOperationError("the save went away");
        Pending.clear();
        return true;
    }
    bool TryRefresh(std::int32_t, bool) override { return false; }
    Engine::Task<bool> TryFreeRefreshWithAdAsync(std::int32_t) override
    {
        ++Refreshes;
        throw Engine::InvalidOperationError("the ad went away");
        co_return false;
    }
    bool IsRefreshAdRequired() const override { return true; }
    void ClearPending() override { Pending.clear(); }
    bool IsCurrencyDrawUnlocked() const override { return false; }
    const std::vector<ArkPendingGachaEntry>& PendingResults() const override { return Pending; }

    std::vector<ArkPendingGachaEntry> Pending = {{true, 1}, {true, 2}, {true, 3}};
};

class ArkGachaResultPopupTest : public Testing::KitScreenTest
{
protected:
    ArkGachaResultPopupTest()
    {
        UseRewardIcons();
        for (const char* table : {"ArkModuleConfigs", "ArkCardConfigs"})
        {
            auto json = catalog->LoadAsync<Engine::JsonValue>(std::string("Configs/") + table);
            loop.RunFrames(2);
            ConfigTables::AssetFromJson(table, json.Result().Get().get())->RegisterTo(*configs);
        }
        Testing::MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::shared_ptr<Tavrik::UiService::IUiService>(service));
        Testing::MainInstaller::Bind<Modes::IArkGachaService>(std::static_pointer_cast<Modes::IArkGachaService>(gacha));
    }

    Engine::Handle<Ui::ArkGachaResultPopupPresenter> Open(bool hasRefreshContext)
    {
        (void)service->OpenUiAsync<Ui::ArkGachaResultPopupPresenter>(
            Contracts::ArkGachaResultPopupData{.GachaId = 1, .HasRefreshContext = hasRefreshContext});
        loop.RunFrames(3);
        return service->GetUi<Ui::ArkGachaResultPopupPresenter>();
    }

    static Engine::Handle<Engine::Ui::Button> ButtonNamed(const Engine::SceneObject& root, std::string_view id)
    {
        for (const auto& found : root.GetComponentsInChildren<Engine::Ui::Button>(true))
            if (found->Owner().Id() == id)
                return found;
        return {};
    }

    Engine::Handle<Engine::Ui::Button> PickButton(Ui::ArkGachaResultPopupPresenter& popup, std::int32_t index)
    {
        auto* slot = ViewOf(popup).GetSlot(index);
        return slot ? ButtonNamed(slot->Owner(), "button") : Engine::Handle<Engine::Ui::Button>();
    }

    static Ui::ArkGachaResultPopupView& ViewOf(Ui::ArkGachaResultPopupPresenter& popup)
    {
        return *popup.Owner().GetComponent<Ui::ArkGachaResultPopupView>();
    }

    static bool AllInteractable(Ui::ArkGachaResultPopupPresenter& popup)
    {
        for (std::int32_t i = 0; i < popup.ActiveSlotCount(); ++i)
            if (!ViewOf(popup).GetSlot(i)->IsInteractable())
                return false;
        return popup.ActiveSlotCount() > 0;
    }

    std::shared_ptr<ThrowingOnceGacha> gacha = std::make_shared<ThrowingOnceGacha>();
};

// Three cells are face up 1.2 s after the opening, and none takes a tap before.
TEST_F(ArkGachaResultPopupTest, CellsTakeTapsOnlyOnceAllAreFaceUp)
{
    auto popup = Open(false);
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->ActiveSlotCount(), 3);
    loop.RunFrames(60);
    EXPECT_FALSE(AllInteractable(*popup)) << "1 s after the opening the last cell is still turning";
    PickButton(*popup, 2)->Click();
    EXPECT_FALSE(popup->IsSelecting());
    loop.RunFrames(20);
    EXPECT_TRUE(AllInteractable(*popup));
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(ViewOf(*popup).GetSlot(i)->IsFaceUp()) << i;
    EXPECT_EQ(gacha->Picks, 0);
}

// The popup has no close button, so a pick that throws must hand the cells back: the overlay goes, the
// flags clear, the row is revealed again and the next tap picks.
TEST_F(ArkGachaResultPopupTest, APickThatThrowsHandsTheCellsBack)
{
    auto popup = Open(false);
    loop.RunFrames(90);
    {
        Testing::ExpectLogError thrown("the save went away");
        PickButton(*popup, 1)->Click();
        EXPECT_TRUE(popup->IsSelecting());
        EXPECT_TRUE(ViewOf(*popup).IsSelectionOverlayVisible());
        loop.RunFrames(90);
    }
    EXPECT_EQ(gacha->Picks, 1);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(popup->IsSelecting());
    EXPECT_FALSE(ViewOf(*popup).IsSelectionOverlayVisible());
    loop.RunFrames(90);
    EXPECT_TRUE(AllInteractable(*popup));
    PickButton(*popup, 1)->Click();
    loop.RunFrames(90);
    EXPECT_EQ(gacha->Picks, 2);
    EXPECT_FALSE(popup->IsOpen()) << "a granted pick closes the popup";
}

TEST_F(ArkGachaResultPopupTest, AnAdRefreshThatThrowsHandsTheCellsBack)
{
    auto popup = Open(true);
    loop.RunFrames(90);
    auto refresh = ButtonNamed(popup->Owner(), "refreshButton");
    ASSERT_TRUE(refresh && refresh->Owner().IsActiveSelf());
    {
        Testing::ExpectLogError thrown("the ad went away");
        refresh->Click();
        loop.RunFrames(5);
    }
    EXPECT_EQ(gacha->Refreshes, 1);
    EXPECT_FALSE(popup->IsRefreshing());
    EXPECT_FALSE(ViewOf(*popup).IsSelectionOverlayVisible());
    EXPECT_TRUE(AllInteractable(*popup));
    EXPECT_TRUE(refresh->Owner().IsActiveSelf() && refresh->IsInteractable()) << "a failed refresh may be tried again";
}

TEST_F(ArkGachaResultPopupTest, NothingPendingClosesThePopup)
{
    gacha->Pending.clear();
    auto popup = Open(true);
    loop.RunFrames(3);
    EXPECT_FALSE(service->IsVisible<Ui::ArkGachaResultPopupPresenter>());
}

} // namespace
