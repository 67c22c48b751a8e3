/*
 * Turns a haptic id into one vibration pulse, or gives the device's default vibration through
 * VibrationService. HapticService fills _lookup once in its constructor and Play just reads it, so
 * later changes to the table are not picked up. Both services copy the player's vibration setting
 * into _enabled and keep it current through an observer.
 */
#include "game/platform/haptics/HapticService.h"

#include "engine/core/Error.h"
#include "engine/device/Vibration.h"
#include "framework/data/IConfigsProvider.h"
#include "game/data/models/IGameSettingsModel.h"

#include <algorithm>

namespace Quellmark {

namespace {

const HapticConfig BuiltInPatterns[] = {
    {"Weak", HapticIosStyle::Light, 0.55f, 50, 10},          {"WeakMedium", HapticIosStyle::Medium, 0.72f, 85, 14},
    {"Medium", HapticIosStyle::Medium, 0.9f, 115, 18},       {"UpgradePress", HapticIosStyle::Soft, 0.65f, 70, 12},
    {"UpgradeRelease", HapticIosStyle::Rigid, 0.5f, 45, 8},  {"SkillCreateG4", HapticIosStyle::Heavy, 0.75f, 130, 22},
    {"SkillCreateG5", HapticIosStyle::Heavy, 0.9f, 170, 40}, {"SkillCreateG6", HapticIosStyle::Heavy, 1.0f, 210, 70},
};

} // namespace

HapticService::HapticService(const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                             IGameSettingsModel& settingsModel, Engine::IVibration* vibration)
    : _settingsModel(settingsModel)
    , _vibration(vibration)
    , _enabled(settingsModel.VibrationEnabled().Value())
{
    // The initializer list has already read the current value; the observer keeps _enabled in step
    // with later changes.
    _settingsModel.VibrationEnabled().Observe({this, &HapticService::OnVibrationEnabledChanged});
    // Built-in patterns go in first so that a table row with the same id replaces its pattern.
    // Among rows sharing an id, the last one wins.
    for (const auto& pattern : BuiltInPatterns)
        _lookup.insert_or_assign(pattern.Id, pattern);
    if (!configsProvider)
        return;
    try
    {
        // Rows without an id are skipped.
        for (const auto& row : configsProvider->GetConfigsList<HapticConfig>())
            if (!row.Id.empty())
                _lookup.insert_or_assign(row.Id, row);
    }
    catch (const Engine::KeyNotFoundError&)
    {
        // No haptic table: the built-in patterns stand.
    }
}

HapticService::~HapticService()
{
    // Screens that hold this service may outlive the settings model at shutdown; ending the lifetime is
    // enough, since the model's fields pass over an observer whose owner has ended.
    _lifetime.End();
}

void HapticService::OnVibrationEnabledChanged(const bool&, const bool& current)
{
    _enabled = current;
}

void HapticService::Play(std::string_view hapticId)
{
    if (!_enabled || !_vibration)
        return;
    // The map is keyed by std::string, so the view is copied for the search. An unknown id plays
    // nothing.
    auto found = _lookup.find(std::string(hapticId));
    if (found != _lookup.end())
        PlayHaptic(*_vibration, found->second);
}

void PlayHaptic(Engine::IVibration& vibration, const HapticConfig& config)
{
    if (config.AndroidDurationMs < 1)
        return;
    // An amplitude of 0 is sent as 1 and 300 as 255, so a pattern with a valid duration still
    // gives a pulse.
    vibration.Vibrate(config.AndroidDurationMs, std::clamp(config.AndroidAmplitude, 1, 255));
}

VibrationService::VibrationService(IGameSettingsModel& settingsModel, Engine::IVibration* vibration)
    : _settingsModel(settingsModel)
    , _vibration(vibration)
    , _enabled(settingsModel.VibrationEnabled().Value())
{
    _settingsModel.VibrationEnabled().Observe({this, &VibrationService::OnVibrationEnabledChanged});
}

VibrationService::~VibrationService()
{
    // As above: the settings model may be gone first at shutdown.
    _lifetime.End();
}

void VibrationService::OnVibrationEnabledChanged(const bool&, const bool& current)
{
    _enabled = current;
}

void VibrationService::Vibrate()
{
    // The vibrator may be null, in which case the call does nothing.
    if (_enabled && _vibration)
        _vibration->Vibrate();
}

} // namespace Quellmark
