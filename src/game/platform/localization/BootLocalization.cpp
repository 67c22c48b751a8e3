/*
 * Finds a text by key when the localization service may not be available yet. Both Resolve
 * overloads ask FromService first and use the caller's fallback when it returns none; the Fallback
 * overload picks its text by FallbackLanguage.
 */
#include "game/platform/localization/BootLocalization.h"

#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"

#include <optional>

namespace Quellmark {

namespace {

// A function-local static is built on first use, so the source can be set or read even during
// static initialization.
std::function<Language()>& LanguageSource()
{
    static std::function<Language()> source;
    return source;
}

std::optional<std::string> FromService(std::string_view key)
{
    auto service = Tavrik::Services::MainInstaller::TryResolve<ILocalizationService>();
    // Checks both that something was resolved and that the pointer inside it is not null.
    if (!service || !*service)
        return std::nullopt;
    std::string text = (*service)->Get(key);
    // An empty text or one that starts with the missing marker counts as not found, so the
    // fallback is shown instead.
    if (text.empty() || text.starts_with(BootLocalization::MissingMarker))
        return std::nullopt;
    return text;
}

} // namespace

std::string BootLocalization::Resolve(std::string_view key, std::string_view fallback)
{
    if (auto text = FromService(key))
        return *std::move(text);
    return std::string(fallback);
}

std::string BootLocalization::Resolve(std::string_view key, const Fallback& fallback)
{
    if (auto text = FromService(key))
        return *std::move(text);
    switch (FallbackLanguage())
    {
    case Language::En: return std::string(fallback.En);
    case Language::Ja: return std::string(fallback.Ja);
    case Language::ZhTW: return std::string(fallback.ZhTW);
    case Language::De: return std::string(fallback.De);
    // Korean leaves the switch for the shared return, which also catches a value outside the
    // listed languages.
    case Language::Ko: break;
    }
    return std::string(fallback.Ko);
}

void BootLocalization::SetLanguageSource(std::function<Language()> source)
{
    LanguageSource() = std::move(source);
}

Language BootLocalization::FallbackLanguage()
{
    const auto& source = LanguageSource();
    return source ? source() : Language::Ko;
}

} // namespace Quellmark
