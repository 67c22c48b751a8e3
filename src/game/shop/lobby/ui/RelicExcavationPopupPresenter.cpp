/*
 * Runs one dig per opening, each under its own cancellation source, and closes the popup when that
 * dig ends uncancelled.
 */
#include "game/shop/lobby/ui/RelicExcavationPopupPresenter.h"

#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/PresenterTypes.h"

namespace Quellmark::Shop {

namespace {

const Tavrik::UiService::PresenterRegistrar<RelicExcavationPopupPresenter> registrar;

} // namespace

void RelicExcavationPopupPresenter::OnOpened()
{
    // Cancelled before emplace replaces the source, so an earlier dig still running stops instead
    // of closing the newly opened popup.
    if (_excavation)
        _excavation->Cancel();
    _excavation.emplace();
    (void)RunExcavationAsync(_excavation->Token());
}

Engine::Task<> RelicExcavationPopupPresenter::RunExcavationAsync(Engine::CancellationToken token)
{
    bool cancelled = false;
    try
    {
        co_await View().PlayExcavationAsync(token);
    }
    catch (const Engine::CancelledError&)
    {
        cancelled = true;
    }
    // The token is tested as well, since it may be cancelled just after the dig ended without an
    // error.
    if (!cancelled && !token.IsCancellationRequested() && IsAlive())
        Close();
}

// A dig still running ends as cancelled, and the popup does not close itself again.
void RelicExcavationPopupPresenter::OnClosed()
{
    if (_excavation)
        _excavation->Cancel();
    _excavation.reset();
}

} // namespace Quellmark::Shop
