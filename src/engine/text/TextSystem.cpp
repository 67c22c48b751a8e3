/*
 * Turns a string and its settings into positioned glyph quads, sprites, character boxes, links and
 * lines. Prepare parses the markup and picks a font face for each character; Measure shapes and
 * breaks the text at one pixel size, and ChooseSize repeats that while it looks for a size that
 * fits; Emit writes the chosen measurement into the layout, turning pixels measured downwards into
 * units measured upwards. The working lists belong to Impl and are overwritten by the next call,
 * so the references passed between these steps hold for one layout only.
 */
#include "engine/text/TextSystem.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/LineBreaks.h"
#include "engine/text/LineFiller.h"
#include "engine/text/RichText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Engine {

using namespace TextGlyphs;

namespace {

// Caps the label's size and the sizes in tags alike. A 300-unit font at a pixel scale of 2 asks
// for 600 pixels, is measured at 400, and the layout then reports a font size of 200.
constexpr int MaxPixelSize = 400;
constexpr char32_t SpriteCharacter = U'\uFFFC';
// Slack in pixels for float rounding: a limit of 48 that comes out as 47.999996 must still floor
// to 48, and a text exactly as wide as its box must still fit.
constexpr float Tolerance = 0.01f;

// Characters that take no glyph of their own and so are never missing.
bool NeedsNoGlyph(char32_t codePoint)
{
    return codePoint < 0x20 || codePoint == 0x00AD || (codePoint >= 0x200B && codePoint <= 0x200F) ||
           (codePoint >= 0x2060 && codePoint <= 0x2064) || (codePoint >= 0xFE00 && codePoint <= 0xFE0F) ||
           codePoint == 0xFEFF;
}

std::string CodePointName(char32_t codePoint)
{
    // Pads to at least four hex digits: U+00E9, but U+1F600.
    return fmt::format("U+{:04X}", static_cast<std::uint32_t>(codePoint));
}

// The text split into characters with everything about them that does not depend on the size.
struct PreparedText
{
    std::u32string Text; // line breaks as '\n', sprites as U+FFFC
    // StyleOf, SpriteOf and FaceOf run parallel to Text, one entry per character, so whatever adds
    // to one must add to all four.
    std::vector<int> StyleOf;
    std::vector<int> SpriteOf; // index into SpriteNames, or -1
    std::vector<FontFace> FaceOf;
    std::vector<LineBreak> Breaks;
    std::vector<RichTextStyle> Styles;
    std::vector<std::string> SpriteNames; // the first SpriteCount; the rest keep their storage
    std::size_t SpriteCount = 0;
    // Points into the parser's own document, so it is good only until the next parse.
    const std::vector<std::string>* LinkIds = nullptr; // the parsed document's
    std::vector<char32_t> Missing;
    bool KeepsLastLinesFull = false; // Japanese and Chinese leave no line of one or two characters last

    // Empties the lists but keeps their storage. SpriteNames is not cleared: only SpriteCount
    // returns to zero, and the old strings are assigned over.
    void Clear()
    {
        Text.clear();
        StyleOf.clear();
        SpriteOf.clear();
        FaceOf.clear();
        Breaks.clear();
        Styles.clear();
        SpriteCount = 0;
        LinkIds = nullptr;
        Missing.clear();
        KeepsLastLinesFull = false;
    }
};

// The text measured at one pixel size: shaped, broken into lines, with its extent in pixels.
struct MeasuredText
{
    int PixelSize = 0;
    // Parallel to PreparedText::Styles.
    std::vector<int> PixelSizeOfStyle;
    std::vector<PlacedGlyph> Glyphs; // in text order
    std::vector<float> Advance;      // per character; a cluster's whole width sits on its first character
    // One entry longer than the text and starting at 0. Advances of 10, 0 and 12 give 0, 10, 10,
    // 22, so characters 1 and 2 together measure WidthOf(1, 3) = 22 - 10 = 12.
    std::vector<float> Prefix;       // sums of Advance
    // False for a character that belongs to the cluster begun before it. Emit steps from one true
    // entry to the next.
    std::vector<bool> ClusterStart;
    std::vector<FontMetrics> MetricsOf;
    std::vector<LineSpan> Lines;
    std::vector<FontMetrics> LineMetrics;
    std::vector<float> LineWidths;
    std::vector<float> Baselines; // from the top, in pixels
    float Width = 0.0f;
    float Height = 0.0f;
    bool BrokeWord = false;

    float WidthOf(std::size_t start, std::size_t end) const { return Prefix[end] - Prefix[start]; }

