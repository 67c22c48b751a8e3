// What a laid-out text holds beyond its line breaks: visible characters, links, faces, outlines, alignment,
// sizes and sprites.
#include "TextTestSupport.h"

#include "engine/core/Error.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Engine::TextLayout;
using Engine::TextSettings;
using Testing::Box;
using Testing::Lay;

TEST(TextLayout, VisibleCharacterLimitCountsCharactersNotBytesOrTags)
{
    // The text holds six characters, 0 to 5: three Hangul syllables of three UTF-8 bytes each, the
    // sprite, then a and b. The bold tags count for nothing and the sprite counts as one.
    auto layout = Lay("<b>가나</b>다<sprite name=\"icon gas\">ab", Box("ko", 1000));
    ASSERT_EQ(layout.CharacterCount(), 6);
    layout.SetMaxVisibleCharacters(3);
    // Each quad carries the index of its character, so a limit of 3 shows indices 0 to 2.
    // Comparing by index also holds when a character has more than one quad, as with an outline.
    for (const auto& glyph : layout.Glyphs)
        EXPECT_EQ(glyph.Visible, glyph.Character < 3);
    ASSERT_EQ(layout.Sprites.size(), 1u);
    // The sprite follows the three syllables, so it is the first thing the limit of 3 hides.
    EXPECT_EQ(layout.Sprites[0].Character, 3);
    EXPECT_FALSE(layout.Sprites[0].Visible);
    EXPECT_TRUE(layout.Characters[2].Visible);
    EXPECT_FALSE(layout.Characters[3].Visible);

    // The limit does not move anything: a typing effect keeps its lines.
    auto settings = Box("ko", 1000);
    // Set before layout instead of afterwards, a limit of 4 takes in index 3 and so shows the
    // sprite.
    settings.MaxVisibleCharacters = 4;
    auto typed = Lay("<b>가나</b>다<sprite name=\"icon gas\">ab", settings);
    EXPECT_TRUE(typed.Sprites[0].Visible);
    // Character 5 is hidden in both layouts, under limits 4 and 3, and still has the same
    // rectangle.
    EXPECT_EQ(typed.Characters[5].Rect, layout.Characters[5].Rect);
    // -1 lifts the limit, and visibility comes back without a new layout.
    layout.SetMaxVisibleCharacters(-1);
    EXPECT_TRUE(std::all_of(layout.Glyphs.begin(), layout.Glyphs.end(), [](auto& g) { return g.Visible; }));
}

TEST(TextLayout, LinkHitTestFindsTheLinkUnderAPoint)
{
    auto layout = Lay("Tap the <link=\"burn\"><color=#FF8C00>Burn effect</color></link> to learn more", Box("en", 300));
    ASSERT_EQ(layout.Links.size(), 1u);
    const auto& link = layout.Links[0];
    EXPECT_EQ(link.Id, "burn");
    // "Burn effect" is 11 characters with its space; the colour tag nested in the link adds none.
    EXPECT_EQ(link.Characters.size(), 11u);
    ASSERT_GE(link.Boxes.size(), 1u);

    for (const auto& box : link.Boxes)
        EXPECT_EQ(layout.LinkAt(box.Center()), "burn");
    const auto& first = layout.Characters[0].Rect;
    // Character 0 is the T of "Tap", outside the link. One unit inwards keeps the point off the
    // rectangle's edge.
    EXPECT_EQ(layout.LinkAt({first.X + 1, first.Y + 1}), std::nullopt);
    EXPECT_EQ(layout.LinkAt({-10, -10}), std::nullopt);

    // Hidden characters cannot be tapped.
    const auto& box = link.Boxes[0];
    // The link starts at index 8, after "Tap the ", so this limit leaves the words before it
    // visible and hides the link from its first character on.
    layout.SetMaxVisibleCharacters(link.Characters.front());
    EXPECT_EQ(layout.LinkAt({box.X + 1, box.Center().Y}), std::nullopt);
}

TEST(TextLayout, LinkAcrossLinesHasABoxOnEachLine)
{
    auto layout = Lay("<link=a>one two three four five six</link>", Box("en", 200));
    ASSERT_EQ(layout.Links.size(), 1u);
    // The whole text is one link, so each line holds a part of it and the two counts must agree.
    // They would also agree on a single line, which is why the next check asks for at least two.
    EXPECT_EQ(layout.Links[0].Boxes.size(), layout.Lines.size());
    EXPECT_GE(layout.Lines.size(), 2u);
}

