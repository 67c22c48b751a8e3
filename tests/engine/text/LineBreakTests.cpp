#include "engine/text/LineBreaks.h"

#include <gtest/gtest.h>

namespace {

// The text with a | wherever a line may end.
std::u32string Marked(std::u32string_view text, const char* language)
{
    auto breaks = Engine::FindLineBreaks(text, language);
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        out += text[i];
        if (breaks[i] != Engine::LineBreak::None)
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
    // Chinese and Japanese break between characters, never before closing punctuation.
    EXPECT_EQ(Marked(U"守住地堡。", "zh-TW"), U"守|住|地|堡。");
    EXPECT_EQ(Marked(U"「守る」", "ja"), U"「守|る」");
    // Japanese keeps small kana and the long vowel mark off the start of a line.
    EXPECT_EQ(Marked(U"ガーディアン", "ja"), U"ガー|ディ|ア|ン");
}

TEST(LineBreaks, LineFeedIsMandatoryAndTheEndIsNoBreak)
{
    auto breaks = Engine::FindLineBreaks(U"a\nb", "en");
    EXPECT_EQ(breaks, (std::vector<Engine::LineBreak>{Engine::LineBreak::None, Engine::LineBreak::Mandatory,
                                                      Engine::LineBreak::None}));
    EXPECT_TRUE(Engine::FindLineBreaks(U"", "ko").empty());
}

} // namespace
