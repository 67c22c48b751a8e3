#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

// An axis-aligned rectangle given by its bottom-left corner and its size. It is half-open: it holds
// its minimum edges and not its maximum ones, so rectangles that share an edge neither overlap nor
// both hold a point on that edge.
struct Rect
{
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    static Rect FromMinMax(Vector2 min, Vector2 max);
    static Rect FromCenter(Vector2 center, Vector2 size);

    constexpr Vector2 Min() const { return {X, Y}; }
    constexpr Vector2 Max() const { return {X + Width, Y + Height}; }
    constexpr Vector2 Size() const { return {Width, Height}; }
    constexpr Vector2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    constexpr float XMax() const { return X + Width; }
    constexpr float YMax() const { return Y + Height; }

    bool Contains(Vector2 point) const;
    bool Overlaps(const Rect& other) const;
    // The common part, or an empty rectangle at the origin when they do not overlap.
    Rect Intersection(const Rect& other) const;
    // The point of this rectangle nearest to the given one.
    Vector2 ClosestPoint(Vector2 point) const;

    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

} // namespace Engine
