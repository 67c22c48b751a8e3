#include "game/ui/kit/rewards/SkinDetailBinder.h"

#include "framework/services/MainInstaller.h"
#include "game/contracts/lobby/ISkinDetailPopup.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark {

void SkinDetailBinder::Bind(CurrencyIconView* icon)
{
    if (icon)
        icon->SkinClicked.Add({icon, [](std::int32_t skinId) { Show(skinId); }});
}

void SkinDetailBinder::Show(std::int32_t skinId)
{
    Show(skinId, 0);
}

void SkinDetailBinder::Show(std::int32_t skinId, std::int32_t overrideRank)
{
    if (skinId < 1)
        return;
    // Looked up at every tap, so that nothing here outlives a restart's services.
    if (auto popup = Tavrik::Services::MainInstaller::ResolveOrNull<Contracts::ISkinDetailPopup>())
        popup->Show(skinId, overrideRank);
}

} // namespace Quellmark
