/*
 * Picks the glossary text for a language, falling back to English when the chosen text is empty.
 */
#include "game/data/configs/TutorialConfigs.h"

namespace Quellmark {

// Returns one of the arguments by reference, so they must outlive the result.
const std::string& GlossaryConfig::Localize(Language language, const std::string& ko, const std::string& en,
                                            const std::string& ja, const std::string& zhTW, const std::string& de)
{
    const std::string* text = &en;
    switch (language)
    {
    case Language::Ko: text = &ko; break;
    case Language::Ja: text = &ja; break;
    case Language::ZhTW: text = &zhTW; break;
    case Language::De: text = &de; break;
    case Language::En: break;
    }
    return text->empty() ? en : *text;
}

} // namespace Quellmark
