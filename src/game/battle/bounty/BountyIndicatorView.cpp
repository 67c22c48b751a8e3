/*
 * Stores a marker's pointer angle and turns its pivot, if it has one, starting each spawn at 0.
 */
#include "game/battle/bounty/BountyIndicatorView.h"

#include "engine/scene/SceneObject.h"

namespace Quellmark {

// A copy takes over the pivot handle but not the angle, which starts at 0.
BountyIndicatorView::BountyIndicatorView(const BountyIndicatorView& other)
    : TemplateBound(other)
    , _tailPivot(other._tailPivot)
{}

void BountyIndicatorView::DescribeReferences(Engine::ReferenceList<BountyIndicatorView>& list)
{
    list.Optional("tailPivot", &BountyIndicatorView::_tailPivot);
}

void BountyIndicatorView::OnSpawn(const BountyIndicatorSpawnData&)
{
    SetPointerAngle(0.0f);
}

void BountyIndicatorView::SetPointerAngle(float degrees)
{
    _currentAngle = degrees;
    if (_tailPivot)
        _tailPivot->Transform().SetLocalRotation(degrees);
}

} // namespace Quellmark
