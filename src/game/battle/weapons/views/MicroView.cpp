/*
 * Sets the view on the bunker and hands its two laser objects to the WeaponBeam.
 */
#include "game/battle/weapons/views/MicroView.h"

#include "engine/scene/SceneObject.h"

namespace Quellmark {

void MicroView::DescribeReferences(Engine::ReferenceList<MicroView>& list)
{
    list.Required("laserPivot", &MicroView::_laserPivot);
    list.Required("laserObject", &MicroView::_laserObject);
}

void MicroView::Awake()
{
    // The beam ignores aiming and showing until it is bound here, so this must come before
    // Initialize.
    _beam.Bind(_laserPivot, _laserObject);
}

void MicroView::Initialize(Engine::Vector2 bunkerCenter)
{
    Owner().Transform().SetPosition({bunkerCenter.X, bunkerCenter.Y, 0});
    _beam.ResetAim();
    _beam.Show(false);
}

} // namespace Quellmark
