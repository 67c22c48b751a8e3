/*
 * Keeps the player's Ark card stock and card grids in the saved season progress, checks each
 * placement against the card table, and turns placed cards into battle effects. Queries read the
 * progress through the store on every call, and the methods that change it save before they
 * return. Automatic placement only picks a slot and then passes through the same checks as manual
 * placement. New-card marks are saved per target, and the red dots mirror them, also after a
 * season message.
 */
#include "game/modes/ark/deck/ArkCardService.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Numbers.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRedDotService.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/records/ArkProgressData.h"
#include "game/modes/ark/ArkListText.h"
#include "game/modes/ark/deck/ArkDeckRules.h"
#include "game/modes/ark/slots/IArkUnitSlotService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>

namespace Quellmark::Modes {
namespace {

using Data::Ark::ArkCardOwnedEntry;
using Data::Ark::ArkCardSlotEntry;
using Data::Ark::ArkUnitConfigurationEntry;

bool Holds(const std::vector<std::int32_t>& ids, std::int32_t id)
{
    return std::ranges::find(ids, id) != ids.end();
}

// An index outside 0 to 3 fails for every kind, so PlaceCard needs no range check of its own for
// the slot.
bool SuitsSlot(ArkCardType type, std::int32_t slotIndex)
{
    switch (type)
    {
    case ArkCardType::Common:
    case ArkCardType::Chain: return slotIndex >= 0 && slotIndex < ArkCardService::NormalSlotCount;
    case ArkCardType::Promotion: return slotIndex == ArkCardService::PromotionSlotIndex;
    default: return false;
    }
}

} // namespace

ArkCardService::ArkCardService(const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                               Tavrik::Services::IDataService* dataService, Contracts::IToastService* toastService,
                               const ILocalizationService* localizationService, IArkUnitSlotService* slotService,
                               Contracts::IRedDotService* redDotService,
                               Tavrik::Services::IMessageBrokerService* broker)
    : _store(dataService, &ArkRequired(toastService, "toastService"),
             &ArkRequired(localizationService, "localizationService"))
    , _slots(ArkRequired(slotService, "slotService"))
    , _redDots(ArkRequired(redDotService, "redDotService"))
    , _broker(broker)
    , _cards(ArkRowsById<ArkCardConfig>(ArkRequired(configsProvider, "configsProvider")))
{
    // GrantCard skips a target that is already on the saved list, so without this pass a mark from
    // the save would not light its dot.
    for (auto target : _store.Progress().NewCardUnitIds)
        SetNewCardMark(target, true);
    if (_broker)
        _broker->Subscribe<ArkSeasonStateChangedMessage>({this, &ArkCardService::OnSeasonStateChanged});
}

ArkCardService::~ArkCardService()
{
    // The subscription holds this object's address, so it must end before the object does.
    if (_broker)
        _broker->UnsubscribeAll(this);
}

const ArkCardConfig* ArkCardService::Card(std::int32_t cardId) const
{
    const auto found = _cards.find(cardId);
    return found == _cards.end() ? nullptr : &found->second;
}

// Null when the target has no saved grid yet. The pointer leads into the progress vector, so
// adding a configuration can leave it dangling.
ArkUnitConfigurationEntry* ArkCardService::Grid(std::int32_t unitId) const
{
    auto& grids = _store.Progress().UnitConfigurations;
    const auto grid = std::ranges::find(grids, unitId, &ArkUnitConfigurationEntry::UnitId);
    return grid == grids.end() ? nullptr : &*grid;
}

// A target without a grid has its first row open, which matches the grid PlaceCard creates for it.
std::int32_t ArkCardService::UnlockedRank(std::int32_t unitId) const
{
    const auto* grid = Grid(unitId);
    return grid ? grid->UnlockedRankLevel : MinRank;
}

std::int32_t ArkCardService::GetOwnedCount(std::int32_t cardId) const
{
    const auto& owned = OwnedCards();
    const auto entry = std::ranges::find(owned, cardId, &ArkCardOwnedEntry::CardId);
    return entry == owned.end() ? 0 : entry->Count;
}

const std::vector<ArkCardOwnedEntry>& ArkCardService::OwnedCards() const
{
    return _store.Progress().OwnedCards;
}

// One unreadable piece voids the whole list, so that a broken row does not pass for a card with
// fewer parents. Both parent checks fail on that, while an empty list passes them.
std::optional<std::vector<std::int32_t>> ArkCardService::ParentIdsOf(const ArkCardConfig& card)
{
    std::vector<std::int32_t> ids;
    for (auto piece : ArkListText::Split(card.ParentCardIds))
    {
        const auto id = ArkListText::ReadInt(piece);
        if (!id)
            return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

bool ArkCardService::AreParentCardsOwned(std::int32_t cardId) const
{
    const auto* card = Card(cardId);
    if (!card)
        return false;
    const auto parents = ParentIdsOf(*card);
    return parents && std::ranges::all_of(*parents, [this](std::int32_t id) { return GetOwnedCount(id) >= 1; });
}

void ArkCardService::GrantCard(std::int32_t cardId, std::int32_t count)
{
    const auto* card = Card(cardId);
    if (count <= 0 || !card)
        return;
    auto& progress = _store.Progress();
    auto entry = std::ranges::find(progress.OwnedCards, cardId, &ArkCardOwnedEntry::CardId);
    if (entry == progress.OwnedCards.end())
    {
        progress.OwnedCards.push_back({.CardId = cardId, .Count = 0});
        entry = std::prev(progress.OwnedCards.end());
    }
    // The sum stops at the type's limit; a wrapped, negative count would make the stock check
    // refuse the card.
    entry->Count = Engine::SaturatingAdd(entry->Count, count);
    // The mark belongs to the target, not to the card: a second new card for the same unit adds no
    // entry, so MarkNewCardsSeen has just one to erase.
    if (!Holds(progress.NewCardUnitIds, card->TargetUnitId))
    {
        progress.NewCardUnitIds.push_back(card->TargetUnitId);
        SetNewCardMark(card->TargetUnitId, true);
    }
    _store.Save();
}

// A slot never used has no entry, and one emptied by RemoveCard has an entry with 0; both read as
// 0.
std::int32_t ArkCardService::GetPlacedCardId(std::int32_t unitId, std::int32_t rank, std::int32_t slotIndex) const
{
    for (const auto& slot : GetCardSlots(unitId))
        if (slot.Rank == rank && slot.SlotIndex == slotIndex)
            return slot.CardId;
    return 0;
}

// The reference leads to the live entries, which PlaceCard may extend and so move; do not hold it
// across that call.
const std::vector<ArkCardSlotEntry>& ArkCardService::GetCardSlots(std::int32_t unitId) const
{
    const auto* grid = Grid(unitId);
    return grid ? grid->CardSlots : _noSlots;
}

// All checks run before anything changes, and the first to fail shows its toast. A card already in
// the slot is simply replaced; its copy is free again because the stock is worked out from the
// grid.
bool ArkCardService::PlaceCard(std::int32_t unitId, std::int32_t rank, std::int32_t slotIndex, std::int32_t cardId)
{
    const auto* card = Card(cardId);
    if (!card || card->TargetUnitId != unitId || !SuitsSlot(card->CardType, slotIndex))
    {
        _store.Toast(LocalizationKeys::ToastArkCardInvalidSlot);
        return false;
    }
    // A card may sit above its own rank but not below it: with card rank 2 and unlocked rank 3,
    // rows 2 and 3 pass and row 1 does not.
    if (rank < MinRank || rank > MaxRank || rank < card->CardRank || rank > UnlockedRank(unitId))
    {
        _store.Toast(LocalizationKeys::ToastArkRankLocked);
        return false;
    }
    // The slot to be filled is left out, because its present card is about to be overwritten and
    // cannot count as a parent.
    if (!ArkChainRequirement::AreParentCardsEquipped(this, *card, unitId, rank, slotIndex))
    {
        _store.Toast(LocalizationKeys::ToastArkCardParentRequired);
        return false;
    }
    // Counts copies in other slots only, so putting a card back where it already lies is not
    // counted twice. With two copies elsewhere a maximum of 2 refuses; with one elsewhere the
    // player must own 2.
    std::int32_t elsewhere = 0;
    for (const auto& slot : GetCardSlots(unitId))
        if (slot.CardId == cardId && !(slot.Rank == rank && slot.SlotIndex == slotIndex))
            ++elsewhere;
    if (card->MaxCount != UnlimitedMaxCount && elsewhere >= card->MaxCount)
    {
        _store.Toast(LocalizationKeys::ToastArkCardMaxPlaced);
        return false;
    }
    if (GetOwnedCount(cardId) < elsewhere + 1)
    {
        _store.Toast(LocalizationKeys::ToastArkCardInsufficient);
        return false;
    }
    auto& progress = _store.Progress();
    auto* grid = Grid(unitId);
    if (!grid)
    {
        progress.UnitConfigurations.push_back({.UnitId = unitId, .UnlockedRankLevel = MinRank, .CardSlots = {}});
        grid = &progress.UnitConfigurations.back();
    }
    auto slot = std::ranges::find_if(grid->CardSlots, [&](const ArkCardSlotEntry& entry) {
        return entry.Rank == rank && entry.SlotIndex == slotIndex;
    });
    if (slot == grid->CardSlots.end())
    {
        grid->CardSlots.push_back({.Rank = rank, .SlotIndex = slotIndex, .CardId = 0});
        slot = std::prev(grid->CardSlots.end());
    }
    slot->CardId = cardId;
    _store.Save();
    return true;
}

// The planner looks at kind, rank and empty slots. Parents, maximum and stock are left to
// PlaceCard, so a found slot can still end in false.
bool ArkCardService::TryPlaceCardAuto(std::int32_t unitId, std::int32_t cardId)
{
    const auto* card = Card(cardId);
    if (!card)
    {
        _store.Toast(LocalizationKeys::ToastArkCardInvalidSlot);
        return false;
    }
    const auto plan = ArkCardPlacementPlanner::TryPlan(this, *card, unitId, UnlockedRank(unitId));
    if (!plan)
    {
        _store.Toast(LocalizationKeys::ToastArkCardNoEmptySlot);
        return false;
    }
    return PlaceCard(unitId, plan->Rank, plan->SlotIndex, cardId);
}

// The entry stays with card 0 for PlaceCard to fill again. Chain cards that needed the removed
// card stay placed; ArkDeckCompletion is what reports them.
bool ArkCardService::RemoveCard(std::int32_t unitId, std::int32_t rank, std::int32_t slotIndex)
{
    auto* grid = Grid(unitId);
    if (!grid)
        return false;
    for (auto& slot : grid->CardSlots)
        if (slot.Rank == rank && slot.SlotIndex == slotIndex && slot.CardId != 0)
        {
            slot.CardId = 0;
            _store.Save();
            return true;
        }
    return false;
}

void ArkCardService::MarkNewCardsSeen(std::int32_t unitId)
{
    auto& ids = _store.Progress().NewCardUnitIds;
    const auto found = std::ranges::find(ids, unitId);
    if (found == ids.end())
        return;
    ids.erase(found);
    SetNewCardMark(unitId, false);
    _store.Save();
}

// Remembers every target once lit, even after it goes off, because a new season can drop marks
// from the progress without a call here.
void ArkCardService::SetNewCardMark(std::int32_t unitId, bool on)
{
    if (on && !Holds(_markedTargets, unitId))
        _markedTargets.push_back(unitId);
    _redDots.SetLeafValue(Contracts::RedDotPaths::ArkUnitEditLeaf(unitId), on ? 1 : 0);
}

// A new season empties the marks of the last one; the dots follow at once.
void ArkCardService::OnSeasonStateChanged(const ArkSeasonStateChangedMessage&)
{
    const auto& fresh = _store.Progress().NewCardUnitIds;
    // Each target here is already on the list, so SetNewCardMark does not extend it while the loop
    // walks it.
    for (auto target : _markedTargets)
        SetNewCardMark(target, Holds(fresh, target));
    for (auto target : fresh)
        SetNewCardMark(target, true);
}

std::vector<ArkActiveCardEffect> ArkCardService::EffectsOf(const ArkCardConfig& card, std::int32_t targetUnitId)
{
    std::vector<ArkActiveCardEffect> effects;
    const auto types = ArkListText::Split(card.EffectTypes);
    const auto values = ArkListText::Split(card.EffectValues);
    // Three types with two values give two effects. Skipping an unreadable pair does not shift the
    // later ones, so each type keeps the value at its own position.
    for (std::size_t i = 0; i < std::min(types.size(), values.size()); ++i)
    {
        const auto type = Engine::TryParseEnum<ArkCardEffectType>(types[i]);
        const auto value = ArkListText::ReadFloat(values[i]);
        if (type && value)
            effects.emplace_back(targetUnitId, *type, *value);
    }
    return effects;
}

std::vector<ArkActiveCardEffect> ArkCardService::CollectBattleCardEffects() const
{
    return CollectBattleCardEffects({});
}

// Placed cards count only for the bunker and the units in battle. Temporary cards bring their own
// target and are not held to that list, and an id given twice counts twice. Ids without a table
// row add nothing.
std::vector<ArkActiveCardEffect>
ArkCardService::CollectBattleCardEffects(const std::vector<std::int32_t>& temporaryCardIds) const
{
    std::vector<ArkActiveCardEffect> effects;
    auto addPlaced = [&](std::int32_t target) {
        for (const auto& slot : GetCardSlots(target))
            if (const auto* card = Card(slot.CardId))
                for (const auto& effect : EffectsOf(*card, target))
                    effects.push_back(effect);
    };
    addPlaced(BunkerTargetId);
    for (auto unit : _slots.GetBattleUnitIds())
        addPlaced(unit);
    for (auto id : temporaryCardIds)
        if (const auto* card = Card(id))
            for (const auto& effect : EffectsOf(*card, card->TargetUnitId))
                effects.push_back(effect);
    return effects;
}

} // namespace Quellmark::Modes
