#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace Engine {
class ParticleSystem;
class SceneObject;
} // namespace Engine

namespace Quellmark {

// A weapon's beam in its view: a pivot that aims it and the beam object under it with its particles.
// The drawn length is the template's; the width scales the pivot across the beam.
class WeaponBeam final
{
public:
    // Takes the pivot's scale as the base and hides the beam.
    void Bind(Engine::Handle<Engine::SceneObject> pivot, Engine::Handle<Engine::SceneObject> beam);
    void ResetAim();
    void Show(bool show);
    void Aim(float angleDegrees, float width);
    void PlaceAt(Engine::Vector2 localPosition);
    bool IsShown() const;

private:
    Engine::Handle<Engine::SceneObject> _laserPivot;
    Engine::Handle<Engine::SceneObject> _laserObject;
    std::vector<Engine::Handle<Engine::ParticleSystem>> _laserParticles;
    Engine::Vector2 _laserPivotBaseScale = Engine::Vector2::One();
};

} // namespace Quellmark
