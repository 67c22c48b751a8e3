#include "AllocationCounter.h"
#include "TextTestSupport.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

using Engine::TextLayout;
using Engine::TextSettings;

TextSettings Box(const char* language, float width, float height = std::numeric_limits<float>::infinity())
{
    TextSettings settings;
    settings.Language = language;
    settings.FontSize = 40.0f;
    settings.Width = width;
    settings.Height = height;
    return settings;
}

TextLayout Lay(std::string_view text, const TextSettings& settings)
{
    return Testing::SharedTextSystem().Layout(text, settings);
}

// The text of each line, as it was split.
std::vector<std::u32string> LineTexts(const TextLayout& layout)
{
    std::vector<std::u32string> lines;
    for (const auto& line : layout.Lines)
    {
        std::u32string text;
        for (int i = line.FirstCharacter; i < line.FirstCharacter + line.CharacterCount; ++i)
            text += layout.Characters[std::size_t(i)].CodePoint;
        lines.push_back(text);
    }
    return lines;
}

TEST(TextLayout, KoreanWrapsOnlyAtSpaces)
{
    auto layout =
        Lay("벙커를 지키는 용감한 대원들이 외계 행성에 착륙했습니다. 적의 물결을 막아 내세요.", Box("ko", 400));
    auto lines = LineTexts(layout);
    ASSERT_GE(lines.size(), 3u);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].back(), U' ') << "line " << i << " ends inside a word";
    EXPECT_FALSE(layout.Overflowing);
    for (const auto& line : layout.Lines)
        EXPECT_LE(line.Width, 400.0f);

    // The same text as Japanese-style CJK would break between syllables; Korean must not.
    auto general =
        Lay("벙커를 지키는 용감한 대원들이 외계 행성에 착륙했습니다. 적의 물결을 막아 내세요.", Box("en", 400));
    auto generalLines = LineTexts(general);
    EXPECT_TRUE(std::any_of(generalLines.begin(), generalLines.end() - 1,
                            [](const std::u32string& line) { return line.back() != U' '; }));
}

TEST(TextLayout, WordLongerThanTheLineIsSplitBetweenLetters)
{
    auto layout = Lay("Die Donaudampfschifffahrtsgesellschaft", Box("de", 300));
    auto lines = LineTexts(layout);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], U"Die ");
    for (const auto& line : layout.Lines)
        EXPECT_LE(line.Width, 300.0f);
    EXPECT_FALSE(layout.Overflowing);
}

TEST(TextLayout, CjkWrapsBetweenCharactersAndLineFeedsBreak)
{
    auto layout = Lay("守住地堡，抵擋外星人的攻勢。\n合成", Box("zh-TW", 200));
    auto lines = LineTexts(layout);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), U"合成");
    for (const auto& line : lines)
        EXPECT_NE(line.front(), U'，') << "a line starts with closing punctuation";
}

// Japanese and Chinese lines end between phrases or words, never inside a word of the table, and no
// paragraph ends on a line of one or two characters, at every width the words fit in.
TEST(TextLayout, JapaneseAndChineseBreakBetweenPhrasesAndLeaveNoShortLastLine)
{
    struct Case
    {
        const char* Language;
        const char* Text;
        std::vector<std::u32string> Words;
    };
    const std::vector<Case> cases{
        {"ja", "キーキャットの爪ダメージが上がります。", {U"キーキャット", U"ダメージ", U"ます。"}},
        {"ja", "ウェーブパスを購入するとウェーブパスの報酬がすべて受け取れます。", {U"ウェーブパス", U"ます。"}},
        {"ja", "キーキャット：ダメージ +10%\nウェーブパス プレミアム", {U"キーキャット", U"ダメージ", U"ウェーブパス"}},
        {"ja", "押し寄せる群れからバンカーを守れ", {U"バンカー", U"守れ"}},
        {"zh-TW", "每日登入即可領取獎勵", {U"登入", U"領取", U"獎勵"}},
        {"zh-TW", "守住地堡，抵擋外星人的攻勢。", {U"地堡", U"外星人", U"攻勢。"}},
        {"zh-TW", "雪球爆開時向四周射出3根冰柱，造成×1.5傷害。", {U"冰柱", U"傷害。"}},
        {"zh-TW", "抵達各關卡即可獲得對應獎勵。", {U"關卡", U"獎勵。"}},
        {"ja", "7日間、毎日ひとつずつ解放される訓練をクリアして報酬を獲得しましょう！", {U"報酬", U"しましょう！"}},
    };
    for (const auto& c : cases)
        for (float width = 280; width <= 760; width += 20)
        {
            const auto lines = LineTexts(Lay(c.Text, Box(c.Language, width)));
            for (std::size_t i = 0; i < lines.size(); ++i)
            {
                std::u32string joined = lines[i];
                if (i + 1 < lines.size())
                    joined += lines[i + 1];
                for (const auto& word : c.Words)
                    for (std::size_t at = joined.find(word); at != std::u32string::npos; at = joined.find(word, at + 1))
                        EXPECT_FALSE(at < lines[i].size() && at + word.size() > lines[i].size())
                            << c.Text << " at " << width << ": line " << i << " splits a word";
            }
            // A closing mark counts with the characters before it: "傷害。" is as short as "傷害".
            std::u32string last = lines.back();
            std::erase_if(last, [](char32_t c) {
                return c == U' ' || std::u32string_view(U"。、，！？」』）").find(c) != std::u32string_view::npos;
            });
            if (lines.size() > 1 && lines[lines.size() - 2].back() != U'\n')
                EXPECT_GT(last.size(), 2u) << c.Text << " at " << width << " ends on a short line";
        }
}

