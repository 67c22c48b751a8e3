/*
 * Turns the sheet's answer callback into a bool that the caller can await.
 */
#include "game/ui/lobby/store/StandInStoreSheet.h"

#include "engine/async/CompletionSource.h"
#include "framework/ui/IUiService.h"
#include "game/ui/lobby/store/StandInStoreSheetPresenter.h"

namespace Quellmark::Ui {

Engine::Task<bool> StandInStoreSheet::AskAsync(StoreListingConfig listing)
{
    // Shared with the callback, so the source lives until the last holder lets go.
    auto answer = std::make_shared<Engine::CompletionSource<bool>>();
    StandInStoreSheetData data;
    data.Listing = std::move(listing);
    data.OnAnswer = {this, [answer](bool bought) { answer->TrySetResult(bought); }};
    // Held while the sheet is up, so that its answer always finds this.
    auto self = shared_from_this();
    bool opened = true;
    try
    {
        co_await _ui->OpenUiAsync<StandInStoreSheetPresenter>(std::move(data));
    }
    catch (...)
    {
        // A sheet that failed to open may never answer, so the wait is skipped and counts as no
        // purchase.
        opened = false;
    }
    if (!opened)
        co_return false;
    co_return co_await answer->Task();
}

} // namespace Quellmark::Ui
