/*
 * Builds item detail data from a tap or a direct call and passes it to Open, which decides whether
 * there is anything to show and whether to update the visible popup or open a new one.
 */
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/ItemDetailPopupPresenter.h"
#include "game/ui/kit/tooltips/CurrencyTooltipBinder.h"
#include "game/ui/kit/tooltips/GlossaryTooltipController.h"

namespace Quellmark {

namespace {

void Open(const ItemDetailPopupData& data)
{
    if (data.Type == StageRewardType::None)
        return;
    const auto descriptor = CurrencyIconView::TryGetDescriptor(data.Type);
    // Either a plain description or a description key is enough; only a row with neither is turned
    // away.
    if (!descriptor || (descriptor->Description.empty() && descriptor->DescriptionKey.empty()))
        return;
    // Looked up at every tap, so that nothing here outlives a restart's services.
    auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        return;
    // Bubbles close only after the checks above, so a tap that opens nothing leaves them up.
    GlossaryTooltipController::ForceClose();
    CurrencyTooltipBinder::ForceClose();
    // If the popup counts as visible but GetUi returns null, control falls through to opening it.
    if (ui->IsVisible<ItemDetailPopupPresenter>())
        if (auto popup = ui->GetUi<ItemDetailPopupPresenter>())
        {
            popup->UpdateData(data);
            return;
        }
    (void)ui->OpenUiAsync<ItemDetailPopupPresenter>(data);
}

} // namespace

void CurrencyDetailBinder::Bind(CurrencyIconView* icon)
{
    // The icon owns the subscription; the amountless Show is used because the event carries only
    // the kind.
    if (icon)
        icon->Clicked.Add({icon, [](StageRewardType type) { Show(type); }});
}

void CurrencyDetailBinder::Show(StageRewardType type)
{
    Open(ItemDetailPopupData(type));
}

void CurrencyDetailBinder::Show(StageRewardType type, std::int32_t displayAmount)
{
    Open(ItemDetailPopupData(type, displayAmount));
}

void CurrencyDetailBinder::ShowRequirement(StageRewardType type, std::int32_t currentAmount,
                                           std::int32_t requiredAmount)
{
    Open(ItemDetailPopupData(type, currentAmount, requiredAmount));
}

} // namespace Quellmark
