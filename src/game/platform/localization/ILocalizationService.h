#pragma once

#include "engine/core/Format.h"
#include "framework/data/ObservableField.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/LocalizationConfigs.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Quellmark {

// The texts of the game by localization key, in the current language.
class ILocalizationService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ILocalizationService> Declared{"Quellmark",
                                                                                      "ILocalizationService"};

    virtual ~ILocalizationService() = default;

    // Observers hear (previous, new) at once when the language changes.
    virtual Tavrik::DataExtensions::ObservableField<Language>& CurrentLanguage() = 0;
    // The text in the current language, else in English; "[MISSING:key]" for a key without either,
    // and the empty string for an empty key.
    virtual std::string Get(std::string_view key) const = 0;
    // Get(key) formatted with the arguments; a malformed format gives the unformatted text.
    virtual std::string Get(std::string_view key, std::span<const Engine::FormatArg> args) const = 0;
    // The text where Get would give one; nothing where it would give the empty string or the marker.
    virtual std::optional<std::string> TryGet(std::string_view key) const = 0;
    // Makes the language current and stores the choice.
    virtual void SetLanguage(Language language) = 0;
    // How the current language writes the separators of its numbers; Get(key, args) formats with it.
    virtual Engine::NumberCulture NumberFormat() const = 0;
};

namespace LocalizationServiceExtensions {

// The fallback for an empty key, else the key's text (a missing key still shows its marker).
std::string GetOrRaw(const ILocalizationService& service, std::string_view key, std::string_view rawFallback);
// One number in one format string, written the way the current language writes it ("0,2" in German).
template <typename T>
std::string FormatNumber(const ILocalizationService& service, const T& value, std::string_view spec)
{
    return Engine::FormatValue(value, spec, service.NumberFormat());
}

} // namespace LocalizationServiceExtensions

} // namespace Quellmark