    void Clear()
    {
        PixelSizeOfStyle.clear();
        Glyphs.clear();
        Advance.clear();
        Prefix.clear();
        ClusterStart.clear();
        MetricsOf.clear();
        Lines.clear();
        LineMetrics.clear();
        LineWidths.clear();
        Baselines.clear();
        Width = 0.0f;
        Height = 0.0f;
        BrokeWord = false;
    }
};

} // namespace

struct TextSystem::Impl
{
    FontLibrary Fonts;
    // Must stay declared after Fonts: members are built in the order of their declaration, and the
    // cache is given the library.
    TextGlyphs::GlyphCache Cache{Fonts, AtlasPageBudget};
    // Holds the characters in the order they were first reported, while MissingSet tells quickly
    // whether one was reported before. ReportMissing adds to both together, and a new layout
    // empties neither.
    std::vector<char32_t> Missing;
    std::unordered_set<char32_t> MissingSet;

    // The working lists of a layout, kept from one to the next.
    RichTextParser Parser;
    PreparedText Prepared;
    std::u32string ForBreaking;
    MeasuredText Measures[3]; // the size chosen so far, the one being tried and a spare
    std::vector<ShapedGlyph> Shaped;
    std::vector<GlyphQuad> Fills;
    // The links and inline sprites of the layouts written before, whose lists and names keep their
    // storage for the next layout that has links or sprites, the first at the back.
    std::vector<TextLink> SpareLinks;
    // The words given for each language, by its primary tag.
    std::vector<std::pair<std::string, LineBreakWords>> Words;
    std::vector<InlineSprite> SpareSprites;

    const PreparedText& Prepare(std::string_view text, const TextSettings& settings);
    void Measure(const PreparedText& prepared, const TextSettings& settings, int pixelSize, MeasuredText& measured);
    void MeasureLines(const PreparedText& prepared, MeasuredText& measured, const TextSettings& settings);
    void Emit(const PreparedText& prepared, const MeasuredText& measured, const TextSettings& settings,
              TextLayout& layout);
    const MeasuredText& ChooseSize(const PreparedText& prepared, const TextSettings& settings);
    void ReportMissing(char32_t codePoint, std::string_view text);
    const LineBreakWords* WordsOf(std::string_view languageTag) const;
};

namespace {

// Moves a layout's list into the spares, its first element last.
template <typename T>
void Reclaim(std::vector<T>& list, std::vector<T>& spares)
{
    // Goes backwards because AddFromSpares takes from the back. A list of a, b moved onto a spare
    // c gives c, b, a, so the next layout gets a first and then b, each likely to have storage of
    // about the right length.
    for (auto element = list.rbegin(); element != list.rend(); ++element)
        spares.push_back(std::move(*element));
    list.clear();
}

// A new element at the end of `list`, taken from the spares where there are any.
template <typename T>
T& AddFromSpares(std::vector<T>& list, std::vector<T>& spares)
{
    // A reused element still holds its old values, so the caller must set or clear each of its
    // fields, as Emit does for links and sprites.
    if (spares.empty())
        return list.emplace_back();
    list.push_back(std::move(spares.back()));
    spares.pop_back();
    return list.back();
}

float PixelWidth(const TextSettings& settings, float units)
{
    // An unbounded side stays infinite in pixels, so any measured extent passes the comparison in
    // Fits.
    return std::isfinite(units) ? units * settings.PixelScale : std::numeric_limits<float>::infinity();
}

bool Fits(const MeasuredText& measured, const TextSettings& settings)
{
    // A size at which a word had to be broken is refused even if the lines are within the box,
    // which is what makes the search go on to a smaller size.
    return !measured.BrokeWord && measured.Width <= PixelWidth(settings, settings.Width) + Tolerance &&
           measured.Height <= PixelWidth(settings, settings.Height) + Tolerance;
}

int ResolvePixelSize(const RichTextSize& size, int labelPixels, const TextSettings& settings)
{
    // Absolute sizes are given in the label's units, so they are scaled by what the label's own
    // size became in pixels. With a font size of 48 measured at 96 pixels, an absolute 50 gives 50
    // * 96 / 48 = 100 pixels, and 70 percent gives 67.2, rounded to 67. With AutoSize on, the
    // reference is AutoSizeMax, so tagged text shrinks in step with the label.
    float reference = settings.AutoSize ? settings.AutoSizeMax : settings.FontSize;
    float pixels = static_cast<float>(labelPixels);
    switch (size.Kind)
    {
    case RichTextSize::Unit::Label: break;
    case RichTextSize::Unit::Absolute: pixels = size.Value * static_cast<float>(labelPixels) / reference; break;
    case RichTextSize::Unit::Percent: pixels = static_cast<float>(labelPixels) * size.Value / 100.0f; break;
    }
    return static_cast<int>(std::lround(std::clamp(pixels, 1.0f, static_cast<float>(MaxPixelSize))));
}

bool IsPositive(float value)
{
    return std::isfinite(value) && value > 0.0f;
}

void Validate(const TextSettings& settings)
{
    if (!IsPositive(settings.PixelScale))
        throw ArgumentError("A text's pixel scale must be a positive number.");
    // Only the sizes that will be used are checked: FontSize is ignored with AutoSize on, and the
    // two limits are ignored with it off.
    if (settings.AutoSize ? !IsPositive(settings.AutoSizeMin) || !IsPositive(settings.AutoSizeMax)
                          : !IsPositive(settings.FontSize))
        throw ArgumentError("A text's font size must be a positive number.");
    // Infinity is allowed for the box, where it means unbounded, but not for the line spacing or
    // the outline, which go into sums.
    if (!std::isfinite(settings.LineSpacing) || !std::isfinite(settings.OutlineWidth) || std::isnan(settings.Width) ||
        std::isnan(settings.Height))
        throw ArgumentError("A text's box, line spacing and outline must be numbers.");
}

} // namespace

