#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <memory>

namespace Engine {
class Camera;
class SceneObject;
} // namespace Engine

namespace Quellmark::Ui {

class ArkLobbyBattleDirector;

// The root of the Ark lobby's decorative battle: its camera, whose picture the lobby shows, the place
// of the bunker and the roots of the enemies and the effects. While a director is bound it plays one
// frame of the fight each frame, by the game's frame time.
class ArkLobbyBattleStageView final : public Engine::TemplateBound<ArkLobbyBattleStageView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkLobbyBattleStageView> Declared{"Quellmark.Ui",
                                                                                         "ArkLobbyBattleStageView"};
    static void DescribeReferences(Engine::ReferenceList<ArkLobbyBattleStageView>& list);

    const Engine::Handle<Engine::Camera>& StageCamera() const { return _stageCamera; }
    const Engine::Handle<Engine::SceneObject>& BunkerAnchor() const { return _bunkerAnchor; }
    const Engine::Handle<Engine::SceneObject>& EnemyRoot() const { return _enemyRoot; }
    const Engine::Handle<Engine::SceneObject>& EffectRoot() const { return _effectRoot; }

    void Bind(std::shared_ptr<ArkLobbyBattleDirector> director) { _director = std::move(director); }
    void Unbind() { _director.reset(); }
    bool IsBound() const { return _director != nullptr; }

protected:
    void Update() override;

private:
    Engine::Handle<Engine::Camera> _stageCamera;
    Engine::Handle<Engine::SceneObject> _bunkerAnchor;
    Engine::Handle<Engine::SceneObject> _enemyRoot;
    Engine::Handle<Engine::SceneObject> _effectRoot;
    std::shared_ptr<ArkLobbyBattleDirector> _director;
};

} // namespace Quellmark::Ui
