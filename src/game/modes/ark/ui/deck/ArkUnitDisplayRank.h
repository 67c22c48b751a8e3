#pragma once

#include <cstdint>

namespace Quellmark::Modes {
class IArkCardService;
}

namespace Quellmark::Ui {

// How a deck target's placed cards read on its cells: a rank of 1 to 3 for every four cards placed,
// and within it one star a card, four stars only once all twelve slots hold a card.
class ArkUnitDisplayRank final
{
public:
    static constexpr std::int32_t SlotsPerRank = 4;
    static constexpr std::int32_t MaxRank = 3;

    // The target's slots that hold a card; 0 without a card service.
    static std::int32_t CountPlacedCards(const Modes::IArkCardService* cards, std::int32_t unitId);
    static std::int32_t GetDisplayRank(std::int32_t placedCardCount);
    static std::int32_t GetStarCount(std::int32_t placedCardCount);
};

} // namespace Quellmark::Ui
