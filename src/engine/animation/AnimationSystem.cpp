#include "engine/animation/AnimationSystem.h"

#include "engine/animation/TweenCore.h"
#include "engine/async/Loop.h"
#include "engine/core/Error.h"

#include <algorithm>

namespace Engine {
namespace {

AnimationSystem* current = nullptr;

// Asks for the lines of `bytes` bytes from `start`, which may be gone: a prefetch reads nothing.
void Prefetch(const void* start, std::size_t bytes)
{
    const auto* first = static_cast<const char*>(start);
    for (std::size_t at = 0; at < bytes; at += 64)
        __builtin_prefetch(first + at);
    __builtin_prefetch(first + bytes - 1);
}

} // namespace

AnimationSystem::AnimationSystem(Loop& loop)
    : _loop(loop)
{
    if (current)
        throw InvalidOperationError("An animation system already exists.");
    current = this;
    _loop.AddHook(FramePhase::Animation, Callback<void()>(this, &AnimationSystem::Tick));
}

AnimationSystem::~AnimationSystem()
{
    _loop.RemoveHook(FramePhase::Animation, Callback<void()>(this, &AnimationSystem::Tick));
    current = nullptr;
}

AnimationSystem& AnimationSystem::Current()
{
    if (!current)
        throw InvalidOperationError("There is no animation system.");
    return *current;
}

AnimationSystem* AnimationSystem::TryCurrent()
{
    return current;
}

void AnimationSystem::AddTween(std::shared_ptr<Detail::TweenCore> tween)
{
    _tweens.push_back(std::move(tween));
}

int AnimationSystem::KillTweens(const OwnerRef& ownerOrTarget)
{
    if (!ownerOrTarget.HasOwner())
        return 0;
    int killed = 0;
    // A killed tween resumes its awaiters, which may start or kill others: walk by index over copies.
    for (std::size_t i = 0; i < _tweens.size(); ++i)
    {
        auto tween = _tweens[i];
        if (!tween->InSequence && tween->Status == Detail::TweenCore::State::Playing)
            killed += tween->KillMatching(ownerOrTarget.Identity());
    }
    return killed;
}

std::size_t AnimationSystem::TweenCount() const
{
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) {
        return !tween->InSequence && tween->Status == Detail::TweenCore::State::Playing;
    }));
}

void AnimationSystem::AddAnimated(IAnimated& animated)
{
    if (std::find(_animated.begin(), _animated.end(), &animated) == _animated.end())
        _animated.push_back(&animated);
}

void AnimationSystem::RemoveAnimated(IAnimated& animated)
{
    auto found = std::find(_animated.begin(), _animated.end(), &animated);
    if (found == _animated.end())
        return;
    *found = nullptr;
    _animatedRemoved = true;
}

void AnimationSystem::Tick()
{
    const float deltaTime = _loop.DeltaTime();
    const float unscaledDeltaTime = _loop.UnscaledDeltaTime();
    AdvanceTweens(deltaTime, unscaledDeltaTime);
    AdvanceAnimated(deltaTime, unscaledDeltaTime);
}

void AnimationSystem::AdvanceTweens(float deltaTime, float unscaledDeltaTime)
{
    // Tweens started by a completion or an awaiter during this walk play from the next frame.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count && i < _tweens.size(); ++i)
    {
        auto tween = _tweens[i];
        if (tween->InSequence || tween->Status != Detail::TweenCore::State::Playing)
            continue;
        if (tween->IsOwnerOrTargetGone())
        {
            tween->Kill();
            continue;
        }
        tween->Elapsed += tween->Unscaled ? unscaledDeltaTime : deltaTime;
        if (tween->Evaluate(tween->Elapsed))
            tween->Finish();
    }
    std::erase_if(_tweens, [](const auto& tween) {
        return tween->InSequence || tween->Status != Detail::TweenCore::State::Playing;
    });
}

void AnimationSystem::AdvanceAnimated(float deltaTime, float unscaledDeltaTime)
{
    // A crowd's animators lie apart on the heap, and each step waits first on the lines of its own
    // that it reads: those of the ones a few places ahead are asked for while this one steps.
    // Those a little nearer, whose own lines have come by then, have what they read elsewhere asked for.
    constexpr std::size_t ahead = 4;
    constexpr std::size_t nearer = 2;
    for (std::size_t i = 0; i < _animated.size(); ++i)
    {
        if (i + ahead < _animated.size())
            if (const auto* later = _animated[i + ahead])
                Prefetch(later, IAnimated::StepBytes);
        if (i + nearer < _animated.size())
            if (const auto* soon = _animated[i + nearer]; soon && soon->_stepReads)
                Prefetch(soon->_stepReads, 64);
        if (auto* animated = _animated[i])
            animated->Advance(deltaTime, unscaledDeltaTime);
    }
    if (_animatedRemoved)
    {
        std::erase(_animated, nullptr);
        _animatedRemoved = false;
    }
}

} // namespace Engine
