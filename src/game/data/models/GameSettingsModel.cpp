/*
 * Copies two stored records into observable values at construction and back again on Save. Between
 * those points a change lives only in the observables, and the records keep the old values.
 * Language has a record of its own, but a copy of it also goes into the settings record.
 */
#include "game/data/models/GameSettingsModel.h"

#include "framework/services/IDataService.h"
#include "game/data/records/SettingsRecords.h"

namespace Quellmark {

// Enums are stored as integers, cast here and cast back in Save. A new setting needs a line in
// both places, or it is either not restored or not kept.
GameSettingsModel::GameSettingsModel(Tavrik::Services::IDataService& dataService)
    : _dataService(dataService)
    , _settings(dataService.LoadData<GameSettingsData>())
    , _languageData(dataService.LoadData<LanguagePreferenceData>())
    , _speedStepIndex(_settings->SpeedStepIndex)
    , _speedStepUserSelected(_settings->SpeedStepUserSelected)
    , _bgmEnabled(_settings->BgmEnabled)
    , _sfxEnabled(_settings->SfxEnabled)
    , _effectQuality(static_cast<EffectQuality>(_settings->EffectQuality))
    , _damageTextEnabled(_settings->DamageTextEnabled)
    , _vibrationEnabled(_settings->VibrationEnabled)
    , _notificationEnabled(_settings->NotificationEnabled)
    , _masterVolume(_settings->MasterVolume)
    , _bgmVolume(_settings->BgmVolume)
    , _sfxVolume(_settings->SfxVolume)
    , _language(static_cast<Quellmark::Language>(_languageData->Language))
    , _languageInitialized(_languageData->Initialized)
{}

void GameSettingsModel::Save()
{
    _settings->SpeedStepIndex = _speedStepIndex.Value();
    _settings->SpeedStepUserSelected = _speedStepUserSelected.Value();
    _settings->BgmEnabled = _bgmEnabled.Value();
    _settings->SfxEnabled = _sfxEnabled.Value();
    _settings->EffectQuality = static_cast<std::int32_t>(_effectQuality.Value());
    _settings->DamageTextEnabled = _damageTextEnabled.Value();
    _settings->VibrationEnabled = _vibrationEnabled.Value();
    _settings->NotificationEnabled = _notificationEnabled.Value();
    _settings->MasterVolume = _masterVolume.Value();
    _settings->BgmVolume = _bgmVolume.Value();
    _settings->SfxVolume = _sfxVolume.Value();
    // A language counts as settled only once it is initialized: value 2 is stored as 2 when the
    // flag is set and as -1 when it is not.
    _settings->SettledLanguage = _languageInitialized.Value() ? static_cast<std::int32_t>(_language.Value()) : -1;
    // The call names a record type and passes no values, so the record has to be filled in before
    // it.
    _dataService.SaveData<GameSettingsData>();

    _languageData->Language = static_cast<std::int32_t>(_language.Value());
    _languageData->Initialized = _languageInitialized.Value();
    _dataService.SaveData<LanguagePreferenceData>();
}

} // namespace Quellmark
