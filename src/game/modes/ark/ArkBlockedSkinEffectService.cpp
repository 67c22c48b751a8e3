/*
 * Holds two wrappers that switch off what skins add to an Ark run, one for the collection bonus
 * and one for the skin skills. Each asks the session at the moment of the call and otherwise
 * defers to its inner service. The lists and totals meant for display are never blocked.
 */
#include "game/modes/ark/ArkBlockedSkinEffectService.h"

#include "game/contracts/modes/IArkSessionState.h"

namespace Quellmark {

ArkBlockedSkinEffectService::ArkBlockedSkinEffectService(Contracts::ISkinEffectService& inner,
                                                         const Contracts::IArkSessionState& ark)
    : _inner(inner)
    , _ark(ark)
{}

// These totals stay filled during a run, so battle code has to read the two blocked getters below
// instead.
Contracts::SkinEffectTotals ArkBlockedSkinEffectService::GetTotals(Data::Skins::SkinSlotType slot)
{
    return _inner.GetTotals(slot);
}

const std::vector<Contracts::SkinEffectContribution>&
ArkBlockedSkinEffectService::GetContributions(Data::Skins::SkinSlotType slot)
{
    return _inner.GetContributions(slot);
}

float ArkBlockedSkinEffectService::GetBunkerHpFlat()
{
    return _ark.IsActive() ? 0.0f : _inner.GetBunkerHpFlat();
}

float ArkBlockedSkinEffectService::GetSkinDamageMultiplier()
{
    return _ark.IsActive() ? 0.0f : _inner.GetSkinDamageMultiplier();
}

ArkBlockedSkinSkillEffectService::ArkBlockedSkinSkillEffectService(Contracts::ISkinSkillEffectService& inner,
                                                                   const Contracts::IArkSessionState& ark)
    : _inner(inner)
    , _ark(ark)
{}

// During a run the bonus is left just as it came in; it is not reset, so whatever the caller has
// already put there stays.
void ArkBlockedSkinSkillEffectService::ApplyTo(Contracts::SkillResearchBonus& bonus, std::int32_t skillConfigId)
{
    if (!_ark.IsActive())
        _inner.ApplyTo(bonus, skillConfigId);
}

std::optional<Contracts::SkinSkillEffectResolved>
ArkBlockedSkinSkillEffectService::TryResolve(std::string_view groupKey, std::int32_t rank) const
{
    return _inner.TryResolve(groupKey, rank);
}

// The list is the same in and out of a run. Battle code that applied it directly would bypass the
// check in ApplyTo.
const std::vector<Contracts::SkinSkillEffectResolved>& ArkBlockedSkinSkillEffectService::GetActiveEffects()
{
    return _inner.GetActiveEffects();
}

} // namespace Quellmark
