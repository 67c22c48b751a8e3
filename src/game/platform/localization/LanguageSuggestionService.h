#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/LocalizationConfigs.h"

#include <optional>
#include <string>

namespace Quellmark {

// Offers, once per save, a language that the game gained after its first release when the device is
// set to it.
class ILanguageSuggestionService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ILanguageSuggestionService> Declared{
        "Quellmark", "ILanguageSuggestionService"};

    virtual ~ILanguageSuggestionService() = default;

    virtual std::optional<Language> TryGetSuggestion() const = 0;
    // Remembers the language as offered and makes it current.
    virtual void Accept(Language language) = 0;
    // Only remembers the language as offered.
    virtual void Decline(Language language) = 0;
};

class LanguageSuggestionService final : public ILanguageSuggestionService
{
public:
    static constexpr Language AddedLanguages[] = {Language::De};

    // `deviceLanguageTag` is the device's language as its tag ("de-DE").
    LanguageSuggestionService(Tavrik::Services::IDataService& dataService, ILocalizationService& localizationService,
                              std::string deviceLanguageTag);

    std::optional<Language> TryGetSuggestion() const override;
    void Accept(Language language) override;
    void Decline(Language language) override;

private:
    void Remember(Language language);

    Tavrik::Services::IDataService& _dataService;
    ILocalizationService& _localizationService;
    std::string _deviceLanguageTag;
};

} // namespace Quellmark
