#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <optional>

namespace Engine {
class SceneObject;
}

namespace Quellmark::Contracts {

// What a fight for show outside the battle, such as the one behind the Ark lobby, does with the battle's
// own objects: their rules are switched off, so that they only move as the show moves them, and the
// bunker turns its gun, recoils and tells where its shots leave.
class IDecorativeBattleFigures
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IDecorativeBattleFigures> Declared{"Quellmark.Contracts",
                                                                                          "IDecorativeBattleFigures"};

    virtual ~IDecorativeBattleFigures() = default;

    // Switches off the enemy, shell or effect rules on the object itself, when it has them.
    virtual void SwitchOffBattleRules(const Engine::Handle<Engine::SceneObject>& object) const = 0;
    // The bunker stands at once, without its landing; false for an object that is no bunker.
    virtual bool PrepareBunker(const Engine::Handle<Engine::SceneObject>& bunker) const = 0;
    virtual void AimBunkerAt(const Engine::Handle<Engine::SceneObject>& bunker, Engine::Vector2 target) const = 0;
    virtual void PlayBunkerRecoil(const Engine::Handle<Engine::SceneObject>& bunker) const = 0;
    virtual std::optional<Engine::Vector2>
    BunkerMuzzlePosition(const Engine::Handle<Engine::SceneObject>& bunker) const = 0;
};

} // namespace Quellmark::Contracts
