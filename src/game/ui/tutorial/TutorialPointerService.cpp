/*
 * Puts the tutorial's hand on a registered target and shows or hides it. The service looks the
 * target up by id and passes it to the view, which converts the target's centre into the space of
 * the hand's parent and adds the offsets. The place is worked out once for each call, so a target
 * that moves later needs another call.
 */
#include "game/ui/tutorial/TutorialPointerService.h"

#include "engine/async/CompletionSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/contracts/tutorial/ITutorialTargetRegistry.h"

namespace Quellmark {

namespace {

// Built during static initialization, so the class is known by this name before templates are
// loaded by it.
const Engine::TemplateClassRegistrar<TutorialPointerView> registrar{"TutorialPointerView"};

// Lays out the whole tree that an element belongs to now, so that its place is this frame's.
void RebuildLayoutOf(const Engine::Ui::RectTransform& element)
{
    // The walk goes on to the last parent and skips objects without a rect, so top ends as the
    // outermost rect above the element or the element itself.
    Engine::Handle<Engine::Ui::RectTransform> top;
    for (auto object = element.OwnerHandle(); object; object = object->Parent())
        if (auto rect = object->GetComponent<Engine::Ui::RectTransform>())
            top = rect;
    if (top)
        Engine::Ui::UiLayout::Rebuild(*top);
}

} // namespace

void TutorialPointerView::DescribeReferences(Engine::ReferenceList<TutorialPointerView>& list)
{
    list.Optional("pointerRoot", &TutorialPointerView::_pointerRoot);
}

Engine::Handle<Engine::Ui::RectTransform> TutorialPointerView::PointerRoot() const
{
    return _pointerRoot ? _pointerRoot : Owner().GetComponent<Engine::Ui::RectTransform>();
}

bool TutorialPointerView::IsShown() const
{
    const auto root = PointerRoot();
    return root && root->Owner().IsActiveInHierarchy();
}

void TutorialPointerView::SetVisible(bool visible)
{
    // The view's own object is switched on first, since a root beneath an inactive object would
    // stay hidden. Hiding with a separate root leaves the view's object active.
    if (visible && !Owner().IsActiveSelf())
        Owner().SetActive(true);
    if (_pointerRoot)
        _pointerRoot->Owner().SetActive(visible);
    else
        Owner().SetActive(visible);
}

void TutorialPointerView::PlaceAtTarget(const Engine::Ui::RectTransform& target, Engine::Vector2 anchoredOffset)
{
    const auto root = PointerRoot();
    if (!root)
        return;
    const auto parent = root->Owner().Parent();
    const auto parentRect =
        parent ? parent->GetComponent<Engine::Ui::RectTransform>() : Engine::Handle<Engine::Ui::RectTransform>{};
    const auto offset =
        Engine::Vector2{anchoredOffset.X + _pointerLocalOffset.X, anchoredOffset.Y + _pointerLocalOffset.Y};
    // Without a parent rect there is no space to convert into, so the target's anchored position
    // is used as it is.
    if (!parentRect)
    {
        const auto at = target.AnchoredPosition();
        root->SetAnchoredPosition({at.X + offset.X, at.Y + offset.Y});
        return;
    }
    // A control shown this frame has its place only once laid out.
    RebuildLayoutOf(target);
    // The hand's parent may belong to another tree than the target, so it is laid out as well.
    RebuildLayoutOf(*parentRect);
    // The canvases are screen-space overlays: the world is the canvas.
    const auto corners = target.WorldCorners();
    // Corners 0 and 2 are opposite, so halfway between them is the centre, wherever the target's
    // pivot lies.
    const Engine::Vector2 middle{(corners[0].X + corners[2].X) / 2, (corners[0].Y + corners[2].Y) / 2};
    const auto local = parentRect->WorldToLocal(middle);
    // Anchored positions are measured from the anchor, here the parent's middle.
    const auto rect = parentRect->LocalRect();
    const Engine::Vector2 anchor{rect.X + rect.Width * root->AnchorMin().X, rect.Y + rect.Height * root->AnchorMin().Y};
    root->SetAnchoredPosition({local.X - anchor.X + offset.X, local.Y - anchor.Y + offset.Y});
}

TutorialPointerService::TutorialPointerService(const Contracts::ITutorialTargetRegistry& targets)
    : _targets(targets)
{}

Engine::Task<> TutorialPointerService::ShowAsync(std::string_view targetId, Engine::Vector2 offset)
{
    if (auto* view = View())
        if (const auto target = _targets.TryGet(targetId))
        {
            // Placed before it is shown, so the hand doesn't appear at its last target.
            view->PlaceAtTarget(*target, offset);
            view->SetVisible(true);
        }
    // The task is already complete when returned, also when the view or the target is absent and
    // nothing was shown.
    Engine::CompletionSource<> done;
    done.TrySetResult();
    return done.Task();
}

void TutorialPointerService::Hide()
{
    if (auto* view = View())
        view->SetVisible(false);
}

} // namespace Quellmark
