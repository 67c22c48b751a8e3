#pragma once

#include "framework/FrameworkForward.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Quellmark {
struct ArkCardConfig;
}

namespace Quellmark::Modes {

class IArkCardService;
class IArkUnitSlotService;

// The slot a card would go to.
struct ArkCardPlacement
{
    std::int32_t Rank = 0;
    std::int32_t SlotIndex = -1;

    bool operator==(const ArkCardPlacement&) const = default;
};

// Finds the slot where a card fits on a target's grid: a normal card in the lowest empty normal slot
// of the first open row from its rank on, a promotion card in the promotion slot of the first such row
// whose normal slots are full.
class ArkCardPlacementPlanner final
{
public:
    static std::optional<ArkCardPlacement> TryPlan(const IArkCardService* cards, const ArkCardConfig& card,
                                                   std::int32_t unitId, std::int32_t unitRank);
    // Slots 0 to 2 of the row all hold cards; false without a card service.
    static bool AreNormalSlotsFilled(const IArkCardService* cards, std::int32_t unitId, std::int32_t rank);
};

// Whether a chain card's parent cards sit on the same target, in any slot but the excluded one.
class ArkChainRequirement final
{
public:
    static constexpr std::int32_t NoExcludedRank = 0;
    static constexpr std::int32_t NoExcludedSlotIndex = -1;

    static bool AreParentCardsEquipped(const IArkCardService* cards, const ArkCardConfig& card, std::int32_t targetId,
                                       std::int32_t excludedRank = NoExcludedRank,
                                       std::int32_t excludedSlotIndex = NoExcludedSlotIndex);
};

// How the deck check went: the first incomplete target, -1 when none, and a developer's reason.
struct ArkDeckCheck
{
    bool IsComplete = true;
    std::int32_t IncompleteTargetId = -1;
    std::string Reason;
};

// Whether a deck may start a stage: on every target, the rows below the highest row that holds a card
// are full, and every placed card sits where its kind, rank and parents allow.
class ArkDeckCompletion final
{
public:
    static ArkDeckCheck IsDeckComplete(const IArkCardService* cards,
                                       const Tavrik::DataExtensions::IConfigsProvider* configs,
                                       IArkUnitSlotService* slots);
    static ArkDeckCheck IsTargetDeckComplete(const IArkCardService* cards,
                                             const Tavrik::DataExtensions::IConfigsProvider* configs,
                                             std::int32_t targetId);
};

} // namespace Quellmark::Modes