// A katakana word wider than its line opens where the dictionary ends one of the words it is made of; one
// that has none is split between letters, and a label that may shrink shrinks rather than split it.
TEST(TextLayout, AJapaneseWordWiderThanItsLineOpensBetweenTheWordsItIsMadeOf)
{
    EXPECT_EQ(LineTexts(Lay("ミッションパス", Box("ja", 208))), (std::vector<std::u32string>{U"ミッション", U"パス"}));
    EXPECT_EQ(LineTexts(Lay("ハンターパス", Box("ja", 208))), (std::vector<std::u32string>{U"ハンター", U"パス"}));
    auto shrinking = Box("ja", 208, 110);
    shrinking.AutoSize = true;
    shrinking.AutoSizeMin = 30;
    shrinking.AutoSizeMax = 40;
    const auto whole = Lay("ウェーブパス", shrinking);
    EXPECT_EQ(LineTexts(whole), (std::vector<std::u32string>{U"ウェーブパス"}));
    EXPECT_LT(whole.FontSize, 40.0f);
}

// A sentence in a box that it fits only well below its largest size.
constexpr const char* ShrinkingText = "Merge fire, ice and thunder skills to hold the bunker against the waves.";

TextSettings ShrinkingBox()
{
    auto settings = Box("en", 500, 180);
    settings.AutoSize = true;
    settings.AutoSizeMin = 20;
    settings.AutoSizeMax = 80;
    return settings;
}

TEST(TextLayout, ShrinkToFitConvergesOnTheLargestSizeThatFits)
{
    const char* text = ShrinkingText;
    auto settings = ShrinkingBox();
    auto layout = Lay(text, settings);
    EXPECT_GE(layout.FontSize, 20.0f);
    EXPECT_LT(layout.FontSize, 80.0f);
    EXPECT_FALSE(layout.Overflowing);

    auto larger = Box("en", 500, 180);
    larger.FontSize = layout.FontSize + 1.0f;
    EXPECT_TRUE(Lay(text, larger).Overflowing);

    // Room to spare keeps the maximum; no room at all ends at the minimum, overflowing.
    settings.Height = 1000;
    EXPECT_FLOAT_EQ(Lay(text, settings).FontSize, 80.0f);
    settings.Height = 10;
    auto crushed = Lay(text, settings);
    EXPECT_FLOAT_EQ(crushed.FontSize, 20.0f);
    EXPECT_TRUE(crushed.Overflowing);
}

// The search measures every size it tries but renders glyphs at the one it picks only.
TEST(TextLayout, ShrinkToFitRendersOnlyTheSizeItPicks)
{
    Engine::TextSystem searched;
    auto layout = searched.Layout(ShrinkingText, ShrinkingBox());
    auto fixed = Box("en", 500, 180);
    fixed.FontSize = layout.FontSize;
    Engine::TextSystem direct;
    direct.Layout(ShrinkingText, fixed);
    ASSERT_EQ(searched.Atlas().PageCount(), 1);
    EXPECT_TRUE(searched.Atlas().Page(0).Pixels == direct.Atlas().Page(0).Pixels);
}

