#include "engine/text/LineFiller.h"

namespace Engine {

namespace {

constexpr float Tolerance = 0.01f;

// The marks that close a phrase or a sentence.
bool IsClosingMark(char32_t c)
{
    return std::u32string_view(U"。、，．！？：；」』）〕】〉》!?.,:;)").find(c) != std::u32string_view::npos;
}

// A space that no line ends at, unless a word wider than the line has to be split there.
bool IsNoBreakSpace(char32_t c)
{
    return c == U'\u00a0' || c == U'\u202f';
}

} // namespace

bool LineFiller::IsTrailingSpace(char32_t codePoint)
{
    return codePoint == U' ' || codePoint == U'\u3000' || codePoint == U'\n' || IsNoBreakSpace(codePoint);
}

bool LineFiller::Fill(const MeasuredLineText& measured, float maxWidth, std::vector<LineSpan>& lines)
{
    const auto text = measured.Text;
    const auto& breaks = *measured.Breaks;
    const auto& clusterStart = *measured.ClusterStart;
    std::size_t count = text.size();
    std::size_t lineStart = 0;
    float lineWidth = 0.0f;
    float limit = maxWidth + Tolerance;
    bool brokeWord = false;
    lines.clear();

    auto nextCluster = [&](std::size_t index) {
        ++index;
        while (index < count && !clusterStart[index])
            ++index;
        return index;
    };
    auto closeLine = [&](std::size_t end) {
        lines.push_back({lineStart, end});
        lineStart = end;
        lineWidth = 0.0f;
    };
    auto placeSegment = [&](std::size_t start, std::size_t end) {
        std::size_t contentEnd = end;
        while (contentEnd > start && IsTrailingSpace(text[contentEnd - 1]))
            --contentEnd;
        if (lineWidth + measured.WidthOf(start, contentEnd) <= limit)
        {
            lineWidth += measured.WidthOf(start, end);
            return;
        }
        if (lineStart < start)
            closeLine(start);
        std::size_t position = start;
        while (measured.WidthOf(position, contentEnd) > limit)
        {
            std::size_t split = nextCluster(position);
            while (split < contentEnd && measured.WidthOf(position, nextCluster(split)) <= limit)
                split = nextCluster(split);
            // Inside a Japanese phrase or Chinese word, the last place that ends one of its words; after a
            // no-break space, which ends a word too ("Thundercloud II" parts after its space, not inside
            // "II"), and one that the line reaches hangs past its edge; between letters only where there is
            // none. A split at a no-break space parts what the text keeps together, as one between letters does.
            if (split < contentEnd && IsNoBreakSpace(text[split]))
                split = nextCluster(split);
            auto endsWord = [&](std::size_t at) {
                return breaks[at - 1] == LineBreak::InsidePhrase || IsNoBreakSpace(text[at - 1]);
            };
            std::size_t inside = split;
            while (inside > position + 1 && !endsWord(inside))
                --inside;
            if (inside > position + 1 && inside < split)
                split = inside;
            else if (!endsWord(split))
                brokeWord = true;
            if (IsNoBreakSpace(text[split - 1]))
                brokeWord = true;
            closeLine(split);
            position = split;
        }
        lineWidth = measured.WidthOf(position, end);
    };

    std::size_t segmentStart = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i + 1 < count && breaks[i] != LineBreak::Allowed && breaks[i] != LineBreak::Mandatory)
            continue;
        placeSegment(segmentStart, i + 1);
        if (breaks[i] == LineBreak::Mandatory)
            closeLine(i + 1);
        segmentStart = i + 1;
    }
    closeLine(count);
    if (measured.KeepsLastLinesFull)
        KeepLastLinesFull(measured, limit, lines);
    return brokeWord;
}

// A paragraph whose last line holds one or two characters ("す。") takes the last phrase of the line
// above down with them, where that phrase fits beside them.
void LineFiller::KeepLastLinesFull(const MeasuredLineText& measured, float limit, std::vector<LineSpan>& lines)
{
    const auto text = measured.Text;
    const auto& breaks = *measured.Breaks;
    for (std::size_t line = 1; line < lines.size(); ++line)
    {
        const bool lastOfParagraph = line + 1 == lines.size() || text[lines[line].End - 1] == U'\n';
        const auto above = lines[line - 1];
        if (!lastOfParagraph || text[above.End - 1] == U'\n')
            continue;
        std::size_t contentEnd = lines[line].End;
        while (contentEnd > lines[line].Start &&
               (IsTrailingSpace(text[contentEnd - 1]) || text[contentEnd - 1] == U'\n'))
            --contentEnd;
        // A closing mark counts with the characters before it: "傷害。" is as short a line as "傷害".
        std::size_t characters = 0;
        for (std::size_t i = lines[line].Start; i < contentEnd; ++i)
            characters += (*measured.ClusterStart)[i] && !IsClosingMark(text[i]) ? 1 : 0;
        if (characters == 0 || characters > 2)
            continue;
        // A break between phrases first; inside the last phrase only where no whole phrase fits.
        for (LineBreak kind : {LineBreak::Allowed, LineBreak::InsidePhrase})
        {
            std::size_t moved = 0;
            for (std::size_t end = above.End - 1; end > above.Start + 1 && !moved; --end)
            {
                if (measured.WidthOf(end, contentEnd) > limit)
                    break;
                if (breaks[end - 1] == kind)
                    moved = end;
            }
            if (moved)
            {
                lines[line - 1].End = moved;
                lines[line].Start = moved;
                break;
            }
        }
    }
}

} // namespace Engine
