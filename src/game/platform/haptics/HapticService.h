#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/data/configs/HapticConfigs.h"
#include "game/platform/haptics/IHapticService.h"

#include <string>
#include <unordered_map>

namespace Engine {
class IVibration;
}

namespace Quellmark {

class IGameSettingsModel;

// Plays haptic patterns by id: the built-in patterns, replaced or added to by the rows of the haptic
// table, sent to the device's vibrator as one pulse of the row's length and amplitude.
class HapticService final : public IHapticService
{
public:
    // Without a config store, or when it has no haptic table, the built-in patterns stand alone. Without
    // a vibrator nothing plays.
    HapticService(const Tavrik::DataExtensions::IConfigsProvider* configsProvider, IGameSettingsModel& settingsModel,
                  Engine::IVibration* vibration);
    ~HapticService() override;
    HapticService(const HapticService&) = delete;
    HapticService& operator=(const HapticService&) = delete;

    void Play(std::string_view hapticId) override;
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnVibrationEnabledChanged(const bool& previous, const bool& current);

    IGameSettingsModel& _settingsModel;
    Engine::IVibration* _vibration;
    std::unordered_map<std::string, HapticConfig> _lookup;
    bool _enabled;
    Engine::LifetimeToken _lifetime;
};

// The one pulse that a pattern gives on the device: nothing below a millisecond, the amplitude held
// to 1..255.
void PlayHaptic(Engine::IVibration& vibration, const HapticConfig& config);

// The device's default vibration, while the player has vibration switched on. Bound for whoever needs
// it; the game itself plays patterns through the haptic service.
class VibrationService final : public IVibrationService
{
public:
    VibrationService(IGameSettingsModel& settingsModel, Engine::IVibration* vibration);
    ~VibrationService() override;
    VibrationService(const VibrationService&) = delete;
    VibrationService& operator=(const VibrationService&) = delete;

    void Vibrate() override;
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnVibrationEnabledChanged(const bool& previous, const bool& current);

    IGameSettingsModel& _settingsModel;
    Engine::IVibration* _vibration;
    bool _enabled;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