TEST(TextLayout, ShrinkToFitShrinksRatherThanSplitAWord)
{
    auto settings = Box("de", 400, 400);
    settings.AutoSize = true;
    settings.AutoSizeMin = 10;
    settings.AutoSizeMax = 60;
    auto layout = Lay("Donaudampfschifffahrtsgesellschaft", settings);
    EXPECT_EQ(layout.Lines.size(), 1u);
    EXPECT_LT(layout.FontSize, 60.0f);
    EXPECT_LE(layout.PreferredWidth, 400.0f);
}

TEST(TextLayout, VisibleCharacterLimitCountsCharactersNotBytesOrTags)
{
    auto layout = Lay("<b>가나</b>다<sprite name=\"icon gas\">ab", Box("ko", 1000));
    ASSERT_EQ(layout.CharacterCount(), 6);
    layout.SetMaxVisibleCharacters(3);
    for (const auto& glyph : layout.Glyphs)
        EXPECT_EQ(glyph.Visible, glyph.Character < 3);
    ASSERT_EQ(layout.Sprites.size(), 1u);
    EXPECT_EQ(layout.Sprites[0].Character, 3);
    EXPECT_FALSE(layout.Sprites[0].Visible);
    EXPECT_TRUE(layout.Characters[2].Visible);
    EXPECT_FALSE(layout.Characters[3].Visible);

    // The limit does not move anything: a typing effect keeps its lines.
    auto settings = Box("ko", 1000);
    settings.MaxVisibleCharacters = 4;
    auto typed = Lay("<b>가나</b>다<sprite name=\"icon gas\">ab", settings);
    EXPECT_TRUE(typed.Sprites[0].Visible);
    EXPECT_EQ(typed.Characters[5].Rect, layout.Characters[5].Rect);
    layout.SetMaxVisibleCharacters(-1);
    EXPECT_TRUE(std::all_of(layout.Glyphs.begin(), layout.Glyphs.end(), [](auto& g) { return g.Visible; }));
}

TEST(TextLayout, LinkHitTestFindsTheLinkUnderAPoint)
{
    auto layout = Lay("Tap the <link=\"burn\"><color=#FF8C00>Burn effect</color></link> to learn more", Box("en", 300));
    ASSERT_EQ(layout.Links.size(), 1u);
    const auto& link = layout.Links[0];
    EXPECT_EQ(link.Id, "burn");
    EXPECT_EQ(link.Characters.size(), 11u);
    ASSERT_GE(link.Boxes.size(), 1u);

    for (const auto& box : link.Boxes)
        EXPECT_EQ(layout.LinkAt(box.Center()), "burn");
    const auto& first = layout.Characters[0].Rect;
    EXPECT_EQ(layout.LinkAt({first.X + 1, first.Y + 1}), std::nullopt);
    EXPECT_EQ(layout.LinkAt({-10, -10}), std::nullopt);

    // Hidden characters cannot be tapped.
    const auto& box = link.Boxes[0];
    layout.SetMaxVisibleCharacters(link.Characters.front());
    EXPECT_EQ(layout.LinkAt({box.X + 1, box.Center().Y}), std::nullopt);
}

TEST(TextLayout, LinkAcrossLinesHasABoxOnEachLine)
{
    auto layout = Lay("<link=a>one two three four five six</link>", Box("en", 200));
    ASSERT_EQ(layout.Links.size(), 1u);
    EXPECT_EQ(layout.Links[0].Boxes.size(), layout.Lines.size());
    EXPECT_GE(layout.Lines.size(), 2u);
}

TEST(TextLayout, MissingGlyphIsReported)
{
    auto layout = Lay("ok \U0001F47E \uE123", Box("en", 1000));
    EXPECT_EQ(layout.MissingCharacters, (std::vector<char32_t>{U'\U0001F47E', U'\uE123'}));
    const auto& all = Testing::SharedTextSystem().MissingCharacters();
    EXPECT_NE(std::find(all.begin(), all.end(), U'\U0001F47E'), all.end());
    EXPECT_TRUE(Lay("Größe 전투 バンカー 地堡", Box("en", 1000)).MissingCharacters.empty());
}

