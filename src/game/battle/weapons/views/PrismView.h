#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector2.h"
#include "game/battle/weapons/views/WeaponBeam.h"

namespace Engine {
class SceneObject;
}

namespace Quellmark {

// The Prism: a small crystal drifting about the bunker and the beam it fires from where it floats.
class PrismView final : public Engine::TemplateBound<PrismView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<PrismView>& list);

    void Initialize(Engine::Vector2 bunkerCenter);
    void SetOrbiter(Engine::Vector2 localPosition, float spinDegrees);
    void ShowLaser(bool show) { _beam.Show(show); }
    void SetLaser(Engine::Vector2 originLocal, float angleDegrees, float width);
    bool IsLaserShown() const { return _beam.IsShown(); }

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::SceneObject> _orbiter;
    Engine::Handle<Engine::SceneObject> _laserPivot;
    Engine::Handle<Engine::SceneObject> _laserObject;
    WeaponBeam _beam;
};

} // namespace Quellmark
