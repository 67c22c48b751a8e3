/*
 * Stops a coroutine through the link its task state holds, destroying it if it waits and marking
 * it if it runs.
 */
#include "engine/async/Routine.h"

namespace Engine {

void Routine::Stop()
{
    if (!IsRunning())
        return;
    auto state = _task.State();
    auto link = state->Frame.lock();
    if (!link || !link->Handle)
        return;
    if (!link->Suspended)
    {
        link->StopRequested = true;
        return;
    }
    // Set before destroy(), or the promise's destructor would abandon the state and its waiters
    // would never resume.
    link->Stopping = true;
    link->Handle.destroy();
    state->TryCompleteCancelled();
}

} // namespace Engine
