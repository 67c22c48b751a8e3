/*
 * Drives the confirmation popup through its life. Incoming data fills in the weapon's name,
 * opening binds the two buttons and shows the panel, and either click closes the popup, with
 * confirm first asking the weapon service to unequip.
 */
#include "game/meta/weapons/ui/AncientWeaponUnequipConfirmPopupPresenter.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

// Nothing refers to this object; constructing it at static initialisation is its whole use, so it
// must stay.
const Tavrik::UiService::PresenterRegistrar<AncientWeaponUnequipConfirmPopupPresenter> registrar;

} // namespace

// The weapon pointer doubles as the done flag for both services, so they have to be resolved
// together. Neither pointer owns its service.
void AncientWeaponUnequipConfirmPopupPresenter::EnsureServicesResolved()
{
    if (_weapons)
        return;
    _weapons = MainInstaller::Resolve<Contracts::IAncientWeaponService>().get();
    _localization = MainInstaller::Resolve<ILocalizationService>().get();
}

void AncientWeaponUnequipConfirmPopupPresenter::OnSetData()
{
    EnsureServicesResolved();
    const auto data = Data();
    View().SetNumberCulture(_localization->NumberFormat());
    View().SetInfo(data.DisplayName);
}

// The buttons end with the close.
void AncientWeaponUnequipConfirmPopupPresenter::OnOpened()
{
    EnsureServicesResolved();
    Bind(View().ConfirmButton(), {this, &AncientWeaponUnequipConfirmPopupPresenter::OnConfirmClicked});
    Bind(View().CancelButton(), {this, &AncientWeaponUnequipConfirmPopupPresenter::OnCancelClicked});
    View().Show();
}

void AncientWeaponUnequipConfirmPopupPresenter::OnClosed()
{
    View().Hide();
}

void AncientWeaponUnequipConfirmPopupPresenter::OnConfirmClicked()
{
    EnsureServicesResolved();
    // This is a copy, so the id does not depend on the popup's own data while the service works.
    const auto data = Data();
    // A refusal is the service's to explain; the question is over either way.
    _weapons->TryUnequip(data.WeaponId);
    Close();
}

void AncientWeaponUnequipConfirmPopupPresenter::OnCancelClicked()
{
    Close();
}

} // namespace Quellmark::Ui
