#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"

namespace Engine {
class SceneObject;
}

// The spawn records of effects, trails and laser lines.

namespace Quellmark {

// A particle effect that plays once and ends with its particles.
struct VfxSpawnData
{
    Engine::Vector2 Position;
    // Multiplies the template's scale.
    float Scale = 0;
    // Degrees about the view axis.
    float Rotation = 0;
};

// A trail that follows an object from its origin; without one it stays where it is.
struct TrailSpawnData
{
    Engine::Handle<Engine::SceneObject> Parent;
};

// An effect that rides on an object.
struct AttachedSkillVfxSpawnData
{
    Engine::Handle<Engine::SceneObject> Parent;
    Engine::Vector2 LocalOffset;
    // 0 or less means 1.
    float LocalScale = 0;
};

// An effect that covers a circle: it scales by TargetRadius over the radius its template shows
// at scale 1.
struct CircleAreaVfxSpawnData
{
    Engine::Vector2 Position;
    float TargetRadius = 0;
    Engine::Vector2 VisualOffset;
    // An extra multiplier; 0 or less means 1.
    float VisualScale = 0;
};

// A line drawn between two points for a while.
struct LaserLineSpawnData
{
    Engine::Vector2 StartPosition;
    Engine::Vector2 EndPosition;
    float Duration = 0;
};

} // namespace Quellmark
