#pragma once

#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/async/CompletionSource.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine::Detail {

// The state of one tween or sequence. Its place at a moment is worked out afresh from the time since
// it began, so that loops, yoyo passes and sequences that run backwards need no bookkeeping of steps.
class TweenCore final
{
public:
    enum class State
    {
        Playing,
        Completed,
        Killed,
    };

    struct Child
    {
        float Start = 0;
        std::shared_ptr<TweenCore> Core;
    };

    Ease EaseKind = Ease::OutQuad;
    float Delay = 0;
    float Length = 0;
    int Loops = 1;
    LoopMode Mode = LoopMode::Restart;
    bool Unscaled = false;
    OwnerRef Owner;
    OwnerRef Target;
    Callback<void()> Completed;
    // A plain tween takes its start value in Begin and shows eased progress (0..1) through Apply.
    std::function<void()> Begin;
    std::function<void(float)> Apply;

    bool IsSequence = false;
    std::vector<Child> Children;
    // Where the next appended tween starts, and where the last one did (for joins).
    float AppendAt = 0;
    float LastStart = 0;

    State Status = State::Playing;
    bool InSequence = false;
    bool Begun = false;
    float Elapsed = 0;
    CompletionSource<> Done;

    // One pass: the length, or for a sequence the end of its last tween.
    float CycleLength() const;
    // Delay and every pass; negative for endless.
    float TotalLength() const;
    bool IsOwnerOrTargetGone() const;

    // Shows the tween `time` seconds after it was started; a sequence shows its tweens. Returns true
    // when the time reaches its end.
    bool Evaluate(float time);
    // Kills it and, for a sequence, everything in it; awaiters resume.
    void Kill();
    // Kills what inside matches; true when this tween itself matches.
    int KillMatching(const void* identity);
    void Finish();
};

} // namespace Engine::Detail
