#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>

namespace Engine {
class Camera;
class SceneObject;
} // namespace Engine

namespace Quellmark {

class PlayerFacade;
class UnitCombatPreviewDriver;

// The root of the preview's stage: its own camera, which draws into the popup's texture, the points
// that the scenarios place the bunker, the unit and the enemies by, and the bunker itself. While a
// driver is bound, each frame it advances the preview's world by the game's scaled frame time.
class UnitCombatPreviewStageView final : public Engine::TemplateBound<UnitCombatPreviewStageView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<UnitCombatPreviewStageView>& list);

    const Engine::Handle<Engine::Camera>& Camera() const { return _camera; }
    const Engine::Handle<Engine::SceneObject>& BunkerAnchor() const { return _bunkerAnchor; }
    const Engine::Handle<Engine::SceneObject>& EnemySpawnAnchor() const { return _enemySpawnAnchor; }
    // When set, the bunker's position and the scenarios' default unit position are taken from it.
    const Engine::Handle<Engine::SceneObject>& FireZoneAnchor() const { return _fireZoneAnchor; }

    // Null unbinds: the world then stands still.
    void Bind(std::shared_ptr<UnitCombatPreviewDriver> driver) { _driver = std::move(driver); }
    bool IsBound() const { return !_driver.expired(); }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Handle<Engine::Camera> _camera;
    Engine::Handle<Engine::SceneObject> _bunkerAnchor;
    Engine::Handle<Engine::SceneObject> _enemySpawnAnchor;
    Engine::Handle<Engine::SceneObject> _fireZoneAnchor;
    Engine::Handle<PlayerFacade> _bunkerFacade;
    std::weak_ptr<UnitCombatPreviewDriver> _driver;
};

} // namespace Quellmark
