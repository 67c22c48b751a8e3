/*
 * Lays out the icon and frame pickers and shows the chosen item's details. Awake joins the two
 * tabs and their panels in one tab bar, which SetTab then drives, so SetTab and Tabs need Awake to
 * have run. The remaining setters write what they are given into the labels and the equip button
 * and keep no record of the selection.
 */
#include "game/meta/profile/ui/ProfileEditPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/lists/CellListView.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/kit/tabs/TabButtonView.h"

namespace Quellmark::Ui {

void ProfileEditPopupView::DescribeReferences(Engine::ReferenceList<ProfileEditPopupView>& list)
{
    // Parts the code dereferences unchecked, such as the grids and the equip button, are required;
    // the labels and the dim may be absent.
    list.Required("iconTab", &ProfileEditPopupView::_iconTab);
    list.Required("frameTab", &ProfileEditPopupView::_frameTab);
    list.Required("iconPanel", &ProfileEditPopupView::_iconPanel);
    list.Required("framePanel", &ProfileEditPopupView::_framePanel);
    list.Required("iconGrid", &ProfileEditPopupView::_iconGrid);
    list.Required("frameGrid", &ProfileEditPopupView::_frameGrid);
    list.Optional("selectedNameText", &ProfileEditPopupView::_selectedNameText);
    list.Optional("unlockDescriptionText", &ProfileEditPopupView::_unlockDescriptionText);
    list.Optional("effectPeriodText", &ProfileEditPopupView::_effectPeriodText);
    list.Required("equipButton", &ProfileEditPopupView::_equipButton);
    list.Optional("equipButtonText", &ProfileEditPopupView::_equipButtonText);
    list.Optional("equipButtonDim", &ProfileEditPopupView::_equipButtonDim);
    list.Optional("closeButton", &ProfileEditPopupView::_closeButton);
}

void ProfileEditPopupView::Awake()
{
    // The order fixes the indexes SetTab uses: icons are 0, frames 1.
    _tabs = Owner().AddComponent<TabBarView>();
    _tabs->SetTabs({_iconTab, _frameTab}, {_iconPanel, _framePanel});
}

Engine::Handle<Engine::Ui::Button> ProfileEditPopupView::DimBackground() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void ProfileEditPopupView::SetTab(bool isIconTab)
{
    _tabs->Select(isIconTab ? 0 : 1);
}

void ProfileEditPopupView::SetSelectedInfo(std::string name, std::string description, bool effectActive)
{
    SetPlainText(_selectedNameText, std::move(name));
    // The emptiness test must come before the move below, which leaves the string unspecified. An
    // empty description hides its label's object.
    if (_unlockDescriptionText)
        SetPartActive(_unlockDescriptionText->OwnerHandle(), !description.empty());
    SetPlainText(_unlockDescriptionText, std::move(description));
    SetDescriptionEffectActive(effectActive);
}

void ProfileEditPopupView::SetDescriptionEffectActive(bool active)
{
    // Both labels take the same colour, so the period text matches the description it belongs to.
    const auto color = active ? EffectActiveColor : EffectInactiveColor;
    for (const auto& label : {_unlockDescriptionText, _effectPeriodText})
        if (label)
            label->SetColor(color);
}

void ProfileEditPopupView::SetEffectPeriod(std::string text)
{
    // An empty text hides the period label, so one setter both shows and clears it.
    if (_effectPeriodText)
        SetPartActive(_effectPeriodText->OwnerHandle(), !text.empty());
    SetPlainText(_effectPeriodText, std::move(text));
}

void ProfileEditPopupView::SetEquipButton(bool interactable, std::string label, bool showDim)
{
    _equipButton->SetInteractable(interactable);
    SetPlainText(_equipButtonText, std::move(label));
    SetPartActive(_equipButtonDim, showDim);
}

} // namespace Quellmark::Ui
