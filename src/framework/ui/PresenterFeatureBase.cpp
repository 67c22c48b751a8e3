/*
 * Stores the handle to the presenter that initialises a feature, and supplies a finished task for
 * transitions with nothing to await.
 */
#include "framework/ui/PresenterFeatureBase.h"

#include "engine/async/CompletionSource.h"
#include "framework/ui/UiPresenter.h"

namespace Tavrik::UiService {

void PresenterFeatureBase::OnPresenterInitialized(UiPresenter<void>& presenter)
{
    _presenter = Engine::Handle<UiPresenter<void>>(&presenter);
}

Engine::Task<> CompletedTask()
{
    Engine::CompletionSource<> done;
    done.TrySetResult();
    return done.Task();
}

} // namespace Tavrik::UiService
