#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"

namespace Quellmark {

class EnemyModel;

// How an interceptor flies at the bunker: ejected, then weaving in, firing once in reach, veering off
// and turning back. It steers the model's heading; the enemy view moves along it. Guided missiles use
// the same turning.
class InterceptorBehavior final
{
public:
    static constexpr float EjectDuration = 0.8f;
    static constexpr float AttackHoldDuration = 0.8f;
    static constexpr float RotationTimeout = 1.5f;
    // The spawner's speed factor while an interceptor is ejected.
    static constexpr float EjectSpeedMultiplier = 3.5f;
    static constexpr float WingOverTurnRateDeg = 120.0f;
    static constexpr float RotationDoneDot = 0.995f;
    // Distance, in attack ranges beyond the range, over which the aim offset fades in.
    static constexpr float LateralBlendRangeMultiplier = 2.0f;
    static constexpr float GuidedMissileTurnRadiusRatio = 0.6f;
    static constexpr float GuidedMissileTurnRateDegMin = 40.0f;
    static constexpr float GuidedMissileTurnRateDegMax = 360.0f;

    InterceptorBehavior() = delete;

    static constexpr float EjectFanOuterAngleDeg = 70.0f;
    static constexpr float EjectFanInnerAngleDeg = 40.0f;
    static constexpr float LateralOffsetRadius = 1.8f;

    // The way the index-th interceptor of a launch leaves its carrier: mirrored pairs, the later pairs
    // on wider angles off `forward`.
    static Engine::Vector2 CarrierEjectDirection(std::int32_t indexInBurst, std::int32_t totalInBurst,
                                                 Engine::Vector2 forward);
    // Gives each interceptor its own weave phase, aim offset and wheel-away side, from its instance id.
    static void InitializeRuntimeVariety(EnemyModel& model);
    // Starts the flight along the eject direction.
    static void OnSpawn(EnemyModel& model, Engine::Vector2 ejectDirection);
    static void EnterFlying(EnemyModel& model);
    // Advances the flight one frame; true on the frame it fires.
    static bool Tick(EnemyModel& model, Engine::Vector2 currentPosition, Engine::Vector2 targetPosition,
                     float deltaTime);
    // `current` turned toward `desired` by at most `maxStepDeg`.
    static Engine::Vector2 TurnTowards(Engine::Vector2 current, Engine::Vector2 desired, float maxStepDeg);
    static Engine::Vector2 RotateByDegrees(Engine::Vector2 vector, float degrees);
    // The largest heading change a guided missile may make this frame, in degrees.
    static float GuidedMissileTurnStepDeg(float distanceToTarget, float effectiveSpeed, float deltaTime);
};

} // namespace Quellmark
