#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace Quellmark {

// Bounces a moving object off the inside of a circle or a rectangle.
class BoardReflectionUtil final
{
public:
    struct Result
    {
        Engine::Vector2 Position;
        Engine::Vector2 Velocity;
        bool Reflected = false;
    };

    BoardReflectionUtil() = delete;

    // Outside the circle the position goes back onto the rim; an outward velocity is mirrored, an
    // inward one kept.
    static Result ReflectAtCircularBoundary(Engine::Vector2 position, Engine::Vector2 velocity, Engine::Vector2 center,
                                            float radius);
    // Past an edge the position goes back onto it and the velocity points inward along that axis.
    static Result ReflectAtRectBoundary(Engine::Vector2 position, Engine::Vector2 velocity, const Engine::Rect& bounds);
};

} // namespace Quellmark
