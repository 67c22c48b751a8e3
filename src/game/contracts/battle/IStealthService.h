/*
 * Interface that switches the stealth look on and off per enemy, keyed by instance id.
 * ApplyStealth alone receives the renderers; RemoveStealth and ClearAll do not, so an
 * implementation that has to restore them must remember them by id.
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

// The see-through look of a stealthed enemy.
class IStealthService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IStealthService> Declared{"Quellmark.Contracts",
                                                                                 "IStealthService"};

    virtual ~IStealthService() = default;

    virtual void ApplyStealth(std::int32_t instanceId,
                              const std::vector<Engine::Handle<Engine::SpriteRenderer>>& renderers) = 0;
    virtual void RemoveStealth(std::int32_t instanceId) = 0;
    virtual void ClearAll() = 0;
};

} // namespace Quellmark::Contracts
