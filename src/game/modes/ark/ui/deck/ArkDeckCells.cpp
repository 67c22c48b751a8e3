/*
 * Decides how a deck position or a listed unit reads on its cell, and fills the cells of a list. A
 * position is tested in a fixed order, bunker, locked, empty, equipped, and the first match picks
 * the bind call. Rank and stars come from one count of placed cards, so a unit shows the same
 * figures on its position and in the list.
 */
#include "game/modes/ark/ui/deck/ArkDeckCells.h"

#include "game/modes/ark/ui/deck/ArkUnitDisplayRank.h"
#include "game/modes/ark/ui/deck/ArkUnitSlotView.h"
#include "game/ui/kit/lists/CellListView.h"

#include "engine/scene/SceneObject.h"

namespace Quellmark::Ui {

void ArkDeckCells::BindPosition(ArkUnitSlotView& cell, std::int32_t slotIndex, Modes::IArkUnitSlotService& slots,
                                const Modes::IArkCardService* cards,
                                const std::optional<Modes::ArkSlotUnlock>& nextUnlock,
                                Engine::Callback<void(std::int32_t)> onClick)
{
    // Comes first, so the bunker's position is never asked for its lock or its equipped unit.
    if (slotIndex == slots.BunkerSlotIndex())
    {
        const auto placed = ArkUnitDisplayRank::CountPlacedCards(cards, slots.BunkerTargetId());
        cell.BindBunker(slotIndex, ArkUnitDisplayRank::GetDisplayRank(placed), ArkUnitDisplayRank::GetStarCount(placed),
                        onClick);
        return;
    }
    if (!slots.IsSlotUnlocked(slotIndex))
    {
        // Each locked position gets the price, but only the one on sale is unlockable. With
        // position 5 on sale for 300, position 6 is bound as not unlockable with a cost of 300.
        const bool unlockable = nextUnlock && nextUnlock->SlotIndex == slotIndex;
        cell.BindLocked(slotIndex, unlockable, nextUnlock ? nextUnlock->Cost : 0, onClick);
        return;
    }
    const auto unitId = slots.GetEquippedUnit(slotIndex);
    if (unitId < 1)
    {
        cell.BindEmpty(slotIndex, onClick);
        return;
    }
    const auto placed = ArkUnitDisplayRank::CountPlacedCards(cards, unitId);
    cell.BindEquipped(slotIndex, unitId, ArkUnitDisplayRank::GetDisplayRank(placed),
                      ArkUnitDisplayRank::GetStarCount(placed), onClick);
}

void ArkDeckCells::BindUnit(ArkUnitSlotView& cell, std::int32_t unitId, const Modes::IArkCardService* cards,
                            Engine::Callback<void(std::int32_t)> onClick)
{
    const auto placed = ArkUnitDisplayRank::CountPlacedCards(cards, unitId);
    cell.BindListEntry(unitId, ArkUnitDisplayRank::GetDisplayRank(placed), ArkUnitDisplayRank::GetStarCount(placed),
                       onClick);
}

void ArkDeckCells::Show(const Engine::Handle<CellListView>& list, std::size_t count,
                        const std::function<void(ArkUnitSlotView&, std::size_t)>& fill)
{
    if (!list)
        return;
    list->Show(count, [&](Engine::SceneObject& cell, std::size_t index) {
        // A cell without the component is passed over but keeps its index, so the later cells
        // still match their entries.
        if (auto slot = cell.GetComponent<ArkUnitSlotView>())
            fill(*slot, index);
    });
}

Engine::Handle<ArkUnitSlotView> ArkDeckCells::CellOf(const Engine::Handle<CellListView>& list, std::size_t index)
{
    // Only shown cells are given out: with 3 shown, index 3 gives an empty handle.
    if (!list || index >= list->ShownCount())
        return {};
    auto cell = list->CellAt(index);
    return cell ? cell->GetComponent<ArkUnitSlotView>() : Engine::Handle<ArkUnitSlotView>();
}

} // namespace Quellmark::Ui
