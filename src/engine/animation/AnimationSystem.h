#pragma once

#include "engine/core/Lifetime.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class Loop;

namespace Detail {
class TweenCore;
}

// Something that the animation phase moves on each frame: animators and particle systems.
class IAnimated
{
public:
    virtual ~IAnimated() = default;
    // How many bytes from the start of this base a step mostly reads, which the phase asks the
    // memory for ahead: an animator's vtable pointer, its hint below and its own first fields.
    static constexpr std::size_t StepBytes = 104;
    // The frame's scaled and real time step.
    virtual void Advance(float deltaTime, float unscaledDeltaTime) = 0;

protected:
    // Where the next step reads first elsewhere (an animator's first target), the 64 bytes from there
    // that the phase asks the memory for ahead as well; only ever a hint, so it may be left pointing
    // at something gone. Null when there is none.
    const void* _stepReads = nullptr;

private:
    friend class AnimationSystem;
};

// Plays the tweens, animators and particle systems in the loop's animation phase, after the update
// and before layout. One exists at a time, reachable through Current(); tweens need one to start.
class AnimationSystem final
{
public:
    explicit AnimationSystem(Loop& loop);
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    static AnimationSystem& Current();
    static AnimationSystem* TryCurrent();
    const LifetimeToken& Lifetime() const { return _lifetime; }

    void AddTween(std::shared_ptr<Detail::TweenCore> tween);
    int KillTweens(const OwnerRef& ownerOrTarget);
    // Tweens that play on their own, not counting those inside sequences.
    std::size_t TweenCount() const;

    // An animated thing is moved while it is added; it may leave during a frame.
    void AddAnimated(IAnimated& animated);
    void RemoveAnimated(IAnimated& animated);

    // Moves everything on by the loop's time steps; the loop calls it.
    void Tick();

private:
    void AdvanceTweens(float deltaTime, float unscaledDeltaTime);
    void AdvanceAnimated(float deltaTime, float unscaledDeltaTime);

    Loop& _loop;
    std::vector<std::shared_ptr<Detail::TweenCore>> _tweens;
    std::vector<IAnimated*> _animated;
    bool _animatedRemoved = false;
    LifetimeToken _lifetime;
};

} // namespace Engine
