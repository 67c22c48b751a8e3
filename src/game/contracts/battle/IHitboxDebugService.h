#pragma once

#include "engine/core/Vector2.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <span>

namespace Quellmark::Contracts {

enum class HitboxDebugKind : std::int32_t
{
    Circle = 0,
    Rect = 1,
};

// One struck area as the overlay holds it: a circle, or a ring when its inner radius is above 0, or an
// axis-aligned rectangle of full size.
struct HitboxDebugShape
{
    HitboxDebugKind Kind = HitboxDebugKind::Circle;
    Engine::Vector2 Center;
    float Radius = 0;
    float InnerRadius = 0;
    Engine::Vector2 Size;
    float RemainingLifetime = 0;
};

// The developer overlay of hit areas: shapes reported while it is on are drawn for a moment; it
// changes nothing in play. Off, every report is ignored.
class IHitboxDebugService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IHitboxDebugService> Declared{"Quellmark.Contracts",
                                                                                     "IHitboxDebugService"};

    virtual ~IHitboxDebugService() = default;

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // The held shapes, oldest first; valid until the next report, update or clear.
    virtual std::span<const HitboxDebugShape> ActiveShapes() const = 0;
    virtual void ReportCircle(Engine::Vector2 center, float radius) = 0;
    virtual void ReportRing(Engine::Vector2 center, float innerRadius, float outerRadius) = 0;
    // An axis-aligned rectangle of full size.
    virtual void ReportRect(Engine::Vector2 center, Engine::Vector2 size) = 0;
    // Ages the shapes by `deltaTime` seconds and drops those whose time is up.
    virtual void Update(float deltaTime) = 0;
    virtual void Clear() = 0;
};

} // namespace Quellmark::Contracts
