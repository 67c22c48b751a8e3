/*
 * Pins down how one research row is folded into a skill's bonus: which field a parameter writes,
 * whether rows add, multiply or replace, and where the row's own size and damage multipliers end
 * up. Most checks fold a single row into a neutral bonus; the later ones apply two rows to one
 * bonus or set its fields directly.
 */
#include "game/contracts/SkillEffectComposer.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace Quellmark::Contracts {
namespace {

using P = SkillResearchEffectParam;
using Op = SkillResearchEffectOp;

// Starts from the identity, so a field the row does not touch keeps its neutral value. The
// defaults of 1 for size and damage leave the multipliers unchanged.
SkillResearchBonus Fold(P param, Op op, float a, float b = 0, float c = 0, float size = 1, float damage = 1)
{
    auto bonus = SkillResearchBonus::Identity();
    SkillEffectComposer::Apply(bonus, param, op, a, b, c, size, damage);
    return bonus;
}

TEST(SkillEffectComposerTest, CountsTruncateAndProjectileCountPicksItsBranchByB)
{
    EXPECT_EQ(Fold(P::ProjectileCount, Op::Add, 2.9f).ProjectileCountAdd, 2);
    // With b at 25 the count of 2 becomes a chance bonus at 25 / 100 = 0.25, and the plain count
    // stays 0.
    auto chance = Fold(P::ProjectileCount, Op::Add, 2, 25);
    EXPECT_EQ(chance.ProjectileCountAdd, 0);
    EXPECT_EQ(chance.ProjectileCountChanceAdd, 2);
    EXPECT_FLOAT_EQ(chance.ProjectileCountChance, 0.25f);
    // Truncation goes toward zero; rounding down would give -2.
    EXPECT_EQ(Fold(P::PierceCount, Op::Add, -1.5f).PierceCountAdd, -1);
    EXPECT_EQ(Fold(P::RapidFire, Op::Add, 1e12f).RapidFireEvery, INT32_MAX) << "a row beyond the int range";
}

TEST(SkillEffectComposerTest, RowMultipliersGoWhereTheParameterRoutesThem)
{
    // Zero, negative and nearly neutral row multipliers count as none. 1.00005 is dropped and
    // 1.001 below is kept, so the tolerance lies between them.
    for (float ignored : {0.0f, -2.0f, 1.0f, 1.00005f})
        EXPECT_EQ(Fold(P::Range, Op::Add, 1, 0, 0, ignored, ignored).DamageMultiplier, 1.0f) << ignored;
    EXPECT_FLOAT_EQ(Fold(P::Range, Op::Add, 1, 0, 0, 1, 1.001f).DamageMultiplier, 1.001f);

    // A split row's multipliers belong to the split projectiles, so the main projectile's own stay
    // at 1.
    auto split = Fold(P::SplitOnHit, Op::Add, 2, 0, 0, 1.5f, 0.5f);
    EXPECT_EQ(split.SizeMultiplier, 1.0f);
    EXPECT_EQ(split.DamageMultiplier, 1.0f);
    EXPECT_EQ(split.OnHitSplitSizeMultiplier, 1.5f);
    EXPECT_EQ(split.OnHitSplitDamageMultiplier, 0.5f);

    auto field = Fold(P::FireField, Op::Add, 3, 1, 0.5f, 2, 0.3f);
    EXPECT_EQ(field.SizeMultiplier, 1.0f) << "the size is dropped";
    EXPECT_FLOAT_EQ(field.FireFieldDamageMultiplier, 0.3f);

    // Mul does not change the pierce count, but the row's size and damage multipliers still apply.
    auto pierceMul = Fold(P::PierceCount, Op::Mul, 3, 0, 0, 1.2f, 1.5f);
    EXPECT_EQ(pierceMul.PierceCountAdd, 0);
    EXPECT_FLOAT_EQ(pierceMul.SizeMultiplier, 1.2f);
    EXPECT_FLOAT_EQ(pierceMul.DamageMultiplier, 1.5f);
    EXPECT_EQ(Fold(P::DamageCoefficient, Op::Mul, 0).DamageMultiplier, 0.0f) << "no test on the value itself";
}

TEST(SkillEffectComposerTest, SetFieldsKeepTheLastRowAndChancesAreNotClamped)
{
    auto bonus = SkillResearchBonus::Identity();
    // Interval, speed and chance come from the second row, while the damage multipliers compound:
    // 0.5 * 0.5 = 0.25.
    SkillEffectComposer::Apply(bonus, P::OrbVolley, Op::Add, 3, 6, 25, 1, 0.5f);
    SkillEffectComposer::Apply(bonus, P::OrbVolley, Op::Add, 2, 8, 40, 1, 0.5f);
    EXPECT_EQ(bonus.OrbVolleyInterval, 2.0f);
    EXPECT_EQ(bonus.OrbVolleySpeed, 8.0f);
    EXPECT_FLOAT_EQ(bonus.OrbVolleyRefireChance, 0.4f);
    EXPECT_FLOAT_EQ(bonus.OrbVolleyDamageMultiplier, 0.25f);

    SkillEffectComposer::Apply(bonus, P::RotatingLaser, Op::Add, 30, 2, 0, 1, 1);
    SkillEffectComposer::Apply(bonus, P::RotatingLaser, Op::Add, 80, 2, 0, 1, 1);
    // Chances add up past 1: 30 and 80 percent give 1.1.
    EXPECT_FLOAT_EQ(bonus.RotatingLaserChance, 1.1f);
}

TEST(SkillEffectComposerTest, TheDamageChannelsFoldAddMultiplierAndPercent)
{
    EXPECT_EQ(SkillResearchBonus::Identity().ApplyDamageChannels(2.2f), 2.2f);
    auto bonus = SkillResearchBonus::Identity();
    bonus.DamageCoefficientAdd = 0.5f;
    bonus.DamageMultiplier = 1.2f;
    bonus.DamagePercentAdd = 15;
    // (2.2 + 0.5) * 1.2 * 1.15 = 3.726: the addition comes before both factors.
    EXPECT_NEAR(bonus.ApplyDamageChannels(2.0f * 1.1f), 3.726f, 1e-5f);
}

} // namespace
} // namespace Quellmark::Contracts
