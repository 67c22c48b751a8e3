#include "game/ui/kit/rewards/UnitDetailIconBinder.h"

#include "framework/services/MainInstaller.h"
#include "game/contracts/lobby/IUnitDetailPopup.h"
#include "game/contracts/shop/IRandomBoxDetailPopup.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark {

using Tavrik::Services::MainInstaller;

void UnitDetailIconBinder::Bind(CurrencyIconView* icon)
{
    if (icon)
        icon->UnitClicked.Add({icon, [](std::int32_t unitConfigId) { Show(unitConfigId); }});
}

void UnitDetailIconBinder::Show(std::int32_t unitConfigId)
{
    if (unitConfigId < 1)
        return;
    // An open bubble is left alone, as the relic's binder leaves it: its dim takes every tap on the screen
    // while it is open, so no icon under it is tapped then.
    if (auto popup = MainInstaller::ResolveOrNull<Contracts::IUnitDetailPopup>())
        popup->ShowAsync(unitConfigId);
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
