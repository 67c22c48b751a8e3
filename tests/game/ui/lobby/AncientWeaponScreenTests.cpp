/*
 * Runs the weapon tab, the detail popup and the three confirmation popups over the real weapon
 * service, with small config tables, a wallet of 3000 stones and recorded toasts. A test taps a
 * button or calls its handler, then checks both sides: what the service and wallet now hold and
 * what the view shows. The screens find their services through the installer, so the fixture binds
 * them before anything opens. Several tests open the same popup twice, because its view is reused
 * and must carry nothing over.
 */
#include "game/meta/weapons/AncientWeaponService.h"
#include "game/meta/weapons/ui/AncientWeaponCardView.h"
#include "game/meta/weapons/ui/AncientWeaponDetailPopupPresenter.h"
#include "game/meta/weapons/ui/AncientWeaponEnhanceConfirmPopupPresenter.h"
#include "game/meta/weapons/ui/AncientWeaponParamFrameView.h"
#include "game/meta/weapons/ui/AncientWeaponSlotUnlockConfirmPopupPresenter.h"
#include "game/meta/weapons/ui/AncientWeaponSubTabPresenter.h"
#include "game/meta/weapons/ui/AncientWeaponUnequipConfirmPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/services/CommandService.h"
#include "framework/services/MessageBrokerService.h"
#include "game/contracts/battle/IUnitSkillFigures.h"
#include "game/data/models/AncientWeaponProgressModel.h"
#include "game/data/records/AncientWeaponProgressData.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/ui/lobby/support/LobbyPopupTest.h"
#include "support/CollectionFakes.h"

#include <gtest/gtest.h>

namespace Quellmark::Ui {
namespace {

using Contracts::AncientWeaponSlotState;
using Tavrik::Services::MainInstaller;

// Gives fixed answers whatever unit or value it is asked about, so the screens need no battle
// data.
class NoFigures final : public Contracts::IUnitSkillFigures
{
public:
    float CastCooldown(const UnitConfig&, float) const override { return -1; }
    float MainStarFanSpreadDeg(float) const override { return 60; }
};

// The sort order equals the id, so weapon 3 is the first card and weapon 7 the second.
AncientWeaponListConfig Weapon(std::int32_t id)
{
    AncientWeaponListConfig row;
    row.Id = id;
    row.NameKey = "ancientweapon.name." + std::to_string(id);
    row.DescKey = "ancientweapon.desc." + std::to_string(id);
    row.IconAddressable = "ancient_weapon_" + std::to_string(id);
    row.SaleEnabled = true;
    row.SortOrder = id;
    return row;
}

// The row id joins weapon and order, so weapon 7's third parameter is 73; this stays unique while
// orders are below ten. Each level takes 1 off the base value, and the price starts at 100 and
// grows by 50 a level.
AncientWeaponUpgradeParamConfig Param(std::int32_t weaponId, std::int32_t order, std::string key, float base)
{
    AncientWeaponUpgradeParamConfig row;
    row.Id = weaponId * 10 + order;
    row.WeaponId = weaponId;
    row.ParamOrder = order;
    row.NameKey = "ancientweapon.param.cooldown";
    row.EffectKey = std::move(key);
    row.BaseValue = base;
    row.PerLevelDelta = -1;
    row.MaxLevel = 3;
    row.CostBase = 100;
    row.CostPerLevel = 50;
    return row;
}

class AncientWeaponScreenTest : public Testing::LobbyPopupTest
{
protected:
    static void SetUpTestSuite() { OpenLobbyWindow("ancient weapon screen tests"); }

