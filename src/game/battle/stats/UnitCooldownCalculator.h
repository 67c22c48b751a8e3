#pragma once

#include <cstdint>

namespace Quellmark {

struct EffectiveUnitStats;
struct UnitConfig;

namespace Contracts {
class IUnitMatchedWeaponState;
}

// How often a unit casts: its base cycle of gathering a full bar of mana, plus the lock after a cast.
// Timed buffs, exhaustion and the relic mana proc are left out.
class UnitCooldownCalculator final
{
public:
    // The answer for a unit that never casts.
    static constexpr float Passive = -1.0f;
    static constexpr float MaxCooldownReductionRate = 0.9f;

    UnitCooldownCalculator() = delete;

    // 1 / (1 - rate), the rate capped at 0.9; a negative rate counts as none.
    static float ToRecoveryMultiplier(float cooldownReductionRate);
    // Seconds per cast, or Passive.
    static float Compute(const EffectiveUnitStats& stats, float cooldownReductionRate);
    static float Compute(const UnitConfig& config, float cooldownReductionRate);
    static float Compute(float manaAmount, float recoveryRate, float lockDuration, float cooldownReductionRate);
    // The matched weapon's cooldown reduction of the unit; 0 without a weapon state.
    static float GetWeaponCooldownReduction(const Contracts::IUnitMatchedWeaponState* state, std::int32_t unitConfigId);
    // The same, with the weapon state bound in the locator.
    static float ResolveWeaponCooldownReduction(std::int32_t unitConfigId);
};

} // namespace Quellmark
