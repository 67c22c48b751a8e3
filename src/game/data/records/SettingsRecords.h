#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The save records of the player's settings.

namespace Quellmark {

// The language the player chose. Language holds a localization Language value: Ko 0, En 1, Ja 2,
// ZhTW 3, De 4.
struct LanguagePreferenceData
{
    static constexpr std::string_view TypeName = "LanguagePreferenceData";
    // English until the language is settled.
    std::int32_t Language = 1;
    // Until set, the system language is used.
    bool Initialized = false;
    // Languages already offered to the player.
    std::vector<std::int32_t> SuggestedLanguages;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Language", Language);
        v("Initialized", Initialized);
        v("SuggestedLanguages", SuggestedLanguages);
    }
};

// The device's own settings, the one record kept on the device rather than on the server; there its
// members keep their declared names.
struct GameSettingsData
{
    static constexpr std::string_view TypeName = "GameSettingsData";
    std::int32_t SpeedStepIndex = 0;
    // The player chose the speed step.
    bool SpeedStepUserSelected = false;
    bool BgmEnabled = true;
    bool SfxEnabled = true;
    // An EffectQuality value.
    std::int32_t EffectQuality = 2;
    bool DamageTextEnabled = true;
    bool VibrationEnabled = true;
    bool NotificationEnabled = true;
    // 0 to 1, as are the other volumes.
    float MasterVolume = 1;
    float BgmVolume = 1;
    float SfxVolume = 1;
    // The language last settled for the player, a Language value, or -1 before one is. The language
    // record itself lives on the server and arrives only after the login, which must already name it.
    std::int32_t SettledLanguage = -1;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("SpeedStepIndex", SpeedStepIndex);
        v("SpeedStepUserSelected", SpeedStepUserSelected);
        v("BgmEnabled", BgmEnabled);
        v("SfxEnabled", SfxEnabled);
        v("EffectQuality", EffectQuality);
        v("DamageTextEnabled", DamageTextEnabled);
        v("VibrationEnabled", VibrationEnabled);
        v("NotificationEnabled", NotificationEnabled);
        v("MasterVolume", MasterVolume);
        v("BgmVolume", BgmVolume);
        v("SfxVolume", SfxVolume);
        v("SettledLanguage", SettledLanguage);
    }
};

} // namespace Quellmark
