/*
 * Shows a unit's name, its gem price and the player's gems, and on a yes asks the collection
 * service to unlock it. OnSetData writes the texts and OnOpened binds the buttons; both resolve
 * the services first, so neither relies on the other having run.
 */
#include "game/ui/lobby/units/UnitUnlockConfirmPopupPresenter.h"

#include "engine/core/Format.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/models/WalletModel.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<UnitUnlockConfirmPopupPresenter> registrar;

} // namespace

void UnitUnlockConfirmPopupPresenter::EnsureResolved()
{
    // _units stands for all three services, as they are resolved together.
    if (_units)
        return;
    _units = MainInstaller::Resolve<IUnitCollectionService>().get();
    _wallet = MainInstaller::Resolve<IWalletModel>().get();
    _localization = MainInstaller::Resolve<ILocalizationService>().get();
}

void UnitUnlockConfirmPopupPresenter::OnSetData()
{
    EnsureResolved();
    const auto data = Data();
    const auto culture = _localization->NumberFormat();
    // The gems are read once here, so the text shows the balance at the time the data was set.
    View().SetInfo(_localization->Get(LocalizationKeys::UiUnitUnlockTitle), data.DisplayName,
                   Engine::FormatValue(data.GemCost, "N0", culture),
                   Engine::FormatValue(_wallet->Gem().Value(), "N0", culture));
}

// The three end with the close.
void UnitUnlockConfirmPopupPresenter::OnOpened()
{
    EnsureResolved();
    Bind(View().ConfirmButton(), {this, &UnitUnlockConfirmPopupPresenter::OnConfirmClicked});
    Bind(View().CancelButton(), {this, &UnitUnlockConfirmPopupPresenter::OnCancelClicked});
    // A tap beside the popup counts as a no.
    Bind(View().BackgroundButton(), {this, &UnitUnlockConfirmPopupPresenter::OnCancelClicked});
}

// The unit is taken from Data() at the tap, before the close.
void UnitUnlockConfirmPopupPresenter::OnConfirmClicked()
{
    (void)_units->TryUnlockUnit(Data().TargetId);
    Close(false);
}

void UnitUnlockConfirmPopupPresenter::OnCancelClicked()
{
    Close(false);
}

} // namespace Quellmark::Ui
