#include "game/data/configs/LocalizationConfigs.h"
#include "game/platform/localization/LineBreakWords.h"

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

} // namespace
} // namespace Quellmark
