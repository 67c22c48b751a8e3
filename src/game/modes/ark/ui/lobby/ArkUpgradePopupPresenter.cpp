/*
 * Runs the upgrade popup between its view and the two Ark services. Setting data and opening both
 * write the figures at once, without animation. A tap goes through TryUpgrade to the upgrade
 * service, and only an accepted purchase rereads the figures, this time animated. Closing drops
 * the view's listeners and stops its running counts.
 */
#include "game/modes/ark/ui/lobby/ArkUpgradePopupPresenter.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/modes/ark/stats/IArkStatService.h"
#include "game/modes/ark/stats/IArkUpgradeService.h"
#include "game/modes/ark/ui/lobby/ArkCurrencyBarView.h"

#include <array>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<ArkUpgradePopupPresenter> registrar;
constexpr std::array UpgradeCurrencies{ArkCurrencyType::ArkGold, ArkCurrencyType::ArkGem};
} // namespace

// Asks only for what is still null, so a service that was absent at one call can be found at the
// next. The pointers are borrowed, not owned.
void ArkUpgradePopupPresenter::ResolveServices()
{
    if (!_upgradeService)
        _upgradeService = MainInstaller::ResolveOrNull<Modes::IArkUpgradeService>().get();
    if (!_statService)
        _statService = MainInstaller::ResolveOrNull<Modes::IArkStatService>().get();
}

void ArkUpgradePopupPresenter::OnSetData()
{
    ResolveServices();
    RefreshInfo(false);
}

void ArkUpgradePopupPresenter::OnOpened()
{
    ResolveServices();
    auto& view = View();
    view.SetListeners({this, &ArkUpgradePopupPresenter::OnCloseClicked},
                      {this, &ArkUpgradePopupPresenter::OnNormalUpgradeClicked},
                      {this, &ArkUpgradePopupPresenter::OnSpecialUpgradeClicked});
    // Pairs with SetListeners above, so each opening starts from callbacks that were cleared at
    // the close.
    UnbindViewOnClose(&ArkUpgradePopupView::RemoveListeners);
    view.SetRedDotPaths(std::string(NormalUpgradeRedDotPath), std::string(SpecialUpgradeRedDotPath));
    if (view.CurrencyBar())
        AddBinding(
            view.CurrencyBar()->BindUntilUndone(MainInstaller::ResolveOrNull<IArkWalletModel>(), UpgradeCurrencies));
    RefreshInfo(false);
}

void ArkUpgradePopupPresenter::OnClosed()
{
    View().StopValueAnimations();
}

void ArkUpgradePopupPresenter::RefreshInfo(bool animate)
{
    // The figures come from both services, so with one missing the view keeps what it shows.
    if (!_statService || !_upgradeService)
        return;
    auto& view = View();
    const auto level = _statService->UpgradeLevel();
    view.SetCurrentStats(level, _statService->TechPower(), _statService->BunkerMaxHp(), animate);
    // At the top level the next column repeats the current level: at level 7 it reads 8, or 7 when
    // that is the maximum.
    view.SetNextStats(_upgradeService->IsMaxLevel() ? level : level + 1, _upgradeService->GetNextTechPower(),
                      _upgradeService->GetNextBunkerHp(), animate);
    const auto isHp = Data().IsHpMode;
    view.SetCosts(_upgradeService->GetUpgradeCost(isHp, false), _upgradeService->GetUpgradeCost(isHp, true), animate);
}

void ArkUpgradePopupPresenter::TryUpgrade(bool premium)
{
    // A refused purchase leaves the figures untouched.
    if (_upgradeService && _upgradeService->TryUpgrade(Data().IsHpMode, premium))
        RefreshInfo(true);
}

void ArkUpgradePopupPresenter::OnNormalUpgradeClicked()
{
    TryUpgrade(false);
}

void ArkUpgradePopupPresenter::OnSpecialUpgradeClicked()
{
    TryUpgrade(true);
}

void ArkUpgradePopupPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
