/*
 * Checks the functions that derive one set of unit stats from another: the Ark and Horde scalings,
 * the matched-weapon bonus and the normalisation. Each returns a new value and leaves its source
 * alone, so results can be compared with the stats they came from.
 */
#include "game/contracts/UnitCommonModifiers.h"
#include "game/contracts/battle/EffectiveUnitStats.h"
#include "game/data/configs/UnitConfigs.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

// The amount is mana x cooldown multiplier + delta, held at a floor of 1 or of the original amount
// where that is smaller. So 5 x 0.1 = 0.5 becomes 1, 0.5 x 0.1 goes back to 0.5, 60 x 0.5 - 10
// stays 20, and a unit with 0 mana remains at 0 despite the +5.
TEST(EffectiveUnitStats, TheArkManaScalingNeverGoesBelowOneNorRaisesAnAmountUnderOne)
{
    struct Case
    {
        float Mana;
        float CooldownMultiplier;
        float Delta;
        float Expected;
    };
    for (const Case c : {Case{5, 0.1f, 0, 1}, Case{0.5f, 0.1f, 0, 0.5f}, Case{60, 0.5f, -10, 20}, Case{0, 0.5f, 5, 0},
                         Case{10, 1, -20, 1}})
    {
        EffectiveUnitStats stats;
        stats.ManaAmount = c.Mana;
        UnitCommonModifiers modifiers;
        modifiers.CooldownMultiplier = c.CooldownMultiplier;
        modifiers.ManaAmountDelta = c.Delta;
        EXPECT_FLOAT_EQ(stats.WithArkScaling(modifiers, nullptr).ManaAmount, c.Expected)
            << c.Mana << " x " << c.CooldownMultiplier << " + " << c.Delta;
    }
}

TEST(EffectiveUnitStats, TheTransformsLeaveTheOriginalAndNormaliseTheirResult)
{
    EffectiveUnitStats stats;
    stats.BaseDamage = 10;
    stats.ValueMin = 3;
    stats.ValueMax = 5;
    stats.DetectRange = 2;
    // The 0 and the -3 are the factors that must come back as 1; the 2 doubles the damage and the
    // 0.5 halves both values before rounding.
    const auto horde = stats.WithHordeScaling(2, 0.5f, 1, 1, 1, 0, 1, 1, -3);
    EXPECT_FLOAT_EQ(horde.BaseDamage, 20);
    EXPECT_EQ(horde.ValueMin, 2) << "1.5 rounds to the even 2";
    EXPECT_EQ(horde.ValueMax, 2) << "2.5 rounds to the even 2";
    EXPECT_FLOAT_EQ(horde.VoidlingDamageMultiplier, 1) << "a factor of 0 or less is stored as 1";
    EXPECT_FLOAT_EQ(horde.AttackTickIntervalMul, 1);
    // The first argument multiplies, 10 x 1.5 = 15, while the second is added, 2 + 0.5 = 2.5.
    const auto weapon = stats.WithMatchedWeaponBonus(1.5f, 0.5f);
    EXPECT_FLOAT_EQ(weapon.BaseDamage, 15);
    EXPECT_FLOAT_EQ(weapon.DetectRange, 2.5f);
    EXPECT_FLOAT_EQ(stats.BaseDamage, 10);

    EffectiveUnitStats broken;
    broken.SpinningShurikenCount = -2;
    broken.SnowballCountBonus = -1;
    broken.SlowRatioBonus = -0.5f;
    // A null set has to read as one with no sub-skills, not fail on the lookup.
    broken.UnlockedSubSkills = nullptr;
    const auto fixed = broken.Normalized();
    EXPECT_EQ(fixed.SpinningShurikenCount, 1);
    EXPECT_EQ(fixed.SnowballCountBonus, 0);
    EXPECT_FLOAT_EQ(fixed.SlowRatioBonus, 0);
    EXPECT_FALSE(fixed.HasSubSkill(2012));
}

TEST(EffectiveUnitStats, TheArkScalingReplacesTheSubSkillsOnlyWhenGivenOthers)
{
    EffectiveUnitStats stats;
    stats.UnlockedSubSkills = std::make_shared<const EffectiveUnitStats::SubSkillSet>(
        EffectiveUnitStats::SubSkillSet{UnitSubSkillIds::AssassinLv12ShadowClone});
    UnitCommonModifiers modifiers;
    modifiers.VoidlingSpeedMultiplier = 2;
    const auto kept = stats.WithArkScaling(modifiers, nullptr);
    EXPECT_TRUE(kept.HasSubSkill(UnitSubSkillIds::AssassinLv12ShadowClone));
    EXPECT_FLOAT_EQ(kept.VoidlingAttackSpeedMultiplier, 2) << "voidlings attack faster with their walking speed";
    // The given set takes the place of the old one as a whole; the two are not merged.
    const auto replaced = stats.WithArkScaling(
        modifiers, std::make_shared<const EffectiveUnitStats::SubSkillSet>(EffectiveUnitStats::SubSkillSet{8012}));
    EXPECT_FALSE(replaced.HasSubSkill(UnitSubSkillIds::AssassinLv12ShadowClone));
    EXPECT_TRUE(replaced.HasSubSkill(8012));
}

} // namespace
} // namespace Quellmark
