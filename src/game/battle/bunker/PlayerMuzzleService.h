#pragma once

#include "game/battle/bunker/IPlayerMuzzleService.h"

namespace Quellmark {

// Holds the bunker that registered itself for the battle scene and forwards to it.
class PlayerMuzzleService final : public IPlayerMuzzleService
{
public:
    void Register(PlayerFacade& facade) override;
    void Unregister(PlayerFacade& facade) override;
    std::optional<Engine::Vector2> TryGetMuzzlePosition() const override;
    Engine::Handle<Engine::SceneObject> TryGetMuzzleTransform() const override;
    Engine::Handle<PlayerFacade> TryGetActivePlayerFacade() const override;
    void AimAt(Engine::Vector2 worldPosition) override;
    void PlayRecoil() override;

private:
    Engine::Handle<PlayerFacade> _facade;
};

} // namespace Quellmark
