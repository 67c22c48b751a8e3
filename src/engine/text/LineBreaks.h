#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LineBreak : std::uint8_t
{
    None,
    Allowed,
    Mandatory,
    // The general rules allow one here, but it falls inside a Japanese phrase or a Chinese word: taken
    // only where a paragraph would otherwise end on a line of one or two characters.
    InsidePhrase,
};

// Where a line may end, by the Unicode line breaking rules: element i says whether a line may end after
// text[i]. Korean keeps its words whole and breaks at spaces only (between two letters or digits no
// break is allowed), as Korean readers expect. Japanese breaks between phrases (ICU's phrase rules),
// never inside a run of katakana nor before a small kana; Chinese between the words of ICU's
// dictionary. Both keep the general rules' line-start and line-end marks.
std::vector<LineBreak> FindLineBreaks(std::u32string_view text, std::string_view languageTag);
// The same into `breaks`, which keeps its storage.
void FindLineBreaks(std::u32string_view text, std::string_view languageTag, std::vector<LineBreak>& breaks);

} // namespace Engine
