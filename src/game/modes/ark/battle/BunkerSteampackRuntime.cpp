/*
 * Counts bunker shots through a cycle of charging and active phases. Configure or Reconfigure sets
 * the thresholds, OnFired advances the cycle by one shot, and ChargeRatio reads the progress of
 * the current phase.
 */
#include "game/modes/ark/battle/BunkerSteampackRuntime.h"

#include "engine/core/Numbers.h"

#include <algorithm>

namespace Quellmark::Modes {

namespace {

// Both inputs and the rounded result have lower bounds. A base of 20 with multiplier 0.75 gives
// 15, provided 0.75 is not under MinMultiplier.
std::int32_t ScaledShots(float multiplier, std::int32_t baseShots)
{
    const auto scaled = std::max(BunkerSteampackRuntime::MinMultiplier, multiplier) *
                        static_cast<float>(std::max(BunkerSteampackRuntime::MinShots, baseShots));
    return std::max(BunkerSteampackRuntime::MinShots, Engine::RoundToInt(scaled));
}

} // namespace

void BunkerSteampackRuntime::ApplyModifiers(const Contracts::BunkerAttackModifiers& modifiers,
                                            std::int32_t baseTriggerShots, std::int32_t baseDurationShots)
{
    _isEnabled = modifiers.SteampackEnabled;
    _triggerShots = ScaledShots(modifiers.SteampackTriggerMultiplier, baseTriggerShots);
    _durationShots = ScaledShots(modifiers.SteampackDurationMultiplier, baseDurationShots);
    // A bonus of 0.5 gives 1.5; a negative bonus leaves the power at 1.
    _powerMultiplier = std::max(1.0f, 1.0f + modifiers.SteampackPowerBonus);
}

void BunkerSteampackRuntime::Configure(const Contracts::BunkerAttackModifiers& modifiers, std::int32_t baseTriggerShots,
                                       std::int32_t baseDurationShots)
{
    ApplyModifiers(modifiers, baseTriggerShots, baseDurationShots);
    ClearProgress();
}

// Unlike Configure, keeps the charge and any active phase, unless the new modifiers switch the
// effect off. A running phase keeps its remaining shots; the new duration counts from the next
// activation.
void BunkerSteampackRuntime::Reconfigure(const Contracts::BunkerAttackModifiers& modifiers,
                                         std::int32_t baseTriggerShots, std::int32_t baseDurationShots)
{
    ApplyModifiers(modifiers, baseTriggerShots, baseDurationShots);
    if (!_isEnabled)
        ClearProgress();
}

// Returns true only when this shot switches the phase on or off.
bool BunkerSteampackRuntime::OnFired()
{
    if (!_isEnabled)
        return false;
    if (_isActive)
    {
        // Compares before decrementing: with 3 shots remaining, two calls return false and the
        // third ends the phase.
        if (_remainingShots-- >= 2)
            return false;
        _isActive = false;
        _remainingShots = 0;
        return true;
    }
    // With a trigger of 3, the third shot activates the phase without using up any of its
    // duration.
    if (++_chargedShots < _triggerShots)
        return false;
    _isActive = true;
    _chargedShots = 0;
    _remainingShots = _durationShots;
    return true;
}

void BunkerSteampackRuntime::Reset()
{
    _isEnabled = false;
    _triggerShots = 1;
    _durationShots = 1;
    _powerMultiplier = 1;
    ClearProgress();
}

void BunkerSteampackRuntime::ClearProgress()
{
    _isActive = false;
    _chargedShots = 0;
    _remainingShots = 0;
}

// Falls while active and rises while charging: 2 of 8 shots remaining gives 0.25, 6 of 15 charged
// gives 0.4.
float BunkerSteampackRuntime::ChargeRatio() const
{
    if (_isActive)
        return static_cast<float>(_remainingShots) / static_cast<float>(_durationShots);
    return static_cast<float>(_chargedShots) / static_cast<float>(_triggerShots);
}

} // namespace Quellmark::Modes
