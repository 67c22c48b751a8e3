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
};

// Where a line may end, by the Unicode line breaking rules: element i says whether a line may end after
// text[i]. Korean keeps its words whole and breaks at spaces only (between two letters or digits no
// break is allowed), as Korean readers expect; Japanese and Chinese break between characters, and
// Japanese never before a small kana.
std::vector<LineBreak> FindLineBreaks(std::u32string_view text, std::string_view languageTag);
// The same into `breaks`, which keeps its storage.
void FindLineBreaks(std::u32string_view text, std::string_view languageTag, std::vector<LineBreak>& breaks);

} // namespace Engine
