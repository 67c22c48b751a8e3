#pragma once

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnimationClip;
class SpriteRenderer;

// Plays clips on its object and the objects under it, one named state at a time. A state plays its
// clip, looping or once; a state played once moves on to its `next` state when the clip ends, or holds
// its last frame when it has none. Triggers latch: a trigger stays set until a transition takes it, one
// transition a frame, so two triggers set in one frame play one after the other. A transition from
// any state waits while a state played once with a next state is still running; one that names its
// source state takes effect at once. Clip events go to Events() as playback passes them.
//
// Switching the animator or its object off and on again starts its default state from the beginning.
class Animator final : public Component, public IAnimated
{
public:
    Animator() = default;
    Animator(const Animator& other);

    // The first state added is the default one, unless another is named.
    void AddState(std::string name, std::shared_ptr<AnimationClip> clip, std::string next = {});
    // From `from`, or from any state when it is empty, to `to` when `trigger` is set.
    void AddTransition(std::string trigger, std::string to, std::string from = {});
    void SetDefaultState(std::string name);
    const std::string& DefaultState() const { return _defaultState; }

    // Whether it has any state to play, and a state of that name.
    bool HasStates() const { return !_states.empty(); }
    bool HasState(std::string_view name) const;

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;
    // Whether some transition takes the trigger: the triggers that this animator's states answer to.
    bool HasTrigger(std::string_view trigger) const;

    // Plays `state` from `normalizedTime` (0 the start, 1 the end of its clip); throws
    // KeyNotFoundError for a state it does not have.
    void Play(std::string_view state, float normalizedTime = 0);
    const std::string& CurrentState() const;
    // How far the current state's clip has played, 0 to 1 for one pass; it grows past 1 as a loop goes on.
    float NormalizedTime() const;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    bool UsesUnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    // The names and lengths of the clips of its states, in the order of the states.
    std::vector<std::string> ClipNames() const;
    std::optional<float> ClipLength(std::string_view clipName) const;
    // The first state that plays the clip of that name; null when none does.
    const std::string* StateOfClip(std::string_view clipName) const;
    // The clip of that name, for adding keys to it while it is built; null when no state has it.
    AnimationClip* FindClip(std::string_view clipName) const;

    CallbackList<void(std::string_view)>& Events() { return _events; }

    void Advance(float deltaTime, float unscaledDeltaTime) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct State
    {
        std::string Name;
        std::shared_ptr<AnimationClip> Clip;
        std::string Next;
    };
    struct Transition
    {
        std::string Trigger;
        std::string To;
        std::string From;
    };
    struct Binding
    {
        Handle<SceneObject> Object;
        Handle<SpriteRenderer> Renderer;
    };
    // What a track of the clip applied last reached through its binding, read without the handles'
    // tests while nothing has been doomed since they were last made (see `_targetsDoomCount`).
    struct Target
    {
        SceneObject* Object = nullptr;
        SpriteRenderer* Renderer = nullptr;
    };
    static constexpr std::uint64_t NoDoomCount = ~std::uint64_t{0};
    // An enemy's walk animates two values, the two scales of its body.
    static constexpr std::size_t InlineTargets = 2;

    const State* FindState(std::string_view name) const;
    void Enter(const State& state, float time);
    bool TakeTrigger();
    void FireEvents(float from, float to);
    void Apply();
    // The binding of a path: the one entry of `_bindings` for it, found again once its object is gone.
    std::size_t Bind(const std::string& path);
    // The same through the slot of a track, which remembers where its path was found last time.
    Binding& Bind(std::size_t& slot, const std::string& path);
    // What the track at `index` of the clip applied last reaches, through its binding unless `held`.
    const Target& TargetOf(Target* targets, std::size_t index, const std::string& path, bool held);
    // The same looked up through the binding, whatever the target held.
    void Retarget(Target& target, std::size_t index, const std::string& path);

    // What every frame's step reads comes first and together, beside the vtable pointer of its
    // IAnimated that the animation phase calls through, so that a step touches few lines: the
    // crowd's animators lie apart on the heap, and each line a step reads is one more wait.
    // The clip of the current state, which its state holds for as long as the animator lives.
    const AnimationClip* _clip = nullptr;
    float _time = 0;
    float _speed = 1;
    // Counts the states entered, so that a step notices when an event handler played another one.
    std::uint64_t _entries = 0;
    // The doom count at which the targets were last made through the handles, with nothing doomed
    // left waiting for its end: until it moves, every object and renderer that they reach lives.
    std::uint64_t _targetsDoomCount = NoDoomCount;
    // The clip applied last, whose curves and then sprite tracks the targets are for, and how many.
    const AnimationClip* _slotsClip = nullptr;
    std::uint32_t _current = 0;
    std::uint32_t _targetCount = 0;
    bool _playing = false;
    bool _unscaledTime = false;
    // Whether `_triggers` holds any, so that a step without one does not look.
    bool _triggered = false;
    // The targets of a clip of up to `InlineTargets` tracks are kept here, within the lines that
    // `IAnimated::StepBytes` counts; those of a larger one in `_moreTargets`.
    Target _inlineTargets[InlineTargets];
    std::vector<Target> _moreTargets;
    // For each target, where in `_bindings` its path was found last.
    std::vector<std::size_t> _slots;
    std::vector<std::string> _triggers;
    std::vector<State> _states;
    std::vector<Transition> _transitions;
    std::string _defaultState;
    // Objects by path, found when first animated and kept while they live; a path at most once.
    std::vector<std::pair<std::string, Binding>> _bindings;
    CallbackList<void(std::string_view)> _events;
};

} // namespace Engine
