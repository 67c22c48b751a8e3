/*
 * Declares the interface that starts, advances and cancels hit flashes, keyed by enemy instance
 * id.
 */
#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <vector>

namespace Engine {
class SpriteRenderer;
}

namespace Quellmark::Contracts {

// The short white flash of an enemy that takes a hit and lives.
class IHitFlashService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IHitFlashService> Declared{"Quellmark.Contracts",
                                                                                  "IHitFlashService"};

    // Virtual, so an implementation can be destroyed through this interface.
    virtual ~IHitFlashService() = default;

    // One id covers a whole list of renderers, so an enemy drawn with several sprites is cancelled
    // by a single CancelHitFlash call.
    virtual void StartHitFlash(std::int32_t instanceId,
                               const std::vector<Engine::Handle<Engine::SpriteRenderer>>& renderers) = 0;
    virtual void CancelHitFlash(std::int32_t instanceId) = 0;
    virtual void ClearAll() = 0;
    virtual void Update(float deltaTime) = 0;
};

} // namespace Quellmark::Contracts
