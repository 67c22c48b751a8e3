#pragma once

#include "game/data/configs/LocalizationConfigs.h"

#include <functional>
#include <string>
#include <string_view>

namespace Quellmark {

// Texts for what start-up shows before, or without, the localization service: the service's text of
// a key while it is bound and knows the key, else a built-in fallback.
class BootLocalization final
{
public:
    static constexpr std::string_view MissingMarker = "[MISSING:";

    // A text written into the game in every language, for the lines that show before the texts load.
    struct Fallback
    {
        std::string_view Ko;
        std::string_view En;
        std::string_view Ja;
        std::string_view ZhTW;
        std::string_view De;
    };

    static std::string Resolve(std::string_view key, std::string_view fallback);
    // The same with a fallback in each language: the one of the language start-up already knows that the
    // game will speak (`SetLanguageSource`), Korean while none is known.
    static std::string Resolve(std::string_view key, const Fallback& fallback);

    // Start-up names the language of this start as soon as it can tell it, and clears it on shutting down.
    static void SetLanguageSource(std::function<Language()> source);
    static Language FallbackLanguage();
};

} // namespace Quellmark
