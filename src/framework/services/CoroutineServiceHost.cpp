/*
 * Keeps a list of running routines, each paired with the one it awaits, so that a stop reaches
 * both. An entry whose routine ends by itself stays listed until the next start sweeps it out.
 */
#include "framework/services/CoroutineServiceHost.h"

#include <algorithm>

namespace Tavrik::Services {

Engine::Routine CoroutineServiceHost::ExternalStartCoroutine(Engine::Task<> routine, Engine::Task<> nested)
{
    std::erase_if(_routines, [](const Hosted& hosted) { return !hosted.Routine.IsRunning(); });
    Hosted hosted{Engine::Routine(std::move(routine)), Engine::Routine(std::move(nested))};
    // A routine that already ended while starting is returned but not listed.
    if (hosted.Routine.IsRunning())
        _routines.push_back(hosted);
    return hosted.Routine;
}

void CoroutineServiceHost::ExternalStopCoroutine(Engine::Routine routine)
{
    auto found = std::find_if(_routines.begin(), _routines.end(), [&](const Hosted& hosted) {
        return hosted.Routine.Task().State() == routine.Task().State();
    });
    if (found == _routines.end())
    {
        routine.Stop();
        return;
    }
    // Copied and erased before stopping, because stopping can run code that changes the list and
    // would invalidate the iterator.
    Hosted hosted = *found;
    _routines.erase(found);
    Stop(hosted);
}

void CoroutineServiceHost::StopAllCoroutines()
{
    // Stopping a routine can run code that starts others, so the list is taken first.
    auto routines = std::move(_routines);
    _routines.clear();
    for (auto& hosted : routines)
        Stop(hosted);
}

void CoroutineServiceHost::Stop(Hosted& hosted)
{
    hosted.Nested.Stop();
    hosted.Routine.Stop();
}

void CoroutineServiceHost::OnDestroy()
{
    StopAllCoroutines();
}

} // namespace Tavrik::Services
