/*
 * Fills the popup with one slot's summed bonuses. The services are looked up once, at
 * initialisation, and Refresh then rewrites the title and both rows from the current data, on
 * opening and whenever new data arrives while open.
 */
#include "game/meta/skins/ui/SkinEffectOverviewPopupPresenter.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/ISkinEffectService.h"
#include "game/meta/skins/ui/SkinEffectFormat.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
// Present only for its constructor, which runs during static initialisation.
const Tavrik::UiService::PresenterRegistrar<SkinEffectOverviewPopupPresenter> registrar;
} // namespace

void SkinEffectOverviewPopupPresenter::OnInitialized()
{
    _effects = MainInstaller::ResolveOrNull<Contracts::ISkinEffectService>().get();
    _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
}

void SkinEffectOverviewPopupPresenter::OnSetData()
{
    // Data set before opening draws nothing here; OnOpened does the first Refresh.
    if (IsOpen())
        Refresh();
}

void SkinEffectOverviewPopupPresenter::OnOpened()
{
    Bind(View().CloseButton(), {this, &SkinEffectOverviewPopupPresenter::CloseClicked});
    Refresh();
}

void SkinEffectOverviewPopupPresenter::Refresh()
{
    auto& view = View();
    const auto* localization = _localization;
    const auto text = [localization](std::string_view key) {
        return localization ? localization->Get(key) : std::string();
    };
    view.SetTitle(text(LocalizationKeys::UiSkinEffectOverviewTitle));
    // Without the effect service, value-initialised totals stand in, so both rows are still
    // listed.
    const auto totals = _effects ? _effects->GetTotals(Data().Slot) : Contracts::SkinEffectTotals{};
    view.SetRows(
        {{text(LocalizationKeys::UiSkinEffectBunkerHp), SkinEffectFormat::Flat(totals.Effect1Sum, localization)},
         {text(LocalizationKeys::UiSkinEffectDamage), SkinEffectFormat::Percent(totals.Effect2Sum, localization)}});
}

void SkinEffectOverviewPopupPresenter::CloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
