/*
 * Lets callers work with the settings without knowing how or where they are stored.
 */
#pragma once

#include "framework/data/ObservableField.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/LocalizationConfigs.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>

namespace Quellmark {

// The player's device settings and language choice as observable values. Whoever changes one calls
// Save to keep it.
class IGameSettingsModel
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IGameSettingsModel> Declared{"Quellmark", "IGameSettingsModel"};

    template <typename T>
    using Field = Tavrik::DataExtensions::ObservableField<T>;

    virtual ~IGameSettingsModel() = default;

    // The accessors return references to live values, so setting one reaches its observers at the
    // source; a reference is good only while the model lives.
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
    // The enum needs its namespace here because this method's name hides it inside the class.
    virtual Field<Quellmark::Language>& Language() = 0;
    virtual Field<bool>& LanguageInitialized() = 0;
    // Takes no argument and reports no result, so a caller learns nothing about the outcome.
    virtual void Save() = 0;
};

} // namespace Quellmark
