// Where a laid-out text breaks its lines in each language, and how a label that may shrink fits its box.
#include "TextTestSupport.h"

#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Engine::TextLayout;
using Engine::TextSettings;
using Testing::Box;
using Testing::Lay;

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

} // namespace