// Does the work that no change of size can alter, so that ChooseSize can measure several sizes
// from one result. The result is the Prepared member itself and lasts until the next call.
const PreparedText& TextSystem::Impl::Prepare(std::string_view text, const TextSettings& settings)
{
    const auto& document = Parser.Parse(text, settings.RichText);
    PreparedText& prepared = Prepared;
    prepared.Clear();
    prepared.LinkIds = &document.LinkIds;
    FontFace primary = FaceForLanguage(settings.Language);
    // Gives equal styles one index, so that text returning to an earlier style after a tag closes
    // adds no new entry. The search is linear, which suits the few styles of a label.
    auto styleIndex = [&](const RichTextStyle& style) {
        for (std::size_t i = 0; i < prepared.Styles.size(); ++i)
        {
            if (prepared.Styles[i] == style)
                return static_cast<int>(i);
        }
        prepared.Styles.push_back(style);
        return static_cast<int>(prepared.Styles.size()) - 1;
    };
    auto add = [&](char32_t codePoint, int style, int sprite, FontFace face) {
        prepared.Text.push_back(codePoint);
        prepared.StyleOf.push_back(style);
        prepared.SpriteOf.push_back(sprite);
        prepared.FaceOf.push_back(face);
    };

    for (const auto& element : document.Elements)
    {
        int style = styleIndex(element.Style);
        switch (element.Type)
        {
        case RichTextElement::Kind::LineBreak: add(U'\n', style, -1, primary); break;
        case RichTextElement::Kind::Sprite:
            // Names left from earlier texts are reused first; the list grows only when this text
            // has more sprites than any before it.
            if (prepared.SpriteCount == prepared.SpriteNames.size())
                prepared.SpriteNames.emplace_back();
            prepared.SpriteNames[prepared.SpriteCount].assign(element.SpriteName);
            add(SpriteCharacter, style, static_cast<int>(prepared.SpriteCount++), primary);
            break;
        case RichTextElement::Kind::Text:
            for (char32_t codePoint : element.Text)
            {
                FontFace face = primary;
                // The language's own face is preferred. Only when it lacks the glyph are the other
                // faces tried, in the order of their numbers, and the first that has it is taken.
                if (!NeedsNoGlyph(codePoint) && !Fonts.HasGlyph(primary, codePoint))
                {
                    bool found = false;
                    for (int other = 0; other < FontFaceCount && !found; ++other)
                    {
                        if (other != static_cast<int>(primary) &&
                            Fonts.HasGlyph(static_cast<FontFace>(other), codePoint))
                        {
                            face = static_cast<FontFace>(other);
                            found = true;
                        }
                    }
                    if (!found)
                    {
                        // This list belongs to one text and names each character once, while
                        // ReportMissing keeps the list for the whole system. The character itself
                        // stays in the text with the primary face.
                        if (std::find(prepared.Missing.begin(), prepared.Missing.end(), codePoint) ==
                            prepared.Missing.end())
                            prepared.Missing.push_back(codePoint);
                        ReportMissing(codePoint, text);
                    }
                }
                add(codePoint, style, -1, face);
            }
            break;
        }
    }

    // Sprites break like the letters beside them, so that an icon stays with its amount.
    ForBreaking.assign(prepared.Text);
    // One character replaces one character, so the breaks found in this copy apply to the same
    // indices in prepared.Text.
    std::replace(ForBreaking.begin(), ForBreaking.end(), SpriteCharacter, U'A');
    FindLineBreaks(ForBreaking, settings.Language, prepared.Breaks, WordsOf(settings.Language));
    const std::string_view language = settings.Language;
    // Testing the start of the tag takes in regional forms such as "zh-TW".
    prepared.KeepsLastLinesFull = language.starts_with("ja") || language.starts_with("zh");
    return prepared;
}

