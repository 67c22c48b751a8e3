#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioSource.h"

namespace Engine {

// Moves the source's volume in a straight line to `target` over `seconds` of unscaled time, so that
// neither the game's time scale nor its pause slows it. It steps once a frame, the first step at once,
// and lands exactly on the target; cancelled, it stops where it is and completes without failing.
// With `seconds` 0 or less the volume jumps to the target.
Task<> FadeVolumeAsync(AudioSource source, float target, float seconds, CancellationToken token = {});

} // namespace Engine
