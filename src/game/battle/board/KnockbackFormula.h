#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace Quellmark {

// The speed curve of a knockback: it starts at a speed set by the force, the target's weight and the
// duration, and falls with the square of the time left, to 0 at the end.
class KnockbackFormula final
{
public:
    static constexpr float ReferenceWeight = 1.0f;
    static constexpr int DecaySharpness = 2;

    KnockbackFormula() = delete;

    // 0 when the force, the weight or the duration is 0 or less.
    static float InitialSpeed(float force, float weight, float duration);
    // The remaining ratio is taken within 0 to 1.
    static float SpeedFromRemaining(float initialSpeed, float remainingRatio);
    // The knockback velocity that keeps a push from `position` inside the walls over one frame: per axis,
    // a push past an edge becomes the one that reaches the edge exactly, never turned back. A frame of
    // 0 or less changes nothing.
    static Engine::Vector2 ClampToWalls(Engine::Vector2 velocity, Engine::Vector2 position, const Engine::Rect& walls,
                                        float deltaTime);
};

} // namespace Quellmark
