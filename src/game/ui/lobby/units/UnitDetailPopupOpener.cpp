/*
 * Opens the popup for one unit id and holds the caller's await until the popup is gone or no
 * longer open; without a UI service it finishes at once.
 */
#include "game/ui/lobby/units/UnitDetailPopupOpener.h"

#include "engine/async/Waits.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/ui/lobby/units/UnitDetailPopupPresenter.h"

namespace Quellmark::Ui {

Engine::Task<> UnitDetailPopupOpener::ShowAsync(std::int32_t unitConfigId)
{
    auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        co_return;
    auto popup = co_await ui->OpenUiAsync<UnitDetailPopupPresenter>(UnitDetailData{unitConfigId});
    co_await Engine::WaitUntil([popup] { return !popup || !popup->IsOpen(); });
}

} // namespace Quellmark::Ui