TEST(TextLayout, EachLanguageUsesItsOwnFace)
{
    const auto& fonts = Testing::SharedTextSystem().Fonts();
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
        const auto& last = layout.Characters[std::size_t(line.FirstCharacter + line.CharacterCount - 1)].Rect;
        EXPECT_NEAR(last.XMax(), 600.0f, 1.0f);
    }
    EXPECT_NEAR(layout.Lines.back().Baseline - layout.Lines.back().Descent, 0.0f, 1.0f);

    settings.AlignX = Engine::TextAlignX::Center;
    settings.AlignY = Engine::TextAlignY::Middle;
    auto centered = Lay("mid", settings);
    const auto& first = centered.Characters.front().Rect;
    const auto& last = centered.Characters.back().Rect;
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
    float gap = single.Lines[0].Baseline - single.Lines[1].Baseline;
    EXPECT_NEAR(wide.Lines[0].Baseline - wide.Lines[1].Baseline, gap * 1.5f, 1.0f);
    EXPECT_NEAR(wide.PreferredHeight - single.PreferredHeight, gap * 0.5f, 1.0f);
}

TEST(TextLayout, PreferredSizeIsWhatTheTextTakes)
{
    auto& text = Testing::SharedTextSystem();
    auto settings = Box("en", 0);
    const char* sample = "A longer sentence that needs a few lines";
    auto oneLine = text.PreferredSize(sample, settings, std::numeric_limits<float>::infinity());
    auto narrow = text.PreferredSize(sample, settings, 300);
    EXPECT_GT(oneLine.Width, 300.0f);
    EXPECT_LE(narrow.Width, 300.0f);
    EXPECT_GT(narrow.Height, oneLine.Height * 2);

    auto boxed = Lay(sample, Box("en", 300, narrow.Height));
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
    float singlePixels = (single.Glyphs[0].U1 - single.Glyphs[0].U0) * page;
    float densePixels = (dense.Glyphs[0].U1 - dense.Glyphs[0].U0) * page;
    EXPECT_NEAR(densePixels / singlePixels, 2.5f, 0.2f);
}

TEST(TextLayout, SpritesAreAsTallAsTheLineAndKeepTheirAspect)
{
    auto settings = Box("en", 1000);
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
    EXPECT_NEAR(layout.Characters[1].Rect.Height, base * 2, 1.0f);
    EXPECT_NEAR(layout.Characters[2].Rect.Height, base / 2, 1.0f);

    // A size past what glyphs are rendered at is held to that.
    auto huge = Lay("<size=1e30>a</size><size=400>a", settings);
    ASSERT_EQ(huge.Characters.size(), 2u);
    EXPECT_FLOAT_EQ(huge.Characters[0].Rect.Height, huge.Characters[1].Rect.Height);
}

TEST(GlyphAtlas, PacksIntoPagesAndTracksWhatChanged)
{
    Engine::GlyphAtlas atlas(64);
    std::vector<std::uint8_t> pixels(20 * 20, 255);
    std::vector<Engine::GlyphAtlas::Placement> placements;
    for (int i = 0; i < 12; ++i)
    {
        auto placement = atlas.Add(20, 20, pixels.data());
        ASSERT_TRUE(placement);
        placements.push_back(*placement);
    }
    EXPECT_GE(atlas.PageCount(), 2);
    for (std::size_t a = 0; a < placements.size(); ++a)
    {
        for (std::size_t b = a + 1; b < placements.size(); ++b)
        {
            const auto& p = placements[a].Region;
            const auto& q = placements[b].Region;
            bool apart = placements[a].Page != placements[b].Page || p.X + p.Width < q.X || q.X + q.Width < p.X ||
                         p.Y + p.Height < q.Y || q.Y + q.Height < p.Y; // a pixel of padding lies between
            EXPECT_TRUE(apart) << a << " overlaps " << b;
        }
    }
    const auto& page = atlas.Page(0);
    EXPECT_EQ(page.Pixels[std::size_t(placements[0].Region.Y * 64 + placements[0].Region.X)], 255);
    EXPECT_EQ(page.Pixels[0], 0); // padding stays blank
    EXPECT_FALSE(page.Dirty.IsEmpty());
    const auto& region = placements[0].Region;
    std::vector<std::uint8_t> coverage{9, 9, 9, 9, 9, 9};
    Engine::CoverageOf(page, {region.X - 1, region.Y, 2, 2}, coverage);
    EXPECT_EQ(coverage, (std::vector<std::uint8_t>{0, 255, 0, 255}));
    EXPECT_THROW(Engine::CoverageOf(page, {60, 0, 8, 1}, coverage), Engine::ArgumentError);
    atlas.ClearDirty(0);
    EXPECT_TRUE(atlas.Page(0).Dirty.IsEmpty());
    EXPECT_FALSE(atlas.Add(64, 10, pixels.data()));
}

} // namespace

