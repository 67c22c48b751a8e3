#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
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

// Words that a language's dictionary lacks, which a line keeps whole: the names a game made up for its
// own things ("護盾", "雪蜂"), handed over by the game. A Chinese text also breaks on either side of
// one; a Japanese phrase keeps its particles.
class LineBreakWords final
{
public:
    // Replaces the words; words of one character say nothing and are left out.
    void Set(const std::vector<std::string>& words);
    bool Empty() const { return _byFirst.empty(); }
    // The length of the longest word that starts at text[at], or 0.
    std::size_t LongestAt(std::u32string_view text, std::size_t at) const;

private:
    // By first character, longest first.
    std::unordered_map<char32_t, std::vector<std::u32string>> _byFirst;
};

// Where a line may end, by the Unicode line breaking rules: element i says whether a line may end after
// text[i]. Korean keeps its words whole and breaks at spaces only (between two letters or digits no
// break is allowed), as Korean readers expect. Japanese breaks between phrases (ICU's phrase rules),
// never inside a run of katakana nor before a small kana, and keeps a kanji or katakana word with the
// kana after it; Chinese between the words of ICU's dictionary and the words given. Both keep a number
// with the unit or counter after it ("0.3秒") and the general rules' line-start and line-end marks.
std::vector<LineBreak> FindLineBreaks(std::u32string_view text, std::string_view languageTag,
                                      const LineBreakWords* words = nullptr);
// The same into `breaks`, which keeps its storage.
void FindLineBreaks(std::u32string_view text, std::string_view languageTag, std::vector<LineBreak>& breaks,
                    const LineBreakWords* words = nullptr);

} // namespace Engine
