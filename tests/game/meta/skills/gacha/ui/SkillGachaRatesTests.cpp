/*
 * Checks how the gacha popup turns config rows and pull results into what it shows. The
 * probability builder reads rows from a stub service, names and icons from the skill table and its
 * wording from fake texts, and gives one group for each grade that can drop and one for the
 * bonuses. The result mapper and the presenter's static helpers work on plain lists of result
 * entries, and the view's cost text is checked from two numbers. No pull is made here.
 */
#include "framework/data/ConfigsProvider.h"
#include "game/contracts/ISkillGachaService.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/meta/skills/gacha/SkillGachaService.h"
#include "game/meta/skills/gacha/ui/SkillGachaPopupPresenter.h"
#include "game/meta/skills/gacha/ui/SkillGachaPopupView.h"
#include "game/meta/skills/gacha/ui/SkillGachaProbabilityGroupBuilder.h"
#include "game/meta/skills/gacha/ui/SkillGachaResultMapper.h"
#include "game/platform/FakeLocalization.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <gtest/gtest.h>

namespace Quellmark::Ui {
namespace {

using Contracts::SkillGachaResultEntry;
using Kind = SkillGachaRewardKind;

// The rows the gacha hands out, as a test sets them.
class FixedRows final : public Contracts::ISkillGachaService
{
public:
    // Starts with the service's own built-in rows, so a change to those defaults changes the texts
    // expected below.
    std::vector<SkillGachaGradeCountConfig> Grades = SkillGachaService::DefaultGradeCounts();
    std::vector<SkillGachaItemConfig> Items = SkillGachaService::DefaultItems();

    std::int32_t SinglePullCost() const override { return 1; }
    std::int32_t TenPullCost() const override { return 9; }
    // Both pulls answer as if refused, since these tests read nothing but the rows.
    std::optional<Contracts::SkillGachaPullResult> TryPullSingle() override { return std::nullopt; }
    std::optional<Contracts::SkillGachaPullResult> TryPullTen() override { return std::nullopt; }
    const std::vector<SkillGachaGradeCountConfig>& GetGradeCountConfigs() const override { return Grades; }
    const std::vector<SkillGachaItemConfig>& GetItemConfigs() const override { return Items; }
};

SkillConfig Skill(std::int32_t id)
{
    SkillConfig row;
    row.Id = id;
    row.NameKey = "skill.name." + std::to_string(id);
    row.IconAddressable = "icon_skill_" + std::to_string(id);
    return row;
}

class SkillGachaRatesTest : public ::testing::Test
{
protected:
    SkillGachaRatesTest()
    {
        std::vector<SkillConfig> skills;
        // Ids are element x 100 + grade, from 101 to 306. Leaving out 205 gives 17 rows and a
        // grade 5 that lacks one element.
        for (auto element : {1, 2, 3})
            for (std::int32_t grade = 1; grade <= 6; ++grade)
                if (element * 100 + grade != 205)
                    skills.push_back(Skill(element * 100 + grade));
        configs.AddConfigs<SkillConfig>([](const SkillConfig& row) { return row.Id; }, skills);
        // The placeholders take the values in order: the reward count format makes "Gold x3000"
        // out of the name and the amount.
        texts.Texts = {{LocalizationKeys::UiGachaProbabilityCountFormat, "x{0}: {1}%"},
                       {LocalizationKeys::UiGachaProbabilityItemFormat, "{0}%"},
                       {LocalizationKeys::UiGachaRewardCountFormat, "{0} x{1}"},
                       {LocalizationKeys::UiGachaRewardGold, "Gold"},
                       {LocalizationKeys::UiGachaRewardGem, "Gems"},
                       {LocalizationKeys::UiGachaRewardStone, "Stones"},
                       {LocalizationKeys::UiGachaRewardUnknown, "Mystery"},
                       {LocalizationKeys::UiGachaProbabilityItemGroup, "Bonus"},
                       {"skill.name.101", "Ember"}};
    }

    // Builds anew from the current rows, so a test can change Grades or Items and simply call it
    // again.
    std::vector<SkillGachaProbabilitySlotData> Build() const
    {
        return SkillGachaProbabilityGroupBuilder(gacha, configs, texts).Build();
    }

