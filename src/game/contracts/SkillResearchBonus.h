#pragma once

#include <cstdint>

namespace Quellmark::Contracts {

// What a skill's learned research nodes and owned skins add to it, summed. The default record is the
// neutral one: every count, add, chance and time 0 and every multiplier 1. Chances are fractions.
struct SkillResearchBonus
{
    std::int32_t ProjectileCountAdd = 0;
    float ProjectileCountChance = 0;
    std::int32_t ProjectileCountChanceAdd = 0;
    float DamageCoefficientAdd = 0;
    float DamageMultiplier = 1;
    // In percent.
    float DamagePercentAdd = 0;
    float SizeMultiplier = 1;
    float CooldownMultiplier = 1;
    float RangeAdd = 0;
    std::int32_t OnHitSplitCountAdd = 0;
    float OnHitSplitSizeMultiplier = 1;
    float OnHitSplitDamageMultiplier = 1;
    std::int32_t PierceCountAdd = 0;
    float RotatingLaserChance = 0;
    float RotatingLaserSecondsPerRevolution = 0;
    std::int32_t SplitCountAdd = 0;
    float PeriodicBlastInterval = 0;
    float PeriodicBlastDamageMultiplier = 1;
    float KnockbackForce = 0;
    // Degrees.
    float FanAngleAdd = 0;
    float BlackholeDroneChance = 0;
    float BlackholeDronePullForce = 0;
    float BlackholeDronePullInterval = 0;
    float ZoneChaseSpeed = 0;
    float OrbVolleyInterval = 0;
    float OrbVolleySpeed = 0;
    float OrbVolleyRefireChance = 0;
    float OrbVolleyDamageMultiplier = 1;
    std::int32_t ChainCountAdd = 0;
    float ChainSizeMultiplier = 1;
    float ChainDamageMultiplier = 1;
    float OrbitLaunchInterval = 0;
    float OrbitLaunchChance = 0;
    float OrbitLaunchSpeed = 0;
    std::int32_t RapidFireEvery = 0;
    std::int32_t RapidFireCount = 0;
    float RapidFireDuration = 0;
    float RapidFireDamageMultiplier = 1;
    float RearConeAngle = 0;
    float RearConeRadius = 0;
    float RearConeDamageMultiplier = 1;
    float StrikePullDelay = 0;
    float StrikePullForce = 0;
    float StrikePullRadius = 0;
    float FireFieldDuration = 0;
    float FireFieldRadius = 0;
    float FireFieldTickInterval = 0;
    float FireFieldDamageMultiplier = 1;
    float ChanceKnockbackChance = 0;
    float ChanceKnockbackForce = 0;
    float NearbyStrikeRange = 0;
    std::int32_t NearbyStrikeCount = 0;
    float NearbyStrikeDamageMultiplier = 1;
    float EchoAttackDelay = 0;

    static SkillResearchBonus Identity() { return {}; }

    // A damage coefficient with the bonus's flat add, multiplier and percent, in that order.
    float ApplyDamageChannels(float coefficient) const
    {
        return (DamageCoefficientAdd + coefficient) * DamageMultiplier * (1.0f + DamagePercentAdd / 100.0f);
    }
};

} // namespace Quellmark::Contracts
