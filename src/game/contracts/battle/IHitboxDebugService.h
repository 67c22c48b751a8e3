#pragma once

#include "engine/core/Vector2.h"
#include "framework/services/TypeKey.h"

namespace Quellmark::Contracts {

// The developer overlay of hit areas: shapes reported while it is on are drawn for a moment; it
// changes nothing in play.
class IHitboxDebugService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IHitboxDebugService> Declared{"Quellmark.Contracts",
                                                                                     "IHitboxDebugService"};

    virtual ~IHitboxDebugService() = default;

    virtual void ReportCircle(Engine::Vector2 center, float radius) = 0;
    // An axis-aligned rectangle of full size.
    virtual void ReportRect(Engine::Vector2 center, Engine::Vector2 size) = 0;
    virtual void ReportRing(Engine::Vector2 center, float innerRadius, float outerRadius) = 0;
};

} // namespace Quellmark::Contracts
