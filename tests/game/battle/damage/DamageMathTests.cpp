/*
 * Checks the arithmetic under the combat code: the damage formula, the percent and variance
 * helpers, and the critical roll. The formula tests start from one neutral hit worth 150 and
 * change a term at a time, so a wrong result points at that term. Results are truncated to 32-bit
 * integers and capped at the largest one. The critical test adds up bonuses from the player, the
 * Overdrive and the traits, and counts the random draws to show when the outcome was already
 * settled.
 */
#include "game/battle/damage/DamageCalculator.h"
#include "game/battle/damage/DamageFormula.h"
#include "game/battle/damage/DamageFormulaInput.h"
#include "game/battle/damage/GlobalCriticalProvider.h"
#include "game/battle/support/FixedRng.h"
#include "game/battle/weapons/WeaponCombatStates.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/data/configs/BattleSettingsConfigs.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace Quellmark {
namespace {

// A plain hit: the relic term carries the 1, base 100, coefficient 1.5, every factor neutral.
DamageFormulaInput PlainHit()
{
    DamageFormulaInput input;
    input.BaseDamage = 100;
    input.SkillDamageCoefficient = 1.5f;
    // Carries the 1 of the bonus sum; the skin and trait terms are added to it, so 1 x 100 x 1.5
    // gives the plain 150.
    input.RelicMultiplier = 1;
    input.IngameUpgradeModifier = 1;
    input.DebuffModifier = 1;
    return input;
}

TEST(DamageFormulaTest, MultipliesTheSumOfBonusesByEachFactorInTurn)
{
    struct Case
    {
        const char* Name;
        void (*Change)(DamageFormulaInput&);
        std::int32_t Expected;
    };
    // Zero is not treated alike in each factor: an equipped multiplier or resistance of 0 counts
    // as 1, while the in-battle upgrade and the debuff factor let 0 wipe out the damage. For the
    // sum, 1 + 0.2 + 0.3 makes 1.5, and 1.5 x 150 is 225. The last case gives 123.9 and truncates
    // to 123.
    const Case cases[] = {
        {"plain", [](DamageFormulaInput&) {}, 150},
        {"critical at +50 %",
         [](DamageFormulaInput& i) { i.CriticalApplied = true, i.CriticalDamageMultiplier = 0.5f; }, 225},
        {"extra fraction without a critical", [](DamageFormulaInput& i) { i.CriticalDamageMultiplier = 0.5f; }, 150},
        {"resistance 2 halves", [](DamageFormulaInput& i) { i.TargetResistance = 2; }, 75},
        {"resistance 1", [](DamageFormulaInput& i) { i.TargetResistance = 1; }, 150},
        {"resistance 0", [](DamageFormulaInput& i) { i.TargetResistance = 0; }, 150},
        {"equipped 0 counts as 1", [](DamageFormulaInput& i) { i.EquippedMultiplier = 0; }, 150},
        {"final below 0 counts as 1", [](DamageFormulaInput& i) { i.FinalDamageMultiplier = -2; }, 150},
        {"in-battle upgrade 0 gives 0", [](DamageFormulaInput& i) { i.IngameUpgradeModifier = 0; }, 0},
        {"debuff 0 gives 0", [](DamageFormulaInput& i) { i.DebuffModifier = 0; }, 0},
        {"growth terms add to the sum",
         [](DamageFormulaInput& i) { i.SkinMultiplier = 0.2f, i.TraitMultiplier = 0.3f; }, 225},
        {"mitigation halves", [](DamageFormulaInput& i) { i.TargetMitigationMultiplier = 0.5f; }, 75},
        {"truncates toward zero", [](DamageFormulaInput& i) { i.SkillDamageCoefficient = 1.239f; }, 123},
    };
    for (const Case& c : cases)
    {
        // A fresh input for each case, so one change does not leak into the next.
        DamageFormulaInput input = PlainHit();
        c.Change(input);
        EXPECT_EQ(DamageFormula::Compute(input), c.Expected) << c.Name;
    }
}

TEST(DamageFormulaTest, HugeAndInfiniteDamageStopsAtTheLargest32BitValue)
{
    DamageFormulaInput input = PlainHit();
    // 3e9 x 1.5 is past the 32-bit range, and converting such a float to an integer is undefined
    // in C++, so the cap has to come before the conversion.
    input.BaseDamage = 3e9f;
    EXPECT_EQ(DamageFormula::Compute(input), INT_MAX);
    input.BaseDamage = std::numeric_limits<float>::infinity();
    EXPECT_EQ(DamageFormula::Compute(input), INT_MAX);
}

TEST(DamageCalculatorTest, VarianceTruncatesKeepsOneAndLeavesNothingAlone)
{
    EXPECT_EQ(DamageCalculator::ApplyVariance(10, 95), 9);
    // 0.95 would truncate to 0, so the floor lifts it back to 1. Zero and negative amounts are
    // returned as they came, without floor or scaling.
    EXPECT_EQ(DamageCalculator::ApplyVariance(1, 95), 1);
    EXPECT_EQ(DamageCalculator::ApplyVariance(0, 105), 0);
    EXPECT_EQ(DamageCalculator::ApplyVariance(-4, 105), -4);
    // Five percent more would overflow 32 bits; the result stays at the maximum.
    EXPECT_EQ(DamageCalculator::ApplyVariance(INT_MAX, 105), INT_MAX);
}

TEST(DamageCalculatorTest, PercentsApplyAsOnePlusTheirHundredth)
{
    EXPECT_EQ(DamageCalculator::ApplyPercentBonus(200, 50.0f), 300);
    EXPECT_FLOAT_EQ(DamageCalculator::ApplyPercentBonus(2.0f, 50.0f), 3.0f);
    // 99 x 1.2 is 118.8, truncated to 118.
    EXPECT_EQ(DamageCalculator::CalculateDamage(99, 20.0f), 118);
    // A cooldown bonus shortens: the percent is subtracted, 10 x (1 - 0.3) = 7, whereas speed and
    // range add theirs.
    EXPECT_FLOAT_EQ(DamageCalculator::CalculateCooldown(10.0f, 30.0f), 7.0f);
    EXPECT_FLOAT_EQ(DamageCalculator::CalculateSpeed(2.0f, -50.0f), 1.0f);
    EXPECT_FLOAT_EQ(DamageCalculator::CalculateRange(4.0f, 25.0f), 5.0f);
    // 10 x 1.35 is 13.5, truncated to 13.
    EXPECT_EQ(DamageCalculator::ApplyAttackPower(10, 35.0f), 13);
    EXPECT_EQ(DamageCalculator::CalculateDamage(INT_MAX, 100.0f), INT_MAX);
}

// Only the critical traits matter to the roll; every other sum is 0.
class CriticalTraits final : public Contracts::ITraitEffectService
{
public:
    // Percentages, unlike the player's and the Overdrive's fractions: 40 here adds 0.4 to the
    // rate.
    float RatePercent = 0;
    float DamagePercent = 0;

