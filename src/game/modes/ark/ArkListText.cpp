/*
 * Cuts a config text at its separators into trimmed views and parses single pieces as numbers; the
 * views point into the caller's characters, which must outlive them.
 */
#include "game/modes/ark/ArkListText.h"

#include "engine/core/Numbers.h"

namespace Quellmark::Modes {
namespace {

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view Blank = " \t\r\n";
    const auto first = text.find_first_not_of(Blank);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blank) - first + 1);
}

} // namespace

std::vector<std::string_view> ArkListText::Split(std::string_view text)
{
    std::vector<std::string_view> pieces;
    // Without this an empty text would give one empty piece, as a text of only blanks does.
    if (text.empty())
        return pieces;
    std::size_t start = 0;
    while (true)
    {
        const auto end = text.find(Separator, start);
        pieces.push_back(Trimmed(text.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos)
            return pieces;
        // For "1| 2 |" the pieces are "1", "2" and an empty one: start then equals the text's
        // size, which substr still accepts.
        start = end + 1;
    }
}

std::optional<float> ArkListText::ReadFloat(std::string_view piece)
{
    return Engine::TryParseFloat(piece);
}

std::optional<std::int32_t> ArkListText::ReadInt(std::string_view piece)
{
    return Engine::TryParseInt32(piece);
}

} // namespace Quellmark::Modes