    Tavrik::DataExtensions::ConfigsProvider configs;
    Testing::FakeLocalization texts;
    FixedRows gacha;
};

// The number of lines follows the highest count a grade can draw, from five for grade 1 down to
// one for grade 6. The seventh group holds the four bonus rows.
TEST_F(SkillGachaRatesTest, TheBuiltInRowsGiveSixGradesAndTheBonusItems)
{
    const auto groups = Build();
    ASSERT_EQ(groups.size(), 7u);
    std::vector<std::size_t> lines;
    for (const auto& group : groups)
        lines.push_back(group.ProbabilityTexts.size());
    EXPECT_EQ(lines, (std::vector<std::size_t>{5, 4, 3, 2, 1, 1, 4}));
    // The five chances add up to 99.7569%. The remaining 0.2431% is the chance of drawing none,
    // which is part of the total but gets no line.
    EXPECT_EQ(groups[0].ProbabilityTexts,
              (std::vector<std::string>{"x5: 16.8069%", "x4: 36.015%", "x3: 30.87%", "x2: 13.23%", "x1: 2.835%"}))
        << "five down to one, never none, with up to four decimals";
    EXPECT_EQ(groups[0].Items.front().Name, "Ember");
    EXPECT_EQ(groups[0].Items.front().IconAddress, "icon_skill_101");
    EXPECT_EQ(groups[0].FrameIconAddress, "UI_minion_level frame_common");
    EXPECT_EQ(groups[4].Items.size(), 2u) << "a grade without the row of one element leaves it out";

    // The bonus group comes last and carries grade 0, which sets it apart from the skill grades 1
    // to 6.
    const auto& bonus = groups.back();
    EXPECT_EQ(bonus.Grade, 0);
    EXPECT_EQ(bonus.GroupLabel, "Bonus");
    EXPECT_EQ(bonus.ProbabilityTexts, (std::vector<std::string>{"55%", "15%", "5%", "0.75%"}));
    EXPECT_EQ(bonus.Items[0].Name, "Gold x3000");
    EXPECT_EQ(bonus.Items[0].IconAddress, "Icons/Gold");
    EXPECT_EQ(bonus.Items[3].IconAddress, "Icons/ReinforcementStone");
}

// Rows given as grades 3, 1 and 2 come out as 2 and 3, because grade 1 has weight for no skill
// alone. For grade 2 the chance of two is 3 / (1 + 3) = 75%, so the weight for none belongs in the
// divisor.
TEST_F(SkillGachaRatesTest, GradesComeInGradeOrderAndRowsWithoutAChanceAreLeftOut)
{
    gacha.Grades = {{.Id = 1, .Grade = 3, .Count1Weight = 1},
                    {.Id = 2, .Grade = 1, .Count0Weight = 10},
                    {.Id = 3, .Grade = 2, .Count0Weight = 1, .Count2Weight = 3}};
    gacha.Items = {{.Id = 1, .RewardKind = Kind::UnidentifiedSkill, .Amount = 2, .Probability = 1}};
    const auto groups = Build();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].Grade, 2);
    EXPECT_EQ(groups[0].ProbabilityTexts, (std::vector<std::string>{"x2: 75%"}));
    EXPECT_EQ(groups[1].Grade, 3);
    // A kind without a name of its own falls back to the unknown text and an empty icon, but keeps
    // its amount.
    EXPECT_EQ(groups[2].Items[0].Name, "Mystery x2");
    EXPECT_TRUE(groups[2].Items[0].IconAddress.empty());

    gacha.Items.clear();
    EXPECT_EQ(Build().size(), 2u) << "no item rows, no bonus group";
}

// Rarity follows the grade in the id: 101 is grade 1 and Normal, 306 is grade 6 and Mythic. A
// skill is told by its SkillConfigId with the type left at None, while a currency is told by its
// type.
TEST_F(SkillGachaRatesTest, ResultEntriesBecomeRewardItemsInTheirOrder)
{
    const std::vector<SkillGachaResultEntry> entries{
        {.Kind = Kind::Skill, .RewardId = 101, .Amount = 3, .IsNewSkill = true},
        {.Kind = Kind::Skill, .RewardId = 306, .Amount = 1, .IsNewSkill = false},
        {.Kind = Kind::Gold, .RewardId = 0, .Amount = 3000, .IsNewSkill = false},
        {.Kind = Kind::Gem, .RewardId = 0, .Amount = 110, .IsNewSkill = false},
        {.Kind = Kind::UnidentifiedSkill, .RewardId = 0, .Amount = 1, .IsNewSkill = false},
        {.Kind = Kind::Empty, .RewardId = 0, .Amount = 5, .IsNewSkill = false},
    };
    const auto items = SkillGachaResultMapper::ToRewardItems(entries, &configs);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].SkillConfigId, 101);
    EXPECT_EQ(items[0].Rarity, RewardRarity::Normal);
    EXPECT_TRUE(items[0].IsNew);
    EXPECT_EQ(items[0].CustomIconAddressable, "icon_skill_101");
    EXPECT_EQ(items[0].Type, StageRewardType::None);
    EXPECT_EQ(items[1].Rarity, RewardRarity::Mythic);
    EXPECT_EQ(items[2].Type, StageRewardType::Gold);
    EXPECT_EQ(items[2].Amount, 3000);
    EXPECT_EQ(items[3].Rarity, RewardRarity::Rare);
    EXPECT_EQ(items[4].Type, StageRewardType::UnidentifiedSkill);
    EXPECT_EQ(items[5], RewardItem{}) << "a kind that grants nothing shows nothing";
    // Without a config provider the mapping still works and just leaves the icon empty.
    EXPECT_TRUE(SkillGachaResultMapper::ToRewardItem(entries[0], nullptr).CustomIconAddressable.empty());

    // The top grade comes from 306 although that skill is already owned, while the list of new
    // skills takes 101 alone.
    EXPECT_EQ(SkillGachaPopupPresenter::ResolveTopGrade(entries), 6);
    EXPECT_EQ(SkillGachaPopupPresenter::ResolveTopGrade({entries[2]}), 1) << "currencies alone play grade 1";
    EXPECT_EQ(SkillGachaPopupPresenter::ExtractNewSkillConfigIds(entries), (std::vector<std::int32_t>{101}));
}

// A balance equal to the price stays plain; the colour tag wraps the balance and leaves the price
// as it is.
TEST(SkillGachaPopupViewTest, TheBalanceTurnsRedOnlyOverAPriceItFallsShortOf)
{
    EXPECT_EQ(SkillGachaPopupView::GetCostFormat(5, 1), "5 / 1");
    EXPECT_EQ(SkillGachaPopupView::GetCostFormat(5, 9), "<color=#FF3030>5</color> / 9");
    EXPECT_EQ(SkillGachaPopupView::GetCostFormat(9, 9), "9 / 9");
}

} // namespace
} // namespace Quellmark::Ui
