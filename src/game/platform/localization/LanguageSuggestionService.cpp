/*
 * Decides whether to offer the player the device's language, and records the answer in the saved
 * language preference. Asking changes no record, so the same language is suggested again until
 * Accept or Decline has stored it. Both answers go through Remember, and Accept then switches the
 * language as well.
 */
#include "game/platform/localization/LanguageSuggestionService.h"

#include "framework/services/IDataService.h"
#include "game/data/records/SettingsRecords.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LanguageCode.h"

#include <algorithm>

namespace Quellmark {

namespace {

// Loads only when the data service does not hold the preference yet.
std::shared_ptr<LanguagePreferenceData> PreferenceOf(Tavrik::Services::IDataService& dataService)
{
    if (dataService.HasData<LanguagePreferenceData>())
        return dataService.GetData<LanguagePreferenceData>();
    return dataService.LoadData<LanguagePreferenceData>();
}

bool WasSuggested(const LanguagePreferenceData& preference, Language language)
{
    const auto& suggested = preference.SuggestedLanguages;
    // Languages are saved as their enumeration numbers, so renumbering the enumeration would
    // change what existing saves mean.
    return std::find(suggested.begin(), suggested.end(), static_cast<std::int32_t>(language)) != suggested.end();
}

} // namespace

LanguageSuggestionService::LanguageSuggestionService(Tavrik::Services::IDataService& dataService,
                                                     ILocalizationService& localizationService,
                                                     std::string deviceLanguageTag)
    : _dataService(dataService)
    , _localizationService(localizationService)
    , _deviceLanguageTag(std::move(deviceLanguageTag))
{}

std::optional<Language> LanguageSuggestionService::TryGetSuggestion() const
{
    // A tag of a language the game lacks gives English here, which is not among the added
    // languages, so nothing is offered.
    const Language device = LanguageCode::FromSystemLanguage(_deviceLanguageTag);
    const auto preference = PreferenceOf(_dataService);
    for (Language added : AddedLanguages)
        if (added == device && added != _localizationService.CurrentLanguage().Value() &&
            !WasSuggested(*preference, added))
            return added;
    return std::nullopt;
}

void LanguageSuggestionService::Accept(Language language)
{
    // Recorded before the switch, because observers of the language run during SetLanguage and
    // would otherwise still find it unrecorded.
    Remember(language);
    _localizationService.SetLanguage(language);
}

void LanguageSuggestionService::Decline(Language language)
{
    Remember(language);
}

void LanguageSuggestionService::Remember(Language language)
{
    const auto preference = PreferenceOf(_dataService);
    if (WasSuggested(*preference, language))
        return;
    preference->SuggestedLanguages.push_back(static_cast<std::int32_t>(language));
    _dataService.SaveData<LanguagePreferenceData>();
}

} // namespace Quellmark