namespace {

std::string_view PrimaryTag(std::string_view languageTag)
{
    // "zh-TW" and "zh_TW" both give "zh". A tag without a separator comes back whole, since substr
    // accepts npos as its length. The result is a view into the argument.
    return languageTag.substr(0, languageTag.find_first_of("-_"));
}

} // namespace

const LineBreakWords* TextSystem::Impl::WordsOf(std::string_view languageTag) const
{
    const auto primary = PrimaryTag(languageTag);
    for (const auto& [language, words] : Words)
        if (language == primary)
            return &words;
    // Null means that no words were given for this language. A pointer to an entry holds only
    // until Words grows.
    return nullptr;
}

void TextSystem::SetLineBreakWords(std::string_view language, const std::vector<std::string>& words)
{
    const auto primary = PrimaryTag(language);
    auto found = std::find_if(_impl->Words.begin(), _impl->Words.end(),
                              [&](const auto& entry) { return entry.first == primary; });
    // Words given again for a language replace its entry's set instead of adding a second entry,
    // which WordsOf would never reach. Layouts already made are not changed.
    if (found == _impl->Words.end())
        found = _impl->Words.insert(_impl->Words.end(), {std::string(primary), LineBreakWords{}});
    found->second.Set(words);
}

void TextSystem::Impl::ReportMissing(char32_t codePoint, std::string_view text)
{
    // insert reports false for a character already in the set, so each one is logged once, with
    // the first text that lacked it.
    if (!MissingSet.insert(codePoint).second)
        return;
    Missing.push_back(codePoint);
    Log::Warning("[Text] No font has a glyph for {} (in \"{}\")", CodePointName(codePoint), text);
}

// Fills `measured` from nothing at the given label size: shapes run by run, sums the advances,
// then breaks lines and measures them. It can be called again for another size because `prepared`
// is only read.
void TextSystem::Impl::Measure(const PreparedText& prepared, const TextSettings& settings, int pixelSize,
                               MeasuredText& measured)
{
    measured.Clear();
    measured.PixelSize = pixelSize;
    for (const auto& style : prepared.Styles)
        measured.PixelSizeOfStyle.push_back(ResolvePixelSize(style.Size, pixelSize, settings));

    const auto& text = prepared.Text;
    std::size_t count = text.size();
    measured.Advance.assign(count, 0.0f);
    measured.ClusterStart.assign(count, false);
    measured.MetricsOf.resize(count);

    std::size_t start = 0;
    while (start < count)
    {
        int style = prepared.StyleOf[start];
        int pixels = measured.PixelSizeOfStyle[static_cast<std::size_t>(style)];
        bool bold = prepared.Styles[static_cast<std::size_t>(style)].Bold;
        FontFace face = prepared.FaceOf[start];
        FontMetrics metrics = Fonts.Metrics(face, pixels);
        measured.MetricsOf[start] = metrics;

        // Line breaks and sprites are never shaped. Each is a cluster of its own; a line break
        // keeps an advance of 0.
        if (text[start] == U'\n' || prepared.SpriteOf[start] >= 0)
        {
            measured.ClusterStart[start] = true;
            if (prepared.SpriteOf[start] >= 0)
            {
                float aspect = 1.0f;
                if (settings.SpriteAspect)
                    aspect =
                        settings.SpriteAspect(prepared.SpriteNames[static_cast<std::size_t>(prepared.SpriteOf[start])]);
                // An aspect that is zero, negative or not finite would spoil all the sums after
                // it, so the sprite falls back to a square.
                if (!std::isfinite(aspect) || aspect <= 0.0f)
                    aspect = 1.0f;
                // A sprite is as tall as the font's line at its style's size: an ascent of 40, a
                // descent of 10 and an aspect of 1.5 make it 75 pixels wide.
                measured.Advance[start] = (metrics.Ascent + metrics.Descent) * aspect;
            }
            ++start;
            continue;
        }

        // A run shapes together: one face, size and weight, up to a line break or a sprite.
        std::size_t end = start + 1;
        // Pixel sizes are compared, not style indices, so a change of colour or link alone does
        // not end the run, and letters on both sides of it still shape together.
        while (end < count && text[end] != U'\n' && prepared.SpriteOf[end] < 0 && prepared.FaceOf[end] == face &&
               measured.PixelSizeOfStyle[static_cast<std::size_t>(prepared.StyleOf[end])] == pixels &&
               prepared.Styles[static_cast<std::size_t>(prepared.StyleOf[end])].Bold == bold)
        {
            measured.MetricsOf[end] = metrics;
            ++end;
        }
        auto& shaped = Shaped;
        shaped.clear();
        Fonts.Shape(face, pixels, text, start, end - start, settings.Language, shaped);
        float extra = bold ? BoldStrength(pixels) : 0.0f;
        for (auto& glyph : shaped)
        {
            // Emboldening widens only glyphs that move the pen. A mark with no advance stays on
            // its letter.
            if (glyph.Advance > 0.0f)
                glyph.Advance += extra;
            // Cluster is used as an index into the whole text, not into the run. Several glyphs of
            // one cluster add up on its first character.
            measured.Advance[glyph.Cluster] += glyph.Advance;
            measured.ClusterStart[glyph.Cluster] = true;
            // The glyph is stored after its advance was widened, so the pen in Emit moves by the
            // same amounts that the line breaking measured.
            measured.Glyphs.push_back({glyph, face, pixels, bold});
        }
        start = end;
    }

    measured.Prefix.assign(count + 1, 0.0f);
    for (std::size_t i = 0; i < count; ++i)
        measured.Prefix[i + 1] = measured.Prefix[i] + measured.Advance[i];

    // Without wrapping only the text's own line breaks end a line; a line too wide for the box
    // then shows up in the measured width.
    float maxWidth = settings.Wrap ? PixelWidth(settings, settings.Width) : std::numeric_limits<float>::infinity();
    const MeasuredLineText forFilling{prepared.Text, &prepared.Breaks, &measured.Prefix, &measured.ClusterStart,
                                      prepared.KeepsLastLinesFull};
    measured.BrokeWord = LineFiller::Fill(forFilling, maxWidth, measured.Lines);
    MeasureLines(prepared, measured, settings);
}

