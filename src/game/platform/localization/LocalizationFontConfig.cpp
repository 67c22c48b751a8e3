/*
 * Pairs each language with a font face, by default through its server code, and looks the face up
 * by linear search.
 */
#include "game/platform/localization/LocalizationFontConfig.h"

#include "game/platform/localization/LanguageCode.h"

namespace Quellmark {

LocalizationFontConfig::LocalizationFontConfig()
{
    // Priority serves as the list of languages, so one missing there gets no default face.
    for (Language language : LanguageSlotResolver::Priority)
        _entries.push_back({language, Engine::FaceForLanguage(LanguageCode::ToServerCode(language))});
}

LocalizationFontConfig::LocalizationFontConfig(std::vector<Entry> entries)
    : _entries(std::move(entries))
{}

std::optional<Engine::FontFace> LocalizationFontConfig::GetFontReference(Language language) const
{
    for (const auto& entry : _entries)
        if (entry.Language == language)
            return entry.FontAsset;
    return std::nullopt;
}

} // namespace Quellmark
