#pragma once

#include "game/contracts/battle/IAncientWeaponCombatService.h"

#include <cstdint>

namespace Quellmark {

// One equipped weapon in one battle run: made at the run's start, ticked every battle frame and ended
// with the run. It reaches the battle through the shared runtime context alone.
class IAncientWeaponRuntime
{
public:
    virtual ~IAncientWeaponRuntime() = default;

    virtual std::int32_t WeaponId() const = 0;
    // The cooldown timer over the cooldown, in 0..1; 0 for a cooldown of 0 or less.
    virtual float CooldownRatio01() const = 0;
    virtual bool IsActive() const = 0;
    virtual Contracts::AncientWeaponBadgeKind BadgeKind() const { return Contracts::AncientWeaponBadgeKind::None; }
    virtual std::int32_t BadgeValue() const { return 0; }

    // Reads the weapon's values for the run, resets its timers and states, subscribes and loads.
    virtual void OnRunStart() = 0;
    virtual void Tick(float deltaTime) = 0;
    // Resets the shared state it drives, releases its effects and views, unsubscribes.
    virtual void OnRunEnd() = 0;
    virtual void ResetCooldown() = 0;
    virtual void ReduceCooldown(float seconds) = 0;
};

// The cooldown ratio every runtime reports.
inline float CooldownRatioOf(float timer, float cooldown)
{
    if (cooldown <= 0)
        return 0;
    const float ratio = timer / cooldown;
    return ratio < 0 ? 0 : (ratio > 1 ? 1 : ratio);
}

} // namespace Quellmark
