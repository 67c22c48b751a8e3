#pragma once

#include "engine/core/Vector2.h"

#include <cstdint>

namespace Quellmark {

// Where the children of a split enemy appear: evenly on a ring around the parent, from a start angle.
class SplitSpawnLayout final
{
public:
    SplitSpawnLayout() = delete;

    // The centre itself when count < 1.
    static Engine::Vector2 ComputePosition(Engine::Vector2 center, float radius, std::int32_t index, std::int32_t count,
                                           float startAngleDeg);
};

// An enemy's attack wind-up countdown.
class AttackWindupTimer final
{
public:
    AttackWindupTimer() = delete;

    // Lowers `remaining` by the frame; true once it is used up.
    static bool Tick(float& remaining, float deltaTime);
};

} // namespace Quellmark
