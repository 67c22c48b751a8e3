#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <optional>

namespace Engine {
class Transform;
class SceneObject;
} // namespace Engine

namespace Quellmark {

class PlayerFacade;

// How battle code reaches the one bunker on the board: its gun's muzzle for aiming, recoil and the fire
// origin, and the bunker itself. Without a bunker it answers none and does nothing.
class IPlayerMuzzleService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IPlayerMuzzleService> Declared{"Quellmark",
                                                                                      "IPlayerMuzzleService"};

    virtual ~IPlayerMuzzleService() = default;

    virtual void Register(PlayerFacade& facade) = 0;
    // Only the registered bunker unregisters.
    virtual void Unregister(PlayerFacade& facade) = 0;
    virtual std::optional<Engine::Vector2> TryGetMuzzlePosition() const = 0;
    // The muzzle tip's object, whose transform follows the gun.
    virtual Engine::Handle<Engine::SceneObject> TryGetMuzzleTransform() const = 0;
    virtual Engine::Handle<PlayerFacade> TryGetActivePlayerFacade() const = 0;
    virtual void AimAt(Engine::Vector2 worldPosition) = 0;
    virtual void PlayRecoil() = 0;
};

} // namespace Quellmark
