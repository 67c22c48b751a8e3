/*
 * Checks that a box can be shown and then routes it to the detail popup, either by updating the
 * one on screen or by opening a new one. Services are looked up on each call, so nothing is held
 * between calls and each may be absent.
 */
#include "game/shop/boxes/ui/RandomBoxDetailBinder.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IToastService.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/boxes/ui/RandomBoxDetailPopupPresenter.h"
#include "game/ui/kit/tooltips/CurrencyTooltipBinder.h"
#include "game/ui/kit/tooltips/GlossaryTooltipController.h"

namespace Quellmark::Ui::RandomBoxDetailBinder {

using Tavrik::Services::MainInstaller;

namespace {

constexpr float ToastDuration = 1.0f;

// Needs both services, as the message text comes from the localization; with either one absent, no
// toast appears.
void ShowCannotOpen()
{
    auto toasts = MainInstaller::ResolveOrNull<Contracts::IToastService>();
    auto localization = MainInstaller::ResolveOrNull<ILocalizationService>();
    if (toasts && localization)
        toasts->Show(localization->Get(LocalizationKeys::ToastRandomBoxOpenFailed), ToastDuration);
}

} // namespace

void Show(std::int32_t boxId, std::int32_t displayAmount, bool allowOpen)
{
    // Ids start at 1, so 0 or a negative id means no box and is dropped without a toast.
    if (boxId < 1)
        return;
    auto boxes = MainInstaller::ResolveOrNull<IRandomBoxService>();
    if (!boxes || !boxes->TryGetBox(boxId))
    {
        ShowCannotOpen();
        return;
    }
    // Checked before the tooltips are closed, so they stay open when no popup can replace them.
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        return;
    RandomBoxDetailPopupData data(boxId, displayAmount, allowOpen);
    // The detail covers whatever bubble was open; leaving it would float over the popup.
    GlossaryTooltipController::ForceClose();
    CurrencyTooltipBinder::ForceClose();
    // A nested box tapped inside the popup comes through here. If no instance is returned despite
    // the visibility, the normal opening below takes over.
    if (ui->IsVisible<RandomBoxDetailPopupPresenter>())
        if (auto popup = ui->GetUi<RandomBoxDetailPopupPresenter>())
        {
            popup->UpdateData(data);
            return;
        }
    ui->OpenUiAsync<RandomBoxDetailPopupPresenter>(data);
}

} // namespace Quellmark::Ui::RandomBoxDetailBinder
