#pragma once

#include "engine/text/FontLibrary.h"
#include "game/data/configs/LocalizationConfigs.h"

#include <optional>
#include <vector>

namespace Quellmark {

// Which face of the game's font each language is drawn with, for the views that switch faces with the
// language.
class LocalizationFontConfig final
{
public:
    struct Entry
    {
        Language Language = Language::En;
        Engine::FontFace FontAsset = Engine::FontFace::Korean;
    };

    // Korean, English and German on the Korean face, Japanese and Traditional Chinese on their own.
    LocalizationFontConfig();
    explicit LocalizationFontConfig(std::vector<Entry> entries);

    const std::vector<Entry>& Entries() const { return _entries; }
    // The face of the first entry of the language; nothing when no entry names it.
    std::optional<Engine::FontFace> GetFontReference(Language language) const;

private:
    std::vector<Entry> _entries;
};

} // namespace Quellmark
