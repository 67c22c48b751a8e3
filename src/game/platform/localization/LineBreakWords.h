#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quellmark {

class LocalizationCatalog;
enum class Language : std::int32_t;

// The words of the game's own making in one language, which no dictionary holds and a Japanese or
// Chinese line keeps whole: the names of its units, skills, sub-skills, relics, traits, ancient weapons,
// Ark modules and currencies, and the stems that two of those names begin with ("護盾" of "護盾賦予" and
// "護盾擊退"). A name that holds a space or a placeholder is no word. With them go the few words of the
// game's texts that name no thing but that the dictionaries split ("満タン", "每道"), where a text of the
// language holds one.
std::vector<std::string> LineBreakWordsOf(const LocalizationCatalog& catalog, Language language);

} // namespace Quellmark
