/*
 * Opens the review prompt and finishes once it has gone; without a UI service it finishes at once
 * and shows nothing.
 */
#include "game/ui/lobby/review/ReviewPromptPopupOpener.h"

#include "engine/async/Waits.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/ui/lobby/review/ReviewPromptPopupPresenter.h"

namespace Quellmark::Ui {

Engine::Task<> ReviewPromptPopupOpener::ShowAsync()
{
    auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        co_return;
    auto popup = co_await ui->OpenUiAsync<ReviewPromptPopupPresenter>();
    // The null test comes first, so an opening that gave no popup ends the wait too.
    co_await Engine::WaitUntil([popup] { return !popup || !popup->IsOpen(); });
}

} // namespace Quellmark::Ui
