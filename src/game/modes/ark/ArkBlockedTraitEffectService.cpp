/*
 * Stands in front of the trait effect service and makes traits count for nothing while an Ark
 * session is active. Each sum turns to 0 and each lookup of a single unit's trait comes back
 * empty; outside a run the inner service answers. The session is asked on each read, so values
 * change over at once when a run starts or ends.
 */
#include "game/modes/ark/ArkBlockedTraitEffectService.h"

#include "game/contracts/modes/IArkSessionState.h"

namespace Quellmark {

// Neither argument is owned; both references must stay valid for as long as the wrapper is in use.
ArkBlockedTraitEffectService::ArkBlockedTraitEffectService(Contracts::ITraitEffectService& inner,
                                                           const Contracts::IArkSessionState& ark)
    : _inner(inner)
    , _ark(ark)
{}

float ArkBlockedTraitEffectService::GetUnitDamagePercent()
{
    return _ark.IsActive() ? 0.0f : _inner.GetUnitDamagePercent();
}

float ArkBlockedTraitEffectService::GetUnitMoveSpeedPercent()
{
    return _ark.IsActive() ? 0.0f : _inner.GetUnitMoveSpeedPercent();
}

float ArkBlockedTraitEffectService::GetManaRecoveryPercent()
{
    return _ark.IsActive() ? 0.0f : _inner.GetManaRecoveryPercent();
}

float ArkBlockedTraitEffectService::GetCriticalRatePercent()
{
    return _ark.IsActive() ? 0.0f : _inner.GetCriticalRatePercent();
}

float ArkBlockedTraitEffectService::GetCriticalDamagePercent()
{
    return _ark.IsActive() ? 0.0f : _inner.GetCriticalDamagePercent();
}

// During a run the element makes no difference: each one gets 0, and the inner service is not
// asked.
float ArkBlockedTraitEffectService::GetElementDamagePercent(ElementType element)
{
    return _ark.IsActive() ? 0.0f : _inner.GetElementDamagePercent(element);
}

float ArkBlockedTraitEffectService::GetBunkerMaxHpPercent()
{
    return _ark.IsActive() ? 0.0f : _inner.GetBunkerMaxHpPercent();
}

float ArkBlockedTraitEffectService::GetDamageTakenReductionPercent()
{
    return _ark.IsActive() ? 0.0f : _inner.GetDamageTakenReductionPercent();
}

// The two wave bonuses are whole amounts, not percentages, and 0 means that a wave adds nothing.
std::int32_t ArkBlockedTraitEffectService::GetWaveMineralBonus()
{
    return _ark.IsActive() ? 0 : _inner.GetWaveMineralBonus();
}

std::int32_t ArkBlockedTraitEffectService::GetWaveBunkerHeal()
{
    return _ark.IsActive() ? 0 : _inner.GetWaveBunkerHeal();
}

float ArkBlockedTraitEffectService::GetBossDamagePercent()
{
    return _ark.IsActive() ? 0.0f : _inner.GetBossDamagePercent();
}

float ArkBlockedTraitEffectService::GetDebuffedEnemyFinalDamagePercent()
{
    return _ark.IsActive() ? 0.0f : _inner.GetDebuffedEnemyFinalDamagePercent();
}

std::optional<std::int32_t> ArkBlockedTraitEffectService::TryGetUnitTraitValue(std::int32_t unitConfigId,
                                                                               TraitEffectType effectType)
{
    // An empty result says that the unit has no such trait, which a caller can tell apart from a
    // trait whose value is 0.
    if (_ark.IsActive())
        return std::nullopt;
    return _inner.TryGetUnitTraitValue(unitConfigId, effectType);
}

// This is passed on even during a run. Held back, a trait change made in the meantime could leave
// the inner service with old sums once the run is over.
void ArkBlockedTraitEffectService::Invalidate()
{
    _inner.Invalidate();
}

} // namespace Quellmark
