// The Ark lobby's deck: the fight that plays behind it, its edit mode, and the taps on its positions.
#include "game/modes/ark/ui/lobby/ArkLobbyTest.h"

#include "engine/assets/WorldElements.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/board/ArenaTemplates.h"
#include "game/battle/bunker/BunkerTemplates.h"
#include "game/modes/ark/ArkSlotStubs.h"
#include "game/modes/ark/ui/deck/ArkLobbyDeckPresenter.h"
#include "game/modes/ark/ui/deck/ArkLobbyDeckView.h"
#include "game/modes/ark/ui/lobby/ArkLobbyBattleStage.h"
#include "game/modes/ark/ui/lobby/ArkLobbyPanelView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Quellmark::Ui::ArkLobbyDeckPresenter;
using Quellmark::Ui::ArkLobbyPanelView;
using Quellmark::Ui::ArkLobbyPresenter;
using Tavrik::Services::MainInstaller;
using Testing::ArkLobbyTest;

// A deck whose unlocked positions hold what the taps put there; it records each equip and unequip.
class DeckSlots final : public Testing::ArkStubSlots
{
public:
    std::int32_t GetEquippedUnit(std::int32_t slotIndex) override
    {
        const auto found = units.find(slotIndex);
        return found == units.end() ? 0 : found->second;
    }
    bool EquipUnit(std::int32_t slotIndex, std::int32_t unitId) override
    {
        changes.push_back("equip " + std::to_string(unitId) + " at " + std::to_string(slotIndex));
        units[slotIndex] = unitId;
        return true;
    }
    bool UnequipUnit(std::int32_t slotIndex) override
    {
        changes.push_back("unequip " + std::to_string(slotIndex));
        return units.erase(slotIndex) == 1;
    }

    std::map<std::int32_t, std::int32_t> units;
    std::vector<std::string> changes;
};

