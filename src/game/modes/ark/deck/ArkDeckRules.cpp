/*
 * Applies the placement rules of the card grids without changing a grid: it finds a free slot for
 * a card, tests whether a card's parents are placed, and judges whether a deck is complete.
 * Everything is read through the services passed in, and nothing is kept between calls. The deck
 * check applies the parent rule and the full-row rule to the filled slots they concern, and stops
 * at the first failure.
 */
#include "game/modes/ark/deck/ArkDeckRules.h"

#include "framework/data/IConfigsProvider.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/modes/ark/ArkProgressStore.h"
#include "game/modes/ark/deck/ArkCardService.h"
#include "game/modes/ark/slots/IArkUnitSlotService.h"

#include <algorithm>
#include <string>

namespace Quellmark::Modes {
namespace {

constexpr std::int32_t MaxRank = ArkCardService::MaxRank;
constexpr std::int32_t PromotionSlot = ArkCardService::PromotionSlotIndex;

// The first reason a filled slot breaks the rules of its row, none when it keeps them.
std::optional<std::string> CheckPlacedCard(const IArkCardService& cards,
                                           const Tavrik::DataExtensions::IConfigsProvider& configs,
                                           std::int32_t targetId, std::int32_t rank, std::int32_t slotIndex,
                                           std::int32_t cardId)
{
    const auto card = ArkRow<ArkCardConfig>(configs, cardId);
    const auto id = std::to_string(cardId);
    if (!card)
        return "카드 설정 없음 cardId=" + id;
    // The promotion slot has rules of its own and returns from this branch, so the checks below
    // see normal slots only.
    if (slotIndex == PromotionSlot)
    {
        if (card->CardType != ArkCardType::Promotion)
            return "진급 칸에 진급 카드가 아닌 카드 cardId=" + id;
        if (card->CardRank > rank)
            return "진급 카드 랭크 초과 cardId=" + id + " cardRank=" + std::to_string(card->CardRank);
        if (!ArkCardPlacementPlanner::AreNormalSlotsFilled(&cards, targetId, rank))
            return "진급 카드의 일반 3칸 미충족 cardId=" + id;
        return std::nullopt;
    }
    if (card->CardType == ArkCardType::Chain && !ArkChainRequirement::AreParentCardsEquipped(&cards, *card, targetId))
        return "연쇄 카드의 선행 카드 미장착 cardId=" + id;
    if (card->CardType == ArkCardType::Promotion)
        return "일반 칸에 진급 카드 slot=" + std::to_string(slotIndex) + " cardId=" + id;
    return std::nullopt;
}

} // namespace

std::optional<ArkCardPlacement> ArkCardPlacementPlanner::TryPlan(const IArkCardService* cards,
                                                                 const ArkCardConfig& card, std::int32_t unitId,
                                                                 std::int32_t unitRank)
{
    if (!cards || unitRank < 1)
        return std::nullopt;
    // An unlocked rank beyond the grid is cut to its last row: 5 still searches rows 1 to 3.
    const auto top = std::min(unitRank, MaxRank);
    for (std::int32_t rank = 1; rank <= top; ++rank)
    {
        // A card of rank 2 passes over row 1 even when that row has room.
        if (rank < card.CardRank)
            continue;
        switch (card.CardType)
        {
        case ArkCardType::Common:
        case ArkCardType::Chain:
            for (std::int32_t slot = 0; slot < ArkCardService::NormalSlotCount; ++slot)
                if (cards->GetPlacedCardId(unitId, rank, slot) == 0)
                    return ArkCardPlacement{.Rank = rank, .SlotIndex = slot};
            break;
        case ArkCardType::Promotion:
            // A full row whose promotion slot is taken is passed over too, so the card can still
            // land in a higher row.
            if (AreNormalSlotsFilled(cards, unitId, rank) && cards->GetPlacedCardId(unitId, rank, PromotionSlot) == 0)
                return ArkCardPlacement{.Rank = rank, .SlotIndex = PromotionSlot};
            break;
        // No row takes a card of another kind, so the search ends at once.
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

bool ArkCardPlacementPlanner::AreNormalSlotsFilled(const IArkCardService* cards, std::int32_t unitId, std::int32_t rank)
{
    if (!cards)
        return false;
    for (std::int32_t slot = 0; slot < ArkCardService::NormalSlotCount; ++slot)
        if (cards->GetPlacedCardId(unitId, rank, slot) == 0)
            return false;
    return true;
}

// The default exclusion, rank 0 and index -1, matches no slot of the grid. When a slot is
// excluded, a second copy of the parent elsewhere on the target still counts.
bool ArkChainRequirement::AreParentCardsEquipped(const IArkCardService* cards, const ArkCardConfig& card,
                                                 std::int32_t targetId, std::int32_t excludedRank,
                                                 std::int32_t excludedSlotIndex)
{
    // The order decides the edge cases: unreadable parent ids fail, a card without parents passes
    // even without a card service, and only then is the service needed.
    const auto parents = ArkCardService::ParentIdsOf(card);
    if (!parents)
        return false;
    if (parents->empty())
        return true;
    if (!cards)
        return false;
    const auto& slots = cards->GetCardSlots(targetId);
    return std::ranges::all_of(*parents, [&](std::int32_t parent) {
        return std::ranges::any_of(slots, [&](const Data::Ark::ArkCardSlotEntry& slot) {
            return slot.CardId == parent && !(slot.Rank == excludedRank && slot.SlotIndex == excludedSlotIndex);
        });
    });
}

// Without cards or configs nothing is examined and the default result, complete, comes back.
ArkDeckCheck ArkDeckCompletion::IsTargetDeckComplete(const IArkCardService* cards,
                                                     const Tavrik::DataExtensions::IConfigsProvider* configs,
                                                     std::int32_t targetId)
{
    ArkDeckCheck check;
    if (!cards || !configs)
        return check;
    // Searches from the top row down and ends with the first row that holds a card. An empty grid
    // leaves 0, so the loop below does not run and the target counts as complete.
    std::int32_t highest = 0;
    for (std::int32_t rank = MaxRank; rank >= 1 && highest == 0; --rank)
        for (std::int32_t slot = 0; slot < ArkCardService::SlotsPerRank; ++slot)
            if (cards->GetPlacedCardId(targetId, rank, slot) != 0)
                highest = rank;
    // With a single card in row 2, the highest row is 2: all four slots of row 1, the promotion
    // slot included, must be filled, while the gaps in row 2 are allowed.
    for (std::int32_t rank = 1; rank <= highest; ++rank)
        for (std::int32_t slot = 0; slot < ArkCardService::SlotsPerRank; ++slot)
        {
            const auto cardId = cards->GetPlacedCardId(targetId, rank, slot);
            std::optional<std::string> failure;
            if (cardId != 0)
                failure = CheckPlacedCard(*cards, *configs, targetId, rank, slot, cardId);
            else if (rank < highest)
                failure = "빈 칸 slot=" + std::to_string(slot);
            if (failure)
            {
                check.IsComplete = false;
                check.IncompleteTargetId = targetId;
                check.Reason = "target=" + std::to_string(targetId) + " rank=" + std::to_string(rank) + " " + *failure;
                return check;
            }
        }
    return check;
}

// Checks the bunker first and then the battle units in the order the slot service gives, so the
// reported target is the first that fails. A missing argument gives the complete result here as
// well.
ArkDeckCheck ArkDeckCompletion::IsDeckComplete(const IArkCardService* cards,
                                               const Tavrik::DataExtensions::IConfigsProvider* configs,
                                               IArkUnitSlotService* slots)
{
    if (!cards || !configs || !slots)
        return {};
    if (auto bunker = IsTargetDeckComplete(cards, configs, slots->BunkerTargetId()); !bunker.IsComplete)
        return bunker;
    for (auto unit : slots->GetBattleUnitIds())
        if (auto check = IsTargetDeckComplete(cards, configs, unit); !check.IsComplete)
            return check;
    return {};
}

} // namespace Quellmark::Modes
