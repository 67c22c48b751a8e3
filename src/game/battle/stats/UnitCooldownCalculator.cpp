/*
 * Turns a mana pool, its recovery rate and a lock into seconds per cast. The overloads for
 * resolved stats and for a config row both end in the four-number one, so the passive cases are
 * decided in one place. The reduction is passed in ready-made; looking up the weapon bonus is a
 * separate step for the caller.
 */
#include "game/battle/stats/UnitCooldownCalculator.h"

#include "framework/services/MainInstaller.h"
#include "game/contracts/IUnitMatchedWeaponState.h"
#include "game/contracts/battle/EffectiveUnitStats.h"
#include "game/data/configs/UnitConfigs.h"

#include <algorithm>

namespace Quellmark {

float UnitCooldownCalculator::ToRecoveryMultiplier(float cooldownReductionRate)
{
    if (cooldownReductionRate < 0.0f)
        return 1.0f;
    // The cap keeps the divisor near 0.1 or above, so the multiplier stops at about 10; a rate of
    // 0.5 gives 2.
    return 1.0f / (1.0f - std::min(cooldownReductionRate, MaxCooldownReductionRate));
}

float UnitCooldownCalculator::Compute(const EffectiveUnitStats& stats, float cooldownReductionRate)
{
    return Compute(stats.ManaAmount, stats.ManaRecoveryRate, stats.ManaLockDuration, cooldownReductionRate);
}

float UnitCooldownCalculator::Compute(const UnitConfig& config, float cooldownReductionRate)
{
    return Compute(config.ManaAmount, config.ManaRecoveryRate, config.ManaLockDuration, cooldownReductionRate);
}

float UnitCooldownCalculator::Compute(float manaAmount, float recoveryRate, float lockDuration,
                                      float cooldownReductionRate)
{
    if (manaAmount <= 0.0f)
        return Passive;
    const float recovery = ToRecoveryMultiplier(cooldownReductionRate) * recoveryRate;
    if (recovery <= 0.0f)
        return Passive;
    // The reduction shortens the gathering but not the lock: 100 mana at 10 per second with a rate
    // of 0.5 takes 5 seconds, and a lock of 2 makes it 7.
    return lockDuration + manaAmount / recovery;
}

float UnitCooldownCalculator::GetWeaponCooldownReduction(const Contracts::IUnitMatchedWeaponState* state,
                                                         std::int32_t unitConfigId)
{
    return state ? state->GetBonus(unitConfigId, "CooldownReductionRate") : 0.0f;
}

float UnitCooldownCalculator::ResolveWeaponCooldownReduction(std::int32_t unitConfigId)
{
    const auto state = Tavrik::Services::MainInstaller::TryResolve<Contracts::IUnitMatchedWeaponState>();
    return GetWeaponCooldownReduction(state ? state->get() : nullptr, unitConfigId);
}

} // namespace Quellmark
