/*
 * Fills the popup's labels and switches its panel on and off. Numbers become text at the moment
 * SetInfo runs, using the culture stored before it; the buttons are only looked up here and get
 * their actions from the presenter.
 */
#include "game/meta/weapons/ui/AncientWeaponSlotUnlockConfirmPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

void AncientWeaponSlotUnlockConfirmPopupView::DescribeReferences(
    Engine::ReferenceList<AncientWeaponSlotUnlockConfirmPopupView>& list)
{
    list.Optional("slotNumberText", &AncientWeaponSlotUnlockConfirmPopupView::_slotNumberText);
    list.Optional("costText", &AncientWeaponSlotUnlockConfirmPopupView::_costText);
    list.Optional("ownedText", &AncientWeaponSlotUnlockConfirmPopupView::_ownedText);
    list.Required("confirmButton", &AncientWeaponSlotUnlockConfirmPopupView::_confirmButton);
    list.Required("cancelButton", &AncientWeaponSlotUnlockConfirmPopupView::_cancelButton);
    // Show and Hide dereference the panel without a check, so it has to stay Required.
    list.Required("panel", &AncientWeaponSlotUnlockConfirmPopupView::_panel);
}

void AncientWeaponSlotUnlockConfirmPopupView::SetInfo(std::int32_t slotNumber, std::int32_t cost,
                                                      std::int32_t ownedResonance)
{
    SetPlainText(_slotNumberText, std::to_string(slotNumber));
    // The price and the stones held follow the stored culture, while the slot number above is
    // written as plain digits.
    SetPlainText(_costText, Engine::FormatValue(cost, "N0", _culture));
    SetPlainText(_ownedText, Engine::FormatValue(ownedResonance, "N0", _culture));
}

void AncientWeaponSlotUnlockConfirmPopupView::Show()
{
    _panel->SetActive(true);
}

void AncientWeaponSlotUnlockConfirmPopupView::Hide()
{
    _panel->SetActive(false);
}

} // namespace Quellmark::Ui
