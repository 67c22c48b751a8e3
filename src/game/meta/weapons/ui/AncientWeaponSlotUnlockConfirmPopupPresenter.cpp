/*
 * Carries the opener's data into the slot purchase popup and turns its two buttons into actions.
 * Setting the data fills the view, opening binds the buttons and shows the panel, and closing
 * hides it again.
 */
#include "game/meta/weapons/ui/AncientWeaponSlotUnlockConfirmPopupPresenter.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<AncientWeaponSlotUnlockConfirmPopupPresenter> registrar;

} // namespace

void AncientWeaponSlotUnlockConfirmPopupPresenter::EnsureServicesResolved()
{
    // Both pointers are set together, so testing one is enough and repeated calls skip the lookup.
    if (_weapons)
        return;
    _weapons = MainInstaller::Resolve<Contracts::IAncientWeaponService>().get();
    _localization = MainInstaller::Resolve<ILocalizationService>().get();
}

void AncientWeaponSlotUnlockConfirmPopupPresenter::OnSetData()
{
    EnsureServicesResolved();
    const auto data = Data();
    // Has to come before SetInfo, which formats the numbers at once with the culture stored in the
    // view.
    View().SetNumberCulture(_localization->NumberFormat());
    // The view gets only the number to show; SlotIndex is what OnConfirmClicked hands to the
    // service.
    View().SetInfo(data.SlotNumber, data.Cost, data.OwnedResonance);
}

// The buttons end with the close.
void AncientWeaponSlotUnlockConfirmPopupPresenter::OnOpened()
{
    EnsureServicesResolved();
    Bind(View().ConfirmButton(), {this, &AncientWeaponSlotUnlockConfirmPopupPresenter::OnConfirmClicked});
    Bind(View().CancelButton(), {this, &AncientWeaponSlotUnlockConfirmPopupPresenter::OnCancelClicked});
    View().Show();
}

void AncientWeaponSlotUnlockConfirmPopupPresenter::OnClosed()
{
    View().Hide();
}

void AncientWeaponSlotUnlockConfirmPopupPresenter::OnConfirmClicked()
{
    EnsureServicesResolved();
    const auto data = Data();
    // A refusal is the service's to explain; the question is over either way.
    _weapons->TryUnlockSlot(data.SlotIndex);
    Close();
}

void AncientWeaponSlotUnlockConfirmPopupPresenter::OnCancelClicked()
{
    Close();
}

} // namespace Quellmark::Ui