namespace {

TEST(TextLayout, EmptyAndBlankTextsStillHaveALine)
{
    struct Case
    {
        const char* Text;
        std::size_t Lines;
        int Characters;
        bool Blank;
    };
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
    settings = Box("en", 300);
    settings.FontSize = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(Lay("x", settings), Engine::ArgumentError);
    settings = Box("en", std::numeric_limits<float>::quiet_NaN());
    EXPECT_THROW(Lay("x", settings), Engine::ArgumentError);
}

} // namespace

namespace {

std::string Ideographs(char32_t first, int count)
{
    std::string text;
    for (char32_t c = first; c < first + static_cast<char32_t>(count); ++c)
        Engine::Utf8::Append(text, c);
    return text;
}

// The info lines of the glyph atlas, while alive.
struct AtlasLog
{
    std::vector<std::string> Lines;
    Engine::ScopedLogSink Sink{[this](Engine::LogLevel, std::string_view line) {
        if (line.find("glyph atlas") != std::string_view::npos || line.find("Glyph atlas") != std::string_view::npos)
            Lines.emplace_back(line);
    }};
};

TEST(TextLayout, AtlasStartsAfreshOnlyBetweenFramesOnceItOutgrowsItsBudget)
{
    Engine::TextSystem text;
    AtlasLog log;
    auto settings = Box("zh-TW", 2000);
    settings.FontSize = 300;
    // Each frame brings a page of new glyphs; the atlas keeps them all until the budget is passed.
    std::uint64_t generation = text.Atlas().Generation();
    std::vector<TextLayout> frame;
    int frames = 0;
    while (text.Atlas().Generation() == generation)
    {
        ASSERT_LT(frames, 3 * Engine::TextSystem::AtlasPageBudget);
        frame.clear();
        for (int i = 0; i < 3; ++i)
            frame.push_back(text.Layout(Ideographs(0x4E00 + 4 * (3 * frames + i), 4), settings));
        for (const auto& layout : frame)
            EXPECT_TRUE(text.IsCurrent(layout)) << "a layout of the same frame made another stale";
        text.EndFrame();
        ++frames;
    }
    EXPECT_EQ(text.Atlas().PagesInUse(), 0);
    EXPECT_GT(frames, Engine::TextSystem::AtlasPageBudget / 2);
    EXPECT_EQ(text.PageBudget(), Engine::TextSystem::AtlasPageBudget);
    EXPECT_EQ(log.Lines, std::vector<std::string>{"[Text] Glyph atlas outgrew 8 pages; starting it afresh"});
    for (const auto& layout : frame)
        EXPECT_FALSE(text.IsCurrent(layout));

    // The next frame draws its texts again into the emptied first page.
    auto again = text.Layout("直", settings);
    EXPECT_TRUE(text.IsCurrent(again));
    ASSERT_EQ(again.Glyphs.size(), 1u);
    EXPECT_EQ(again.Glyphs[0].Page, 0);
    const auto& page = text.Atlas().Page(0);
    EXPECT_EQ(page.Dirty.Width, page.Width);
    int inked = 0;
    for (auto coverage : page.Pixels)
        inked += coverage > 0;
    EXPECT_GT(inked, 1000);
    EXPECT_LT(inked, 300 * 300);
    text.EndFrame();
    EXPECT_TRUE(text.IsCurrent(again));
}

// Screens shown before fill the first page, so a new scene's own glyphs would go onto a second one and
// its labels draw from both pages in turn; a fresh start asked for as the scene loads puts them all on one.
TEST(TextLayout, AFreshStartAskedForPutsTheTextsLaidOutAgainWholeOnOnePage)
{
    Engine::TextSystem text;
    AtlasLog log;
    auto settings = Box("zh-TW", 2000);
    settings.FontSize = 300;
    auto pages = [](const TextLayout& layout) {
        std::set<int> used;
        for (const auto& glyph : layout.Glyphs)
            used.insert(glyph.Page);
        return used;
    };
    // The screens before: glyphs until one goes onto the second page.
    char32_t next = 0x4E00;
    for (int i = 0; text.Atlas().PagesInUse() < 2; ++i, ++next)
    {
        ASSERT_LT(i, 100);
        text.Layout(Ideographs(next, 1), settings);
    }
    text.EndFrame();
    const std::string hudText = Ideographs(next + 1, 5);
    auto hud = text.Layout(hudText, settings);
    ASSERT_EQ(hud.Glyphs.size(), 5u);
    ASSERT_NE(pages(hud), std::set<int>{0});

    // Asked for as the scene loads, the fresh start waits for the frame's end: what it laid out stays drawable.
    text.StartAtlasAfresh();
    EXPECT_TRUE(text.IsCurrent(hud));
    text.EndFrame();
    EXPECT_FALSE(text.IsCurrent(hud));
    EXPECT_EQ(text.Atlas().PagesInUse(), 0);
    EXPECT_TRUE(log.Lines.empty()) << log.Lines.front();
    EXPECT_EQ(text.PageBudget(), Engine::TextSystem::AtlasPageBudget);

    auto again = text.Layout(hudText, settings);
    EXPECT_TRUE(text.IsCurrent(again));
    ASSERT_EQ(again.Glyphs.size(), hud.Glyphs.size());
    EXPECT_EQ(pages(again), std::set<int>{0});
    const auto& page = text.Atlas().Page(0);
    const float size = static_cast<float>(page.Width);
    for (const auto& glyph : again.Glyphs)
    {
        // Each glyph's region holds its own coverage, rasterised again.
        const int x0 = static_cast<int>(glyph.U0 * size), x1 = static_cast<int>(glyph.U1 * size);
        const int y0 = static_cast<int>(glyph.V0 * size), y1 = static_cast<int>(glyph.V1 * size);
        ASSERT_GT(x1 - x0, 10);
        ASSERT_GT(y1 - y0, 10);
        int inked = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                inked += page.Pixels[static_cast<std::size_t>(y * page.Width + x)] > 0;
        EXPECT_GT(inked, (x1 - x0) * (y1 - y0) / 20) << "glyph " << glyph.Character;
    }
    // Once started afresh, the next frame's end keeps what the frame drew.
    text.EndFrame();
    EXPECT_TRUE(text.IsCurrent(again));
    EXPECT_EQ(text.Atlas().PagesInUse(), 1);
}

// A screen whose glyphs alone fill more than the budget would otherwise start the atlas afresh at the
// end of every frame and lay every text out again in the next.
TEST(TextLayout, TheTextsOfOneFrameThatNeedMoreThanTheBudgetLayOutOnceAndStayCurrent)
{
    struct Case
    {
        const char* Name;
        std::function<std::vector<TextLayout>(Engine::TextSystem&)> Frame;
        int ResetsFirst;
    };
    const std::vector<Case> cases{
        // Big glyphs: their area alone is more than the budget's pages.
        {"big glyphs",
         [](Engine::TextSystem& text) {
             auto settings = Box("zh-TW", 2000);
             settings.FontSize = 300;
             return std::vector<TextLayout>{text.Layout(Ideographs(0x4E00, 120), settings)};
         },
         0},
        // Small glyphs at every size from small to large, each on a shelf of its own: the pages fill with
        // little area, which only the fresh start shows.
        {"a shelf a size",
         [](Engine::TextSystem& text) {
             std::vector<TextLayout> layouts;
             for (int size = 8; size <= 230; ++size)
             {
                 auto settings = Box("en", 2000);
                 settings.FontSize = static_cast<float>(size);
                 layouts.push_back(text.Layout("X", settings));
             }
             return layouts;
         },
         1},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.Name);
        Engine::TextSystem text;
        AtlasLog log;
        auto layouts = each.Frame(text);
        text.EndFrame();
        for (int reset = 0; reset < each.ResetsFirst; ++reset)
        {
            ASSERT_FALSE(text.IsCurrent(layouts.front()));
            layouts = each.Frame(text);
            text.EndFrame();
        }
        ASSERT_GT(text.Atlas().PagesInUse(), Engine::TextSystem::AtlasPageBudget);
        EXPECT_GT(text.PageBudget(), text.Atlas().PagesInUse());
        const auto generation = text.Atlas().Generation();
        for (int frame = 0; frame < 3; ++frame)
        {
            for (const auto& layout : layouts)
                EXPECT_TRUE(text.IsCurrent(layout));
            text.EndFrame();
        }
        EXPECT_EQ(text.Atlas().Generation(), generation);
        ASSERT_EQ(log.Lines.size(), static_cast<std::size_t>(each.ResetsFirst + 1));
        EXPECT_NE(log.Lines.back().find("the atlas may hold"), std::string::npos) << log.Lines.back();
    }
}