    AncientWeaponScreenTest()
        : LobbyPopupTest({"common", "ui", "ancientweapon", "toast"})
    {
        auto byId = [](const auto& row) { return row.Id; };
        configs->AddConfigs<AncientWeaponListConfig>(byId, std::vector<AncientWeaponListConfig>{Weapon(3), Weapon(7)});
        configs->AddConfigs<AncientWeaponPurchaseConfig>(byId, std::vector<AncientWeaponPurchaseConfig>{{1, 500}});
        // Row ids count from 1 but the service counts slots from 0: slot 0 is open from the start,
        // slot 1 costs 800 and slot 2 costs 1500.
        configs->AddConfigs<AncientWeaponSlotUnlockConfig>(
            byId, std::vector<AncientWeaponSlotUnlockConfig>{
                      {1, true, false, 0}, {2, false, true, 800}, {3, false, true, 1500}});
        // Weapon 7 has three parameters and weapon 3 two, so that the reused popup must drop a frame.
        configs->AddConfigs<AncientWeaponUpgradeParamConfig>(
            byId, std::vector<AncientWeaponUpgradeParamConfig>{
                      Param(7, 1, "CooldownSec", 30), Param(7, 2, "DurationSec", 5), Param(7, 3, "CooldownSec", 9),
                      Param(3, 1, "CooldownSec", 20), Param(3, 2, "DurationSec", 4)});
        configs->AddConfigs<AncientWeaponEffectConfig>(byId, std::vector<AncientWeaponEffectConfig>{});
        configs->AddConfigs<UnitConfig>(byId, std::vector<UnitConfig>{});
        // The record goes into the store before the model is made over it, with the system
        // unlocked and the tab already entered.
        auto record = std::make_shared<AncientWeaponProgressData>();
        record->SystemUnlocked = true;
        record->SubTabEntered = true;
        store.AddOrReplaceData(record);
        progress = std::make_unique<AncientWeaponProgressModel>(store);
        wallet.ResonanceStone().SetValue(3000);
        weapons = std::make_shared<AncientWeaponService>(configs.get(), *progress, walletCommands, wallet, *broker,
                                                         toasts, *localization, nullptr, nullptr, nullptr);
        MainInstaller::Bind<Contracts::IAncientWeaponService>(
            std::static_pointer_cast<Contracts::IAncientWeaponService>(weapons));
        MainInstaller::Bind<Tavrik::Services::IMessageBrokerService>(
            std::static_pointer_cast<Tavrik::Services::IMessageBrokerService>(broker));
        MainInstaller::Bind<IUnitCollectionService>(
            std::static_pointer_cast<IUnitCollectionService>(std::make_shared<Testing::NeutralUnitCollection>()));
        MainInstaller::Bind<Contracts::IUnitSkillFigures>(
            std::static_pointer_cast<Contracts::IUnitSkillFigures>(std::make_shared<NoFigures>()));
        InitUi();
    }

    // The tab was made straight from the catalog, not opened by the UI service, so closing all
    // screens would not reach it. It is cleaned up and destroyed first, while the services it uses
    // still exist.
    ~AncientWeaponScreenTest() override
    {
        if (tab)
        {
            tab->Cleanup();
            tab->Owner().Destroy();
        }
        service->CloseAllUi();
        scenes.DestroyDoomed();
    }

    // The instance is ready after two frames. Initialize has to be called by hand here, and three
    // more frames let the cards appear.
    AncientWeaponSubTabPresenter& OpenTab()
    {
        auto instance = catalog->InstantiateAsync("lobby/weapons/AncientWeaponSubTab");
        loop.RunFrames(2);
        tab = instance.Result()->GetComponent<AncientWeaponSubTabPresenter>();
        tab->Initialize();
        loop.RunFrames(3);
        return *tab;
    }

    // Also keeps the presenter in popup, which the tests call directly. A later opening reuses the
    // same view, so a reference from the first opening stays good for the next.
    AncientWeaponDetailPopupView& OpenDetail(std::int32_t weaponId)
    {
        popup = OpenScreen<AncientWeaponDetailPopupPresenter>(
            AncientWeaponDetailData{.WeaponId = weaponId, .IconSprite = nullptr});
        return *popup->Owner().GetComponent<AncientWeaponDetailPopupView>();
    }

