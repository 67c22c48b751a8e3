#pragma once

#include "engine/text/LineBreaks.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine {

// One line of a laid-out text: the characters from Start up to End, its trailing spaces and line feed
// included.
struct LineSpan
{
    std::size_t Start = 0;
    std::size_t End = 0;
};

// A text measured for wrapping: its characters, where a line may end after each, and how wide each is.
// A cluster's whole width sits on its first character; Prefix holds the sums of those widths, one more
// than there are characters.
struct MeasuredLineText
{
    std::u32string_view Text;
    const std::vector<LineBreak>* Breaks = nullptr;
    const std::vector<float>* Prefix = nullptr;
    const std::vector<bool>* ClusterStart = nullptr;
    // Japanese and Chinese leave no line of one or two characters at the end of a paragraph.
    bool KeepsLastLinesFull = false;

    float WidthOf(std::size_t start, std::size_t end) const { return (*Prefix)[end] - (*Prefix)[start]; }
};

// Fills lines to a width: given where a line may end, it decides where each one does. Each line takes
// as many break-delimited segments as fit, spaces at a line's end hanging past the edge; a segment wider
// than a whole line is split at the last place inside it that ends a word (a no-break space among them),
// else between clusters; and a
// Japanese or Chinese paragraph never ends on a line of one or two characters. It measures nothing and
// shapes nothing, so that wrapping is one small piece, tested on its own widths.
class LineFiller final
{
public:
    // A line feed, a space, an ideographic space or a no-break space: hangs past the edge at a line's end.
    static bool IsTrailingSpace(char32_t codePoint);

    // Replaces `lines` with the lines of the text at the width (infinite: one line per paragraph);
    // returns whether a word had to be split between letters.
    static bool Fill(const MeasuredLineText& text, float maxWidth, std::vector<LineSpan>& lines);

private:
    static void KeepLastLinesFull(const MeasuredLineText& text, float limit, std::vector<LineSpan>& lines);
};

} // namespace Engine