void TextSystem::Impl::MeasureLines(const PreparedText& prepared, MeasuredText& measured, const TextSettings& settings)
{
    const auto& text = prepared.Text;
    FontMetrics labelMetrics = Fonts.Metrics(FaceForLanguage(settings.Language), measured.PixelSize);
    float baseline = 0.0f;
    for (std::size_t line = 0; line < measured.Lines.size(); ++line)
    {
        auto [start, end] = measured.Lines[line];
        FontMetrics metrics;
        bool any = false;
        for (std::size_t i = start; i < end; ++i)
        {
            // The line break itself does not count, so a larger size in force at the end of a line
            // does not push the line apart.
            if (text[i] == U'\n')
                continue;
            metrics.Ascent = std::max(metrics.Ascent, measured.MetricsOf[i].Ascent);
            metrics.Descent = std::max(metrics.Descent, measured.MetricsOf[i].Descent);
            any = true;
        }
        // A line holding nothing but its line break takes the height of the style there. A line
        // with no characters at all, as in an empty text, takes the label's own.
        if (!any)
            metrics = start < end ? measured.MetricsOf[start] : labelMetrics;
        std::size_t contentEnd = end;
        // Trailing spaces are left out of the width, so they neither widen the text nor shift a
        // centred or right-aligned line.
        while (contentEnd > start && LineFiller::IsTrailingSpace(text[contentEnd - 1]))
            --contentEnd;
        float width = measured.WidthOf(start, contentEnd);

        // The first baseline lies one ascent below the top, whatever the line spacing. With
        // ascents of 40, descents of 10 and a spacing of 1.2, the second lies at 40 + (10 + 40) *
        // 1.2 = 100, and the text is 110 high.
        if (line == 0)
            baseline = metrics.Ascent;
        else
            baseline += (measured.LineMetrics.back().Descent + metrics.Ascent) * settings.LineSpacing;
        measured.LineMetrics.push_back(metrics);
        measured.LineWidths.push_back(width);
        measured.Baselines.push_back(baseline);
        measured.Width = std::max(measured.Width, width);
    }
    // Needs at least one line, even for an empty text, since back() on an empty list is undefined.
    measured.Height = measured.Baselines.back() + measured.LineMetrics.back().Descent;
}

