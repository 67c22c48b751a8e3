#pragma once

#include "engine/animation/Ease.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <memory>

namespace Engine {

class SceneObject;
class SpriteRenderer;

namespace Detail {
class TweenCore;
}

enum class LoopMode
{
    // Each pass runs from the start value to the end value.
    Restart,
    // Every second pass runs back from the end value to the start value.
    Yoyo,
};

// A running change of one value over time, driven by the animation system in the frame's animation
// phase. It starts playing at once (after its delay), takes its start value when it begins, and on its
// last pass sets the end value, calls its completion callback and finishes. A tween carries an owner
// (whoever started it) and a target (what it animates); killing by either stops it where it is: the
// end value is not set and the completion callback is skipped, but whoever awaits it goes on. A tween
// whose target or owner is destroyed is killed the same way.
//
//     co_await Tweens::Scale(icon, Vector2::One(), 0.3f).SetEase(Ease::OutBack).SetOwner(this);
class Tween
{
public:
    // Endless loops.
    static constexpr int Infinite = -1;

    Tween() = default;
    explicit Tween(std::shared_ptr<Detail::TweenCore> core);

    bool IsValid() const { return _core != nullptr; }
    // Waiting for its delay or playing.
    bool IsActive() const;
    bool IsCompleted() const;
    bool IsKilled() const;

    // OutQuad unless set.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `loops` passes in all (Infinite for endless), each of one duration.
    Tween& SetLoops(int loops, LoopMode mode = LoopMode::Restart);
    // Runs on real time, untouched by the time scale.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetOwner(OwnerRef owner);
    Tween& OnComplete(Callback<void()> callback);

    // One pass, without the delay.
    float Duration() const;
    // Stops it where it is, without its end value or completion callback; awaiters go on.
    void Kill();
    // Finishes when the tween completes or is killed; never fails.
    Task<> Done() const;

    bool await_ready() const { return Done().await_ready(); }
    void await_suspend(Detail::Resumer resumer) const { Done().await_suspend(std::move(resumer)); }
    void await_resume() const {}

    const std::shared_ptr<Detail::TweenCore>& Core() const { return _core; }

protected:
    Detail::TweenCore& Checked() const;

    std::shared_ptr<Detail::TweenCore> _core;
};

// Tweens played one after another, or together where joined. Its own ease is Linear unless set; a
// tween handed to a sequence is played by it and no longer on its own.
class Sequence final : public Tween
{
public:
    Sequence();

    // Starts `tween` when everything added so far has ended.
    Sequence& Append(const Tween& tween);
    // Starts `tween` together with the one added last.
    Sequence& Join(const Tween& tween);
    // Waits `seconds` before whatever is appended next.
    Sequence& AppendInterval(float seconds);
    // Starts `tween` at `time` seconds into the sequence.
    Sequence& Insert(float time, const Tween& tween);
};

// The tweens of the engine's own values. Each animates its target from its value when the tween
// begins to `end` over `duration` seconds.
class Tweens final
{
public:
    // A value from `from` to `to`, handed to `step` at each frame; the owner of `step` is the target.
    static Tween Value(float from, float to, float duration, Callback<void(float)> step);
    // Any value that `get` reads and `set` writes, on behalf of `target`, which it is killed by.
    static Tween To(OwnerRef target, std::function<float()> get, std::function<void(float)> set, float end,
                    float duration);
    static Tween To(OwnerRef target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                    float duration);
    static Tween To(OwnerRef target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                    float duration);
    static Tween To(OwnerRef target, std::function<Engine::Color()> get, std::function<void(Engine::Color)> set,
                    Engine::Color end, float duration);

    // Local position, local scale and local rotation of a scene object.
    static Tween Position(const Handle<SceneObject>& target, Vector3 end, float duration);
    static Tween Scale(const Handle<SceneObject>& target, Vector2 end, float duration);
    // Turns by the difference of the angles as given, so 0 to 720 spins twice.
    static Tween Rotation(const Handle<SceneObject>& target, float endDegrees, float duration);
    // A sprite's tint, or only its alpha.
    static Tween Color(const Handle<SpriteRenderer>& target, Engine::Color end, float duration);
    static Tween Alpha(const Handle<SpriteRenderer>& target, float end, float duration);

    // Kills every tween whose owner or target is `ownerOrTarget`, also inside sequences; returns how many.
    static int Kill(const OwnerRef& ownerOrTarget);
};

} // namespace Engine
