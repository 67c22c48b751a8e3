#include "game/platform/localization/LineBreakWords.h"

#include "game/data/configs/LocalizationConfigs.h"

#include "engine/core/Utf8.h"

#include <algorithm>
#include <regex>
#include <set>

namespace Quellmark {

namespace {

// The keys that name one of the game's things.
bool NamesAThing(const std::string& key)
{
    static const std::regex names(R"((unit|skill|relic|trait|ancientweapon)\.name\.\d+|)"
                                  R"((unit_sub_skill|ark_module)\.\d+\.name|currency\.\w+\.name)");
    return std::regex_match(key, names);
}

bool IsWord(std::string_view text)
{
    return !text.empty() && text.find_first_of(" {}<>[]:") == std::string_view::npos &&
           text.find("\xEF\xBC\x9A") == std::string_view::npos; // a full-width colon joins two names
}

std::size_t CommonStart(const std::u32string& a, const std::u32string& b)
{
    std::size_t length = 0;
    while (length < a.size() && length < b.size() && a[length] == b[length])
        ++length;
    return length;
}

} // namespace

std::vector<std::string> LineBreakWordsOf(const LocalizationCatalog& catalog, Language language)
{
    std::set<std::u32string> names;
    for (const auto& key : catalog.Keys())
    {
        if (!NamesAThing(key))
            continue;
        const auto* row = catalog.Find(key);
        const auto& text = TextIn(*row, language);
        if (IsWord(text))
            names.insert(Engine::Utf8::ToCodePoints(text));
    }
    // Names that begin alike sit next to one another in order; the stem of two neighbours is a word.
    std::set<std::u32string> words(names.begin(), names.end());
    for (auto next = names.begin(); next != names.end(); ++next)
        if (auto after = std::next(next); after != names.end())
            if (const auto common = CommonStart(*next, *after); common >= 2)
                words.insert(next->substr(0, common));

    std::vector<std::string> result;
    for (const auto& word : words)
    {
        std::string text;
        for (char32_t c : word)
            Engine::Utf8::Append(text, c);
        result.push_back(std::move(text));
    }
    return result;
}

} // namespace Quellmark