const MeasuredText& TextSystem::Impl::ChooseSize(const PreparedText& prepared, const TextSettings& settings)
{
    auto toPixels = [&](float size) { return std::clamp(size * settings.PixelScale, 1.0f, float(MaxPixelSize)); };
    // The result points into Measures, so it lasts until the next measurement.
    MeasuredText* best = &Measures[0];
    if (!settings.AutoSize)
    {
        Measure(prepared, settings, static_cast<int>(std::lround(toPixels(settings.FontSize))), *best);
        return *best;
    }
    // Rounds inwards, so that whole pixel sizes stay between the limits: 39.6 to 52.8 pixels gives
    // 40 to 52. Limits given in the wrong order do not push `low` above AutoSizeMax, and `high` is
    // never below `low`.
    int low = static_cast<int>(std::ceil(toPixels(std::min(settings.AutoSizeMin, settings.AutoSizeMax)) - Tolerance));
    int high = std::max(low, static_cast<int>(std::floor(toPixels(settings.AutoSizeMax) + Tolerance)));
    Measure(prepared, settings, high, *best);
    // The largest size is tried first, so a text that already fits costs one measurement. With a
    // single size to choose from, it is used whether it fits or not.
    if (Fits(*best, settings) || high == low)
        return *best;
    // Binary search for the largest size that fits; the smallest is used when none does.
    Measure(prepared, settings, low, *best);
    if (Fits(*best, settings))
    {
        MeasuredText* trial = &Measures[1];
        // Throughout the loop `low` fits and `high` does not, and `best` holds the measurement of
        // `low`. From 36 and 48 the first trial is 42; if it fits, the next is 45. The loop ends
        // when the two are neighbours.
        while (high - low > 1)
        {
            int middle = low + (high - low) / 2;
            Measure(prepared, settings, middle, *trial);
            if (Fits(*trial, settings))
            {
                low = middle;
                // Swapping the pointers keeps the good measurement without copying its lists; the
                // older one becomes the storage for the next trial.
                std::swap(best, trial);
            }
            else
            {
                high = middle;
            }
        }
    }
    return *best;
}

