#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/records/ArkResults.h"

#include <cstdint>
#include <vector>

namespace Quellmark::Modes {

// The Ark season's cards: the copies owned, each card target's grid of three rank rows of four slots
// (0 to 2 normal, 3 the promotion slot), the new-card marks, and the effects that the placed cards
// lend a run.
class IArkCardService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkCardService> Declared{"Quellmark.Ark", "IArkCardService"};

    virtual ~IArkCardService() = default;

    virtual std::int32_t GetOwnedCount(std::int32_t cardId) const = 0;
    virtual const std::vector<Data::Ark::ArkCardOwnedEntry>& OwnedCards() const = 0;
    // Every parent card of the card is owned at least once.
    virtual bool AreParentCardsOwned(std::int32_t cardId) const = 0;
    virtual void GrantCard(std::int32_t cardId, std::int32_t count) = 0;
    // 0 for an empty slot.
    virtual std::int32_t GetPlacedCardId(std::int32_t unitId, std::int32_t rank, std::int32_t slotIndex) const = 0;
    // The target's saved slot entries; empty without a grid.
    virtual const std::vector<Data::Ark::ArkCardSlotEntry>& GetCardSlots(std::int32_t unitId) const = 0;
    virtual bool PlaceCard(std::int32_t unitId, std::int32_t rank, std::int32_t slotIndex, std::int32_t cardId) = 0;
    // Into the first slot that fits it.
    virtual bool TryPlaceCardAuto(std::int32_t unitId, std::int32_t cardId) = 0;
    virtual bool RemoveCard(std::int32_t unitId, std::int32_t rank, std::int32_t slotIndex) = 0;
    virtual void MarkNewCardsSeen(std::int32_t unitId) = 0;
    // The effects of the bunker's and the battle units' placed cards.
    virtual std::vector<ArkActiveCardEffect> CollectBattleCardEffects() const = 0;
    // The same, then the effects of the given temporary cards.
    virtual std::vector<ArkActiveCardEffect>
    CollectBattleCardEffects(const std::vector<std::int32_t>& temporaryCardIds) const = 0;
};

} // namespace Quellmark::Modes
