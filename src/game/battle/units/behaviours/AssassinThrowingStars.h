#pragma once

#include "engine/async/Task.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Quellmark {

class IProjectileService;
struct DamagePayload;

// The assassin's fan of throwing stars: how wide it is and how many stars it holds, and the star
// projectiles it sends, all at once or one after another.
class AssassinThrowingStars final
{
public:
    static constexpr float AssassinThrowingStarSpeed = 12;
    static constexpr float AssassinThrowingStarSpreadDeg = 60;
    static constexpr std::int32_t AssassinThrowingStarCount = 5;
    static constexpr float AssassinThrowingStarLingerDuration = 1.5f;
    static constexpr float AssassinThrowingStarFadeDuration = 0.3f;
    static constexpr float AssassinFireDelaySeconds = 0.2f;
    static constexpr float AssassinThrowingStarStepDeg = 15;
    static constexpr float AssassinThrowingStarMaxTotalDeg = 360;

    struct Fan
    {
        std::int32_t Count = AssassinThrowingStarCount;
        float SpreadDeg = AssassinThrowingStarSpreadDeg;
    };

    // What stops a sequential fan early: the projectile service's owner ending the run.
    using StillWanted = std::shared_ptr<const bool>;

    AssassinThrowingStars() = delete;

    // A full circle does not repeat its first star.
    static Fan ResolveMainFan(float spreadBonusDeg);
    static void SpawnThrowingStarFan(IProjectileService& projectiles, Engine::Vector2 origin,
                                     Engine::Vector2 centerDirection, std::int32_t count, float spreadDeg,
                                     const DamagePayload& payload, std::optional<Engine::Color> color, float skillRange,
                                     float projectileScale);
    // Star 0 at once, each further one after the interval, for as long as `wanted` holds true.
    static Engine::Task<> SpawnThrowingStarFanSequentialAsync(IProjectileService* projectiles, Engine::Vector2 origin,
                                                              Engine::Vector2 centerDirection, std::int32_t count,
                                                              float spreadDeg, DamagePayload payload,
                                                              std::optional<Engine::Color> color, float skillRange,
                                                              float projectileScale, float intervalSeconds,
                                                              StillWanted wanted);
    static void SpawnSingleThrowingStar(IProjectileService& projectiles, Engine::Vector2 origin,
                                        Engine::Vector2 direction, const DamagePayload& payload,
                                        std::optional<Engine::Color> color, float skillRange, float projectileScale);
};

} // namespace Quellmark
