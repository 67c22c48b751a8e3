/*
 * Turns, widens, places and shows a beam through two scene objects and the particle systems under
 * the second. Bind comes first: it stores the handles and the base scale, and without the handles
 * the other methods do nothing.
 */
#include "game/battle/weapons/views/WeaponBeam.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Quellmark {

void WeaponBeam::Bind(Engine::Handle<Engine::SceneObject> pivot, Engine::Handle<Engine::SceneObject> beam)
{
    _laserPivot = std::move(pivot);
    _laserObject = std::move(beam);
    // Aim multiplies this stored scale rather than the current one, so repeated calls do not
    // compound.
    if (_laserPivot)
        _laserPivotBaseScale = _laserPivot->Transform().LocalScale();
    _laserParticles.clear();
    if (_laserObject)
    {
        _laserParticles = _laserObject->GetComponentsInChildren<Engine::ParticleSystem>(true);
        _laserObject->SetActive(false);
    }
}

void WeaponBeam::ResetAim()
{
    if (_laserPivot)
        _laserPivot->Transform().SetLocalRotation(0);
}

bool WeaponBeam::IsShown() const
{
    return _laserObject && _laserObject->IsActiveSelf();
}

void WeaponBeam::Show(bool show)
{
    if (!_laserObject)
        return;
    if (_laserObject->IsActiveSelf() != show)
        _laserObject->SetActive(show);
    // This runs even when the active state did not change, so a repeated Show(true) calls Play
    // again.
    for (const auto& particles : _laserParticles)
    {
        if (!particles)
            continue;
        if (show)
            particles->Play(true);
        else
            particles->StopAndClear(true);
    }
}

void WeaponBeam::Aim(float angleDegrees, float width)
{
    if (!_laserPivot)
        return;
    _laserPivot->Transform().SetLocalRotation(angleDegrees);
    // With a base Y of 2, width 0.5 gives 1; width 0 is raised to 0.01 and gives 0.02, so a zero
    // width does not flatten the beam.
    _laserPivot->Transform().SetLocalScale({_laserPivotBaseScale.X, std::max(width, 0.01f) * _laserPivotBaseScale.Y});
}

void WeaponBeam::PlaceAt(Engine::Vector2 localPosition)
{
    if (_laserPivot)
        _laserPivot->Transform().SetLocalPosition({localPosition.X, localPosition.Y, 0});
}

} // namespace Quellmark