TEST(TextLayout, MissingGlyphIsReported)
{
    auto layout = Lay("ok \U0001F47E \uE123", Box("en", 1000));
    // Both characters come back as whole code points in text order, though the first lies beyond
    // 16 bits. The letters and spaces around them are not reported.
    EXPECT_EQ(layout.MissingCharacters, (std::vector<char32_t>{U'\U0001F47E', U'\uE123'}));
    // The text system keeps a list of its own across layouts. Other tests share that system and
    // may add to it, so this looks for one entry instead of comparing the list.
    const auto& all = Testing::SharedTextSystem().MissingCharacters();
    EXPECT_NE(std::find(all.begin(), all.end(), U'\U0001F47E'), all.end());
    // The language stays "en" for Latin, Hangul, Katakana and Han alike: a text may hold scripts
    // other than its language's own.
    EXPECT_TRUE(Lay("Größe 전투 バンカー 地堡", Box("en", 1000)).MissingCharacters.empty());
}

TEST(TextLayout, EachLanguageUsesItsOwnFace)
{
    const auto& fonts = Testing::SharedTextSystem().Fonts();
    // Shapes one ideograph and returns its glyph number. "und" is the tag for an undetermined
    // language, so a difference between two results comes from the face and not from the language.
    // at(0) throws if shaping gave nothing.
    auto glyphOf = [&](Engine::FontFace face) {
        std::vector<Engine::ShapedGlyph> glyphs;
        fonts.Shape(face, 40, U"直", 0, 1, "und", glyphs);
        return glyphs.at(0).Glyph;
    };
    EXPECT_NE(glyphOf(Engine::FontFace::Japanese), glyphOf(Engine::FontFace::TraditionalChinese));
    EXPECT_EQ(Engine::FaceForLanguage("ko"), Engine::FontFace::Korean);
    EXPECT_EQ(Engine::FaceForLanguage("en"), Engine::FontFace::Korean);
    EXPECT_EQ(Engine::FaceForLanguage("de"), Engine::FontFace::Korean);
    EXPECT_EQ(Engine::FaceForLanguage("ja"), Engine::FontFace::Japanese);
    EXPECT_EQ(Engine::FaceForLanguage("zh-TW"), Engine::FontFace::TraditionalChinese);
}

TEST(TextLayout, OutlineQuadsComeFirstInTheOutlineColour)
{
    auto settings = Box("en", 1000);
    settings.OutlineWidth = 4;
    settings.OutlineColor = {0.1f, 0.1f, 0.2f, 0.5f};
    auto layout = Lay("Abc", settings);
    // Three characters give six quads: outlines at 0 to 2, fills at 3 to 5, so outline i belongs
    // to fill i + 3. Quads drawn in this order cannot put an outline over a neighbour's fill.
    ASSERT_EQ(layout.Glyphs.size(), 6u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(layout.Glyphs[i].Outline);
        EXPECT_EQ(layout.Glyphs[i].Color, settings.OutlineColor);
        // The outline reaches past the fill by its width on each side.
        EXPECT_NEAR(layout.Glyphs[i].Rect.Width, layout.Glyphs[i + 3].Rect.Width + 8, 2.0f);
        EXPECT_FALSE(layout.Glyphs[i + 3].Outline);
    }

    // A character's own colour reaches its outline as alpha only.
    layout.SetCharacterColor(1, {1, 0, 0, 0.5f});
    EXPECT_EQ(layout.Glyphs[4].Color, (Engine::Color{1, 0, 0, 0.5f}));
    // Character 1 owns quads 1 and 4. Its fill takes the new colour whole, while the outline keeps
    // its red, green and blue and multiplies the alphas: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(layout.Glyphs[1].Color, (Engine::Color{0.1f, 0.1f, 0.2f, 0.25f}));
    EXPECT_EQ(layout.Glyphs[3].Color, Engine::Color::White());
}