    float GetUnitDamagePercent() override { return 0; }
    float GetUnitMoveSpeedPercent() override { return 0; }
    float GetManaRecoveryPercent() override { return 0; }
    float GetCriticalRatePercent() override { return RatePercent; }
    float GetCriticalDamagePercent() override { return DamagePercent; }
    float GetElementDamagePercent(ElementType) override { return 0; }
    float GetBunkerMaxHpPercent() override { return 0; }
    float GetDamageTakenReductionPercent() override { return 0; }
    std::int32_t GetWaveMineralBonus() override { return 0; }
    std::int32_t GetWaveBunkerHeal() override { return 0; }
    float GetBossDamagePercent() override { return 0; }
    float GetDebuffedEnemyFinalDamagePercent() override { return 0; }
    std::optional<std::int32_t> TryGetUnitTraitValue(std::int32_t, TraitEffectType) override { return std::nullopt; }
    void Invalidate() override {}
};

// The rate adds the Overdrive bonus and, for a unit's hit only, the traits; a rate at or past either
// end of 0..1 decides without a draw, and the damage fraction is reported whether or not the hit crits.
TEST(GlobalCriticalProviderTest, TheRateGathersItsBonusesAndOnlyARateInsideZeroToOneDraws)
{
    // Unit 0 stands for a hit without a unit, which gets no trait bonus; that is why the first two
    // cases differ in both outcome and damage.
    struct Case
    {
        const char* Name;
        float BaseRate;
        float OverdriveRate;
        std::int32_t Unit;
        bool Critical;
        float Damage;
        std::int32_t Draws;
    };
    // The draw always lands at 0.5; the traits add 40 % rate and 20 % damage, the Overdrive 0.1 damage.
    for (const auto& c : {Case{"below the draw", 0.3f, 0, 0, false, 0.6f, 1},
                          Case{"a unit's traits lift it past the draw", 0.3f, 0, 7, true, 0.8f, 1},
                          Case{"the Overdrive lifts it past the draw", 0.3f, 0.3f, 0, true, 0.6f, 1},
                          Case{"past 1 after the bonuses", 0.9f, 0.3f, 0, true, 0.6f, 0},
                          Case{"below 0", -0.5f, 0.4f, 0, false, 0.6f, 0}})
    {
        PlayerConfig player;
        player.BaseCriticalRate = c.BaseRate;
        player.BaseCriticalDamageMultiplier = 0.5f;
        // New for each case, so Draws starts at zero.
        auto rng = std::make_shared<Testing::FixedRng>();
        OverdriveCombatState overdrive;
        overdrive.SetCritChanceBonus(c.OverdriveRate);
        overdrive.SetCritDamageBonus(0.1f);
        CriticalTraits traits;
        traits.RatePercent = 40;
        traits.DamagePercent = 20;
        GlobalCriticalProvider critical{player, nullptr, rng, &overdrive, &traits};

        // For unit 7 the rate is 0.3 + 0.4 = 0.7, which beats the draw of 0.5, and the damage is
        // 0.5 + 0.1 + 0.2 = 0.8. Without a unit the damage stops at 0.6.
        const auto roll = critical.RollCritical(SkillId{}, c.Unit);
        EXPECT_EQ(roll.IsCritical, c.Critical) << c.Name;
        EXPECT_FLOAT_EQ(roll.DamageMultiplier, c.Damage) << c.Name;
        // The sums 0.9 + 0.3 = 1.2 and -0.5 + 0.4 = -0.1 lie outside 0..1, so those two cases
        // expect no draw.
        EXPECT_EQ(rng->Draws, c.Draws) << c.Name;
    }
}

} // namespace
} // namespace Quellmark