    std::shared_ptr<Tavrik::Services::MessageBrokerService> broker =
        std::make_shared<Tavrik::Services::MessageBrokerService>();
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, *broker};
    Testing::RecordingToasts toasts;
    std::unique_ptr<AncientWeaponProgressModel> progress;
    std::shared_ptr<AncientWeaponService> weapons;
    Engine::Handle<AncientWeaponSubTabPresenter> tab;
    Engine::Handle<AncientWeaponDetailPopupPresenter> popup;
};

// The wallet could pay for slot 2, so only the order stops the first tap, and it does so without a
// toast or a charge. Slot 1 then costs 800 of the 3000 stones.
TEST_F(AncientWeaponScreenTest, TheSubTabBuysALockedSlotOnlyInOrderAndFollowsPurchases)
{
    auto& subTab = OpenTab();
    ASSERT_EQ(subTab.Cards().size(), 2u);
    EXPECT_EQ(subTab.Cards()[0]->WeaponId(), 3);

    auto slot2 = subTab.Owner().FindChild("Slots/Third/Slot/Unlock");
    ASSERT_TRUE(slot2);
    slot2->GetComponent<Engine::Ui::Button>()->Click();
    EXPECT_EQ(weapons->GetSlotState(2), AncientWeaponSlotState::Locked) << "slot 2 waits for slot 1";
    EXPECT_TRUE(toasts.Shown.empty());
    EXPECT_EQ(wallet.ResonanceStone().Value(), 3000);

    subTab.Owner().FindChild("Slots/Second/Slot/Unlock")->GetComponent<Engine::Ui::Button>()->Click();
    EXPECT_EQ(weapons->GetSlotState(1), AncientWeaponSlotState::OpenEmpty);
    EXPECT_EQ(wallet.ResonanceStone().Value(), 2200);
    EXPECT_FALSE(subTab.Owner().FindChild("Slots/Second/Slot/Unlock")->IsActiveSelf());

    // No frame runs between the purchase and the check, so the card must change during the
    // purchase itself, through the message broker.
    EXPECT_TRUE(subTab.Cards()[1]->Owner().FindChild("Buy")->IsActiveSelf());
    EXPECT_TRUE(weapons->TryPurchase(7));
    EXPECT_FALSE(subTab.Cards()[1]->Owner().FindChild("Buy")->IsActiveSelf()) << "the change message refreshes it";
    EXPECT_TRUE(subTab.Cards()[1]->Owner().FindChild("Frame")->IsActiveSelf());
}

// The service owns the weapon at once, but the view keeps its locks until the animation ends. A
// second tap in that time must not charge again: 3000 - 500 = 2500.
TEST_F(AncientWeaponScreenTest, APurchaseBreaksTheLocksBeforeTheWeaponShowsOwnedAndIgnoresTapsMeanwhile)
{
    auto& view = OpenDetail(7);
    const auto frames = view.ParamFrames();
    EXPECT_TRUE(frames[0]->IsLockShown());
    EXPECT_TRUE(view.IsPurchaseShown());

    popup->OnPurchaseClicked();
    EXPECT_TRUE(weapons->IsOwned(7));
    EXPECT_TRUE(popup->IsUnlockCinematicRunning());
    popup->OnPurchaseClicked();
    EXPECT_EQ(wallet.ResonanceStone().Value(), 2500) << "bought once";
    loop.RunFrames(60);
    EXPECT_TRUE(frames[0]->IsLockShown()) << "still breaking after a second";
    loop.RunFrames(120);
    EXPECT_FALSE(popup->IsUnlockCinematicRunning());
    EXPECT_FALSE(frames[0]->IsLockShown());
    EXPECT_TRUE(view.IsEquipShown());

    popup->OnEquipClicked();
    EXPECT_EQ(weapons->GetEquippedSlotIndex(7), 0);
    EXPECT_TRUE(view.IsUnequipShown());
    // The first upgrade of parameter 1 leads from level 0 to 1. The base of 30 becomes 29 with 28
    // to follow, and the next step costs 100 + 1 * 50 = 150.
    popup->OnParamUpgradeClicked(1);
    EXPECT_EQ(frames[0]->LevelText(), "1/3");
    EXPECT_EQ(frames[0]->ValueText(), "29 <color=#23D420>> 28</color>");
    EXPECT_EQ(frames[0]->CostText(), "<sprite name=\"ResonanceStone\">x150");
}

// Closing in the middle stops the animation but not the purchase. The next opening shows another
// weapon and must run its own animation to the full length, then drop the locks.
TEST_F(AncientWeaponScreenTest, AClosedLockBreakLeavesTheNextOpeningsPurchaseItsOwnAnimation)
{
    OpenDetail(7);
    popup->OnPurchaseClicked();
    ASSERT_TRUE(popup->IsUnlockCinematicRunning());
    service->CloseUi<AncientWeaponDetailPopupPresenter>();
    loop.RunFrames(30);
    EXPECT_FALSE(popup->IsUnlockCinematicRunning());
    EXPECT_TRUE(weapons->IsOwned(7)) << "a close keeps the weapon bought";

    auto& view = OpenDetail(3);
    popup->OnPurchaseClicked();
    ASSERT_TRUE(popup->IsUnlockCinematicRunning());
    loop.RunFrames(60);
    EXPECT_TRUE(popup->IsUnlockCinematicRunning()) << "the first opening's wait takes nothing of this one";
    loop.RunFrames(120);
    EXPECT_FALSE(popup->IsUnlockCinematicRunning());
    EXPECT_FALSE(view.ParamFrames()[0]->IsLockShown());
    EXPECT_TRUE(view.IsEquipShown());
}

// The same view shows three parameters, then two, then three again, so a frame has to be hidden
// when it is unused and brought back when it is needed. Frames are numbered from 1 here, while
// ParamFrames counts from 0.
TEST_F(AncientWeaponScreenTest, AWeaponWithFewerParametersHidesTheFrameTheLastWeaponFilled)
{
    auto& view = OpenDetail(7);
    EXPECT_TRUE(view.IsParamFrameShown(3));
    service->CloseUi<AncientWeaponDetailPopupPresenter>();
    loop.RunFrames(30);
    OpenDetail(3);
    EXPECT_TRUE(view.IsParamFrameShown(2));
    EXPECT_FALSE(view.IsParamFrameShown(3)) << "weapon 3 has no third parameter";
    service->CloseUi<AncientWeaponDetailPopupPresenter>();
    loop.RunFrames(30);
    OpenDetail(7);
    EXPECT_TRUE(view.IsParamFrameShown(3));
}

// The weapon is bought before the popup opens, so no lock animation stands in the way of the taps.
TEST_F(AncientWeaponScreenTest, EachFrameUpgradesItsOwnParameterUntilThePopupCloses)
{
    ASSERT_TRUE(weapons->TryPurchase(7));
    auto& view = OpenDetail(7);
    const auto frames = view.ParamFrames();
    // Index 2 is the frame of parameter 3; the level of parameter 1 is checked too, in case the
    // tap reaches the wrong one.
    frames[2]->UpgradeButton()->Click();
    EXPECT_EQ(weapons->GetParamLevel(7, 3), 1);
    EXPECT_EQ(weapons->GetParamLevel(7, 1), 0);
    EXPECT_EQ(frames[2]->ParamOrder(), 3);
    view.EquipButton()->Click();
    EXPECT_EQ(weapons->GetEquippedSlotIndex(7), 0);
    view.UnequipButton()->Click();
    EXPECT_EQ(weapons->GetEquippedSlotIndex(7), -1);

    // The frames outlive the close because the view is reused, so the popup must let go of their
    // buttons. If an opening added its handlers to old ones, the last tap would raise the level by
    // more than one, to 3 instead of 2.
    view.CloseButton()->Click();
    loop.RunFrames(30);
    frames[2]->UpgradeButton()->Click();
    EXPECT_EQ(weapons->GetParamLevel(7, 3), 1) << "a closed popup hears no taps";

    OpenDetail(7);
    frames[2]->UpgradeButton()->Click();
    EXPECT_EQ(weapons->GetParamLevel(7, 3), 2) << "an opening again hears each tap once";
}

template <typename Presenter>
bool IsOpen(Tavrik::UiService::IUiService& ui)
{
    return ui.IsVisible(Tavrik::Services::TypeKey::Of<Presenter>());
}

// Each popup only shows the data it is given and leaves the decision to the service. It closes
// after a refusal just as after a success.
TEST_F(AncientWeaponScreenTest, TheQuestionsActThroughTheServiceAndCloseWhateverItAnswers)
{
    ASSERT_TRUE(weapons->TryPurchase(7));
    // Level 3 is the highest, so the service must refuse the upgrade and show a toast. The popup
    // still shows Lv.4 and 12,345 stones, which come from its data and not from the wallet.
    progress->SetParamLevel(7, 1, 3);
    auto enhance =
        OpenScreen<AncientWeaponEnhanceConfirmPopupPresenter>(AncientWeaponEnhanceConfirmData{.WeaponId = 7,
                                                                                              .ParamOrder = 1,
                                                                                              .DisplayName = "Aegis",
                                                                                              .ParamName = "Cooldown",
                                                                                              .CurrentLevel = 3,
                                                                                              .NextLevel = 4,
                                                                                              .Cost = 150,
                                                                                              .OwnedResonance = 12345});
    auto* levels = enhance->Owner().FindChild("Body/Panel/Levels")->GetComponent<Engine::Ui::Label>().TryGet();
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->Text(), "Lv.3 \u2192 Lv.4");
    EXPECT_EQ(enhance->Owner().FindChild("Body/Panel/Held/Owned")->GetComponent<Engine::Ui::Label>()->Text(), "12,345");
    enhance->OnConfirmClicked();
    loop.RunFrames(30);
    EXPECT_EQ(toasts.Shown.size(), 1u) << "already at the top level";
    EXPECT_FALSE(IsOpen<AncientWeaponEnhanceConfirmPopupPresenter>(*service));

