#include "game/ui/kit/rewards/RelicDetailIconBinder.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RelicDetailData.h"

namespace Quellmark {

namespace {

Tavrik::UiService::IUiService* UiService()
{
    auto found = Tavrik::Services::MainInstaller::TryResolve<Tavrik::UiService::IUiService>();
    return found && *found ? found->get() : nullptr;
}

} // namespace

void RelicDetailIconBinder::Bind(CurrencyIconView* icon)
{
    if (icon)
        icon->RelicClicked.Add({icon, [](std::int32_t relicId) { Show(relicId); }});
}

void RelicDetailIconBinder::Open(Tavrik::UiService::IUiService* uiService, std::int32_t relicId)
{
    if (!uiService || relicId < 1)
        return;
    // The popup belongs to the relic feature above this floor, which registers it by this name.
    const auto type = Tavrik::UiService::PresenterTypes::Find(RelicDetailData::PopupPresenterName);
    if (!type)
        return;
    (void)uiService->OpenUiAsync(*type, RelicDetailData{.RelicId = relicId});
}

void RelicDetailIconBinder::Show(std::int32_t relicId)
{
    Open(UiService(), relicId);
}

} // namespace Quellmark
