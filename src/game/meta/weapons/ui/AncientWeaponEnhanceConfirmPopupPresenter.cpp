/*
 * Fills the confirm popup from its opener's data and turns a confirm click into one upgrade
 * request. OnSetData writes the texts, OnOpened binds the buttons and shows the panel, and
 * OnClosed hides it again.
 */
#include "game/meta/weapons/ui/AncientWeaponEnhanceConfirmPopupPresenter.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

// Nothing refers to this object by name; constructing it during static initialisation is what
// registers the presenter.
const Tavrik::UiService::PresenterRegistrar<AncientWeaponEnhanceConfirmPopupPresenter> registrar;

} // namespace

void AncientWeaponEnhanceConfirmPopupPresenter::EnsureServicesResolved()
{
    // Both pointers are filled together, so a set _weapons means _localization is set too.
    if (_weapons)
        return;
    _weapons = MainInstaller::Resolve<Contracts::IAncientWeaponService>().get();
    _localization = MainInstaller::Resolve<ILocalizationService>().get();
}

void AncientWeaponEnhanceConfirmPopupPresenter::OnSetData()
{
    EnsureServicesResolved();
    const auto data = Data();
    // Must come before SetInfo, which formats the cost and the stones held with the culture stored
    // at that moment.
    View().SetNumberCulture(_localization->NumberFormat());
    View().SetInfo(data.DisplayName, data.ParamName, data.CurrentLevel, data.NextLevel, data.Cost, data.OwnedResonance);
}

// The buttons end with the close.
void AncientWeaponEnhanceConfirmPopupPresenter::OnOpened()
{
    EnsureServicesResolved();
    Bind(View().ConfirmButton(), {this, &AncientWeaponEnhanceConfirmPopupPresenter::OnConfirmClicked});
    Bind(View().CancelButton(), {this, &AncientWeaponEnhanceConfirmPopupPresenter::OnCancelClicked});
    View().Show();
}

void AncientWeaponEnhanceConfirmPopupPresenter::OnClosed()
{
    View().Hide();
}

void AncientWeaponEnhanceConfirmPopupPresenter::OnConfirmClicked()
{
    EnsureServicesResolved();
    // Only the weapon id and parameter order are sent. The levels and cost in the data are for
    // display and do not reach the service.
    const auto data = Data();
    // A refusal is the service's to explain; the question is over either way.
    _weapons->TryUpgradeParam(data.WeaponId, data.ParamOrder);
    Close();
}

void AncientWeaponEnhanceConfirmPopupPresenter::OnCancelClicked()
{
    Close();
}

} // namespace Quellmark::Ui
