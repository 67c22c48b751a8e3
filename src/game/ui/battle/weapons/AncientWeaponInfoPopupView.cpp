#include "game/ui/battle/weapons/AncientWeaponInfoPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/ui/kit/UiAnimationUtility.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<AncientWeaponInfoParamRowView> registrar{"AncientWeaponInfoParamRowView"};

} // namespace

void AncientWeaponInfoParamRowView::DescribeReferences(Engine::ReferenceList<AncientWeaponInfoParamRowView>& list)
{
    list.Required("nameText", &AncientWeaponInfoParamRowView::_nameText);
    list.Required("valueText", &AncientWeaponInfoParamRowView::_valueText);
}

void AncientWeaponInfoParamRowView::SetData(const std::string& name, const std::string& value)
{
    if (_nameText)
        _nameText->SetText(name);
    if (_valueText)
        _valueText->SetText(value);
    Owner().SetActive(true);
}

void AncientWeaponInfoParamRowView::HideRow()
{
    Owner().SetActive(false);
}

void AncientWeaponInfoPopupView::DescribeReferences(Engine::ReferenceList<AncientWeaponInfoPopupView>& list)
{
    list.Required("nameText", &AncientWeaponInfoPopupView::_nameText);
    list.Required("iconImage", &AncientWeaponInfoPopupView::_iconImage);
    list.Required("paramRow1", &AncientWeaponInfoPopupView::_paramRow1);
    list.Required("paramRow2", &AncientWeaponInfoPopupView::_paramRow2);
    list.Required("paramRow3", &AncientWeaponInfoPopupView::_paramRow3);
    list.Required("panel", &AncientWeaponInfoPopupView::_panel);
    list.Required("boxRect", &AncientWeaponInfoPopupView::_boxRect);
    list.Required("boxCanvasGroup", &AncientWeaponInfoPopupView::_boxCanvasGroup);
}

void AncientWeaponInfoPopupView::Awake()
{
    _paramRows = {_paramRow1, _paramRow2, _paramRow3};
    if (_boxRect)
        _fullHeight = _boxRect->Size().Y;
}

void AncientWeaponInfoPopupView::SetHeader(const std::string& weaponName, std::shared_ptr<Engine::Sprite> icon)
{
    if (_nameText)
        _nameText->SetText(weaponName);
    if (!_iconImage)
        return;
    const bool shown = icon != nullptr;
    _iconImage->SetSprite(std::move(icon));
    _iconImage->SetEnabled(shown);
}

void AncientWeaponInfoPopupView::SetParamRow(std::int32_t index, const std::string& name, const std::string& value)
{
    if (index < 0 || index >= ParamRowCount())
        return;
    if (const auto& row = _paramRows[static_cast<std::size_t>(index)])
        row->SetData(name, value);
}

void AncientWeaponInfoPopupView::HideParamRow(std::int32_t index)
{
    if (index < 0 || index >= ParamRowCount())
        return;
    if (const auto& row = _paramRows[static_cast<std::size_t>(index)])
        row->HideRow();
}

void AncientWeaponInfoPopupView::FitHeightToShownRows()
{
    if (!_boxRect || _fullHeight <= 0 || _paramRows.empty() || !_paramRows.front() || !_paramRows.back())
        return;
    // A row stands in a slot of its own, placed down from the box's top.
    const auto slotOf = [](const AncientWeaponInfoParamRowView& row) {
        auto* slot = row.Owner().ParentObject();
        return slot ? slot->GetComponent<Engine::Ui::RectTransform>() : Engine::Handle<Engine::Ui::RectTransform>();
    };
    const auto slotBottom = [](const Engine::Ui::RectTransform& slot) {
        return -slot.AnchoredPosition().Y + slot.Size().Y;
    };
    const auto firstSlot = slotOf(*_paramRows.front());
    const auto lastSlot = slotOf(*_paramRows.back());
    if (!firstSlot || !lastSlot)
        return;
    const float margin = _fullHeight - slotBottom(*lastSlot);
    float bottom = -firstSlot->AnchoredPosition().Y;
    for (const auto& row : _paramRows)
        if (row && row->Owner().IsActiveSelf())
            if (const auto slot = slotOf(*row))
                bottom = slotBottom(*slot);
    _boxRect->SetSizeWithCurrentAnchors(1, bottom + margin);
}

void AncientWeaponInfoPopupView::SetAnchorScreenPosition(Engine::Vector2 screenPos, bool playAppear)
{
    if (!_boxRect)
        return;
    auto* parentObject = _boxRect->Owner().ParentObject();
    const auto parent = parentObject ? parentObject->GetComponent<Engine::Ui::RectTransform>()
                                     : Engine::Handle<Engine::Ui::RectTransform>();
    if (!parent)
        return;
    if (playAppear)
        Engine::Ui::UiLayout::Rebuild(*_boxRect);
    const auto local = parent->ScreenToLocal(screenPos);
    _boxRect->SetAnchorMin({0.5f, 0.5f});
    _boxRect->SetAnchorMax({0.5f, 0.5f});
    _boxRect->SetPivot({0.5f, 0});
    _boxRect->SetAnchoredPosition(ClampInsideParent({local.X, local.Y + _anchorGapY}, *parent));
    if (!playAppear)
        return;
    UiAnimationUtility::KillAll(Engine::OwnerRef(this));
    UiAnimationUtility::SlideUpInAsync(_boxRect, _boxCanvasGroup, _appearSlideOffsetY, _appearDuration,
                                       Engine::OwnerRef(this));
}

Engine::Vector2 AncientWeaponInfoPopupView::ClampInsideParent(Engine::Vector2 anchored,
                                                              const Engine::Ui::RectTransform& parent) const
{
    const auto parentRect = parent.LocalRect();
    const auto boxSize = _boxRect ? _boxRect->Size() : Engine::Vector2{};
    const auto pivot = _boxRect ? _boxRect->Pivot() : Engine::Vector2{0.5f, 0.5f};
    const auto clampAxis = [padding = _screenEdgePadding](float q, float minimum, float size, float box,
                                                          float pivotShare) {
        const float low = minimum + padding + box * pivotShare;
        const float high = minimum + size - padding - box * (1 - pivotShare);
        return high >= low ? std::clamp(q, low, high) : q;
    };
    const Engine::Vector2 centre{parentRect.X + parentRect.Width / 2, parentRect.Y + parentRect.Height / 2};
    const Engine::Vector2 q = anchored + centre;
    const Engine::Vector2 clamped{clampAxis(q.X, parentRect.X, parentRect.Width, boxSize.X, pivot.X),
                                  clampAxis(q.Y, parentRect.Y, parentRect.Height, boxSize.Y, pivot.Y)};
    return clamped - centre;
}

void AncientWeaponInfoPopupView::Show()
{
    if (_panel)
        _panel->SetActive(true);
}

void AncientWeaponInfoPopupView::Hide()
{
    UiAnimationUtility::KillAll(Engine::OwnerRef(this));
    if (_panel)
        _panel->SetActive(false);
}

} // namespace Quellmark::Ui
