/*
 * Checks how a unit's value is split into the part brought into battle and the part added by
 * upgrades in battle, and how the preview service turns that split into what is displayed. The
 * fixture fills a config store with five rows, each standing for one way of computing a value. The
 * resolver reads the rows, and the preview service reads both the resolver and the rows. The other
 * collaborators are null, so the expected numbers follow from the rows and the level passed in.
 */
#include "game/battle/damage/PlayerGrowthMultiplierSource.h"
#include "game/battle/stats/UnitAttackPreviewService.h"
#include "game/battle/units/UnitStatsResolver.h"

#include "framework/data/ConfigsProvider.h"
#include "game/data/configs/UnitConfigs.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quellmark {
namespace {

// Fields not set here keep their defaults, so a row has an upgrade rule only if the fixture gives
// it one.
UnitConfig Row(std::int32_t id, UnitSkillType type)
{
    UnitConfig row;
    row.Id = id;
    row.SkillType = type;
    row.Element = ElementType::Fire;
    return row;
}

class UnitBreakdownTest : public ::testing::Test
{
protected:
    UnitBreakdownTest()
    {
        // Row 1 adds 5 per level to a duration of 100.
        auto add = Row(1, UnitSkillType::MindControl);
        add.EffectDuration = 100;
        add.IngameUpgradeOp = IngameUpgradeOp::Add;
        add.IngameUpgradeCoeff = 5;
        // Row 2 multiplies a duration of 100 by 1 + 0.1 per level.
        auto mul = Row(2, UnitSkillType::MindControl);
        mul.EffectDuration = 100;
        mul.IngameUpgradeOp = IngameUpgradeOp::Mul;
        mul.IngameUpgradeBase = 1;
        mul.IngameUpgradeCoeff = 0.1f;
        // Row 3 has a formula type in place of an upgrade operation. Its test checks how the parts
        // relate to each other, not their exact numbers.
        auto formula = Row(3, UnitSkillType::ChainLightningOrbs);
        formula.BaseDamage = 1;
        formula.UpgradeFormulaType = UpgradeFormulaType::LinearAdd;
        formula.UpgradeCoeff1 = 2;
        formula.UpgradeCoeff2 = 1;
        // Row 4 has base damage but no upgrade rule, which is the case without a formula.
        auto plain = Row(4, UnitSkillType::ChainLightningOrbs);
        plain.BaseDamage = 10;
        auto mining = Row(5, UnitSkillType::CoinMining);
        mining.ValueMin = 3;
        mining.ValueMax = 8;
        // The rows go in after the members below are built, so the resolver and the preview
        // service have to look them up when asked.
        configs.AddConfigs<UnitConfig>([](const UnitConfig& row) { return row.Id; },
                                       std::vector<UnitConfig>{add, mul, formula, plain, mining});
    }

    // Members are built in the order declared: the resolver needs the configs, and the preview
    // service needs the resolver, the configs and the growth source. Reordering them would pass on
    // objects not yet constructed.
    Tavrik::DataExtensions::ConfigsProvider configs;
    UnitStatsResolver resolver{configs, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    PlayerGrowthMultiplierSource growth{nullptr, nullptr, nullptr, nullptr};
    UnitAttackPreviewService previews{resolver, configs, nullptr, growth};
};

TEST_F(UnitBreakdownTest, SplitsTheValueByTheRowsUpgradeOperationOrFormula)
{
    // Level 4 at 5 per level adds 20, and 100 + 20 = 120.
    const auto add = resolver.GetDamageBreakdown(1, 4, 0);
    EXPECT_TRUE(add.HasFormula);
    EXPECT_EQ(add.TargetStat, UnitFormulaTargetStat::Duration);
    EXPECT_FLOAT_EQ(add.Total, 120);
    EXPECT_FLOAT_EQ(add.OutgamePart, 100);
    EXPECT_FLOAT_EQ(add.IngameComponent, 20);

    // With a multiplying upgrade the in-battle component is a factor, not an amount: 1 + 4 * 0.1 =
    // 1.4, and 100 * 1.4 = 140.
    const auto mul = resolver.GetDamageBreakdown(2, 4, 0);
    EXPECT_EQ(mul.Op, IngameUpgradeOp::Mul);
    EXPECT_FLOAT_EQ(mul.IngameComponent, 1.4f);
    EXPECT_FLOAT_EQ(mul.OutgamePart, 100);
    EXPECT_FLOAT_EQ(mul.IngameBase, 1);
    EXPECT_FLOAT_EQ(mul.Total, 140);

    const auto formula = resolver.GetDamageBreakdown(3, 3, 0);
    // The linear formula is reported as an adding upgrade, so its two parts sum to the total.
    EXPECT_EQ(formula.Op, IngameUpgradeOp::Add);
    EXPECT_GT(formula.IngameCoeffPerLevel, 0);
    EXPECT_FLOAT_EQ(formula.OutgamePart + formula.IngameComponent, formula.Total);
    EXPECT_FLOAT_EQ(formula.IngameComponent, formula.IngameCoeffPerLevel * 3);

    const auto plain = resolver.GetDamageBreakdown(4, 2, 0);
    EXPECT_FALSE(plain.HasFormula);
    EXPECT_EQ(plain.UpgradeLevel, 2);
    // An id without a row gives a default breakdown instead of failing.
    EXPECT_EQ(resolver.GetDamageBreakdown(99, 1, 0), UnitDamageBreakdown{});
    EXPECT_EQ(resolver.GetUpgradeDamageDelta(3), 0) << "without the upgrade track there is no next level";
}

TEST_F(UnitBreakdownTest, PreviewsRoundTheValueAndNeverShowANegativeBonus)
{
    // Halves round to the even neighbour: 120.5 goes down to 120 and 121.5 goes up to 122.
    EXPECT_EQ(UnitAttackPreviewService::ToDamage(120.5f, 1.0f), 120);
    EXPECT_EQ(UnitAttackPreviewService::ToDamage(121.5f, 1.0f), 122);
    // The product 0.3 would round to 0, but the result is kept at 1 or more. An infinite product
    // gives 1 as well.
    EXPECT_EQ(UnitAttackPreviewService::ToDamage(0.2f, 1.5f), 1);
    EXPECT_EQ(UnitAttackPreviewService::ToDamage(10, std::numeric_limits<float>::infinity()), 1);

    EXPECT_EQ(previews.GetPreview(1, 4, 0), UnitAttackPreview::Duration(120));
    EXPECT_EQ(previews.GetPreview(5, 1, 0), UnitAttackPreview::Mining(3, 8)) << "whatever the breakdown's total";
    EXPECT_EQ(previews.GetPreview(99), UnitAttackPreview::None());

    // With every growth source null nothing raises the value, so there is no bonus to show.
    const auto plain = previews.GetPreview(4, 1, 0);
    EXPECT_EQ(plain.Kind, UnitAttackDisplayKind::Damage);
    EXPECT_EQ(plain.BonusValue(), 0);
    const auto formula = previews.GetPreview(3, 3, 0);
    EXPECT_LE(formula.BaseValue, formula.FinalValue);
    EXPECT_GE(formula.BonusValue(), 0);
}

} // namespace
} // namespace Quellmark
