#include "TextTestSupport.h"

#include "engine/core/Utf8.h"
#include "engine/text/LineBreaks.h"
#include "engine/text/LineFiller.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> LineTexts(const Engine::TextLayout& layout)
{
    std::vector<std::string> lines;
    for (const auto& line : layout.Lines)
    {
        std::string text;
        for (int i = line.FirstCharacter; i < line.FirstCharacter + line.CharacterCount; ++i)
            Engine::Utf8::Append(text, layout.Characters[std::size_t(i)].CodePoint);
        lines.push_back(text);
    }
    return lines;
}

std::string Marked(std::u32string_view text, const char* language)
{
    const auto breaks = Engine::FindLineBreaks(text, language);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        Engine::Utf8::Append(out, text[i]);
        if (breaks[i] == Engine::LineBreak::Allowed || breaks[i] == Engine::LineBreak::Mandatory)
            out += '|';
    }
    return out;
}

// Texts of the game at widths where a line once opened on a particle, on the second half of a word that
// the dictionary lacks or on a unit without its number: the lines they fill now.
TEST(LineFiller, FillsTheGamesJapaneseAndChineseTextsWithTheirWordsWhole)
{
    struct Case
    {
        const char* Language;
        const char* Text;
        float Width;
        std::vector<std::string> Lines;
    };
    const std::vector<Case> cases{
        {"ja",
         "そのユニットをまだ所持していないため、バトルでは効果がありません。",
         880,
         {"そのユニットをまだ所持していないため、", "バトルでは効果がありません。"}},
        {"ja",
         "フロストシャードのダメージ+10%（ランクごとに+5%）",
         440,
         {"フロストシャードの", "ダメージ+10%", "（ランクごとに+5%）"}},
        {"ja",
         "フロストシャードのダメージ+10%（ランクごとに+5%）",
         800,
         {"フロストシャードのダメージ+10%", "（ランクごとに+5%）"}},
        {"zh-TW",
         "每3秒碉堡獲得1護盾。對有護盾敵人的傷害提高10%。",
         360,
         {"每3秒碉堡獲得", "1護盾。對有護盾", "敵人的傷害提高", "10%。"}},
        {"zh-TW",
         "每3秒碉堡獲得1護盾。對有護盾敵人的傷害提高10%。",
         560,
         {"每3秒碉堡獲得1護盾。對有", "護盾敵人的傷害提高10%。"}},
        {"zh-TW",
         "每道雷擊立即擊中1範圍內的一切並使其暈眩0.3秒。",
         360,
         {"每道雷擊立即擊中", "1範圍內的一切並使", "其暈眩0.3秒。"}},
    };
    auto& text = Testing::SharedTextSystem();
    // The game hands over the names of its own things; "護盾" is the stem of its shield skills' names.
    text.SetLineBreakWords("zh", {"護盾", "雪蜂"});
    for (const auto& c : cases)
    {
        Engine::TextSettings settings;
        settings.Language = c.Language;
        settings.FontSize = 40.0f;
        settings.Width = c.Width;
        EXPECT_EQ(LineTexts(text.Layout(c.Text, settings)), c.Lines) << c.Text << " at " << c.Width;
    }
    text.SetLineBreakWords("zh", {});
}

TEST(LineFiller, KeepsANumberWithItsUnitAndAKatakanaWordWithItsParticles)
{
    EXPECT_EQ(Marked(U"使其暈眩0.3秒。", "zh-TW"), "使|其|暈眩|0.3秒。");
    EXPECT_EQ(Marked(U"3日間", "ja"), "3日間");
    // Between a katakana word and its particle a line opens only where nothing else would do.
    const std::u32string battle = U"バトルでは効果がありません。";
    EXPECT_EQ(Engine::FindLineBreaks(battle, "ja")[2], Engine::LineBreak::InsidePhrase);
    // A word the game gives is one of its own, in a text of any length; one character says nothing.
    Engine::LineBreakWords words;
    words.Set({"護盾", "盾"});
    const std::u32string shield = U"獲得護盾";
    auto breaks = Engine::FindLineBreaks(shield, "zh-TW", &words);
    EXPECT_EQ(breaks[1], Engine::LineBreak::Allowed);
    EXPECT_EQ(breaks[2], Engine::LineBreak::InsidePhrase);
    EXPECT_EQ(words.LongestAt(U"盾", 0), 0u);
}

// The filler alone, on widths of its own: segments fill a line, spaces hang past its edge, a word wider
// than a line splits after a no-break space or between letters and says so.
TEST(LineFiller, FillsSegmentsToTheWidthAndSplitsOnlyAWordWiderThanALine)
{
    struct Case
    {
        std::u32string Text;
        float Width;
        std::vector<std::u32string> Lines;
        bool BrokeWord;
    };
    const std::vector<Case> cases{
        {U"aa bb cc", 50, {U"aa bb ", U"cc"}, false},
        {U"aa bb cc", 60, {U"aa bb ", U"cc"}, false},
        {U"aa\nbb", 1000, {U"aa\n", U"bb"}, false},
        {U"abcdefg hi", 40, {U"abcd", U"efg ", U"hi"}, true},
        // A word joined by a no-break space and wider than a line parts after that space, not between the
        // letters after it, and the space hangs where the line reaches it.
        {U"ab cdef\u00a0gh", 60, {U"ab ", U"cdef\u00a0", U"gh"}, true},
        {U"ab cdef\u00a0gh", 40, {U"ab ", U"cdef\u00a0", U"gh"}, true},
        {U"ab cdef\u00a0gh", 70, {U"ab ", U"cdef\u00a0gh"}, false},
    };
    for (const auto& c : cases)
    {
        std::vector<Engine::LineBreak> breaks;
        Engine::FindLineBreaks(c.Text, "en", breaks);
        std::vector<float> prefix{0.0f};
        for (std::size_t i = 0; i < c.Text.size(); ++i)
            prefix.push_back(prefix.back() + 10.0f);
        const std::vector<bool> clusters(c.Text.size(), true);
        std::vector<Engine::LineSpan> spans;
        const bool broke = Engine::LineFiller::Fill({c.Text, &breaks, &prefix, &clusters, false}, c.Width, spans);
        std::vector<std::u32string> lines;
        for (const auto& span : spans)
            lines.push_back(c.Text.substr(span.Start, span.End - span.Start));
        EXPECT_EQ(lines, c.Lines) << c.Width;
        EXPECT_EQ(broke, c.BrokeWord) << c.Width;
    }
}

} // namespace
