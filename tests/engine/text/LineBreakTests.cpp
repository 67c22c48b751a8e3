#include "engine/text/LineBreaks.h"

#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

namespace {

std::string Utf8Of(std::u32string_view text)
{
    std::string out;
    for (char32_t c : text)
        Engine::Utf8::Append(out, c);
    return out;
}

// The text with a | wherever a line may end.
std::u32string Marked(std::u32string_view text, const char* language)
{
    auto breaks = Engine::FindLineBreaks(text, language);
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        out += text[i];
        if (breaks[i] == Engine::LineBreak::Allowed || breaks[i] == Engine::LineBreak::Mandatory)
            out += U'|';
    }
    return out;
}

TEST(LineBreaks, FollowTheLanguage)
{
    // Korean breaks at spaces only, even where the general rules would break between syllables.
    EXPECT_EQ(Marked(U"공격력이 10% 증가합니다.", "ko"), U"공격력이 |10% |증가합니다.");
    EXPECT_EQ(Marked(U"골드10개 (보너스)", "ko"), U"골드10개 |(보너스)");
    // The same Hangul outside Korean follows the general rules.
    EXPECT_EQ(Marked(U"공격력", "en"), U"공|격|력");
    EXPECT_EQ(Marked(U"Hold the line", "en"), U"Hold |the |line");
    EXPECT_EQ(Marked(U"Rasen-Mäher", "de"), U"Rasen-|Mäher");
    // Chinese breaks between words, never before closing punctuation.
    EXPECT_EQ(Marked(U"守住地堡。", "zh-TW"), U"守住|地堡。");
    EXPECT_EQ(Marked(U"每日登入即可領取獎勵", "zh-TW"), U"每日|登入|即可|領取|獎勵");
    // Japanese breaks between phrases, never inside a katakana word.
    EXPECT_EQ(Marked(U"「守る」", "ja"), U"「守る」");
    EXPECT_EQ(Marked(U"ガーディアン", "ja"), U"ガーディアン");
}

// Words that a Japanese line once split, each in a text of the game: no break falls inside them.
TEST(LineBreaks, JapaneseKeepsItsWordsWhole)
{
    struct Case
    {
        std::u32string Text;
        std::vector<std::u32string> Words;
    };
    const std::vector<Case> cases{
        {U"キーキャット：ダメージ +10%", {U"キーキャット", U"ダメージ"}},
        {U"キーキャットの爪ダメージが上がります。", {U"キーキャット", U"ダメージ", U"上がります。"}},
        {U"ウェーブパス プレミアムを購入すると報酬がもらえます。", {U"ウェーブパス", U"プレミアム", U"もらえます。"}},
        {U"ウェーブパスの報酬を受け取れます。", {U"ウェーブパス", U"ます。"}},
        {U"カードとモジュールで戦力を高めて、より上のステージに挑もう。", {U"モジュールで", U"挑もう。"}},
        {U"7日間、毎日ひとつずつ解放される訓練をクリアして報酬を獲得しましょう！", {U"しましょう！"}},
    };
    for (const auto& c : cases)
    {
        const auto breaks = Engine::FindLineBreaks(c.Text, "ja");
        for (const auto& word : c.Words)
        {
            const auto at = c.Text.find(word);
            ASSERT_NE(at, std::u32string::npos);
            for (std::size_t i = at; i + 1 < at + word.size(); ++i)
                EXPECT_NE(breaks[i], Engine::LineBreak::Allowed)
                    << Utf8Of(Marked(c.Text, "ja")) << " splits " << Utf8Of(word);
        }
    }
}

TEST(LineBreaks, LineFeedIsMandatoryAndTheEndIsNoBreak)
{
    auto breaks = Engine::FindLineBreaks(U"a\nb", "en");
    EXPECT_EQ(breaks, (std::vector<Engine::LineBreak>{Engine::LineBreak::None, Engine::LineBreak::Mandatory,
                                                      Engine::LineBreak::None}));
    EXPECT_TRUE(Engine::FindLineBreaks(U"", "ko").empty());
}

} // namespace