// A label scaled by a tween lays out at a slightly different scale each frame; its outline must not
// be rendered anew each time.
TEST(TextLayout, AnOutlineScaledALittleReusesItsGlyphs)
{
    Engine::TextSystem text;
    auto settings = Box("en", 400);
    settings.OutlineWidth = 3.0f;
    settings.OutlineColor = Engine::Color::Black();
    std::vector<Engine::GlyphQuad> outlines;
    for (float scale : {1.0f, 1.004f, 1.008f, 1.012f})
    {
        settings.PixelScale = scale;
        auto layout = text.Layout("A", settings);
        ASSERT_EQ(layout.Glyphs.size(), 2u);
        ASSERT_TRUE(layout.Glyphs[0].Outline);
        outlines.push_back(layout.Glyphs[0]);
    }
    for (const auto& outline : outlines)
    {
        EXPECT_EQ(outline.Page, outlines[0].Page);
        EXPECT_EQ(outline.U0, outlines[0].U0);
        EXPECT_EQ(outline.V0, outlines[0].V0);
    }
    // A thin outline keeps a stroke.
    settings.PixelScale = 1.0f;
    settings.OutlineWidth = 0.05f;
    auto thin = text.Layout("A", settings);
    ASSERT_EQ(thin.Glyphs.size(), 2u);
    EXPECT_GT(thin.Glyphs[0].Rect.Width, thin.Glyphs[1].Rect.Width);
}

