/*
 * Declares the settings model that keeps live values in observable fields, with the loaded records
 * behind them. Callers read, observe and set the fields through the accessors, and Save is the one
 * step that carries them back into the records.
 */
#pragma once

#include "framework/FrameworkForward.h"
#include "game/data/models/IGameSettingsModel.h"

#include <cstdint>
#include <memory>

namespace Quellmark {

// Forward declarations are enough here, since a shared_ptr may point to an incomplete type; the
// source file includes the full records.
struct GameSettingsData;
struct LanguagePreferenceData;

// The player's settings over the device settings record and the language record.
class GameSettingsModel final : public IGameSettingsModel
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<GameSettingsModel> Declared{"Quellmark.Data",
                                                                                   "GameSettingsModel"};

    explicit GameSettingsModel(Tavrik::Services::IDataService& dataService);
    // A copy would share the same two records while holding separate fields, so the last one saved
    // would overwrite the other.
    GameSettingsModel(const GameSettingsModel&) = delete;
    GameSettingsModel& operator=(const GameSettingsModel&) = delete;

    Field<std::int32_t>& SpeedStepIndex() override { return _speedStepIndex; }
    Field<bool>& SpeedStepUserSelected() override { return _speedStepUserSelected; }
    Field<bool>& BgmEnabled() override { return _bgmEnabled; }
    Field<bool>& SfxEnabled() override { return _sfxEnabled; }
    Field<EffectQuality>& EffectQualityValue() override { return _effectQuality; }
    Field<bool>& DamageTextEnabled() override { return _damageTextEnabled; }
    Field<bool>& VibrationEnabled() override { return _vibrationEnabled; }
    Field<bool>& NotificationEnabled() override { return _notificationEnabled; }
    Field<float>& MasterVolume() override { return _masterVolume; }
    Field<float>& BgmVolume() override { return _bgmVolume; }
    Field<float>& SfxVolume() override { return _sfxVolume; }
    Field<Quellmark::Language>& Language() override { return _language; }
    Field<bool>& LanguageInitialized() override { return _languageInitialized; }
    void Save() override;

private:
    // Held by reference and used again in Save, so the service must outlive the model.
    Tavrik::Services::IDataService& _dataService;
    // Members are initialized in the order they are declared. Both records must stay above the
    // fields, whose starting values are read through these pointers.
    std::shared_ptr<GameSettingsData> _settings;
    std::shared_ptr<LanguagePreferenceData> _languageData;
    Field<std::int32_t> _speedStepIndex;
    Field<bool> _speedStepUserSelected;
    Field<bool> _bgmEnabled;
    Field<bool> _sfxEnabled;
    Field<EffectQuality> _effectQuality;
    Field<bool> _damageTextEnabled;
    Field<bool> _vibrationEnabled;
    Field<bool> _notificationEnabled;
    Field<float> _masterVolume;
    Field<float> _bgmVolume;
    Field<float> _sfxVolume;
    Field<Quellmark::Language> _language;
    Field<bool> _languageInitialized;
};

} // namespace Quellmark
