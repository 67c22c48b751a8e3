#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <vector>

namespace Engine {
class SpriteRenderer;
}

namespace Quellmark::Contracts {

// The dissolve of a dead enemy's sprite; the spawner sends the enemy back once its dissolve is done.
class IDissolveService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IDissolveService> Declared{"Quellmark.Contracts",
                                                                                  "IDissolveService"};

    virtual ~IDissolveService() = default;

    virtual void StartDissolve(std::int32_t instanceId, const Engine::Handle<Engine::SpriteRenderer>& renderer) = 0;
    virtual void Update(float deltaTime) = 0;
    // The ids whose dissolve ended in the last Update.
    virtual const std::vector<std::int32_t>& CompletedIds() const = 0;
    virtual void CancelDissolve(std::int32_t instanceId) = 0;
    virtual void ClearAll() = 0;
};

} // namespace Quellmark::Contracts