    // After the purchase 2500 stones are left, enough for the 1500 that slot 2 costs, so the
    // refusal can only come from the order. It adds no toast to the one before.
    const auto stones = wallet.ResonanceStone().Value();
    auto slot = OpenScreen<AncientWeaponSlotUnlockConfirmPopupPresenter>(
        AncientWeaponSlotUnlockConfirmData{.SlotIndex = 2, .SlotNumber = 3, .Cost = 1500, .OwnedResonance = stones});
    slot->OnConfirmClicked();
    loop.RunFrames(30);
    EXPECT_EQ(weapons->GetSlotState(2), AncientWeaponSlotState::Locked) << "slot 2 comes after slot 1";
    EXPECT_EQ(toasts.Shown.size(), 1u);
    EXPECT_EQ(wallet.ResonanceStone().Value(), stones);
    EXPECT_FALSE(IsOpen<AncientWeaponSlotUnlockConfirmPopupPresenter>(*service));

    // Cancel must leave the weapon in slot 0. The popup is then opened again, and Confirm takes
    // the weapon out, which the service reports as -1.
    ASSERT_TRUE(weapons->TryEquip(7));
    auto unequip = OpenScreen<AncientWeaponUnequipConfirmPopupPresenter>(
        AncientWeaponUnequipConfirmData{.WeaponId = 7, .DisplayName = "Aegis"});
    unequip->OnCancelClicked();
    loop.RunFrames(30);
    EXPECT_EQ(weapons->GetEquippedSlotIndex(7), 0);
    unequip = OpenScreen<AncientWeaponUnequipConfirmPopupPresenter>(
        AncientWeaponUnequipConfirmData{.WeaponId = 7, .DisplayName = "Aegis"});
    unequip->OnConfirmClicked();
    loop.RunFrames(30);
    EXPECT_EQ(weapons->GetEquippedSlotIndex(7), -1);
}

} // namespace
} // namespace Quellmark::Ui
