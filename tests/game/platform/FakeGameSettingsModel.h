/*
 * Keeps every setting in memory and hands each out by reference, so a test and the service it
 * drives read and write the same field. Changing a field saves nothing by itself; a save shows up
 * as a higher count.
 */
#pragma once

#include "game/data/models/IGameSettingsModel.h"

namespace Testing {

// The settings as plain observables, counting the saves.
class FakeGameSettingsModel final : public Quellmark::IGameSettingsModel
{
public:
    Field<std::int32_t>& SpeedStepIndex() override { return _speedStepIndex; }
    Field<bool>& SpeedStepUserSelected() override { return _speedStepUserSelected; }
    Field<bool>& BgmEnabled() override { return _bgmEnabled; }
    Field<bool>& SfxEnabled() override { return _sfxEnabled; }
    Field<Quellmark::EffectQuality>& EffectQualityValue() override { return _effectQuality; }
    Field<bool>& DamageTextEnabled() override { return _damageTextEnabled; }
    Field<bool>& VibrationEnabled() override { return _vibrationEnabled; }
    Field<bool>& NotificationEnabled() override { return _notificationEnabled; }
    Field<float>& MasterVolume() override { return _masterVolume; }
    Field<float>& BgmVolume() override { return _bgmVolume; }
    Field<float>& SfxVolume() override { return _sfxVolume; }
    Field<Quellmark::Language>& Language() override { return _language; }
    Field<bool>& LanguageInitialized() override { return _languageInitialized; }
    // Stores nothing, so a test can tell how often a service asked for a save, but not which
    // values it meant to keep.
    void Save() override { ++Saves; }

    // Tests that care about one step note the count before it and compare after it.
    int Saves = 0;

private:
    // The starting state is step 0 with no choice by the player, every switch on and all volumes
    // at 1.
    Field<std::int32_t> _speedStepIndex{0};
    Field<bool> _speedStepUserSelected{false};
    Field<bool> _bgmEnabled{true};
    Field<bool> _sfxEnabled{true};
    Field<Quellmark::EffectQuality> _effectQuality{Quellmark::EffectQuality::High};
    Field<bool> _damageTextEnabled{true};
    Field<bool> _vibrationEnabled{true};
    Field<bool> _notificationEnabled{true};
    Field<float> _masterVolume{1.0f};
    Field<float> _bgmVolume{1.0f};
    Field<float> _sfxVolume{1.0f};
    Field<Quellmark::Language> _language{Quellmark::Language::En};
    Field<bool> _languageInitialized{false};
};

} // namespace Testing
