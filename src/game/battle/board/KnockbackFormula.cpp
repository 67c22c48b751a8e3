/*
 * Turns a push into a starting speed, fades it by the time left and trims it at the walls, without
 * keeping any state.
 */
#include "game/battle/board/KnockbackFormula.h"

#include <algorithm>

namespace Quellmark {

float KnockbackFormula::InitialSpeed(float force, float weight, float duration)
{
    if (force <= 0.0f || weight <= 0.0f || duration <= 0.0f)
        return 0.0f;
    // Under the squared decay the distance covered is speed * duration / 3, so the 3 makes it
    // force / weight: force 6, weight 2 and duration 0.5 give speed 18 and distance 3.
    return force * 3.0f / (weight * duration);
}

float KnockbackFormula::SpeedFromRemaining(float initialSpeed, float remainingRatio)
{
    const float ratio = std::clamp(remainingRatio, 0.0f, 1.0f);
    return ratio * (ratio * initialSpeed);
}

Engine::Vector2 KnockbackFormula::ClampToWalls(Engine::Vector2 velocity, Engine::Vector2 position,
                                               const Engine::Rect& walls, float deltaTime)
{
    if (deltaTime <= 0.0f)
        return velocity;
    const float xMax = walls.X + walls.Width;
    const float yMax = walls.Y + walls.Height;
    // From 9.5 at speed 20 over 0.1 seconds with the edge at 10, the speed becomes 5.
    if (velocity.X > 0.0f && position.X + velocity.X * deltaTime > xMax)
        velocity.X = std::max(0.0f, (xMax - position.X) / deltaTime);
    else if (velocity.X < 0.0f && position.X + velocity.X * deltaTime < walls.X)
        velocity.X = std::min(0.0f, (walls.X - position.X) / deltaTime);
    if (velocity.Y > 0.0f && position.Y + velocity.Y * deltaTime > yMax)
        velocity.Y = std::max(0.0f, (yMax - position.Y) / deltaTime);
    else if (velocity.Y < 0.0f && position.Y + velocity.Y * deltaTime < walls.Y)
        velocity.Y = std::min(0.0f, (walls.Y - position.Y) / deltaTime);
    return velocity;
}

} // namespace Quellmark
