/*
 * Works out what a tween or a sequence shows at a given time, and builds, configures and ends
 * them. A Tween is a handle on a shared TweenCore, so copies of it steer the same state. The
 * factories fill a core with closures that read the start value and write the blended one, then
 * hand it to the current AnimationSystem. Evaluate turns a time into a pass and an eased progress;
 * a sequence passes that on to its children as a time shifted by their start. Evaluate only
 * reports that the end is reached, and its caller then calls Finish, which runs the completion
 * callback and releases awaiters.
 */
#include "engine/animation/Tween.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/TweenCore.h"
#include "engine/core/Error.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace Detail {

// A sequence starts from AppendAt, so an interval appended last still counts, and then looks at
// its children afresh, so a delay or loops set on a child after it was inserted lengthen the pass.
// With AppendAt 1 and a child at 0.5 lasting 0.8 the pass is 1.3 seconds. Endless children report
// a negative total and are left out.
float TweenCore::CycleLength() const
{
    if (!IsSequence)
        return std::max(Length, 0.0f);
    float end = AppendAt;
    for (const auto& child : Children)
    {
        const float total = child.Core->TotalLength();
        if (total >= 0)
            end = std::max(end, child.Start + total);
    }
    return end;
}

// A delay of 1, a length of 2 and 3 loops give 1 + 2 * 3 = 7. Zero loops count as one pass and a
// negative delay as none, the same clamping that Evaluate applies.
float TweenCore::TotalLength() const
{
    if (Loops < 0)
        return -1;
    return std::max(Delay, 0.0f) + CycleLength() * static_cast<float>(std::max(Loops, 1));
}

bool TweenCore::IsOwnerOrTargetGone() const
{
    return !Owner.IsAlive() || !Target.IsAlive();
}

// Safe to call with any time, also an earlier one than before, as a looping or backward sequence
// does. With a delay of 1, a length of 2 and endless yoyo loops, time 4.5 gives local 3.5, pass 1
// and progress 0.75, which is shown as 0.25 because odd passes run back.
bool TweenCore::Evaluate(float time)
{
    if (Status == State::Killed || IsOwnerOrTargetGone())
        return false;
    // The delay holds a tween back only until it has begun. Afterwards an earlier time is clamped
    // to local 0 and shows the start value, which a sequence needs when it runs back past this
    // child.
    if (!Begun && time < Delay)
        return false;
    if (!Begun)
    {
        // Set before the call, so Begin runs once however often the tween is shown again on later
        // passes.
        Begun = true;
        if (Begin)
            Begin();
    }
    const float local = std::max(time - std::max(Delay, 0.0f), 0.0f);
    const float cycle = CycleLength();
    const int loops = Loops < 0 ? -1 : std::max(Loops, 1);
    bool ended = false;
    int pass = 0;
    float progress = 1;
    // Without a length there is nothing to divide by: the end value is shown at once. A counted
    // tween ends here on its last pass, while an endless one keeps returning false.
    if (cycle <= 0)
    {
        ended = loops >= 0;
        pass = loops >= 0 ? loops - 1 : 0;
    }
    else if (loops >= 0 && local >= cycle * static_cast<float>(loops))
    {
        // Progress stays at exactly 1 instead of wrapping round to 0 of a further pass. With yoyo
        // and an even number of loops the last pass runs backwards, so the tween ends on its start
        // value.
        ended = true;
        pass = loops - 1;
    }
    else
    {
        const float passes = std::floor(local / cycle);
        pass = static_cast<int>(passes);
        progress = (local - passes * cycle) / cycle;
    }
    const bool backwards = Mode == LoopMode::Yoyo && pass % 2 == 1;
    const float shown = backwards ? 1 - progress : progress;
    if (!IsSequence)
    {
        if (Apply)
            Apply(EaseValue(EaseKind, shown));
        return ended;
    }
    // Going backwards, the earlier tweens of the sequence have the last word.
    const float at = EaseValue(EaseKind, shown) * cycle;
    // Callbacks run by a child may insert further tweens into this sequence. Indexing and the
    // copied child survive the vector growing, and the count taken beforehand leaves new children
    // to the next evaluation.
    const std::size_t count = Children.size();
    for (std::size_t k = 0; k < count && k < Children.size(); ++k)
    {
        const auto child = Children[backwards ? count - 1 - k : k];
        if (child.Core->Status == State::Killed)
            continue;
        // Completed children are still evaluated, since a later pass of the sequence has to show
        // them again; the check on Playing keeps Finish, and with it the completion callback, to
        // one run.
        if (child.Core->Evaluate(at - child.Start) && child.Core->Status == State::Playing)
            child.Core->Finish();
    }
    return ended;
}

