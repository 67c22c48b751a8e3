/*
 * Places the weapon's view at the bunker and moves and scales its orbiter in local coordinates;
 * the view has no update of its own, so each new position comes from a SetOrbiter call.
 */
#include "game/battle/weapons/views/CollectorView.h"

#include "engine/scene/SceneObject.h"

namespace Quellmark {

void CollectorView::DescribeReferences(Engine::ReferenceList<CollectorView>& list)
{
    list.Required("orbiter", &CollectorView::_orbiter);
}

void CollectorView::Initialize(Engine::Vector2 bunkerCenter)
{
    Owner().Transform().SetPosition({bunkerCenter.X, bunkerCenter.Y, 0});
}

void CollectorView::SetOrbiter(Engine::Vector2 localPosition, float scale)
{
    if (!_orbiter)
        return;
    _orbiter->Transform().SetLocalPosition({localPosition.X, localPosition.Y, 0});
    _orbiter->Transform().SetLocalScale({scale, scale});
}

} // namespace Quellmark
