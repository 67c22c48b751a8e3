/*
 * Moves and turns the orbiter and passes the laser calls on to a WeaponBeam, which Awake must have
 * bound before Initialize resets its aim and hides it. The orbiter and the beam are set by
 * separate calls and share no position here, so the caller gives SetLaser the origin itself.
 */
#include "game/battle/weapons/views/PrismView.h"

#include "engine/scene/SceneObject.h"

namespace Quellmark {

void PrismView::DescribeReferences(Engine::ReferenceList<PrismView>& list)
{
    list.Required("orbiter", &PrismView::_orbiter);
    list.Required("laserPivot", &PrismView::_laserPivot);
    list.Required("laserObject", &PrismView::_laserObject);
}

void PrismView::Awake()
{
    _beam.Bind(_laserPivot, _laserObject);
}

void PrismView::Initialize(Engine::Vector2 bunkerCenter)
{
    Owner().Transform().SetPosition({bunkerCenter.X, bunkerCenter.Y, 0});
    _beam.ResetAim();
    _beam.Show(false);
}

void PrismView::SetOrbiter(Engine::Vector2 localPosition, float spinDegrees)
{
    if (!_orbiter)
        return;
    _orbiter->Transform().SetLocalPosition({localPosition.X, localPosition.Y, 0});
    _orbiter->Transform().SetLocalRotation(spinDegrees);
}

void PrismView::SetLaser(Engine::Vector2 originLocal, float angleDegrees, float width)
{
    // Aim leaves the position alone, so both calls are needed.
    _beam.PlaceAt(originLocal);
    _beam.Aim(angleDegrees, width);
}

} // namespace Quellmark
