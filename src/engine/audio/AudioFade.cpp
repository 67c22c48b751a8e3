/*
 * Runs a volume fade as a coroutine that wakes once per frame and writes the source's volume each
 * time.
 */
#include "engine/audio/AudioFade.h"

#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"

#include <algorithm>

namespace Engine {

Task<> FadeVolumeAsync(AudioSource source, float target, float seconds, CancellationToken token)
{
    if (seconds <= 0)
    {
        source.SetVolume(target);
        co_return;
    }
    const float start = source.Volume();
    float elapsed = 0;
    while (elapsed < seconds)
    {
        if (token.IsCancellationRequested())
            co_return;
        // Adding before writing makes the first step move at once: a 1 second fade from 0 to 1
        // after a 0.25 second frame writes 0.25.
        elapsed += Loop::Current().UnscaledDeltaTime();
        source.SetVolume(start + (target - start) * std::clamp(elapsed / seconds, 0.0f, 1.0f));
        try
        {
            co_await NextFrame(token);
        }
        catch (const CancelledError&)
        {
            co_return;
        }
    }
    source.SetVolume(target);
}

} // namespace Engine
