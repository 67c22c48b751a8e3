#include "game/data/configs/LocalizationConfigs.h"
#include "game/platform/localization/LineBreakWords.h"

#include "engine/core/Utf8.h"
#include "engine/text/LineBreaks.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

LocalizationConfig Row(std::string key, std::string chinese)
{
    LocalizationConfig row;
    row.Key = std::move(key);
    row.En = "Name";
    row.ZhTW = std::move(chinese);
    return row;
}

// The names of the game's things are its words, with the stem two of them begin with; a description, a
// name of two names and a name with a placeholder are none.
TEST(LineBreakWordsTest, AreTheNamesOfTheGamesThingsAndTheStemsTheyShare)
{
    const std::vector<LocalizationConfig> rows{
        Row("unit_sub_skill.8003.name", "護盾賦予"),
        Row("unit_sub_skill.8006.name", "護盾擊退"),
        Row("unit.name.904", "雪蜂"),
        Row("relic.name.901", "魔力聖杯"),
        Row("currency.gem.name", "鑽石"),
        Row("unit.desc.904", "向敵人投擲雪球。"),
        Row("ark_card.104111.name", "雪蜂：火力 I"),
        Row("trait.name.901", "{0}強化"),
    };
    const LocalizationCatalog catalog(rows);
    EXPECT_EQ(LineBreakWordsOf(catalog, Language::ZhTW),
              (std::vector<std::string>{"護盾", "護盾擊退", "護盾賦予", "鑽石", "雪蜂", "魔力聖杯"}));
}

// Lines of the game's texts keep whole the words of theirs that the dictionaries split, as the game hands
// them to the text system: "満|タン", "まだ|所持", "每|道" no more; a text without one gets none.
TEST(LineBreakWordsTest, KeepWholeTheWordsOfTheGamesTextsThatTheDictionariesSplit)
{
    struct Case
    {
        Language Of;
        const char* Tag;
        std::u32string Text;
        std::u32string Word;
    };
    const std::vector<Case> cases{
        {Language::Ja, "ja", U"回数が満タンです", U"満タン"},
        {Language::Ja, "ja", U"バンカーが最大体力の{0}%を失うたびに、全ユニットのマナが満タンになります。", U"満タン"},
        {Language::Ja, "ja", U"そのユニットをまだ所持していないため、バトルでは効果がありません。",
         U"まだ所持していない"},
        {Language::ZhTW, "zh-TW", U"對3.2以內的四個隨機敵人召喚雷擊；每道雷擊立即擊中1範圍內的一切並使其暈眩0.3秒。",
         U"每道"},
    };
    std::vector<LocalizationConfig> rows;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        LocalizationConfig row;
        row.Key = "ui.sample." + std::to_string(i);
        std::string text;
        for (char32_t c : cases[i].Text)
            Engine::Utf8::Append(text, c);
        (cases[i].Of == Language::Ja ? row.Ja : row.ZhTW) = text;
        rows.push_back(row);
    }
    const LocalizationCatalog catalog(rows);
    for (const auto& c : cases)
    {
        Engine::LineBreakWords words;
        words.Set(LineBreakWordsOf(catalog, c.Of));
        const auto breaks = Engine::FindLineBreaks(c.Text, c.Tag, &words);
        const auto at = c.Text.find(c.Word);
        ASSERT_NE(at, std::u32string::npos);
        for (std::size_t i = at; i + 1 < at + c.Word.size(); ++i)
            EXPECT_NE(breaks[i], Engine::LineBreak::Allowed) << c.Tag << " breaks inside at " << i - at;
    }
    EXPECT_TRUE(LineBreakWordsOf(LocalizationCatalog(std::span<const LocalizationConfig>{}), Language::Ja).empty());
}

} // namespace
} // namespace Quellmark
