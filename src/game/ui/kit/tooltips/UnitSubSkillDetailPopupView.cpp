/*
 * Fills the skill bubble, fits its box to the text and places it above or to the left of a screen
 * point. SetData must come before SetAnchorScreenPosition, because the limits and the tail depend
 * on the box's final size. Each placement moves the box, aims the tail and restarts the slide-in.
 * Animations are started with this view as their key, and StopAnimations ends them by the same
 * key.
 */
#include "game/ui/kit/tooltips/UnitSubSkillDetailPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/glossary/GlossaryLinkTextView.h"

#include <algorithm>

namespace Quellmark::Ui {

void UnitSubSkillDetailPopupView::DescribeReferences(Engine::ReferenceList<UnitSubSkillDetailPopupView>& list)
{
    list.Required("titleText", &UnitSubSkillDetailPopupView::_titleText);
    list.Required("descriptionText", &UnitSubSkillDetailPopupView::_descriptionText);
    list.Required("closeButton", &UnitSubSkillDetailPopupView::_closeButton);
    list.Required("panel", &UnitSubSkillDetailPopupView::_panel);
    list.Required("boxRect", &UnitSubSkillDetailPopupView::_boxRect);
    list.Optional("bubbleTail", &UnitSubSkillDetailPopupView::_bubbleTail);
}

void UnitSubSkillDetailPopupView::Awake()
{
    // Both components are fetched once here, as later calls use them for each text and each
    // slide-in.
    _descriptionGlossary = _descriptionText->Owner().GetComponent<GlossaryLinkTextView>();
    _boxCanvasGroup = _boxRect->Owner().GetComponent<Engine::Ui::CanvasGroup>();
}

void UnitSubSkillDetailPopupView::OnDestroy()
{
    // An animation left running would go on working with a view that is being destroyed.
    StopAnimations();
}

void UnitSubSkillDetailPopupView::SetData(const std::string& name, const std::string& description)
{
    _titleText->SetText(name);
    GlossaryLinkTextView::SetTextOrFallback(_descriptionGlossary.TryGet(), _descriptionText.TryGet(), description);
    FitBoxToTexts();
}

// The box grows with the detail below the name line.
void UnitSubSkillDetailPopupView::FitBoxToTexts()
{
    const float preferred = std::max(_minDescriptionHeight, _descriptionText->PreferredSize(1));
    auto& descriptionRect = _descriptionText->ElementRect();
    // The part of the box that is not description, measured before either is resized. A box of 200
    // with a description of 80 has 120; a text needing 150 makes the box 270, and the next call
    // finds 270 - 150 = 120 again.
    const float chrome = _boxRect->Size().Y - descriptionRect.Size().Y;
    descriptionRect.SetSizeWithCurrentAnchors(1, preferred);
    _boxRect->SetSizeWithCurrentAnchors(1, chrome + preferred);
}

void UnitSubSkillDetailPopupView::SetAnchorScreenPosition(Engine::Vector2 point, ESubSkillPopupPlacement placement)
{
    auto* parent = _boxRect->Owner().Parent()
                       ? _boxRect->Owner().Parent()->GetComponent<Engine::Ui::RectTransform>().TryGet()
                       : nullptr;
    if (!parent)
        return;
    // The layout is brought up to date first, since the box's size is read for the limits below.
    Engine::Ui::UiLayout::Rebuild(*_boxRect);
    const auto bounds = parent->LocalRect();
    const Engine::Vector2 local = parent->ScreenToLocal(point) - bounds.Center();

    // Both anchors at the parent's centre make the anchored position an offset from that centre,
    // the same origin that local is measured from.
    _boxRect->SetAnchorMin({0.5f, 0.5f});
    _boxRect->SetAnchorMax({0.5f, 0.5f});
    Engine::Vector2 pivot;
    Engine::Vector2 position;
    if (placement == ESubSkillPopupPlacement::Top)
    {
        // The pivot is the part of the box that meets the point: the middle of its bottom edge
        // here, the middle of its right edge in the other case. The gap is then added from there,
        // whatever the box's size.
        pivot = {0.5f, 0};
        position = {local.X, local.Y + AnchorGapY};
    }
    else
    {
        pivot = {1, 0.5f};
        position = {local.X - AnchorGapX, local.Y};
    }
    _boxRect->SetPivot(pivot);
    position = ClampInsideParent(position, bounds, _boxRect->Size(), pivot, ScreenEdgePadding);
    _boxRect->SetAnchoredPosition(position);
    // The difference is the point as seen from the box's pivot, so it includes any shift made by
    // the limits: a point at 400 with the box held at 300 gives 100.
    PlaceTail(local - position, placement);

    // A slide-in from the previous placement would otherwise keep moving the box alongside the new
    // one.
    StopAnimations();
    (void)UiAnimationUtility::SlideUpInAsync(_boxRect, _boxCanvasGroup, AppearSlideOffsetY, AppearDuration, this);
}

Engine::Vector2 UnitSubSkillDetailPopupView::ClampInsideParent(Engine::Vector2 position, Engine::Rect parent,
                                                               Engine::Vector2 size, Engine::Vector2 pivot,
                                                               float padding)
{
    // Works in the parent's own coordinates and returns an offset from its centre. With a parent
    // from -500 to 500, padding 20 and a box 300 wide with its pivot at 1, the pivot may lie
    // between -180 and 480; a value of -300 becomes -180, which puts the left edge at -480. A box
    // too large for the room keeps its position.
    const auto clampAxis = [padding](float value, float min, float room, float extent, float pivotAt) {
        const float lowest = min + padding + extent * pivotAt;
        const float highest = min + room - padding - extent * (1 - pivotAt);
        const float centre = min + room / 2;
        float inside = value + centre;
        if (highest >= lowest)
            inside = std::clamp(inside, lowest, highest);
        return inside - centre;
    };
    return {clampAxis(position.X, parent.X, parent.Width, size.X, pivot.X),
            clampAxis(position.Y, parent.Y, parent.Height, size.Y, pivot.Y)};
}

// Above the point, the tail hangs from the box's bottom edge to it, as far along as the box reaches.
void UnitSubSkillDetailPopupView::PlaceTail(Engine::Vector2 pointFromBox, ESubSkillPopupPlacement placement)
{
    if (!_bubbleTail)
        return;
    const bool top = placement == ESubSkillPopupPlacement::Top;
    // Set on each placement, as the same bubble can be reused with the other side; to the left of
    // its point the box shows no tail.
    _bubbleTail->Owner().SetActive(top);
    if (!top)
        return;
    const float halfTail = _bubbleTail->Size().X / 2;
    const float halfBox = _boxRect->Size().X / 2;
    // The pivot is at the middle of the box's width in this case, so the limits are symmetric:
    // half widths of 15 and 150 allow -135 to 135.
    const float tailX = halfTail <= halfBox ? std::clamp(pointFromBox.X, halfTail - halfBox, halfBox - halfTail) : 0.0f;
    _bubbleTail->SetAnchoredPosition({tailX, 0});
}

void UnitSubSkillDetailPopupView::Show()
{
    _panel->SetActive(true);
}

void UnitSubSkillDetailPopupView::Hide()
{
    _panel->SetActive(false);
}

void UnitSubSkillDetailPopupView::StopAnimations()
{
    // Covers the animations started with this view as owner and leaves those of other views alone.
    UiAnimationUtility::KillAll(this);
}

std::string UnitSubSkillDetailPopupView::TitleText() const
{
    return _titleText->Text();
}

std::string UnitSubSkillDetailPopupView::DescriptionText() const
{
    return _descriptionText->Text();
}

} // namespace Quellmark::Ui
