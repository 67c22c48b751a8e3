/*
 * Brings two click paths together in one event that carries a link id. The label reports clicks on
 * its links through a callback that SetText moves from the old label to the new one. Clicks that
 * reach the view itself are matched to a link by distance, or passed up when no link is found.
 */
#include "framework/ui/InteractableTextView.h"

#include "engine/scene/SceneObject.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

namespace Tavrik::UiService {

namespace {

// Zero for a point inside the box. For a box from X 10 to 30, a point at X 35 gives dx = max(-25,
// 0, 5) = 5.
float SquaredDistance(const Engine::Rect& box, Engine::Vector2 point)
{
    const float dx = std::max({box.X - point.X, 0.0f, point.X - (box.X + box.Width)});
    const float dy = std::max({box.Y - point.Y, 0.0f, point.Y - (box.Y + box.Height)});
    return dx * dx + dy * dy;
}

} // namespace

// The label and the listeners are not copied, so a copy finds its own label in Awake.
InteractableTextView::InteractableTextView(const InteractableTextView& other)
    : Component(other)
    , InteractableType(other.InteractableType)
{}

void InteractableTextView::SetText(Engine::Handle<Engine::Ui::Label> text)
{
    // Without this removal the old label would go on raising this view's event.
    if (auto* previous = _text.TryGet())
        previous->LinkClicked().Remove(
            Engine::Callback<void(const std::string&)>(this, &InteractableTextView::OnLinkClicked));
    _text = std::move(text);
    if (auto* label = _text.TryGet())
        label->LinkClicked().Add(
            Engine::Callback<void(const std::string&)>(this, &InteractableTextView::OnLinkClicked));
}

void InteractableTextView::Awake()
{
    if (!_text)
        SetText(Owner().GetComponentInChildren<Engine::Ui::Label>(true));
}

void InteractableTextView::OnLinkClicked(const std::string& link)
{
    _onLinkedInfoClicked.Invoke(link);
}

void InteractableTextView::OnPointerClick(Engine::Ui::PointerEventData& data)
{
    // A click on a link has reached the label's own handler already.
    auto link = InteractableType == InteractableTextType::NearestLink ? NearestLink(data.Position) : std::nullopt;
    if (!link)
    {
        data.PassUp();
        return;
    }
    _onLinkedInfoClicked.Invoke(*link);
}

std::optional<std::string> InteractableTextView::NearestLink(Engine::Vector2 world)
{
    auto* label = _text.TryGet();
    if (!label)
        return std::nullopt;
    // Link boxes are measured from the rectangle's minimum corner, so that corner is subtracted
    // from the local point.
    const auto& layout = label->Layout();
    const auto& rect = label->ElementRect();
    const Engine::Vector2 local = rect.WorldToLocal(world) - rect.LocalRect().Min();
    const Engine::TextLink* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    // There is no distance limit, and on a tie the earlier box wins.
    for (const auto& link : layout.Links)
        for (const auto& box : link.Boxes)
            if (const float distance = SquaredDistance(box, local); distance < best)
            {
                best = distance;
                nearest = &link;
            }
    if (!nearest)
        return std::nullopt;
    return nearest->Id;
}

} // namespace Tavrik::UiService
