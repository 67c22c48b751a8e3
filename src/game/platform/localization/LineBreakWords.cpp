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

// Words of the game's own texts that name no thing and that the dictionaries split: "満タン" (full, kanji
// and katakana), "まだ所持していない" (not owned yet) and "每道" (each bolt), in the language they are of.
struct TextWord
{
    Language Of;
    std::string_view Word;
};
constexpr TextWord TextWords[]{
    {.Of = Language::Ja, .Word = "満タン"},
    {.Of = Language::Ja, .Word = "まだ所持していない"},
    {.Of = Language::ZhTW, .Word = "每道"},
};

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
    std::set<std::u32string> textWords;
    for (const auto& key : catalog.Keys())
    {
        const auto* row = catalog.Find(key);
        const auto& text = TextIn(*row, language);
        // A word of the texts goes over only where a text of the language holds it.
        for (const auto& word : TextWords)
            if (word.Of == language && text.find(word.Word) != std::string::npos)
                textWords.insert(Engine::Utf8::ToCodePoints(word.Word));
        if (NamesAThing(key) && IsWord(text))
            names.insert(Engine::Utf8::ToCodePoints(text));
    }
    // Names that begin alike sit next to one another in order; the stem of two neighbours is a word.
    std::set<std::u32string> words(names.begin(), names.end());
    for (auto next = names.begin(); next != names.end(); ++next)
        if (auto after = std::next(next); after != names.end())
            if (const auto common = CommonStart(*next, *after); common >= 2)
                words.insert(next->substr(0, common));
    words.insert(textWords.begin(), textWords.end());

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
