/*
 * Adds up the effects of the chosen skin of each group, separately for body and weapon, and caches
 * the sums. Messages only mark the cache stale; the next query walks the catalogue, asks the equip
 * service what is owned and refills both slots. That is why the queries are not const.
 */
#include "game/meta/skins/SkinEffectService.h"

#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/contracts/ISkinEquipService.h"
#include "game/data/messages/ProgressionMessages.h"

#include <algorithm>
#include <tsl/ordered_map.h>

namespace Quellmark {

namespace {

using Data::Skins::SkinSlotType;

// Rank decides first, then rarity, so rank 3 with rarity 1 beats rank 2 with rarity 5. The lower
// id settles a full tie, which keeps the choice independent of row order.
bool IsBetter(const Contracts::SkinDefinition& candidate, const Contracts::SkinDefinition& best)
{
    if (candidate.Rank() != best.Rank())
        return candidate.Rank() > best.Rank();
    if (candidate.Rarity() != best.Rarity())
        return candidate.Rarity() > best.Rarity();
    return candidate.Id() < best.Id();
}

} // namespace

SkinEffectService::SkinEffectService(const Contracts::ISkinCatalogService& catalog,
                                     const Contracts::ISkinEquipService& equip,
                                     Tavrik::Services::IMessageBrokerService& broker)
    : _catalog(catalog)
    , _equip(equip)
    , _broker(broker)
{
    // Only the flag is set, so several grants in a row cost one recompute.
    _broker.Subscribe<SkinGrantedMessage>({this, [this](const SkinGrantedMessage&) { _stale = true; }});
    _broker.Subscribe<SkinRankUpMessage>({this, [this](const SkinRankUpMessage&) { _stale = true; }});
}

SkinEffectService::~SkinEffectService()
{
    // The handlers capture this and must not outlive it.
    _broker.UnsubscribeAll(this);
    _lifetime.End();
}

void SkinEffectService::RefreshIfStale()
{
    if (!_stale)
        return;
    Recompute(SkinSlotType::Body, _body);
    Recompute(SkinSlotType::Weapon, _weapon);
    _stale = false;
}

void SkinEffectService::Recompute(SkinSlotType slot, SlotBonus& bonus)
{
    bonus.Contributions.clear();
    // Keeps insertion order, so the float sums are added in catalogue order on every recompute.
    tsl::ordered_map<std::string, Contracts::SkinDefinitionRef> best;
    for (const auto& skin : _catalog.GetAll(slot))
    {
        // A skin without a group key adds nothing to the bonus, even when owned.
        if (skin->GroupKey().empty() || !_equip.IsOwned(skin->Id()))
            continue;
        auto found = best.find(skin->GroupKey());
        if (found == best.end())
            best.emplace(skin->GroupKey(), skin);
        else if (IsBetter(*skin, *found->second))
            best[skin->GroupKey()] = skin;
    }
    Contracts::SkinEffectTotals totals;
    for (const auto& [key, skin] : best)
    {
        bonus.Contributions.push_back({.SkinId = skin->Id(),
                                       .GroupKey = key,
                                       .Rank = skin->Rank(),
                                       .Effect1 = skin->EffectValue1(),
                                       .Effect2 = skin->EffectValue2()});
        totals.Effect1Sum += skin->EffectValue1();
        totals.Effect2Sum += skin->EffectValue2();
    }
    // Orders the list by skin id, whatever order the groups were met in.
    std::sort(bonus.Contributions.begin(), bonus.Contributions.end(),
              [](const auto& a, const auto& b) { return a.SkinId < b.SkinId; });
    totals.ContributingGroupCount = static_cast<std::int32_t>(best.size());
    bonus.Totals = totals;
}

SkinEffectService::SlotBonus& SkinEffectService::Of(SkinSlotType slot)
{
    return slot == SkinSlotType::Weapon ? _weapon : _body;
}

Contracts::SkinEffectTotals SkinEffectService::GetTotals(SkinSlotType slot)
{
    RefreshIfStale();
    return Of(slot).Totals;
}

const std::vector<Contracts::SkinEffectContribution>& SkinEffectService::GetContributions(SkinSlotType slot)
{
    RefreshIfStale();
    return Of(slot).Contributions;
}

float SkinEffectService::GetBunkerHpFlat()
{
    RefreshIfStale();
    return _body.Totals.Effect1Sum + _weapon.Totals.Effect1Sum;
}

float SkinEffectService::GetSkinDamageMultiplier()
{
    RefreshIfStale();
    // Effect 2 is in percent and the result is a fraction without a base of 1: sums of 12 and 8
    // give 0.2.
    return (_body.Totals.Effect2Sum + _weapon.Totals.Effect2Sum) / 100.0f;
}

} // namespace Quellmark