// Does nothing once the tween has completed or been killed. The status changes before awaiters are
// released, so code that they resume already sees a killed tween.
void TweenCore::Kill()
{
    if (Status != State::Playing)
        return;
    Status = State::Killed;
    for (const auto& child : Children)
        child.Core->Kill();
    Done.TrySetResult();
}

// A match counts as one even for a sequence, whose children die with it uncounted. A sequence that
// does not match lives on while its children are searched: two matching children return 2.
int TweenCore::KillMatching(const void* identity)
{
    if (Status != State::Playing)
        return 0;
    if (Owner.Identity() == identity || Target.Identity() == identity)
    {
        Kill();
        return 1;
    }
    int killed = 0;
    for (std::size_t i = 0; i < Children.size(); ++i)
        killed += Children[i].Core->KillMatching(identity);
    return killed;
}

void TweenCore::Finish()
{
    // Set first, so a Kill from the completion callback finds the tween no longer playing and
    // returns.
    Status = State::Completed;
    // Whatever inside has not finished by the end (an endless loop) ends with the sequence.
    for (const auto& child : Children)
        child.Core->Kill();
    // The callback may replace Completed through OnComplete while it runs; the copy keeps the
    // running one alive.
    auto completed = Completed;
    if (completed)
        completed();
    Done.TrySetResult();
}

} // namespace Detail

namespace {

template <typename T>
T Lerp(const T& from, const T& to, float t)
{
    return from + (to - from) * t;
}

// Being no template, this overload is preferred for colours and blends them channel by channel,
// alpha included.
Color Lerp(Color from, Color to, float t)
{
    return {from.R + (to.R - from.R) * t, from.G + (to.G - from.G) * t, from.B + (to.B - from.B) * t,
            from.A + (to.A - from.A) * t};
}

Tween Start(std::shared_ptr<Detail::TweenCore> core)
{
    AnimationSystem::Current().AddTween(core);
    return Tween(std::move(core));
}

// Begin and Apply are separate closures that share the start value through one heap object. It is
// filled when the tween begins, not when it is made, so a delayed or sequenced tween starts from
// whatever the value is by then.
template <typename T>
Tween MakeTween(OwnerRef target, std::function<T()> get, std::function<void(T)> set, T end, float duration)
{
    auto core = std::make_shared<Detail::TweenCore>();
    core->Target = std::move(target);
    core->Length = duration;
    auto start = std::make_shared<T>();
    core->Begin = [start, get = std::move(get)] { *start = get(); };
    core->Apply = [start, set = std::move(set), end](float t) { set(Lerp(*start, end, t)); };
    return Start(std::move(core));
}

} // namespace

Tween::Tween(std::shared_ptr<Detail::TweenCore> core)
    : _core(std::move(core))
{}

// Setters, Duration and Done go through this and throw on an empty tween, whereas the status
// queries answer false and Kill does nothing.
Detail::TweenCore& Tween::Checked() const
{
    if (!_core)
        throw InvalidOperationError("The tween is empty.");
    return *_core;
}

bool Tween::IsActive() const
{
    return _core && _core->Status == Detail::TweenCore::State::Playing;
}

bool Tween::IsCompleted() const
{
    return _core && _core->Status == Detail::TweenCore::State::Completed;
}

bool Tween::IsKilled() const
{
    return _core && _core->Status == Detail::TweenCore::State::Killed;
}

Tween& Tween::SetEase(Ease ease)
{
    Checked().EaseKind = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    Checked().Delay = seconds;
    return *this;
}

// Every negative count becomes Infinite. Zero is stored as given and plays one pass.
Tween& Tween::SetLoops(int loops, LoopMode mode)
{
    Checked().Loops = loops < 0 ? Infinite : loops;
    _core->Mode = mode;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled)
{
    Checked().Unscaled = unscaled;
    return *this;
}

Tween& Tween::SetOwner(OwnerRef owner)
{
    Checked().Owner = std::move(owner);
    return *this;
}

Tween& Tween::OnComplete(Callback<void()> callback)
{
    Checked().Completed = std::move(callback);
    return *this;
}

float Tween::Duration() const
{
    return Checked().CycleLength();
}

void Tween::Kill()
{
    if (_core)
        _core->Kill();
}

Task<> Tween::Done() const
{
    return Checked().Done.Task();
}

// Registers itself as any tween does, so it is already playing while tweens are being added to it.
// Linear easing keeps the children's own timing undistorted.
Sequence::Sequence()
{
    auto core = std::make_shared<Detail::TweenCore>();
    core->IsSequence = true;
    core->EaseKind = Ease::Linear;
    _core = Start(std::move(core)).Core();
}

