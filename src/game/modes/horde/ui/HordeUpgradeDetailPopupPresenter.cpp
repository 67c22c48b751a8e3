/*
 * Fills the upgrade detail popup with text and pauses the battle while it is open. OnSetData looks
 * up the services, reads the upgrade's figures once and hands the view finished strings. OnOpened
 * and OnClosed pair one pause request with one release through _isPauseHeld.
 */
#include "game/modes/horde/ui/HordeUpgradeDetailPopupPresenter.h"

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/modes/IHordeUpgradeService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/time/IGameTimeService.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<HordeUpgradeDetailPopupPresenter> registrar;
} // namespace

// A float that misses a whole number only by rounding error is shown as whole: 15.000001 differs
// from 15 by about 0.000001, under the tolerance of 0.000015, and gives "+15%". For 2.5 the
// difference is 0.5, so the "0.#" format gives "+2.5%".
std::string HordeUpgradeDetailPopupPresenter::FormatEffectPercent(float percent)
{
    const float whole = Engine::RoundHalfEven(percent);
    // The tolerance grows with the value; its tiny floor keeps it above zero, so that 0 passes the
    // strict comparison too.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(percent), std::fabs(whole)), 8 * std::numeric_limits<float>::denorm_min());
    const auto number = std::fabs(whole - percent) < tolerance ? Engine::FormatValue(Engine::RoundToInt(whole))
                                                               : Engine::FormatValue(percent, "0.#");
    return "+" + number + "%";
}

void HordeUpgradeDetailPopupPresenter::BindControls()
{
    Bind(View().BackgroundCloseButton(), {this, &HordeUpgradeDetailPopupPresenter::CloseClicked});
    Bind(View().CloseButton(), {this, &HordeUpgradeDetailPopupPresenter::CloseClicked});
}

void HordeUpgradeDetailPopupPresenter::OnSetData()
{
    if (!HasView())
        return;
    _localizationService = MainInstaller::Resolve<ILocalizationService>().get();
    // Unlike localization, this service may be absent; the popup then shows level 0, "+0%" and top
    // level 0.
    _upgradeService = MainInstaller::ResolveOrNull<Contracts::IHordeUpgradeService>().get();
    const auto& data = Data();
    auto& view = View();
    view.SetTitle(_localizationService->Get(data.NameKey));
    view.SetDescription(_localizationService->Get(data.DescriptionKey));
    const auto level = _upgradeService ? _upgradeService->GetLevel(data.Type) : 0;
    const auto maxLevel = _upgradeService ? _upgradeService->GetMaxLevel(data.Type) : 0;
    const auto percent = _upgradeService ? _upgradeService->GetCumulativeEffectPercent(data.Type) : 0.0f;
    view.SetLevels(_localizationService->Get(LocalizationKeys::HordeUpgradeDetailCurrentLevel,
                                             std::array{Engine::FormatArg(level)}),
                   FormatEffectPercent(percent),
                   _localizationService->Get(LocalizationKeys::HordeUpgradeDetailMaxLevel,
                                             std::array{Engine::FormatArg(maxLevel)}));
}

// Without the battle's clock there is nothing to pause.
void HordeUpgradeDetailPopupPresenter::OnOpened()
{
    _gameTimeService = MainInstaller::ResolveOrNull<IGameTimeService>();
    if (_gameTimeService && !_isPauseHeld)
    {
        // The presenter itself identifies the request, so ReleasePause must be given the same
        // pointer.
        _gameTimeService->RequestPause(this);
        _isPauseHeld = true;
    }
}

void HordeUpgradeDetailPopupPresenter::OnClosed()
{
    if (!_isPauseHeld)
        return;
    // Cleared before the release, so a repeated close cannot release twice.
    _isPauseHeld = false;
    if (_gameTimeService)
        _gameTimeService->ReleasePause(this);
}

void HordeUpgradeDetailPopupPresenter::CloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
