/*
 * Fills the popup's handles from its template, writes the weapon's name, and shows or hides the
 * whole popup by switching its panel on and off.
 */
#include "game/meta/weapons/ui/AncientWeaponUnequipConfirmPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

void AncientWeaponUnequipConfirmPopupView::DescribeReferences(
    Engine::ReferenceList<AncientWeaponUnequipConfirmPopupView>& list)
{
    // A template may leave out the two labels. The panel cannot be optional, because Show and Hide
    // use it without a check.
    list.Optional("nameText", &AncientWeaponUnequipConfirmPopupView::_nameText);
    list.Optional("messageText", &AncientWeaponUnequipConfirmPopupView::_messageText);
    list.Required("confirmButton", &AncientWeaponUnequipConfirmPopupView::_confirmButton);
    list.Required("cancelButton", &AncientWeaponUnequipConfirmPopupView::_cancelButton);
    list.Required("panel", &AncientWeaponUnequipConfirmPopupView::_panel);
}

void AncientWeaponUnequipConfirmPopupView::SetInfo(std::string displayName)
{
    SetPlainText(_nameText, std::move(displayName));
}

void AncientWeaponUnequipConfirmPopupView::Show()
{
    _panel->SetActive(true);
}

void AncientWeaponUnequipConfirmPopupView::Hide()
{
    _panel->SetActive(false);
}

} // namespace Quellmark::Ui
