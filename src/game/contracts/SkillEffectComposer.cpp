/*
 * Turns one effect row into changes on a bonus record that the caller passes in. Apply first
 * writes the parameter's own fields by the row's operation, then hands the row's size and damage
 * multipliers to a routing step, which picks either the fields of that one effect or the
 * skill-wide ones. Fields written with += or *= build up when several rows are applied to the same
 * record, while those written with plain = keep the last row's value, so for them the order of the
 * rows matters.
 */
#include "game/contracts/SkillEffectComposer.h"

#include "engine/core/Numbers.h"

#include <cmath>
#include <cstdint>

namespace Quellmark::Contracts {

namespace {

// Toward zero; a row's value beyond the int range saturates instead of overflowing.
std::int32_t Trunc(float value)
{
    return Engine::ToInt32Saturating(value);
}

// Leaves the field alone for 0, a negative value or one close to 1, so a row with 0 as its
// multiplier cannot wipe out the product built by earlier rows.
void MultiplyIfMeaningful(float& field, float multiplier)
{
    if (SkillEffectComposer::IsMeaningfulMultiplier(multiplier))
        field *= multiplier;
}

} // namespace

void SkillEffectComposer::Apply(SkillResearchBonus& bonus, SkillResearchEffectParam param, SkillResearchEffectOp op,
                                float valueA, float valueB, float valueC, float sizeMultiplier, float damageMultiplier)
{
    if (op == SkillResearchEffectOp::Add)
        ApplyAdd(bonus, param, valueA, valueB, valueC);
    else if (op == SkillResearchEffectOp::Mul)
        ApplyMul(bonus, param, valueA);
    // Runs whatever the operation, after the parameter's own fields. A Mul row on
    // DamageCoefficient with valueA 1.5 and a damage multiplier of 1.2 therefore scales
    // DamageMultiplier by 1.8 in all.
    RouteMultipliers(bonus, param, op, sizeMultiplier, damageMultiplier);
}

bool SkillEffectComposer::IsMeaningfulMultiplier(float value)
{
    // NaN fails the first comparison and so counts as not meaningful.
    return value > 0 && std::fabs(value - 1.0f) > 0.0001f;
}

void SkillEffectComposer::ApplyAdd(SkillResearchBonus& bonus, SkillResearchEffectParam param, float valueA,
                                   float valueB, float valueC)
{
    using P = SkillResearchEffectParam;
    switch (param)
    {
    case P::ProjectileCount:
        // A positive valueB makes the extra projectiles a matter of chance: valueA 1 with valueB
        // 30 adds 0.3 and 1 to the chance pair. The record holds a single pair, so a second row of
        // 1 and 20 leaves 0.5 and 2, not two separate chances.
        if (valueB > 0)
        {
            bonus.ProjectileCountChance += valueB / 100.0f;
            bonus.ProjectileCountChanceAdd += Trunc(valueA);
        }
        else
            bonus.ProjectileCountAdd += Trunc(valueA);
        break;
    case P::DamageCoefficient: bonus.DamageCoefficientAdd += valueA; break;
    case P::SplitOnHit: bonus.OnHitSplitCountAdd += Trunc(valueA); break;
    case P::PierceCount: bonus.PierceCountAdd += Trunc(valueA); break;
    case P::Range: bonus.RangeAdd += valueA; break;
    case P::RotatingLaser:
        bonus.RotatingLaserChance += valueA / 100.0f;
        bonus.RotatingLaserSecondsPerRevolution = valueB;
        break;
    case P::SplitCount: bonus.SplitCountAdd += Trunc(valueA); break;
    // Replaced, not summed: rows of 5 and then 3 leave an interval of 3.
    case P::PeriodicBlast: bonus.PeriodicBlastInterval = valueA; break;
    case P::Knockback: bonus.KnockbackForce += valueA; break;
    case P::FanAngle:
        bonus.FanAngleAdd += valueA;
        // Goes into the same sum that Range rows feed.
        bonus.RangeAdd += valueB;
        break;
    case P::BlackholeDrone:
        bonus.BlackholeDroneChance += valueA / 100.0f;
        bonus.BlackholeDronePullForce = valueB;
        bonus.BlackholeDronePullInterval = valueC;
        break;
    case P::ZoneChase: bonus.ZoneChaseSpeed += valueA; break;
    case P::OrbVolley:
        bonus.OrbVolleyInterval = valueA;
        bonus.OrbVolleySpeed = valueB;
        // Unlike the chances summed with +=, this one is overwritten by each row; 25 is stored as
        // 0.25.
        bonus.OrbVolleyRefireChance = valueC / 100.0f;
        break;
    case P::ChainCount: bonus.ChainCountAdd += Trunc(valueA); break;
    case P::OrbitLaunch:
        bonus.OrbitLaunchInterval = valueA;
        bonus.OrbitLaunchChance += valueB / 100.0f;
        bonus.OrbitLaunchSpeed = valueC;
        break;
    case P::RapidFire:
        bonus.RapidFireEvery = Trunc(valueA);
        bonus.RapidFireCount = Trunc(valueB);
        bonus.RapidFireDuration = valueC;
        break;
    case P::RearCone:
        bonus.RearConeAngle += valueA;
        bonus.RearConeRadius = valueB;
        break;
    case P::StrikePull:
        bonus.StrikePullDelay = valueA;
        bonus.StrikePullForce += valueB;
        bonus.StrikePullRadius = valueC;
        break;
    case P::FireField:
        bonus.FireFieldDuration = valueA;
        bonus.FireFieldRadius = valueB;
        bonus.FireFieldTickInterval = valueC;
        break;
    case P::ChanceKnockback:
        bonus.ChanceKnockbackChance += valueA / 100.0f;
        bonus.ChanceKnockbackForce += valueB;
        break;
    case P::NearbyStrike:
        bonus.NearbyStrikeRange = valueA;
        bonus.NearbyStrikeCount += Trunc(valueB);
        break;
    case P::DamagePercent: bonus.DamagePercentAdd += valueA; break;
    case P::EchoAttack: bonus.EchoAttackDelay = valueA; break;
    default:
        // AreaRadius and Cooldown only multiply; None and unknown parameters write nothing.
        break;
    }
}

void SkillEffectComposer::ApplyMul(SkillResearchBonus& bonus, SkillResearchEffectParam param, float valueA)
{
    // valueA is applied unfiltered, so a 0 makes the product 0 and later rows cannot raise it
    // again. Two Cooldown rows of 0.9 give 0.81. A parameter not named here changes nothing in
    // this step.
    if (param == SkillResearchEffectParam::DamageCoefficient)
        bonus.DamageMultiplier *= valueA;
    else if (param == SkillResearchEffectParam::AreaRadius)
        bonus.SizeMultiplier *= valueA;
    else if (param == SkillResearchEffectParam::Cooldown)
        bonus.CooldownMultiplier *= valueA;
}

void SkillEffectComposer::RouteMultipliers(SkillResearchBonus& bonus, SkillResearchEffectParam param,
                                           SkillResearchEffectOp op, float sizeMultiplier, float damageMultiplier)
{
    using P = SkillResearchEffectParam;
    // Only Add rows can reach an effect's own multipliers. Each matching case returns, which keeps
    // the row's multipliers from also scaling the whole skill.
    if (op == SkillResearchEffectOp::Add)
        switch (param)
        {
        case P::SplitOnHit:
            MultiplyIfMeaningful(bonus.OnHitSplitSizeMultiplier, sizeMultiplier);
            MultiplyIfMeaningful(bonus.OnHitSplitDamageMultiplier, damageMultiplier);
            return;
        case P::ChainCount:
            MultiplyIfMeaningful(bonus.ChainSizeMultiplier, sizeMultiplier);
            MultiplyIfMeaningful(bonus.ChainDamageMultiplier, damageMultiplier);
            return;
        // These carry no size of their own, so a size multiplier on their rows is dropped.
        case P::PeriodicBlast: MultiplyIfMeaningful(bonus.PeriodicBlastDamageMultiplier, damageMultiplier); return;
        case P::OrbVolley: MultiplyIfMeaningful(bonus.OrbVolleyDamageMultiplier, damageMultiplier); return;
        case P::RapidFire: MultiplyIfMeaningful(bonus.RapidFireDamageMultiplier, damageMultiplier); return;
        case P::RearCone: MultiplyIfMeaningful(bonus.RearConeDamageMultiplier, damageMultiplier); return;
        case P::FireField: MultiplyIfMeaningful(bonus.FireFieldDamageMultiplier, damageMultiplier); return;
        case P::NearbyStrike: MultiplyIfMeaningful(bonus.NearbyStrikeDamageMultiplier, damageMultiplier); return;
        default: break;
        }
    // Reached by Add rows of the remaining parameters and by every row with another operation,
    // even one whose parameter has multipliers of its own.
    MultiplyIfMeaningful(bonus.SizeMultiplier, sizeMultiplier);
    MultiplyIfMeaningful(bonus.DamageMultiplier, damageMultiplier);
}

} // namespace Quellmark::Contracts