TEST(TextLayout, AlignsLinesInTheBox)
{
    auto settings = Box("en", 600, 300);
    settings.AlignX = Engine::TextAlignX::Right;
    settings.AlignY = Engine::TextAlignY::Bottom;
    auto layout = Lay("right\nbottom", settings);
    for (const auto& line : layout.Lines)
    {
        // A line break is not counted as a character, so the last index of a line is its last
        // letter, whose right edge must meet the box's at 600.
        const auto& last = layout.Characters[std::size_t(line.FirstCharacter + line.CharacterCount - 1)].Rect;
        EXPECT_NEAR(last.XMax(), 600.0f, 1.0f);
    }
    // Y runs up from the bottom of the box and Descent is a positive distance, so baseline minus
    // descent is the lower edge of the line, here the box's floor at 0.
    EXPECT_NEAR(layout.Lines.back().Baseline - layout.Lines.back().Descent, 0.0f, 1.0f);

    settings.AlignX = Engine::TextAlignX::Center;
    settings.AlignY = Engine::TextAlignY::Middle;
    auto centered = Lay("mid", settings);
    const auto& first = centered.Characters.front().Rect;
    const auto& last = centered.Characters.back().Rect;
    // Centred means equal gaps: the one left of the first letter matches the one right of the
    // last. The check below does the same for the space above and below the line.
    EXPECT_NEAR(first.X, 600.0f - last.XMax(), 1.0f);
    float top = centered.Lines[0].Baseline + centered.Lines[0].Ascent;
    float bottom = centered.Lines[0].Baseline - centered.Lines[0].Descent;
    EXPECT_NEAR(300.0f - top, bottom, 1.0f);
}

TEST(TextLayout, LineSpacingScalesTheGapBetweenBaselines)
{
    auto settings = Box("ko", 600);
    auto single = Lay("하나\n둘", settings);
    settings.LineSpacing = 1.5f;
    auto wide = Lay("하나\n둘", settings);
    // Y points up, so the first baseline has the larger value and the gap is positive.
    float gap = single.Lines[0].Baseline - single.Lines[1].Baseline;
    EXPECT_NEAR(wide.Lines[0].Baseline - wide.Lines[1].Baseline, gap * 1.5f, 1.0f);
    // Two lines have one gap between them, so the height grows by half a gap once. With a gap of
    // 50 the baselines would be 75 apart and the text 25 taller.
    EXPECT_NEAR(wide.PreferredHeight - single.PreferredHeight, gap * 0.5f, 1.0f);
}

TEST(TextLayout, PreferredSizeIsWhatTheTextTakes)
{
    auto& text = Testing::SharedTextSystem();
    // The box width of 0 does not matter here: PreferredSize is given the width to wrap at as its
    // own argument, infinity for no wrapping.
    auto settings = Box("en", 0);
    const char* sample = "A longer sentence that needs a few lines";
    auto oneLine = text.PreferredSize(sample, settings, std::numeric_limits<float>::infinity());
    auto narrow = text.PreferredSize(sample, settings, 300);
    EXPECT_GT(oneLine.Width, 300.0f);
    EXPECT_LE(narrow.Width, 300.0f);
    // More than twice the height of one line means at least three lines.
    EXPECT_GT(narrow.Height, oneLine.Height * 2);

    auto boxed = Lay(sample, Box("en", 300, narrow.Height));
    // A box of exactly the preferred height is enough; overflow begins beyond it.
    EXPECT_FALSE(boxed.Overflowing);
    EXPECT_FLOAT_EQ(boxed.PreferredHeight, narrow.Height);
}

TEST(TextLayout, GlyphsAreRenderedAtTheDisplaysPixelSize)
{
    auto settings = Box("en", 1000);
    auto single = Lay("W", settings);
    settings.PixelScale = 2.5f;
    auto dense = Lay("W", settings);
    ASSERT_EQ(single.Glyphs.size(), 1u);
    ASSERT_EQ(dense.Glyphs.size(), 1u);
    // The same size on screen, from a bitmap with 2.5 times the pixels.
    EXPECT_NEAR(dense.Glyphs[0].Rect.Width, single.Glyphs[0].Rect.Width, 1.0f);
    float page = float(Testing::SharedTextSystem().Atlas().PageSize());
    // U0 and U1 are fractions of the page, so their difference times the page size is the bitmap's
    // width in pixels. The tolerance on the ratio leaves room for rounding to whole pixels.
    float singlePixels = (single.Glyphs[0].U1 - single.Glyphs[0].U0) * page;
    float densePixels = (dense.Glyphs[0].U1 - dense.Glyphs[0].U0) * page;
    EXPECT_NEAR(densePixels / singlePixels, 2.5f, 0.2f);
}

