/*
 * Runs the temporary card choices of an Ark run. Requests are counted in a queue, and one offer is
 * open at a time: opening it builds a pool of eligible cards, draws from it by weight and
 * announces it by message. Selecting a candidate records the pick, rebuilds the combat effects
 * from all picks and opens the next queued offer. Picks feed back into eligibility through copy
 * limits and parent cards, so each pool depends on the choices made before it.
 */
#include "game/modes/ark/battle/ArkTempCardService.h"

#include "engine/core/Numbers.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/PrivateSeeds.h"
#include "game/contracts/modes/IArkBattleServices.h"
#include "game/contracts/modes/IArkCardEffectContext.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/data/messages/SkillMessages.h"
#include "game/modes/ark/battle/ArkBattleRows.h"
#include "game/modes/ark/deck/IArkCardService.h"
#include "game/modes/ark/slots/IArkUnitSlotService.h"

#include <algorithm>
#include <string_view>

namespace Quellmark::Modes {

namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

ArkTempCardService::ArkTempCardService(const Services& services)
    : _session(services.Session)
    , _cards(services.Cards)
    , _weapon(services.Weapon)
    , _messageBroker(services.MessageBroker)
    , _cardService(services.CardService)
    , _slots(services.Slots)
    , _modules(services.Modules)
    , _table(ArkBattleRows<ArkCardConfig>(services.Configs))
    , _random(Tavrik::Services::PrivateSeeds::For("ArkTempCardService"))
{
    // Stores positions in the table, so the table must not be reordered afterwards. With a
    // repeated id the first row wins.
    for (std::size_t i = 0; i < _table.size(); ++i)
        _tableIndex.emplace(_table[i].Id, i);
    _poolIds.reserve(_table.size());
    _poolWeights.reserve(_table.size());
}

// Looked up again at each call when none was given, and null when none is bound, so callers have
// to check.
IArkCardService* ArkTempCardService::CardService()
{
    if (_cardService)
        return _cardService;
    auto found = Tavrik::Services::MainInstaller::TryResolve<IArkCardService>();
    return found ? found->get() : nullptr;
}

IArkUnitSlotService* ArkTempCardService::Slots()
{
    if (_slots)
        return _slots;
    auto found = Tavrik::Services::MainInstaller::TryResolve<IArkUnitSlotService>();
    return found ? found->get() : nullptr;
}

const Contracts::IArkModuleService* ArkTempCardService::Modules()
{
    if (_modules)
        return _modules;
    auto found = Tavrik::Services::MainInstaller::TryResolve<Contracts::IArkModuleService>();
    return found ? found->get() : nullptr;
}

// Also drops an open offer, after which SelectCandidate refuses every index until a new one opens.
void ArkTempCardService::Clear()
{
    _picks.clear();
    _offer.clear();
    _queued = 0;
}

void ArkTempCardService::StartSession()
{
    Clear();
}

void ArkTempCardService::EndSession()
{
    Clear();
}

void ArkTempCardService::EnqueueSelection(std::int32_t count)
{
    if (count <= 0 || !_session.IsActive())
        return;
    // While an offer is open the request only waits. A count of 2 with nothing open queues 2,
    // opens one offer at once and leaves 1 for after the pick.
    _queued = Engine::SaturatingAdd(_queued, count);
    if (_offer.empty())
        OpenNextOffer();
}

bool ArkTempCardService::SelectCandidate(std::int32_t index)
{
    if (index < 0 || !_session.IsActive() || index >= static_cast<std::int32_t>(_offer.size()))
        return false;
    // The pick has to be recorded before the next offer is drawn, since eligibility counts it: a
    // card limited to one copy must not be offered again.
    _picks.push_back(_offer[static_cast<std::size_t>(index)]);
    _offer.clear();
    RebuildCombatEffects();
    OpenNextOffer();
    return true;
}

void ArkTempCardService::OpenNextOffer()
{
    if (_queued < 1)
        return;
    DrawOffer();
    if (_offer.empty())
    {
        // With no card left to draw, the waiting requests are dropped; left in place they would
        // add to the next request.
        _queued = 0;
        return;
    }
    --_queued;
    _messageBroker.PublishSafe(ArkTempCardSelectionRequestedMessage{});
}

std::int32_t ArkTempCardService::OfferSize() const
{
    // Holds a looked-up service for the length of the call. Modules() is not const and cannot be
    // used here.
    auto found = _modules ? nullptr : Tavrik::Services::MainInstaller::TryResolve<Contracts::IArkModuleService>();
    const auto* modules = _modules ? _modules : (found ? found->get() : nullptr);
    const auto value =
        modules ? modules->TryGetActiveModuleEffectValue(ArkModuleEffectType::GachaExtraSlot, PrimaryEffectValueIndex)
                : std::nullopt;
    if (!value)
        return DefaultSlotCount;
    // The value is rounded first, so 0.4 adds no slot, and a negative value cannot shrink the
    // offer below the default.
    const auto extra = Engine::RoundToInt(*value);
    return std::min(MaxSlotCount, extra >= 1 ? DefaultSlotCount + extra : DefaultSlotCount);
}

// Draws without replacement, so an offer holds no card twice as long as ids are unique, and it
// comes out shorter when the pool runs dry.
void ArkTempCardService::DrawOffer()
{
    _offer.clear();
    BuildPool();
    const auto size = static_cast<std::size_t>(OfferSize());
    while (_offer.size() < size && !_poolIds.empty())
    {
        std::int64_t total = 0;
        for (const auto weight : _poolWeights)
            total += weight;
        if (total < 1)
            break;
        // With weights 5, 3 and 2, r lies between 0 and 9. For r = 6, subtracting 5 leaves 1 and
        // subtracting 3 leaves -2, so the second card is chosen.
        auto r = static_cast<std::int64_t>(std::uniform_int_distribution<std::int64_t>(0, total - 1)(_random));
        std::size_t chosen = _poolIds.size() - 1;
        for (std::size_t i = 0; i < _poolIds.size(); ++i)
        {
            r -= _poolWeights[i];
            if (r < 0)
            {
                chosen = i;
                break;
            }
        }
        _offer.push_back(_poolIds[chosen]);
        // Ids and weights are parallel lists, so both lose the same position.
        _poolIds.erase(_poolIds.begin() + static_cast<std::ptrdiff_t>(chosen));
        _poolWeights.erase(_poolWeights.begin() + static_cast<std::ptrdiff_t>(chosen));
    }
}

void ArkTempCardService::BuildPool()
{
    _poolIds.clear();
    _poolWeights.clear();
    auto* slots = Slots();
    const auto battleUnits = slots ? slots->GetBattleUnitIds() : std::vector<std::int32_t>{};
    for (const auto& card : _table)
        if (IsEligible(card, battleUnits))
        {
            _poolIds.push_back(card.Id);
            _poolWeights.push_back(card.Weight);
        }
}

// Without a slot service the unit list is empty and the rank is 1, so only cards with target 0 and
// a rank of at most 1 can pass.
bool ArkTempCardService::IsEligible(const ArkCardConfig& card, const std::vector<std::int32_t>& battleUnits)
{
    if (card.Weight <= 0)
        return false;
    if (card.TargetUnitId != 0 && std::ranges::find(battleUnits, card.TargetUnitId) == battleUnits.end())
        return false;
    auto* slots = Slots();
    if ((slots ? slots->GetUnitRank(card.TargetUnitId) : 1) < card.CardRank)
        return false;
    if (!AreParentsApplied(card))
        return false;
    return card.MaxCount == UnlimitedMaxCount || AppliedCount(card) < card.MaxCount;
}

// Adds the copies in the target unit's card slots to the picks of this session: two slots and one
// pick use up a maximum of 3.
std::int32_t ArkTempCardService::AppliedCount(const ArkCardConfig& card)
{
    std::int32_t count = 0;
    if (auto* cards = CardService())
        for (const auto& slot : cards->GetCardSlots(card.TargetUnitId))
            count += slot.CardId == card.Id ? 1 : 0;
    return count + static_cast<std::int32_t>(std::ranges::count(_picks, card.Id));
}

// All parents are required, each at least once. A piece that is not a number, or an id without a
// row in the table, blocks the card rather than being ignored.
bool ArkTempCardService::AreParentsApplied(const ArkCardConfig& card)
{
    if (card.ParentCardIds.empty())
        return true;
    std::string_view text = card.ParentCardIds;
    while (true)
    {
        const auto end = text.find(ParentIdSeparator);
        const auto id = Engine::TryParseInt32(Trimmed(text.substr(0, end)));
        if (!id)
            return false;
        const auto found = _tableIndex.find(*id);
        if (found == _tableIndex.end() || AppliedCount(_table[found->second]) < 1)
            return false;
        if (end == std::string_view::npos)
            return true;
        text.remove_prefix(end + 1);
    }
}

// The message goes out last, so listeners run after both the effects and the weapon modifiers were
// refreshed. Without a card service the effects are left as they were, but the other two steps
// still run.
void ArkTempCardService::RebuildCombatEffects()
{
    if (auto* cards = CardService())
        _cards.RebuildFrom(cards->CollectBattleCardEffects(_picks));
    _weapon.RefreshCardModifiers();
    _messageBroker.PublishSafe(ArkTempCardsChangedMessage{});
}

} // namespace Quellmark::Modes
