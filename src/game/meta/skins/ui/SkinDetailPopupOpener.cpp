/*
 * Checks a skin id against the catalogue and routes it to the body or the weapon detail popup.
 * Services are resolved anew on each call, and a missing one ends the call without an error. The
 * id and rank travel together in one SkinDetailPopupData, which OpenOne hands to an open popup or
 * to a new one.
 */
#include "game/meta/skins/ui/SkinDetailPopupOpener.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/contracts/IToastService.h"
#include "game/meta/skins/ui/BodySkinDetailPopupPresenter.h"
#include "game/meta/skins/ui/WeaponSkinDetailPopupPresenter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/tooltips/CurrencyTooltipBinder.h"
#include "game/ui/kit/tooltips/GlossaryTooltipController.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

void ShowNotFound()
{
    auto localization = MainInstaller::ResolveOrNull<ILocalizationService>();
    auto toasts = MainInstaller::ResolveOrNull<Contracts::IToastService>();
    // The toast needs both services; without either, nothing is shown.
    if (localization && toasts)
        toasts->Show(localization->Get(LocalizationKeys::ToastSkinDetailNotFound), SkinDetailPopupOpener::ToastSeconds);
}

// Closes the other kind's popup, then refreshes an open one of this kind or opens it.
template <typename TShown, typename TOther>
void OpenOne(Tavrik::UiService::IUiService& ui, const SkinDetailPopupData& data)
{
    if (ui.IsVisible<TOther>())
        ui.CloseUi<TOther>();
    // The return after UpdateData keeps a visible popup from being opened again. If GetUi yields
    // nothing, control falls through to OpenUiAsync.
    if (ui.IsVisible<TShown>())
        if (auto popup = ui.GetUi<TShown>())
        {
            popup->UpdateData(data);
            return;
        }
    (void)ui.OpenUiAsync<TShown>(data);
}

} // namespace

void SkinDetailPopupOpener::Show(std::int32_t skinId, std::int32_t overrideRank)
{
    auto catalog = MainInstaller::ResolveOrNull<Contracts::ISkinCatalogService>();
    // An id below 1 is not looked up, and a missing catalogue counts as an unknown skin; both end
    // in the toast.
    const bool body = skinId > 0 && catalog && catalog->GetBody(skinId);
    if (!body && !(skinId > 0 && catalog && catalog->GetWeapon(skinId)))
    {
        ShowNotFound();
        return;
    }
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        return;
    // Tooltips are closed only once the skin and the UI service are known to exist, so a failed
    // call leaves them alone.
    GlossaryTooltipController::ForceClose();
    CurrencyTooltipBinder::ForceClose();
    const SkinDetailPopupData data(skinId, overrideRank);
    if (body)
        OpenOne<BodySkinDetailPopupPresenter, WeaponSkinDetailPopupPresenter>(*ui, data);
    else
        OpenOne<WeaponSkinDetailPopupPresenter, BodySkinDetailPopupPresenter>(*ui, data);
}

} // namespace Quellmark::Ui