void ExpectSameLayout(const TextLayout& a, const TextLayout& b, const std::string& what)
{
    SCOPED_TRACE(what);
    ASSERT_EQ(a.Glyphs.size(), b.Glyphs.size());
    for (std::size_t i = 0; i < a.Glyphs.size(); ++i)
    {
        const auto& x = a.Glyphs[i];
        const auto& y = b.Glyphs[i];
        EXPECT_TRUE(x.Page == y.Page && x.Rect == y.Rect && x.U0 == y.U0 && x.V0 == y.V0 && x.U1 == y.U1 &&
                    x.V1 == y.V1 && x.Color == y.Color && x.BottomColor == y.BottomColor && x.Outline == y.Outline &&
                    x.Character == y.Character && x.Visible == y.Visible)
            << "glyph " << i;
    }
    ASSERT_EQ(a.Sprites.size(), b.Sprites.size());
    for (std::size_t i = 0; i < a.Sprites.size(); ++i)
        EXPECT_TRUE(a.Sprites[i].Name == b.Sprites[i].Name && a.Sprites[i].Rect == b.Sprites[i].Rect &&
                    a.Sprites[i].Color == b.Sprites[i].Color && a.Sprites[i].Character == b.Sprites[i].Character &&
                    a.Sprites[i].Visible == b.Sprites[i].Visible)
            << "sprite " << i;
    ASSERT_EQ(a.Characters.size(), b.Characters.size());
    for (std::size_t i = 0; i < a.Characters.size(); ++i)
        EXPECT_TRUE(a.Characters[i].Rect == b.Characters[i].Rect &&
                    a.Characters[i].CodePoint == b.Characters[i].CodePoint &&
                    a.Characters[i].Line == b.Characters[i].Line && a.Characters[i].Link == b.Characters[i].Link &&
                    a.Characters[i].Visible == b.Characters[i].Visible)
            << "character " << i;
    ASSERT_EQ(a.Links.size(), b.Links.size());
    for (std::size_t i = 0; i < a.Links.size(); ++i)
        EXPECT_TRUE(a.Links[i].Id == b.Links[i].Id && a.Links[i].Characters == b.Links[i].Characters &&
                    a.Links[i].Boxes == b.Links[i].Boxes)
            << "link " << i;
    ASSERT_EQ(a.Lines.size(), b.Lines.size());
    for (std::size_t i = 0; i < a.Lines.size(); ++i)
        EXPECT_TRUE(a.Lines[i].Baseline == b.Lines[i].Baseline && a.Lines[i].Width == b.Lines[i].Width &&
                    a.Lines[i].FirstCharacter == b.Lines[i].FirstCharacter &&
                    a.Lines[i].CharacterCount == b.Lines[i].CharacterCount)
            << "line " << i;
    EXPECT_EQ(a.FontSize, b.FontSize);
    EXPECT_EQ(a.PreferredWidth, b.PreferredWidth);
    EXPECT_EQ(a.PreferredHeight, b.PreferredHeight);
    EXPECT_EQ(a.Overflowing, b.Overflowing);
    EXPECT_EQ(a.MissingCharacters, b.MissingCharacters);
    EXPECT_EQ(a.MaxVisibleCharacters(), b.MaxVisibleCharacters());
}

