#pragma once

#include <cstdint>

namespace Quellmark {

// What the Ark run's cards and modules change on one unit: factors that are neutral at 1 and additions
// that are neutral at 0.
struct UnitCommonModifiers
{
    float DamageMultiplier = 1;
    float AttackSpeedMultiplier = 1;
    float CooldownMultiplier = 1;
    float MoveSpeedMultiplier = 1;
    float SkillRangeMultiplier = 1;
    float StunDurationMultiplier = 1;
    float ManaAmountDelta = 0;
    float CriticalChanceAdd = 0;
    float ProjectileScaleMultiplier = 1;
    float SlowRatioAdd = 0;
    std::int32_t SnowballCountAdd = 0;
    float ExplosionRadiusMultiplier = 1;
    std::int32_t RocketSplitCountAdd = 0;
    float VoidlingDamageMultiplier = 1;
    float VoidlingSpeedMultiplier = 1;
    float VoidlingHpMultiplier = 1;
    float VoidlingRangeMultiplier = 1;
    float DetectRangeMultiplier = 1;
    float EffectValueMultiplier = 1;
    float AttackActionSpeedMultiplier = 1;
};

} // namespace Quellmark
