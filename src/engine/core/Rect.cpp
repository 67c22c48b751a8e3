/*
 * Builds and compares axis-aligned rectangles; Intersection asks Overlaps first, because
 * FromMinMax takes its corners as given and would turn those of disjoint rectangles into a
 * negative size.
 */
#include "engine/core/Rect.h"

#include "engine/core/Numbers.h"

#include <algorithm>

namespace Engine {

Rect Rect::FromMinMax(Vector2 min, Vector2 max)
{
    return {min.X, min.Y, max.X - min.X, max.Y - min.Y};
}

Rect Rect::FromCenter(Vector2 center, Vector2 size)
{
    return {center.X - size.X * 0.5f, center.Y - size.Y * 0.5f, size.X, size.Y};
}

bool Rect::Contains(Vector2 point) const
{
    return point.X >= X && point.X < XMax() && point.Y >= Y && point.Y < YMax();
}

bool Rect::Overlaps(const Rect& other) const
{
    return other.XMax() > X && other.X < XMax() && other.YMax() > Y && other.Y < YMax();
}

Rect Rect::Intersection(const Rect& other) const
{
    if (!Overlaps(other))
        return {};
    return FromMinMax({std::max(X, other.X), std::max(Y, other.Y)},
                      {std::min(XMax(), other.XMax()), std::min(YMax(), other.YMax())});
}

Vector2 Rect::ClosestPoint(Vector2 point) const
{
    // The maximum edges can be returned here though Contains excludes them: with X 0 and Width 10,
    // a point at 15 gives 10.
    return {Clamp(point.X, X, XMax()), Clamp(point.Y, Y, YMax())};
}

} // namespace Engine
