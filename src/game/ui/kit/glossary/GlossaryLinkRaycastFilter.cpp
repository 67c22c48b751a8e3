/*
 * Puts a touch filter on the label of its own object at `Awake` and takes it off at `OnDestroy`.
 * The filter accepts a point only where the laid-out text has a link.
 */
#include "game/ui/kit/glossary/GlossaryLinkRaycastFilter.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Quellmark {

GlossaryLinkRaycastFilter::GlossaryLinkRaycastFilter(const GlossaryLinkRaycastFilter& other)
    : Component(other)
    , _label(other._label)
{}

void GlossaryLinkRaycastFilter::Awake()
{
    _label = Owner().GetComponent<Engine::Ui::Label>();
    if (_label)
        _label->SetTouchFilter({this, &GlossaryLinkRaycastFilter::IsHit});
}

void GlossaryLinkRaycastFilter::OnDestroy()
{
    // The filter calls into this component, so a label that outlives it must not keep it.
    if (_label)
        _label->SetTouchFilter({});
}

void GlossaryLinkRaycastFilter::RemapReferences(const Engine::CloneMap& map)
{
    Component::RemapReferences(map);
    _label = map.Remap(_label);
}

bool GlossaryLinkRaycastFilter::IsHit(Engine::Vector2 local)
{
    // The layout counts from the rectangle's minimum corner: with a minimum of (-50, -10), the
    // point (-30, 0) is looked up at (20, 10).
    return _label && _label->Layout().LinkAt(local - _label->ElementRect().LocalRect().Min()).has_value();
}

} // namespace Quellmark
