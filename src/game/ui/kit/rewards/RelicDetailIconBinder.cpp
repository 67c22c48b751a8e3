#include "game/ui/kit/rewards/RelicDetailIconBinder.h"

#include "framework/services/MainInstaller.h"
#include "game/contracts/lobby/IRelicDetailPopup.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark {

void RelicDetailIconBinder::Bind(CurrencyIconView* icon)
{
    if (icon)
        icon->RelicClicked.Add({icon, [](std::int32_t relicId) { Show(relicId); }});
}

void RelicDetailIconBinder::Show(std::int32_t relicId)
{
    if (relicId < 1)
        return;
    // Looked up at every tap, so that nothing here outlives a restart's services.
    if (auto popup = Tavrik::Services::MainInstaller::ResolveOrNull<Contracts::IRelicDetailPopup>())
        popup->Show(relicId);
}

} // namespace Quellmark
