/*
 * Reads step arguments out of one text of key=value pairs. Parse splits it into a map that ignores
 * the case of keys, and each getter finds its key through Find and converts the text on every
 * call. Nothing here reports an error: a malformed piece is skipped, and a null map, a missing key
 * or an unreadable value yields the caller's default or an empty list.
 */
#include "game/meta/tutorial/TutorialStepPayload.h"

#include "engine/core/Numbers.h"

#include <algorithm>

namespace Quellmark {

namespace {

std::string_view Trim(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Folds A to Z only and does not depend on the locale; other bytes, such as those of UTF-8
// letters, pass unchanged.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::vector<std::string> SplitList(std::string_view text)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    // Runs one step past the last character, so that the final item, which no separator follows,
    // is taken too. "1, 2||3" gives "1", "2" and "3", as empty items are dropped.
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == ',' || text[i] == '|')
        {
            const auto item = Trim(text.substr(start, i - start));
            if (!item.empty())
                items.emplace_back(item);
            start = i + 1;
        }
    return items;
}

} // namespace

// Keys that differ only in case are equal under this order, so a map holds one entry for them.
bool TutorialStepPayload::KeyLess::operator()(std::string_view a, std::string_view b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

// " slot = 3 ;visible;note=a=b" gives slot "3" and note "a=b": a piece without '=' is skipped, and
// only the first '=' splits. A key given twice keeps its last value.
TutorialStepPayload::Map TutorialStepPayload::Parse(std::string_view payload)
{
    Map map;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= payload.size(); ++i)
    {
        if (i != payload.size() && payload[i] != ';')
            continue;
        const auto piece = payload.substr(start, i - start);
        start = i + 1;
        const auto equals = piece.find('=');
        if (equals == std::string_view::npos)
            continue;
        const auto key = Trim(piece.substr(0, equals));
        if (key.empty())
            continue;
        map.insert_or_assign(std::string(key), std::string(Trim(piece.substr(equals + 1))));
    }
    return map;
}

// The pointer leads into the map and lives no longer than the entry. A key with an empty value is
// found, so GetString then returns the empty text and not the default.
const std::string* TutorialStepPayload::Find(const Map* map, std::string_view key)
{
    if (!map)
        return nullptr;
    const auto found = map->find(key);
    return found == map->end() ? nullptr : &found->second;
}

std::string TutorialStepPayload::GetString(const Map* map, std::string_view key, std::string defaultValue)
{
    const auto* value = Find(map, key);
    return value ? *value : std::move(defaultValue);
}

std::int32_t TutorialStepPayload::GetInt(const Map* map, std::string_view key, std::int32_t defaultValue)
{
    const auto* value = Find(map, key);
    return value ? Engine::TryParseInt32(*value).value_or(defaultValue) : defaultValue;
}

float TutorialStepPayload::GetFloat(const Map* map, std::string_view key, float defaultValue)
{
    const auto* value = Find(map, key);
    return value ? Engine::TryParseFloat(*value).value_or(defaultValue) : defaultValue;
}

bool TutorialStepPayload::GetBool(const Map* map, std::string_view key, bool defaultValue)
{
    const auto* value = Find(map, key);
    if (!value)
        return defaultValue;
    if (EqualsIgnoringCase(*value, "true"))
        return true;
    if (EqualsIgnoringCase(*value, "false"))
        return false;
    // Numbers count too: "0" is false and "2" is true, while a word such as "yes" ends at the
    // default.
    if (const auto number = Engine::TryParseInt32(*value))
        return *number != 0;
    return defaultValue;
}

std::vector<std::int32_t> TutorialStepPayload::GetIntArray(const Map* map, std::string_view key)
{
    std::vector<std::int32_t> numbers;
    if (const auto* value = Find(map, key))
        for (const auto& item : SplitList(*value))
            if (const auto number = Engine::TryParseInt32(item))
                numbers.push_back(*number);
    return numbers;
}

std::vector<std::string> TutorialStepPayload::GetStringArray(const Map* map, std::string_view key)
{
    const auto* value = Find(map, key);
    return value ? SplitList(*value) : std::vector<std::string>{};
}

} // namespace Quellmark
