/*
 * Works out the size of a star fan and turns it into projectile spawns. ResolveMainFan gives the
 * count and spread that the two fan spawners take, and both build their stars through
 * SpawnSingleThrowingStar, so simultaneous and sequential fans differ only in timing.
 */
#include "game/battle/units/behaviours/AssassinThrowingStars.h"

#include "engine/async/Waits.h"
#include "game/battle/skills/patterns/VectorMathUtil.h"
#include "game/battle/skills/projectiles/IProjectileService.h"
#include "game/data/spawn/SkillSpawnRecords.h"
#include "game/data/types/UnitVfxKeys.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {

AssassinThrowingStars::Fan AssassinThrowingStars::ResolveMainFan(float spreadBonusDeg)
{
    // A negative bonus counts as none, so the total stays between 60 and 360 degrees.
    const float total =
        std::min(AssassinThrowingStarMaxTotalDeg, AssassinThrowingStarSpreadDeg + std::max(0.0f, spreadBonusDeg));
    // The small addend keeps a quotient that lands just under a whole number from losing a step.
    const auto steps = static_cast<std::int32_t>(std::floor(total / AssassinThrowingStarStepDeg + 0.0001f));
    // An open fan has a star at both ends: a bonus of 30 gives 90 degrees, 6 steps and 7 stars. At
    // 360 the last star would lie on the first, so 24 steps give 24 stars.
    std::int32_t count = total < AssassinThrowingStarMaxTotalDeg ? steps + 1 : steps;
    count = std::max(count, AssassinThrowingStarCount);
    // The spread is rebuilt from the count to keep 15 degrees between stars: a bonus of 10 still
    // yields 5 stars over 60, and the full circle spans 345.
    return {count, static_cast<float>(count - 1) * AssassinThrowingStarStepDeg};
}

void AssassinThrowingStars::SpawnThrowingStarFan(IProjectileService& projectiles, Engine::Vector2 origin,
                                                 Engine::Vector2 centerDirection, std::int32_t count, float spreadDeg,
                                                 const DamagePayload& payload, std::optional<Engine::Color> color,
                                                 float skillRange, float projectileScale)
{
    for (std::int32_t i = 0; i < count; ++i)
        SpawnSingleThrowingStar(projectiles, origin,
                                VectorMathUtil::GetFanDirection(centerDirection, i, count, spreadDeg), payload, color,
                                skillRange, projectileScale);
}

// Payload and flag are taken by value because the coroutine outlives the caller's variables. The
// service is only borrowed and must exist for as long as the flag is true.
Engine::Task<> AssassinThrowingStars::SpawnThrowingStarFanSequentialAsync(
    IProjectileService* projectiles, Engine::Vector2 origin, Engine::Vector2 centerDirection, std::int32_t count,
    float spreadDeg, DamagePayload payload, std::optional<Engine::Color> color, float skillRange, float projectileScale,
    float intervalSeconds, StillWanted wanted)
{
    for (std::int32_t i = 0; i < count; ++i)
    {
        if (i > 0)
            co_await Engine::Delay(intervalSeconds);
        // The unit may have died meanwhile: its promised stars still come, but not into a new run.
        if (!projectiles || !wanted || !*wanted)
            co_return;
        SpawnSingleThrowingStar(*projectiles, origin,
                                VectorMathUtil::GetFanDirection(centerDirection, i, count, spreadDeg), payload, color,
                                skillRange, projectileScale);
    }
}

void AssassinThrowingStars::SpawnSingleThrowingStar(IProjectileService& projectiles, Engine::Vector2 origin,
                                                    Engine::Vector2 direction, const DamagePayload& payload,
                                                    std::optional<Engine::Color> color, float skillRange,
                                                    float projectileScale)
{
    ProjectileSpawnData data;
    data.Damage = payload;
    data.DamageTextColor = color;
    data.Speed = AssassinThrowingStarSpeed;
    data.SpawnPosition = origin;
    data.Direction = direction;
    data.ProjectilePrefabAddressable = UnitVfxKeys::NinjaThrowingStar;
    data.MovementType = MovementType::Straight;
    data.TargetInstanceId = -1;
    data.IsPiercing = false;
    // A scale of zero or below means normal size, for the picture and the hit radius alike.
    const float scale = projectileScale > 0 ? projectileScale : 1.0f;
    data.Scale = scale;
    data.HitRadiusScale = scale;
    data.MaxRange = skillRange;
    data.LingerDuration = AssassinThrowingStarLingerDuration;
    data.FadeDuration = AssassinThrowingStarFadeDuration;
    projectiles.SpawnProjectile(data);
}

} // namespace Quellmark