void TextSystem::Impl::Emit(const PreparedText& prepared, const MeasuredText& measured, const TextSettings& settings,
                            TextLayout& layout)
{
    layout.Glyphs.clear();
    layout.Characters.clear();
    layout.Lines.clear();
    // Links and sprites own strings and lists, so they are put by instead of destroyed, and their
    // storage serves again below.
    Reclaim(layout.Links, SpareLinks);
    Reclaim(layout.Sprites, SpareSprites);
    const auto& text = prepared.Text;
    float scale = settings.PixelScale;
    // An unbounded side takes the extent of the text, so alignment has no room to share out there
    // and that side never counts as overflowing.
    float boxWidth = std::isfinite(settings.Width) ? settings.Width * scale : measured.Width;
    float boxHeight = std::isfinite(settings.Height) ? settings.Height * scale : measured.Height;
    layout.FontSize = static_cast<float>(measured.PixelSize) / scale;
    layout.PreferredWidth = measured.Width / scale;
    layout.PreferredHeight = measured.Height / scale;
    layout.BoxWidth = boxWidth / scale;
    layout.BoxHeight = boxHeight / scale;
    // Up to half a pixel beyond the box is not reported as overflow.
    layout.Overflowing = measured.Width > boxWidth + 0.5f || measured.Height > boxHeight + 0.5f;
    layout.MissingCharacters.assign(prepared.Missing.begin(), prepared.Missing.end());
    // Kept so that recolouring a character later can work out its outline's alpha afresh.
    layout._outlineAlpha = settings.OutlineColor.A;
    layout.AtlasGeneration = Cache.Atlas().Generation();

    float yOffset = 0.0f;
    // Measured from the top of the box and rounded to whole pixels. A text taller than its box
    // gets a negative offset: 110 in a box of 100 gives -5 in the middle, so it sticks out equally
    // at both ends.
    if (settings.AlignY == TextAlignY::Middle)
        yOffset = std::round((boxHeight - measured.Height) / 2.0f);
    else if (settings.AlignY == TextAlignY::Bottom)
        yOffset = std::round(boxHeight - measured.Height);
    float outlineRadius = settings.OutlineWidth > 0.0f ? settings.OutlineWidth * scale : 0.0f;
    auto toUnits = [&](float x, float y, float width, float height) {
        return Rect{x / scale, y / scale, width / scale, height / scale};
    };
    auto colorOf = [&](int style) {
        const auto& own = prepared.Styles[static_cast<std::size_t>(style)].Color;
        Color color = own ? *own : settings.Color;
        // A colour from a tag still fades with the label: an alpha of 0.8 under a label alpha of
        // 0.5 gives 0.4.
        if (own)
            color.A *= settings.Color.A;
        return color;
    };

    const auto& linkIds = *prepared.LinkIds;
    // One link per id in the same order, so a style's Link serves as an index into layout.Links. A
    // link that prints nothing keeps its place with empty lists.
    for (const auto& id : linkIds)
    {
        auto& link = AddFromSpares(layout.Links, SpareLinks);
        link.Id.assign(id);
        link.Characters.clear();
        link.Boxes.clear();
    }

    // The larger count is taken because one character can need several glyphs, and a ligature
    // needs fewer glyphs than it has characters.
    layout.Reserve(std::max(text.size(), measured.Glyphs.size()), outlineRadius > 0.0f);
    auto& fills = Fills;
    fills.clear();
    std::size_t glyph = 0;
    for (std::size_t line = 0; line < measured.Lines.size(); ++line)
    {
        auto [start, end] = measured.Lines[line];
        // Turns a distance from the top into a height above the bottom. In a box of 200 with an
        // offset of 45, baselines at 40 and 100 land at 115 and 55. Rounding puts the glyph images
        // on whole pixels.
        float baseline = std::round(boxHeight - yOffset - measured.Baselines[line]);
        float alignShare = settings.AlignX == TextAlignX::Center  ? 0.5f
                           : settings.AlignX == TextAlignX::Right ? 1.0f
                                                                  : 0.0f;
        float pen = std::round((boxWidth - measured.LineWidths[line]) * alignShare);
        TextLine lineInfo{baseline / scale,
                          measured.LineMetrics[line].Ascent / scale,
                          measured.LineMetrics[line].Descent / scale,
                          measured.LineWidths[line] / scale,
                          layout.CharacterCount(),
                          0};

        for (std::size_t i = start; i < end;)
        {
            std::size_t next = i + 1;
            // Finds the end of the cluster, so that its characters are placed together.
            while (next < end && !measured.ClusterStart[next])
                ++next;
            // Line breaks get no character box, so character indices count printed characters
            // only. In "ab", a line break and "cd", the c is at 3 in the text but is character 2.
            if (text[i] == U'\n')
            {
                i = next;
                continue;
            }
            float clusterStart = pen;
            int firstCharacter = layout.CharacterCount();
            int style = prepared.StyleOf[i];
            Color color = colorOf(style);
            if (prepared.SpriteOf[i] >= 0)
            {
                const auto& metrics = measured.MetricsOf[i];
                auto& sprite = AddFromSpares(layout.Sprites, SpareSprites);
                sprite.Name.assign(prepared.SpriteNames[static_cast<std::size_t>(prepared.SpriteOf[i])]);
                sprite.Rect =
                    toUnits(pen, baseline - metrics.Descent, measured.Advance[i], metrics.Ascent + metrics.Descent);
                // A sprite keeps its own colours and takes only the alpha of the text around it.
                sprite.Color = Color::White().WithAlpha(color.A);
                sprite.Character = firstCharacter;
                sprite.Visible = true;
                pen += measured.Advance[i];
            }
            // Glyphs and lines are both in text order, so one index moves forward through the
            // whole text. Glyphs of characters that were passed over are skipped here, or they
            // would hold up all that follow.
            while (glyph < measured.Glyphs.size() && measured.Glyphs[glyph].Shape.Cluster < i)
                ++glyph;
            for (; glyph < measured.Glyphs.size() && measured.Glyphs[glyph].Shape.Cluster == i; ++glyph)
            {
                const auto& placed = measured.Glyphs[glyph];
                // The drawn position is rounded but the pen is not, so the errors do not add up:
                // advances of 10.4 put the glyphs at 0, 10 and 21.
                float x = std::round(pen + placed.Shape.OffsetX);
                float y = baseline + std::round(placed.Shape.OffsetY);
                auto quad = [&](const CachedGlyph& cached, bool outline) {
                    // A glyph without an image, such as a space, adds no quad but still moves the
                    // pen.
                    if (!cached.HasImage)
                        return;
                    float page = static_cast<float>(Cache.Atlas().PageSize());
                    GlyphQuad result;
                    result.Page = cached.Page;
                    // Top is the height of the image's upper edge above the baseline, so the lower
                    // edge is Top less the height: 30 with an image 36 high reaches 6 pixels below
                    // it.
                    result.Rect = toUnits(
                        x + static_cast<float>(cached.Left), y + static_cast<float>(cached.Top - cached.Region.Height),
                        static_cast<float>(cached.Region.Width), static_cast<float>(cached.Region.Height));
                    result.U0 = static_cast<float>(cached.Region.X) / page;
                    result.V0 = static_cast<float>(cached.Region.Y) / page;
                    result.U1 = static_cast<float>(cached.Region.X + cached.Region.Width) / page;
                    result.V1 = static_cast<float>(cached.Region.Y + cached.Region.Height) / page;
                    result.Outline = outline;
                    // All glyphs of a cluster belong to its first character, so a ligature appears
                    // and changes colour as a whole with that one.
                    result.Character = firstCharacter;
                    if (outline)
                    {
                        result.Color = settings.OutlineColor;
                        // The same product that SetCharacterGradient uses, so the outline fades
                        // with its character both here and after recolouring.
                        result.Color.A *= color.A;
                        layout.Glyphs.push_back(result);
                    }
                    else
                    {
                        result.Color = color;
                        fills.push_back(result);
                    }
                };
                if (outlineRadius > 0.0f)
                    quad(Cache.Glyph(placed, outlineRadius), true);
                // The fill and the outline are separate images in the cache, told apart by the
                // radius. Both are placed from the same pen position, which moves only once for
                // the two.
                quad(Cache.Glyph(placed, 0.0f), false);
                pen += placed.Shape.Advance;
            }
            // A cluster of several characters (a ligature, a letter with marks) shares its width out.
            float share = (pen - clusterStart) / static_cast<float>(next - i);
            int link = prepared.Styles[static_cast<std::size_t>(style)].Link;
            for (std::size_t k = i; k < next; ++k)
            {
                const auto& metrics = measured.MetricsOf[k];
                // A cluster of three characters 30 pixels wide has a share of 10, so its boxes
                // start 0, 10 and 20 pixels after clusterStart.
                float x = clusterStart + share * static_cast<float>(k - i);
                int character = layout.CharacterCount();
                layout.Characters.push_back(
                    {toUnits(x, baseline - metrics.Descent, share, metrics.Ascent + metrics.Descent), text[k],
                     static_cast<int>(line), link, true});
                if (link >= 0)
                    layout.Links[static_cast<std::size_t>(link)].Characters.push_back(character);
            }
            i = next;
        }
        lineInfo.CharacterCount = layout.CharacterCount() - lineInfo.FirstCharacter;
        layout.Lines.push_back(lineInfo);
    }
    // The fills of all lines go in after the last outline, which gives the order that GlyphQuad
    // asks for.
    layout.Glyphs.insert(layout.Glyphs.end(), fills.begin(), fills.end());

    // A link's box on each line spans its characters there.
    for (auto& link : layout.Links)
    {
        int previous = -1;
        for (int character : link.Characters)
        {
            const auto& box = layout.Characters[static_cast<std::size_t>(character)];
            // A box grows only while the characters follow one another on the same line. A new
            // line or a gap in the indices starts another.
            if (previous >= 0 && character == previous + 1 &&
                layout.Characters[static_cast<std::size_t>(previous)].Line == box.Line)
            {
                auto& last = link.Boxes.back();
                // The box keeps its left edge and stretches to cover the taller of the two, as
                // when the size changes inside a link.
                float top = std::max(last.YMax(), box.Rect.YMax());
                float bottom = std::min(last.Y, box.Rect.Y);
                last = {last.X, bottom, box.Rect.XMax() - last.X, top - bottom};
            }
            else
            {
                link.Boxes.push_back(box.Rect);
            }
            previous = character;
        }
    }
    // Comes last because it sets the visibility of every glyph, sprite and character written
    // above, and it replaces the count left in a reused layout.
    layout.SetMaxVisibleCharacters(settings.MaxVisibleCharacters);
}