// The fight behind the panel loads once the lobby panel shows and is given back with the close; the deck's
// edit mode lifts the deck by 334 and keeps the fight in view in the room above it, up to where the
// panel's top began, its picture undistorted; leaving it puts both back.
TEST_F(ArkLobbyTest, TheBattleStagePlaysBehindTheLobbyPanelAndTheEditModeLiftsTheDeck)
{
    Engine::RegisterWorldElements();
    Quellmark::BunkerTemplates::Register();
    Quellmark::ArenaTemplates::Register();
    season->entered = true;
    auto lobby = Open();
    season->Answer(true, false, false);
    // The cover lifts only over a lobby whose battle stage is in place.
    for (int frame = 0; frame < 20; ++frame)
    {
        loop.RunFrame();
        if (!Loading())
        {
            ASSERT_NE(lobby->BattleStage(), nullptr);
            EXPECT_TRUE(lobby->BattleStage()->IsLoaded()) << "frame " << frame;
            break;
        }
    }
    loop.RunFrames(20);
    ASSERT_EQ(Shown(), Panel::Lobby);
    ASSERT_NE(lobby->BattleStage(), nullptr);
    EXPECT_TRUE(lobby->BattleStage()->IsLoaded());
    EXPECT_TRUE(view->IsBattleStageShown());

    const auto& panel = view->PanelView();
    const auto deck = panel->DeckView()->Owner().Parent()->GetComponent<Engine::Ui::RectTransform>();
    const auto home = deck->AnchoredPosition();
    const auto topGroup = panel->Owner().FindChild("Top");
    const auto top = topGroup->GetComponent<Engine::Ui::CanvasGroup>();
    const auto slot = view->BattleStageSlot()->GetComponent<Engine::Ui::RectTransform>();
    const auto picture = view->BattleStageSlot()->FindChild("Picture")->GetComponent<Engine::Ui::RawImage>();
    const auto worldRect = [](const Engine::Ui::RectTransform& rect) {
        const auto local = rect.LocalRect();
        return Engine::Rect::FromMinMax(rect.LocalToWorld(local.Min()), rect.LocalToWorld(local.Max()));
    };
    const auto slotHome = worldRect(*slot);
    const auto uvHome = picture->UvRect();
    for (int twice = 0; twice < 2; ++twice)
    {
        view->SetDeckEditMode(true);
        EXPECT_FLOAT_EQ(deck->AnchoredPosition().Y, home.Y + ArkLobbyPanelView::DefaultSlotBoxEditOffsetY);
        EXPECT_FLOAT_EQ(deck->AnchoredPosition().X, home.X);
    }
    EXPECT_TRUE(panel->IsEditMode());
    EXPECT_TRUE(panel->DeckView()->IsEditMode());
    EXPECT_TRUE(view->IsBattleStageShown());
    const auto positions = panel->DeckView()->Owner().FindChild("Deck")->GetComponent<Engine::Ui::RectTransform>();
    const auto slotEditing = worldRect(*slot);
    EXPECT_GE(slotEditing.Y, worldRect(*positions).YMax());
    EXPECT_NEAR(slotEditing.YMax(), worldRect(*topGroup->GetComponent<Engine::Ui::RectTransform>()).YMax(), 0.01f);
    EXPECT_GT(slotEditing.Height, slotHome.Height);
    const auto uvEditing = picture->UvRect();
    const auto size = slot->Size();
    EXPECT_NEAR(uvEditing.Width / uvEditing.Height, size.X / size.Y, 1e-4f);
    EXPECT_NEAR(uvEditing.X + uvEditing.Width * 0.5f, 0.5f, 1e-5f);
    // Beside the deck and above it the bunker's range ring shows whole.
    const auto ring = lobby->BattleStage()->RangeRingBand();
    ASSERT_TRUE(ring);
    for (const auto& uv : {uvHome, uvEditing})
    {
        EXPECT_LE(uv.Y, ring->Bottom);
        EXPECT_GE(uv.YMax(), ring->Top);
        EXPECT_GE(uv.Y, 0.0f);
        EXPECT_LE(uv.YMax(), 1.0f);
    }
    EXPECT_FALSE(panel->StartButton()->Owner().IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(top->Alpha(), 0.0f);
    EXPECT_FALSE(top->BlocksInput());
    view->SetDeckEditMode(false);
    EXPECT_FLOAT_EQ(deck->AnchoredPosition().Y, home.Y);
    EXPECT_TRUE(view->BattleStageSlot()->IsActiveSelf());
    const auto slotBack = worldRect(*slot);
    EXPECT_FLOAT_EQ(slotBack.Y, slotHome.Y);
    EXPECT_FLOAT_EQ(slotBack.Height, slotHome.Height);
    EXPECT_FLOAT_EQ(picture->UvRect().Height, uvHome.Height);
    EXPECT_TRUE(panel->StartButton()->Owner().IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(top->Alpha(), 1.0f);
    EXPECT_TRUE(top->BlocksInput());

    service->CloseUi<ArkLobbyPresenter>();
    loop.RunFrames(2);
    EXPECT_FALSE(lobby->BattleStage()->IsLoaded());
    EXPECT_EQ(lobby->BattleStage()->InstanceCount(), 0u);
    EXPECT_FALSE(view->IsBattleStageShown());
}

// The lobby opened on its deck, over a slot service whose four positions are unlocked.
class ArkLobbyDeckTapsTest : public ArkLobbyTest
{
protected:
    Engine::Handle<ArkLobbyDeckPresenter> OpenTheDeck()
    {
        MainInstaller::Bind<Quellmark::Modes::IArkUnitSlotService>(
            std::static_pointer_cast<Quellmark::Modes::IArkUnitSlotService>(slots));
        season->entered = true;
        Open();
        season->Answer(true, false, false);
        loop.RunFrames(5);
        EXPECT_EQ(Shown(), Panel::Lobby);
        return view->DeckPanel();
    }

    std::shared_ptr<DeckSlots> slots = [] {
        auto made = std::make_shared<DeckSlots>();
        made->Unlocked = {0, 1, 2, 3};
        return made;
    }();
};

// The deck's taps through the lobby's own deck: a locked position that is not the next unlock refuses,
// an empty one waits for the list's unit, the bunker's selects the bunker, and an occupied one offers
// its unit to the deselect button.
TEST_F(ArkLobbyDeckTapsTest, TheDecksPositionsAnswerTheirTaps)
{
    const auto deck = OpenTheDeck();
    ASSERT_TRUE(deck);

    deck->OnSlotClicked(4);
    EXPECT_EQ(toasts->Shown,
              std::vector<std::string>{localization->Get(Quellmark::LocalizationKeys::ToastArkSlotLocked)});
    EXPECT_FALSE(deck->IsEditMode());

    deck->OnSlotClicked(0);
    EXPECT_TRUE(deck->IsEditMode());
    EXPECT_EQ(deck->PendingEquipSlotIndex(), 0);
    EXPECT_FALSE(deck->HasSelectedTarget());
    deck->OnUnitListSlotClicked(7);
    EXPECT_EQ(slots->changes, std::vector<std::string>{"equip 7 at 0"});

    deck->OnSlotClicked(slots->BunkerSlotIndex());
    EXPECT_TRUE(deck->HasSelectedTarget());
    EXPECT_EQ(deck->SelectedUnitId(), slots->BunkerTargetId());
    EXPECT_EQ(deck->PendingEquipSlotIndex(), ArkLobbyDeckPresenter::NoSlot);
    EXPECT_EQ(deck->PendingDetachSlotIndex(), ArkLobbyDeckPresenter::NoSlot);
    deck->OnUnitDeselectClicked();
    EXPECT_EQ(toasts->Shown.back(), localization->Get(Quellmark::LocalizationKeys::ToastArkUnitSelectFirst));

    deck->OnSlotClicked(0);
    EXPECT_EQ(deck->SelectedUnitId(), 7);
    EXPECT_EQ(deck->PendingDetachSlotIndex(), 0);
    deck->OnUnitDeselectClicked();
    EXPECT_EQ(slots->changes.back(), "unequip 0");
    EXPECT_EQ(deck->PendingDetachSlotIndex(), ArkLobbyDeckPresenter::NoSlot) << "a change leaves the selection";
}

// The select button puts the chosen list unit into the lowest free unlocked position, never the
// bunker's, and says so when none is free.
TEST_F(ArkLobbyDeckTapsTest, TheSelectButtonFillsTheLowestFreePositionAndRefusesWhenNoneIsLeft)
{
    slots->units = {{0, 5}};
    const auto deck = OpenTheDeck();
    ASSERT_TRUE(deck);

    deck->OnUnitSelectClicked();
    EXPECT_EQ(toasts->Shown,
              std::vector<std::string>{localization->Get(Quellmark::LocalizationKeys::ToastArkUnitSelectFirst)});
    for (const std::int32_t unit : {8, 9, 10})
    {
        deck->OnUnitListSlotClicked(unit);
        EXPECT_EQ(deck->SelectedUnitId(), unit);
        deck->OnUnitSelectClicked();
    }
    EXPECT_EQ(slots->changes, (std::vector<std::string>{"equip 8 at 1", "equip 9 at 3"}));
    EXPECT_EQ(toasts->Shown.back(), localization->Get(Quellmark::LocalizationKeys::ToastArkSlotNoMore));
}

} // namespace
