/*
 * Keeps a short list of struck areas, oldest first, for an overlay to draw. The Report methods
 * check the input and hand a shape with a full lifetime to Add, which caps the list, and Update
 * takes time off each shape and drops the expired ones.
 */
#include "game/battle/diagnostics/HitboxDebugService.h"

#include <algorithm>

namespace Quellmark {

using Contracts::HitboxDebugKind;
using Contracts::HitboxDebugShape;

HitboxDebugService::HitboxDebugService()
{
    _shapes.reserve(MaxShapes);
}

void HitboxDebugService::ReportCircle(Engine::Vector2 center, float radius)
{
    ReportRing(center, 0, radius);
}

void HitboxDebugService::ReportRing(Engine::Vector2 center, float innerRadius, float outerRadius)
{
    // The negated comparison also rejects a NaN radius.
    if (!_enabled || !(outerRadius > 0))
        return;
    Add({.Kind = HitboxDebugKind::Circle,
         .Center = center,
         .Radius = outerRadius,
         .InnerRadius = std::max(innerRadius, 0.0f),
         .Size = {},
         .RemainingLifetime = ShapeLifetime});
}

void HitboxDebugService::ReportRect(Engine::Vector2 center, Engine::Vector2 size)
{
    if (!_enabled || !(size.X > 0) || !(size.Y > 0))
        return;
    Add({.Kind = HitboxDebugKind::Rect,
         .Center = center,
         .Radius = 0,
         .InnerRadius = 0,
         .Size = size,
         .RemainingLifetime = ShapeLifetime});
}

void HitboxDebugService::Update(float deltaTime)
{
    // Walks backwards so that an erase shifts only shapes already aged in this call.
    for (auto i = static_cast<std::ptrdiff_t>(_shapes.size()) - 1; i >= 0; --i)
    {
        auto& shape = _shapes[static_cast<std::size_t>(i)];
        const float remaining = shape.RemainingLifetime - deltaTime;
        if (remaining <= 0)
            _shapes.erase(_shapes.begin() + i);
        else
            shape.RemainingLifetime = remaining;
    }
}

void HitboxDebugService::Add(const HitboxDebugShape& shape)
{
    // At 64 shapes the oldest makes room, so the list never outgrows the capacity reserved in the
    // constructor.
    if (_shapes.size() >= static_cast<std::size_t>(MaxShapes))
        _shapes.erase(_shapes.begin());
    _shapes.push_back(shape);
}

} // namespace Quellmark
