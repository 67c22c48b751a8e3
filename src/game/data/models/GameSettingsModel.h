#pragma once

#include "framework/data/ObservableField.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>
#include <memory>

namespace Tavrik::Services {
class IDataService;
}

namespace Quellmark {

struct GameSettingsData;
struct LanguagePreferenceData;

// The player's settings as live values: battle speed, music and sound, effects, damage numbers,
// vibration, notifications, volumes and the language. Whoever changes one calls Save.
class IGameSettingsModel
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IGameSettingsModel> Declared{"Quellmark.Data",
                                                                                    "IGameSettingsModel"};
    template <typename T>
    using Field = Tavrik::DataExtensions::ObservableField<T>;

    virtual ~IGameSettingsModel() = default;

    virtual Field<std::int32_t>& SpeedStepIndex() = 0;
    virtual Field<bool>& SpeedStepUserSelected() = 0;
    virtual Field<bool>& BgmEnabled() = 0;
    virtual Field<bool>& SfxEnabled() = 0;
    virtual Field<EffectQuality>& EffectQualityValue() = 0;
    virtual Field<bool>& DamageTextEnabled() = 0;
    virtual Field<bool>& VibrationEnabled() = 0;
    virtual Field<bool>& NotificationEnabled() = 0;
    virtual Field<float>& MasterVolume() = 0;
    virtual Field<float>& BgmVolume() = 0;
    virtual Field<float>& SfxVolume() = 0;
    // The number of a localization language: Ko 0, En 1, Ja 2, ZhTW 3, De 4.
    virtual Field<std::int32_t>& Language() = 0;
    virtual Field<bool>& LanguageInitialized() = 0;
    // Saves the device settings and then the language record, every time.
    virtual void Save() = 0;
};

class GameSettingsModel final : public IGameSettingsModel
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<GameSettingsModel> Declared{"Quellmark.Data",
                                                                                   "GameSettingsModel"};

    explicit GameSettingsModel(Tavrik::Services::IDataService& dataService);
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
    Field<std::int32_t>& Language() override { return _language; }
    Field<bool>& LanguageInitialized() override { return _languageInitialized; }
    void Save() override;

private:
    Tavrik::Services::IDataService& _dataService;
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
    Field<std::int32_t> _language;
    Field<bool> _languageInitialized;
};

} // namespace Quellmark
