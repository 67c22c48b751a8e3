#pragma once

#include "engine/core/Vector2.h"

namespace Quellmark {

class EnemyModel;

// How an interceptor flies at the bunker: ejected, then weaving in, firing once in reach, veering off
// and turning back. It steers the model's heading; the enemy view moves along it. Guided missiles use
// the same turning.
class InterceptorBehavior final
{
public:
    static constexpr float EjectDurationSeconds = 0.8f;
    static constexpr float AttackingDurationSeconds = 0.8f;
    static constexpr float RotatingTimeoutSeconds = 1.5f;

    InterceptorBehavior() = delete;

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
