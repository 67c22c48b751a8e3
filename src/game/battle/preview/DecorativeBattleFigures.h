#pragma once

#include "game/contracts/battle/IDecorativeBattleFigures.h"

namespace Quellmark {

// The battle's objects for a fight for show: the enemy, shell and effect rules switched off, and the
// bunker's gun through its own facade.
class DecorativeBattleFigures final : public Contracts::IDecorativeBattleFigures
{
public:
    void SwitchOffBattleRules(const Engine::Handle<Engine::SceneObject>& object) const override;
    bool PrepareBunker(const Engine::Handle<Engine::SceneObject>& bunker) const override;
    void AimBunkerAt(const Engine::Handle<Engine::SceneObject>& bunker, Engine::Vector2 target) const override;
    void PlayBunkerRecoil(const Engine::Handle<Engine::SceneObject>& bunker) const override;
    std::optional<Engine::Vector2>
    BunkerMuzzlePosition(const Engine::Handle<Engine::SceneObject>& bunker) const override;
};

} // namespace Quellmark