TEST(TextLayout, SpritesAreAsTallAsTheLineAndKeepTheirAspect)
{
    auto settings = Box("en", 1000);
    // The callback gives width over height for a name, so "wide" must come out twice as wide as
    // the other sprite at the same height.
    settings.SpriteAspect = [](std::string_view name) { return name == "wide" ? 2.0f : 1.0f; };
    auto layout = Lay("<sprite name=wide><sprite name=\"icon mineral\">", settings);
    ASSERT_EQ(layout.Sprites.size(), 2u);
    const auto& line = layout.Lines[0];
    EXPECT_FLOAT_EQ(layout.Sprites[1].Rect.Height, line.Ascent + line.Descent);
    EXPECT_FLOAT_EQ(layout.Sprites[0].Rect.Width, 2 * layout.Sprites[1].Rect.Width);
    EXPECT_EQ(layout.Sprites[1].Name, "icon mineral");
    EXPECT_FLOAT_EQ(layout.Sprites[1].Rect.X, layout.Sprites[0].Rect.XMax());
}

TEST(TextLayout, SizeTagsScaleWithTheLabel)
{
    auto settings = Box("en", 1000);
    settings.FontSize = 40;
    auto layout = Lay("a<size=80>a</size><size=50%>a", settings);
    ASSERT_EQ(layout.Characters.size(), 3u);
    float base = layout.Characters[0].Rect.Height;
    // 80 is twice the label's 40, and 50% makes 20, half of it. The last size tag is never closed
    // and holds to the end of the text.
    EXPECT_NEAR(layout.Characters[1].Rect.Height, base * 2, 1.0f);
    EXPECT_NEAR(layout.Characters[2].Rect.Height, base / 2, 1.0f);

    // A size past what glyphs are rendered at is held to that.
    auto huge = Lay("<size=1e30>a</size><size=400>a", settings);
    ASSERT_EQ(huge.Characters.size(), 2u);
    // 1e30 and 400 come out equally tall, so both have reached the limit.
    EXPECT_FLOAT_EQ(huge.Characters[0].Rect.Height, huge.Characters[1].Rect.Height);
}

TEST(TextLayout, EmptyAndBlankTextsStillHaveALine)
{
    struct Case
    {
        const char* Text;
        std::size_t Lines;
        int Characters;
        bool Blank;
    };
    // Breaks and tags add no characters, so "a\n\nb" has two on three lines, the middle one empty.
    // Three spaces do count as characters, yet they leave the preferred width at 0.
    for (const auto& [text, lines, characters, blank] :
         {Case{"", 1, 0, true}, Case{"\n", 2, 0, true}, Case{"   ", 1, 3, true}, Case{"<b></b>", 1, 0, true},
          Case{"a\n\nb", 3, 2, false}})
    {
        auto layout = Lay(text, Box("ko", 300));
        EXPECT_EQ(layout.Lines.size(), lines) << text;
        EXPECT_EQ(layout.CharacterCount(), characters) << text;
        EXPECT_EQ(layout.PreferredWidth == 0.0f, blank) << text;
        EXPECT_GT(layout.PreferredHeight, 0.0f) << text;
    }
}

TEST(TextLayout, RejectsSettingsThatAreNotNumbers)
{
    auto settings = Box("en", 300);
    settings.PixelScale = 0;
    EXPECT_THROW(Lay("x", settings), Engine::ArgumentError);
    // The settings are built afresh for each case, so that one bad value alone causes the
    // exception. Infinity is no such value: it is the default height of Box.
    settings = Box("en", 300);
    settings.FontSize = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(Lay("x", settings), Engine::ArgumentError);
    settings = Box("en", std::numeric_limits<float>::quiet_NaN());
    EXPECT_THROW(Lay("x", settings), Engine::ArgumentError);
}

} // namespace
