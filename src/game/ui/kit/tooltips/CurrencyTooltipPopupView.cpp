/*
 * Sizes the tooltip's box to its text and places the box and its tail around an anchor. Bind must
 * come before a placement, which reads the box's height. PlaceAt reduces an element to a centre
 * and half height and hands over to PlaceAtScreen, where the side, the horizontal limits and the
 * tail are worked out.
 */
#include "game/ui/kit/tooltips/CurrencyTooltipPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {

void CurrencyTooltipPopupView::DescribeReferences(Engine::ReferenceList<CurrencyTooltipPopupView>& list)
{
    list.Required("dimBackground", &CurrencyTooltipPopupView::_dimBackground);
    list.Required("bubbleBox", &CurrencyTooltipPopupView::_bubbleBox);
    list.Optional("bubbleTail", &CurrencyTooltipPopupView::_bubbleTail);
    list.Required("descriptionText", &CurrencyTooltipPopupView::_descriptionText);
}

void CurrencyTooltipPopupView::Awake()
{
    // The screen's root covers the whole canvas.
    _canvasRect = Owner().GetComponent<Engine::Ui::RectTransform>();
}

void CurrencyTooltipPopupView::Bind(const std::string& description)
{
    _descriptionText->SetText(description);
    // The box grows with its text; the text's width is the box's less its padding.
    const float preferred = _descriptionText->PreferredSize(1);
    // With the default padding of 44 and minimum of 140, a text 30 high needs 118 and gets 140,
    // while one 100 high gets 188.
    const float height = std::max(_minBoxHeight, preferred + 2 * _textPadding);
    _bubbleBox->SetSizeWithCurrentAnchors(1, height);
}

float CurrencyTooltipPopupView::BubbleHalfHeight() const
{
    return _bubbleBox->Size().Y / 2;
}

void CurrencyTooltipPopupView::PlaceAt(const Engine::Handle<Engine::Ui::RectTransform>& anchor)
{
    if (!anchor)
        return;
    const auto corners = anchor->WorldCorners();
    // Corners 0 and 2 are opposite ones, so their midpoint is the element's centre and half their
    // height difference its half height.
    const Engine::Vector2 bottomLeft{corners[0].X, corners[0].Y};
    const Engine::Vector2 topRight{corners[2].X, corners[2].Y};
    PlaceAtScreen((bottomLeft + topRight) * 0.5f, std::abs(topRight.Y - bottomLeft.Y) / 2);
}

void CurrencyTooltipPopupView::PlaceAtScreen(Engine::Vector2 anchorScreen, float anchorHalfHeight)
{
    if (!_canvasRect)
        return;
    const auto canvas = _canvasRect->WorldBounds();
    // Centre to centre: a box 140 high and an anchor with half height 20 give 70 + 20 + 40 = 130,
    // which leaves the offset of 40 between their edges.
    const float distance = BubbleHalfHeight() + anchorHalfHeight + _bubbleOffset;
    // An anchor exactly at the centre's height gets its box below.
    _boxAbove = anchorScreen.Y < canvas.Center().Y;
    const Engine::Vector2 target{anchorScreen.X, _boxAbove ? anchorScreen.Y + distance : anchorScreen.Y - distance};

    // Relative to the canvas's centre, where the box is anchored.
    const auto localRect = _canvasRect->LocalRect();
    Engine::Vector2 local = _canvasRect->WorldToLocal(target) - localRect.Center();
    const float halfBox = _bubbleBox->Size().X / 2;
    const float halfCanvas = localRect.Width / 2;
    const float minX = halfBox - halfCanvas + _edgePadding;
    const float maxX = halfCanvas - halfBox - _edgePadding;
    // A box 400 wide on a canvas 1080 wide may move between -324 and 324. If the box is too wide
    // for the padding, the limits cross, which std::clamp does not allow, so X stays as it is.
    if (minX <= maxX)
        local.X = std::clamp(local.X, minX, maxX);
    _bubbleBox->SetAnchoredPosition(local);

    if (!_bubbleTail)
        return;
    const auto boxRect = _bubbleBox->LocalRect();
    // Read after the box has moved, since the point is converted into the box's own space. The
    // tail thus keeps aiming at the anchor when the box was pushed in from a side.
    const float pointX = _bubbleBox->WorldToLocal(anchorScreen).X - boxRect.Center().X;
    const float halfTail = _bubbleTail->Size().X / 2;
    // The whole tail stays within the box's width: half widths of 20 and 200 allow -180 to 180. A
    // tail wider than the box is centred.
    const float tailX = halfTail <= halfBox ? std::clamp(pointX, halfTail - halfBox, halfBox - halfTail) : 0.0f;
    const float halfHeight = BubbleHalfHeight();
    const float tailY = _boxAbove ? -halfHeight + _tailYWhenBoxAbove : halfHeight + _tailYWhenBoxBelow;
    _bubbleTail->SetAnchoredPosition({tailX, tailY});
    // The art points down; below the point it is turned to point up.
    auto& transform = _bubbleTail->Owner().Transform();
    const auto scale = transform.LocalScale();
    // The sign is set from the absolute value, so repeated placements on the same side do not flip
    // the tail back and forth.
    transform.SetLocalScale({scale.X, _boxAbove ? std::abs(scale.Y) : -std::abs(scale.Y)});
}

} // namespace Quellmark