Sequence& Sequence::Insert(float time, const Tween& tween)
{
    auto& core = Checked();
    // A core in two sequences would be shown at two different times, and a sequence holding itself
    // would recurse without end.
    if (!tween.IsValid() || tween.Core() == _core || tween.Core()->InSequence)
        throw ArgumentError("A sequence takes a tween of its own that no sequence holds.");
    tween.Core()->InSequence = true;
    core.Children.push_back({time, tween.Core()});
    core.LastStart = time;
    // An endless tween leaves AppendAt where it was, so the next appended tween starts alongside
    // whatever would have followed before it.
    const float total = tween.Core()->TotalLength();
    if (total >= 0)
        core.AppendAt = std::max(core.AppendAt, time + total);
    return *this;
}

// Appending 0.3 seconds, an interval of 0.2 and another tween starts the second one at 0.5. The
// interval leaves LastStart alone, so a Join after it still goes with the tween before the
// interval.
Sequence& Sequence::Append(const Tween& tween)
{
    return Insert(Checked().AppendAt, tween);
}

Sequence& Sequence::Join(const Tween& tween)
{
    return Insert(Checked().LastStart, tween);
}

Sequence& Sequence::AppendInterval(float seconds)
{
    Checked().AppendAt += std::max(seconds, 0.0f);
    return *this;
}

// Both ends are known up front, so no Begin is needed. The owner is read before the callback is
// moved into the closure.
Tween Tweens::Value(float from, float to, float duration, Callback<void(float)> step)
{
    auto core = std::make_shared<Detail::TweenCore>();
    core->Target = step.Owner();
    core->Length = duration;
    core->Apply = [from, to, step = std::move(step)](float t) { step(from + (to - from) * t); };
    return Start(std::move(core));
}

Tween Tweens::To(OwnerRef target, std::function<float()> get, std::function<void(float)> set, float end, float duration)
{
    return MakeTween<float>(std::move(target), std::move(get), std::move(set), end, duration);
}

Tween Tweens::To(OwnerRef target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                 float duration)
{
    return MakeTween<Vector2>(std::move(target), std::move(get), std::move(set), end, duration);
}

Tween Tweens::To(OwnerRef target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                 float duration)
{
    return MakeTween<Vector3>(std::move(target), std::move(get), std::move(set), end, duration);
}

Tween Tweens::To(OwnerRef target, std::function<Engine::Color()> get, std::function<void(Engine::Color)> set,
                 Engine::Color end, float duration)
{
    return MakeTween<Engine::Color>(std::move(target), std::move(get), std::move(set), end, duration);
}

// The typed std::function names the value type and so selects the matching To overload. The
// closures use the handle unchecked, relying on Evaluate to test that the target is alive before
// it runs them.
Tween Tweens::Position(const Handle<SceneObject>& target, Vector3 end, float duration)
{
    return To(
        target, std::function<Vector3()>([target] { return target->Transform().LocalPosition(); }),
        [target](Vector3 value) { target->Transform().SetLocalPosition(value); }, end, duration);
}

Tween Tweens::Scale(const Handle<SceneObject>& target, Vector2 end, float duration)
{
    return To(
        target, std::function<Vector2()>([target] { return target->Transform().LocalScale(); }),
        [target](Vector2 value) { target->Transform().SetLocalScale(value); }, end, duration);
}

Tween Tweens::Rotation(const Handle<SceneObject>& target, float endDegrees, float duration)
{
    return To(
        target, std::function<float()>([target] { return target->Transform().LocalRotation(); }),
        [target](float value) { target->Transform().SetLocalRotation(value); }, endDegrees, duration);
}

Tween Tweens::Color(const Handle<SpriteRenderer>& target, Engine::Color end, float duration)
{
    return To(
        target, std::function<Engine::Color()>([target] { return target->Color(); }),
        [target](Engine::Color value) { target->SetColor(value); }, end, duration);
}

Tween Tweens::Alpha(const Handle<SpriteRenderer>& target, float end, float duration)
{
    return To(
        target, std::function<float()>([target] { return target->Color().A; }),
        [target](float value) {
            // The colour is read again at each step, so changes made meanwhile to red, green and
            // blue are kept.
            auto color = target->Color();
            color.A = value;
            target->SetColor(color);
        },
        end, duration);
}

int Tweens::Kill(const OwnerRef& ownerOrTarget)
{
    auto* system = AnimationSystem::TryCurrent();
    return system ? system->KillTweens(ownerOrTarget) : 0;
}

} // namespace Engine
