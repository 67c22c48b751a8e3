#pragma once

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Tavrik::Services {

// The component whose routines the coroutine service runs; when it goes, they stop.
class CoroutineServiceHost final : public Engine::Component
{
public:
    // Runs `routine`; a `nested` routine that it awaits stops with it.
    Engine::Routine ExternalStartCoroutine(Engine::Task<> routine, Engine::Task<> nested = {});
    void ExternalStopCoroutine(Engine::Routine routine);
    void StopAllCoroutines();

protected:
    void OnDestroy() override;

private:
    struct Hosted
    {
        Engine::Routine Routine;
        Engine::Routine Nested;
    };

    // The nested routine goes first: the routine awaiting it then ends as cancelled by itself, rather
    // than being torn down while the nested one still holds its continuation.
    static void Stop(Hosted& hosted);

    std::vector<Hosted> _routines;
};

} // namespace Tavrik::Services