// A battle starts the atlas afresh and draws its labels again: each glyph is rendered again into the
// first page, which has room, into storage that the glyphs before the fresh start left, and nothing is
// allocated.
TEST(TextLayout, GlyphsDrawnAgainAfterAFreshStartAllocateNothing)
{
    Engine::TextSystem text;
    auto plain = Box("en", 600);
    auto outlined = plain;
    outlined.OutlineWidth = 3.0f;
    const std::string wave = "WAVE 12 Gold 3,400";
    TextLayout hud;
    TextLayout label;
    for (int frame = 0; frame < 2; ++frame)
    {
        text.Layout(wave, plain, hud);
        text.Layout("1000000/1060", outlined, label);
        text.EndFrame();
    }
    text.StartAtlasAfresh();
    text.EndFrame();
    ASSERT_EQ(text.Atlas().PagesInUse(), 0);

    const auto before = Bench::AllocationCount();
    text.Layout(wave, plain, hud);
    text.Layout("1000000/1060", outlined, label);
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    EXPECT_TRUE(text.IsCurrent(hud));
    EXPECT_EQ(text.Atlas().PagesInUse(), 1);
    ExpectSameLayout(hud, text.Layout(wave, plain), wave);
}

// A label that is laid out again (a damage number's pop, a bar's hit points) lays out into its own
// lists and the text system's: the result is what a fresh layout gives, whatever the lists held
// before, and once warm a layout allocates nothing.
TEST(TextLayout, ALayoutIntoKeptListsIsAFreshOneAndAllocatesNothingOnceWarm)
{
    auto plain = Box("en", 600);
    auto outlined = plain;
    outlined.OutlineWidth = 3.0f;
    outlined.AlignX = Engine::TextAlignX::Center;
    auto shrinking = Box("en", 150, 60);
    shrinking.AutoSize = true;
    shrinking.AutoSizeMin = 12.0f;
    shrinking.AutoSizeMax = 48.0f;
    auto rich = plain;
    rich.SpriteAspect = [](std::string_view name) { return name == "wide" ? 2.0f : 1.0f; };
    rich.MaxVisibleCharacters = 6;
    auto korean = Box("ko", 220);
    const std::vector<std::pair<std::string, TextSettings>> texts = {
        {"<link=\"shop\">Open the <b>shop</b></link> <sprite name=\"wide\"> 1,200 <link=\"more\">more</link>", rich},
        {"1000000000/1060", outlined},
        {"28", outlined},
        {"<color=#ff0000>Wave</color> <size=70%>3</size>\nNext wave incoming", shrinking},
        {"벙커를 지키는 용감한 대원들이 외계 행성에", korean},
        {"", plain},
    };

    TextLayout reused;
    auto round = [&](bool compare) {
        for (const auto& [text, settings] : texts)
        {
            Testing::SharedTextSystem().Layout(text, settings, reused);
            if (compare)
                ExpectSameLayout(reused, Lay(text, settings), text);
        }
    };
    round(true);
    round(true);
    const auto before = Bench::AllocationCount();
    round(false);
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    const auto measuring = Bench::AllocationCount();
    for (const auto& [text, settings] : texts)
        Testing::SharedTextSystem().PreferredSize(text, settings, 300.0f);
    EXPECT_EQ(Bench::AllocationCount() - measuring, 0u) << "measuring works in the same lists";
}

} // namespace
