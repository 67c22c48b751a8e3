#pragma once

#include "engine/core/Vector2.h"
#include "framework/services/TypeKey.h"

namespace Quellmark {

// Short straight laser lines of one look that fade by themselves: a line from a point along a
// direction, gone after a fixed time. Patterns that move a beam every frame take lines from the
// laser pool themselves and end them themselves.
class ILaserVfxService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ILaserVfxService> Declared{"Quellmark.Battle",
                                                                                  "ILaserVfxService"};

    virtual ~ILaserVfxService() = default;

    // `direction` is a unit vector; the line runs `length` along it.
    virtual void SpawnLaser(Engine::Vector2 start, Engine::Vector2 direction, float length) = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void DespawnAll() = 0;
};

} // namespace Quellmark
