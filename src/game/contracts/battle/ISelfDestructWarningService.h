#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <vector>

namespace Engine {
class SpriteRenderer;
class SceneObject;
} // namespace Engine

namespace Quellmark::Contracts {

// The growing warning look of a self-destructing enemy that nears the bunker.
class ISelfDestructWarningService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISelfDestructWarningService> Declared{
        "Quellmark.Contracts", "ISelfDestructWarningService"};

    virtual ~ISelfDestructWarningService() = default;

    // `intensity` from 0 to 1.
    virtual void Apply(std::int32_t instanceId, const Engine::Handle<Engine::SceneObject>& root,
                       const std::vector<Engine::Handle<Engine::SpriteRenderer>>& renderers, float intensity,
                       float deltaTime) = 0;
    virtual void Stop(std::int32_t instanceId) = 0;
    virtual void ClearAll() = 0;
};

} // namespace Quellmark::Contracts
