/*
 * Computes the damage, scale, radius and burst angles of icicles, psionic storms and snowballs
 * from the arguments alone, without touching a record's fields.
 */
#include "game/data/spawn/SkillSpawnRecords.h"

#include "engine/core/Numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quellmark {

std::int32_t IcicleSpawnData::CalculateDamage(std::int32_t explosionDamage, float damageMultiplier)
{
    if (explosionDamage < 1)
        return 0;
    const auto factor = damageMultiplier > 0 ? damageMultiplier : 1.0f;
    // Damage 10 at factor 0.25 gives 2.5 and rounds to 2; damage 1 would round to 0 and is raised
    // to 1.
    return std::max(1, Engine::RoundToInt(static_cast<float>(explosionDamage) * factor));
}

float IcicleSpawnData::ResolveBurstAngle(std::int32_t index, std::int32_t count, float startAngleRadians)
{
    if (count < 1)
        return startAngleRadians;
    // With count 4 and start 0, indices 0 to 3 give 0, π/2, π and 3π/2. The index is not wrapped
    // or checked.
    return 2 * std::numbers::pi_v<float> / static_cast<float>(count) * static_cast<float>(index) + startAngleRadians;
}

Engine::Vector2 IcicleSpawnData::ResolveBurstDirection(std::int32_t index, std::int32_t count, float startAngleRadians)
{
    const auto angle = ResolveBurstAngle(index, count, startAngleRadians);
    return {std::cos(angle), std::sin(angle)};
}

float PsionicStormSpawnData::EffectiveRadius(float baseRadius, float scale)
{
    if (baseRadius <= 0)
        return 0;
    return baseRadius * (scale > 0 ? scale : 1.0f);
}

float SnowballSpawnData::CalculateScale(float initialScale, float maxScale, float traveled, float maxDistance,
                                        float distanceBonusMultiplier)
{
    if (maxDistance <= 0)
        return initialScale;
    // Growing from 1 to 3 over distance 10 with multiplier 2, a ball that has travelled 4 has
    // fraction 0.8 and scale 2.6; the clamp holds it at 3 from distance 5 on.
    return initialScale +
           (maxScale - initialScale) * std::clamp(traveled / maxDistance * distanceBonusMultiplier, 0.0f, 1.0f);
}

std::int32_t SnowballSpawnData::CalculateDamage(std::int32_t baseDamage, float currentScale, float initialScale,
                                                float maxDamageMultiplier)
{
    if (baseDamage < 1)
        return 0;
    if (initialScale <= 0)
        return baseDamage;
    // The lower bound is tested first: a shrunk ball still deals its base damage.
    const auto ratio = currentScale / initialScale;
    // Grown from 0.5 to 2, the ratio is 4; a cap of 3 turns base damage 10 into 30.
    const auto factor = ratio < 1 ? 1.0f : std::min(ratio, maxDamageMultiplier);
    return std::max(1, Engine::RoundToInt(static_cast<float>(baseDamage) * factor));
}

float SnowballSpawnData::CalculateExplosionRadius(float baseRadius, float currentScale, float initialScale)
{
    // Without a positive starting size there is no ratio to apply, so the base radius stands.
    // Otherwise the radius follows the ratio both ways, with no cap such as damage has.
    if (baseRadius <= 0 || initialScale <= 0)
        return std::max(baseRadius, 0.0f);
    return baseRadius * currentScale / initialScale;
}

} // namespace Quellmark
