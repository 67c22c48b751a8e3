/*
 * Turns a count of placed cards into the rank and stars shown for it.
 */
#include "game/modes/ark/ui/deck/ArkUnitDisplayRank.h"

#include "game/modes/ark/deck/IArkCardService.h"

#include <algorithm>

namespace Quellmark::Ui {

std::int32_t ArkUnitDisplayRank::CountPlacedCards(const Modes::IArkCardService* cards, std::int32_t unitId)
{
    if (!cards)
        return 0;
    const auto& slots = cards->GetCardSlots(unitId);
    return static_cast<std::int32_t>(
        std::count_if(slots.begin(), slots.end(), [](const auto& slot) { return slot.CardId != 0; }));
}

std::int32_t ArkUnitDisplayRank::GetDisplayRank(std::int32_t placedCardCount)
{
    // 7 cards give 7 / 4 + 1 = 2; 12 would give 4 and is capped at 3.
    return std::min(std::max(placedCardCount, 0) / SlotsPerRank + 1, MaxRank);
}

std::int32_t ArkUnitDisplayRank::GetStarCount(std::int32_t placedCardCount)
{
    // Without this case 12 % 4 would show no stars on a full target.
    if (placedCardCount >= SlotsPerRank * MaxRank)
        return SlotsPerRank;
    return std::max(placedCardCount, 0) % SlotsPerRank;
}

} // namespace Quellmark::Ui
