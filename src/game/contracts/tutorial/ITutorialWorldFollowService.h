#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
}

namespace Quellmark::Contracts {

// Keeps an invisible screen placeholder over a world object (a boss, a bounty monster) and registers
// it as a tutorial target under the object's id, so that the highlight and the hand can point at it.
class ITutorialWorldFollowService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ITutorialWorldFollowService> Declared{
        "Quellmark.Tutorial", "ITutorialWorldFollowService"};

    virtual ~ITutorialWorldFollowService() = default;

    virtual void Attach(std::string targetId, Engine::Handle<Engine::SceneObject> worldTarget) = 0;
    virtual void Detach(std::string_view targetId) = 0;
    virtual void DetachAll() = 0;
    // Inside the camera's view, `margin` (0 to 1) in from each edge.
    virtual bool IsTargetVisibleInCamera(std::string_view targetId, float margin) const = 0;
    virtual bool WasEverAttached(std::string_view targetId) const = 0;
};

} // namespace Quellmark::Contracts
