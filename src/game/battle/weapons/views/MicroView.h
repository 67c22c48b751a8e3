/*
 * Declares a view that passes its laser calls straight on to a WeaponBeam. The pivot and beam
 * objects are required references that Awake binds to that beam; until then the laser calls do
 * nothing and IsLaserShown is false.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector2.h"
#include "game/battle/weapons/views/WeaponBeam.h"

namespace Engine {
class SceneObject;
}

namespace Quellmark {

// The Micro's beam, sweeping round the bunker from its pivot.
class MicroView final : public Engine::TemplateBound<MicroView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<MicroView>& list);

    void Initialize(Engine::Vector2 bunkerCenter);
    void ShowLaser(bool show) { _beam.Show(show); }
    void SetLaser(float angleDegrees, float width) { _beam.Aim(angleDegrees, width); }
    bool IsLaserShown() const { return _beam.IsShown(); }

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::SceneObject> _laserPivot;
    Engine::Handle<Engine::SceneObject> _laserObject;
    WeaponBeam _beam;
};

} // namespace Quellmark
