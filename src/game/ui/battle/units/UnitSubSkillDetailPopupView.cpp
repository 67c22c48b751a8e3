/*
 * Sizes the bubble to its text and then positions it around an anchor. Bind sets the box height
 * that PlaceAt reads, so the two run in that order. PlaceAt does nothing without the canvas
 * rectangle that Awake looks up.
 */
#include "game/ui/battle/units/UnitSubSkillDetailPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Quellmark::Ui {

void UnitSubSkillDetailPopupView::DescribeReferences(Engine::ReferenceList<UnitSubSkillDetailPopupView>& list)
{
    list.Required("dimBackground", &UnitSubSkillDetailPopupView::_dimBackground);
    list.Required("bubbleBox", &UnitSubSkillDetailPopupView::_bubbleBox);
    list.Optional("bubbleTail", &UnitSubSkillDetailPopupView::_bubbleTail);
    list.Required("nameText", &UnitSubSkillDetailPopupView::_nameText);
    list.Required("descriptionText", &UnitSubSkillDetailPopupView::_descriptionText);
}

void UnitSubSkillDetailPopupView::Awake()
{
    _canvasRect = Owner().GetComponent<Engine::Ui::RectTransform>();
}

void UnitSubSkillDetailPopupView::Bind(const std::string& skillName, const std::string& description)
{
    _nameText->SetText(skillName);
    _descriptionText->SetText(description);
    // The box grows with the detail below the fixed name line.
    const float preferred = std::max(_minDescriptionHeight, _descriptionText->PreferredSize(1));
    auto& descriptionRect = _descriptionText->ElementRect();
    // Everything in the box that is not description, measured before either is resized. A box of
    // 200 with a description of 80 leaves 120, so a preferred height of 140 makes the box 260.
    const float chrome = _bubbleBox->Size().Y - descriptionRect.Size().Y;
    descriptionRect.SetSizeWithCurrentAnchors(1, preferred);
    _bubbleBox->SetSizeWithCurrentAnchors(1, chrome + preferred);
}

void UnitSubSkillDetailPopupView::PlaceAt(Engine::Vector2 anchor, ESubSkillPopupPlacement placement)
{
    if (!_canvasRect)
        return;
    const auto canvas = _canvasRect->LocalRect();
    const auto size = _bubbleBox->Size();
    // Made relative to the canvas middle, which the symmetric limits below depend on.
    const Engine::Vector2 point = _canvasRect->WorldToLocal(anchor) - canvas.Center();
    Engine::Vector2 centre = placement == ESubSkillPopupPlacement::Top
                                 ? Engine::Vector2{point.X, point.Y + _gap + size.Y / 2}
                                 : Engine::Vector2{point.X - _gap - size.X / 2, point.Y};
    // A canvas 1080 wide and a box 600 wide give 540 - 300 - 24 = 216, so the centre stays within
    // -216 and 216. A box too big for the canvas gives a negative limit; the clamp is then
    // skipped, as std::clamp needs its low bound not above its high one.
    const float halfX = canvas.Width / 2 - size.X / 2 - _edgePadding;
    const float halfY = canvas.Height / 2 - size.Y / 2 - _edgePadding;
    if (halfX >= 0)
        centre.X = std::clamp(centre.X, -halfX, halfX);
    if (halfY >= 0)
        centre.Y = std::clamp(centre.Y, -halfY, halfY);
    _bubbleBox->SetAnchoredPosition(centre);

    if (!_bubbleTail)
        return;
    const bool top = placement == ESubSkillPopupPlacement::Top;
    _bubbleTail->Owner().SetActive(top);
    if (!top)
        return;
    const float halfTail = _bubbleTail->Size().X / 2;
    const float halfBox = size.X / 2;
    // The tail follows the anchor when the box was pushed aside, but stays within the box's width.
    // An anchor at 400 with the centre held at 216 puts it at 184. A tail wider than the box sits
    // in the middle.
    const float tailX =
        halfTail <= halfBox ? std::clamp(point.X - centre.X, halfTail - halfBox, halfBox - halfTail) : 0.0f;
    _bubbleTail->SetAnchoredPosition({tailX, -size.Y / 2});
}

} // namespace Quellmark::Ui