TextSystem::TextSystem()
    : _impl(std::make_unique<Impl>())
{}

TextSystem::~TextSystem() = default;

TextLayout TextSystem::Layout(std::string_view text, const TextSettings& settings)
{
    TextLayout layout;
    Layout(text, settings, layout);
    return layout;
}

void TextSystem::Layout(std::string_view text, const TextSettings& settings, TextLayout& layout)
{
    // Throws before anything is written, so bad settings leave the caller's layout as it was.
    Validate(settings);
    auto& impl = *_impl;
    const auto& prepared = impl.Prepare(text, settings);
    impl.Emit(prepared, impl.ChooseSize(prepared, settings), settings, layout);
}

TextSize TextSystem::PreferredSize(std::string_view text, const TextSettings& settings, float width)
{
    Validate(settings);
    TextSettings free = settings;
    free.Width = width;
    free.Height = std::numeric_limits<float>::infinity();
    // Measures at the largest size allowed, without shrinking. FontSize has to be set along with
    // AutoSize, because with AutoSize off it is the reference for absolute sizes in tags.
    free.FontSize = settings.AutoSize ? settings.AutoSizeMax : settings.FontSize;
    free.AutoSize = false;
    const auto& prepared = _impl->Prepare(text, free);
    const auto& measured = _impl->ChooseSize(prepared, free);
    return {measured.Width / free.PixelScale, measured.Height / free.PixelScale};
}

void TextSystem::EndFrame()
{
    _impl->Cache.EndFrame();
}

void TextSystem::StartAtlasAfresh()
{
    _impl->Cache.StartAfresh();
}

int TextSystem::PageBudget() const
{
    return _impl->Cache.PageBudget();
}

bool TextSystem::IsCurrent(const TextLayout& layout) const
{
    // The generation was stored by Emit; once the atlas has moved on, the layout's page numbers
    // and texture coordinates no longer point at its glyphs.
    return layout.AtlasGeneration == _impl->Cache.Atlas().Generation();
}

GlyphAtlas& TextSystem::Atlas()
{
    return _impl->Cache.Atlas();
}

const FontLibrary& TextSystem::Fonts() const
{
    return _impl->Fonts;
}

const std::vector<char32_t>& TextSystem::MissingCharacters() const
{
    return _impl->Missing;
}

} // namespace Engine
