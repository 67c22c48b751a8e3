/*
 * Keeps a handle to the current bunker and forwards aim, recoil and muzzle queries to it, checking
 * on each call that the bunker still resolves.
 */
#include "game/battle/bunker/PlayerMuzzleService.h"

#include "game/battle/bunker/PlayerFacade.h"

namespace Quellmark {

void PlayerMuzzleService::Register(PlayerFacade& facade)
{
    // The latest registration replaces the one before.
    _facade = Engine::Handle<PlayerFacade>(&facade);
}

void PlayerMuzzleService::Unregister(PlayerFacade& facade)
{
    // If a new bunker registers before the old one cleans up, the old one's call must not remove
    // it.
    if (_facade.TryGet() == &facade)
        _facade = nullptr;
}

std::optional<Engine::Vector2> PlayerMuzzleService::TryGetMuzzlePosition() const
{
    const PlayerFacade* facade = _facade.TryGet();
    // May be none even with a bunker, when that has no muzzle tip.
    return facade ? facade->TryGetMuzzleWorldPosition() : std::nullopt;
}

Engine::Handle<Engine::SceneObject> PlayerMuzzleService::TryGetMuzzleTransform() const
{
    const PlayerFacade* facade = _facade.TryGet();
    return facade ? facade->TryGetMuzzleTransform() : nullptr;
}

Engine::Handle<PlayerFacade> PlayerMuzzleService::TryGetActivePlayerFacade() const
{
    return _facade.TryGet() ? _facade : nullptr;
}

void PlayerMuzzleService::AimAt(Engine::Vector2 worldPosition)
{
    if (PlayerFacade* facade = _facade.TryGet())
        facade->AimMuzzleAt(worldPosition);
}

void PlayerMuzzleService::PlayRecoil()
{
    if (PlayerFacade* facade = _facade.TryGet())
        facade->PlayMuzzleRecoil();
}

} // namespace Quellmark
