#pragma once

#include "game/contracts/modes/IArkCardEffectContext.h"

#include <cstdint>

namespace Quellmark::Modes {

// Counts the bunker's shots for the steampack: every shot charges it, the shot that fills the charge
// starts a burst of powered shots, and the shot after the burst's last ends it.
class BunkerSteampackRuntime final
{
public:
    static constexpr std::int32_t MinShots = 1;
    static constexpr float MinMultiplier = 0.01f;

    // Takes the cards' settings and clears the progress.
    void Configure(const Contracts::BunkerAttackModifiers& modifiers, std::int32_t baseTriggerShots,
                   std::int32_t baseDurationShots);
    // Takes the cards' settings; the progress survives unless the steampack is no longer enabled.
    void Reconfigure(const Contracts::BunkerAttackModifiers& modifiers, std::int32_t baseTriggerShots,
                     std::int32_t baseDurationShots);
    void ApplyModifiers(const Contracts::BunkerAttackModifiers& modifiers, std::int32_t baseTriggerShots,
                        std::int32_t baseDurationShots);
    // Counts one shot; answers whether the burst started or ended with it.
    bool OnFired();
    void Reset();

    bool IsEnabled() const { return _isEnabled; }
    bool IsActive() const { return _isActive; }
    float PowerMultiplier() const { return _isActive ? _powerMultiplier : 1.0f; }
    float ChargeRatio() const;
    std::int32_t TriggerShots() const { return _triggerShots; }
    std::int32_t DurationShots() const { return _durationShots; }
    std::int32_t RemainingShots() const { return _remainingShots; }

private:
    void ClearProgress();

    std::int32_t _triggerShots = 1;
    std::int32_t _durationShots = 1;
    std::int32_t _chargedShots = 0;
    std::int32_t _remainingShots = 0;
    float _powerMultiplier = 1;
    bool _isEnabled = false;
    bool _isActive = false;
};

} // namespace Quellmark::Modes
