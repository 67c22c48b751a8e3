#include "game/ui/kit/rewards/UnitDetailIconBinder.h"

#include "framework/services/MainInstaller.h"
#include "game/contracts/lobby/IUnitDetailPopup.h"
#include "game/contracts/shop/IRandomBoxDetailPopup.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/tooltips/CurrencyTooltipBinder.h"
#include "game/ui/kit/tooltips/GlossaryTooltipController.h"

namespace Quellmark {

using Tavrik::Services::MainInstaller;

namespace {

// The detail covers whatever bubble was open; leaving it would float over the popup.
void CloseBubbles()
{
    GlossaryTooltipController::ForceClose();
    CurrencyTooltipBinder::ForceClose();
}

} // namespace

void UnitDetailIconBinder::Bind(CurrencyIconView* icon)
{
    if (icon)
        icon->UnitClicked.Add({icon, [](std::int32_t unitConfigId) { Show(unitConfigId); }});
}

void UnitDetailIconBinder::Show(std::int32_t unitConfigId)
{
    if (unitConfigId < 1)
        return;
    if (auto popup = MainInstaller::ResolveOrNull<Contracts::IUnitDetailPopup>())
    {
        // A unit tapped in a tooltip's reward row opens its page over the screen: the bubble that listed it
        // would stand over the page, so it closes first, as it does before a box's or a skin's detail.
        CloseBubbles();
        popup->ShowAsync(unitConfigId);
    }
}

void RandomBoxDetailIconBinder::Bind(CurrencyIconView* icon)
{
    if (icon)
        icon->RandomBoxClicked.Add({icon, [](std::int32_t boxId) { Show(boxId, -1); }});
}

void RandomBoxDetailIconBinder::Show(std::int32_t boxId, std::int32_t displayAmount)
{
    if (boxId < 1)
        return;
    if (auto popup = MainInstaller::ResolveOrNull<Contracts::IRandomBoxDetailPopup>())
        popup->Show(boxId, displayAmount, false);
}

} // namespace Quellmark
