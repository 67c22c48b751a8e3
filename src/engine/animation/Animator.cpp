#include "engine/animation/Animator.h"

#include "engine/animation/AnimationClip.h"
#include "engine/core/Error.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/DoomCount.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Engine {
namespace {

bool SameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Sets the x or the y of a placement through `set`, only when it differs to the bit.
template <typename Placement, typename Set>
void SetAxis(Placement placement, bool x, float value, Set set)
{
    float& axis = x ? placement.X : placement.Y;
    if (SameBits(axis, value))
        return;
    axis = value;
    set(placement);
}

} // namespace

Animator::Animator(const Animator& other)
    : Component(other)
    , IAnimated()
    , _speed(other._speed)
    , _unscaledTime(other._unscaledTime)
    , _states(other._states)
    , _transitions(other._transitions)
    , _defaultState(other._defaultState)
{
    // A copy is one of a template's many, made before it plays: its lists take the room that its
    // states' clips can fill now, so that playing its largest clip for the first time allocates nothing.
    std::size_t largest = 0;
    std::size_t tracks = 0;
    for (const auto& state : _states)
    {
        const std::size_t count = state.Clip->Curves().size() + state.Clip->Sprites().size();
        largest = std::max(largest, count);
        tracks += count;
    }
    _slots.reserve(largest);
    if (largest > InlineTargets)
        _moreTargets.reserve(largest);
    // Each track's path has one binding at most, and each transition's trigger one latch.
    _bindings.reserve(tracks);
    _triggers.reserve(_transitions.size());
}

void Animator::AddState(std::string name, std::shared_ptr<AnimationClip> clip, std::string next)
{
    if (!clip)
        throw ArgumentNullError("clip");
    if (FindState(name))
        throw DuplicateKeyError("The animator already has a state '" + name + "'.");
    if (_defaultState.empty())
        _defaultState = name;
    _states.push_back({std::move(name), std::move(clip), std::move(next)});
    // An animator that woke before it had its states starts with its default one once it arrives.
    if (IsActiveAndEnabled() && !_playing && _states.back().Name == _defaultState)
    {
        Enter(_states.back(), 0);
        Apply();
    }
}

void Animator::AddTransition(std::string trigger, std::string to, std::string from)
{
    _transitions.push_back({std::move(trigger), std::move(to), std::move(from)});
}

void Animator::SetDefaultState(std::string name)
{
    _defaultState = std::move(name);
}

bool Animator::HasState(std::string_view name) const
{
    return FindState(name) != nullptr;
}

void Animator::SetTrigger(std::string_view trigger)
{
    if (!IsTriggerSet(trigger))
        _triggers.emplace_back(trigger);
    _triggered = true;
}

void Animator::ResetTrigger(std::string_view trigger)
{
    std::erase(_triggers, trigger);
    _triggered = !_triggers.empty();
}

bool Animator::IsTriggerSet(std::string_view trigger) const
{
    return std::find(_triggers.begin(), _triggers.end(), trigger) != _triggers.end();
}

bool Animator::HasTrigger(std::string_view trigger) const
{
    return std::ranges::any_of(_transitions,
                               [&](const Transition& transition) { return transition.Trigger == trigger; });
}

void Animator::Play(std::string_view state, float normalizedTime)
{
    const auto* found = FindState(state);
    if (!found)
        throw KeyNotFoundError("The animator has no state '" + std::string(state) + "'.");
    Enter(*found, normalizedTime * found->Clip->Length());
    Apply();
}

const std::string& Animator::CurrentState() const
{
    static const std::string none;
    return _playing ? _states[_current].Name : none;
}

float Animator::NormalizedTime() const
{
    if (!_playing)
        return 0;
    const float length = _states[_current].Clip->Length();
    return length > 0 ? _time / length : 1;
}

std::vector<std::string> Animator::ClipNames() const
{
    std::vector<std::string> names;
    for (const auto& state : _states)
        if (std::find(names.begin(), names.end(), state.Clip->Name()) == names.end())
            names.push_back(state.Clip->Name());
    return names;
}

std::optional<float> Animator::ClipLength(std::string_view clipName) const
{
    for (const auto& state : _states)
        if (state.Clip->Name() == clipName)
            return state.Clip->Length();
    return std::nullopt;
}

const std::string* Animator::StateOfClip(std::string_view clipName) const
{
    for (const auto& state : _states)
        if (state.Clip->Name() == clipName)
            return &state.Name;
    return nullptr;
}

AnimationClip* Animator::FindClip(std::string_view clipName) const
{
    for (const auto& state : _states)
        if (state.Clip->Name() == clipName)
            return state.Clip.get();
    return nullptr;
}

void Animator::OnEnable()
{
    _triggers.clear();
    _triggered = false;
    _bindings.clear();
    _slotsClip = nullptr;
    _targetsDoomCount = NoDoomCount;
    _playing = false;
    if (const auto* state = FindState(_defaultState))
    {
        Enter(*state, 0);
        Apply();
    }
    AnimationSystem::Current().AddAnimated(*this);
}

void Animator::OnDisable()
{
    if (auto* system = AnimationSystem::TryCurrent())
        system->RemoveAnimated(*this);
}

const Animator::State* Animator::FindState(std::string_view name) const
{
    auto found = std::find_if(_states.begin(), _states.end(), [&](const State& state) { return state.Name == name; });
    return found == _states.end() ? nullptr : &*found;
}

void Animator::Enter(const State& state, float time)
{
    _current = static_cast<std::uint32_t>(&state - _states.data());
    _clip = state.Clip.get();
    _time = std::max(time, 0.0f);
    _playing = true;
    ++_entries;
    // Events at the very start of the clip fire with its first frame.
    if (_time <= 0)
        FireEvents(-1, 0);
}

void Animator::Advance(float deltaTime, float unscaledDeltaTime)
{
    if (!_playing)
        return;
    const float step = (_unscaledTime ? unscaledDeltaTime : deltaTime) * _speed;
    // Held by its state, which stays while the animator lives, even if a handler adds states.
    const auto* clip = _clip;
    const auto entries = _entries;
    const float length = clip->Length();
    const float before = _time;
    _time += step;
    if (clip->IsLooping() && length > 0)
    {
        // Events of each pass that this step crossed; a new pass includes its events at time 0.
        float from = before;
        while (_time >= length && entries == _entries)
        {
            FireEvents(from, length);
            _time -= length;
            from = -1;
        }
        if (entries == _entries)
            FireEvents(from, _time);
    }
    else
    {
        _time = std::min(_time, length);
        FireEvents(before, _time);
        // A handler may have played another state already.
        const auto& state = _states[_current];
        if (entries == _entries && _time >= length && !state.Next.empty())
        {
            const auto* next = FindState(state.Next);
            if (!next)
                throw KeyNotFoundError("The animator has no state '" + state.Next + "' to go on to.");
            // The clip's last frame stays on what the next state does not animate.
            Apply();
            Enter(*next, 0);
        }
    }
    if (_triggered)
        TakeTrigger();
    Apply();
}

bool Animator::TakeTrigger()
{
    if (_triggers.empty())
        return false;
    const auto& current = _states[_current];
    const bool oneShotRunning = !current.Clip->IsLooping() && !current.Next.empty() && _time < current.Clip->Length();
    for (std::size_t i = 0; i < _triggers.size(); ++i)
    {
        for (const auto& transition : _transitions)
        {
            if (transition.Trigger != _triggers[i])
                continue;
            const bool fromHere = transition.From == current.Name;
            if (!fromHere && !(transition.From.empty() && !oneShotRunning))
                continue;
            const auto* to = FindState(transition.To);
            if (!to)
                throw KeyNotFoundError("The animator has no state '" + transition.To + "'.");
            _triggers.erase(_triggers.begin() + static_cast<std::ptrdiff_t>(i));
            _triggered = !_triggers.empty();
            Enter(*to, 0);
            return true;
        }
    }
    return false;
}

void Animator::FireEvents(float from, float to)
{
    // Held: a handler may play another state or switch the animator off.
    const auto* clip = _clip;
    const auto& events = clip->Events();
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].Time > from && events[i].Time <= to)
            _events.InvokeLoggingFailures("animation event", events[i].Name);
}

std::size_t Animator::Bind(const std::string& path)
{
    for (std::size_t i = 0; i < _bindings.size(); ++i)
        if (_bindings[i].first == path && _bindings[i].second.Object)
            return i;
    std::erase_if(_bindings, [&](const auto& entry) { return entry.first == path; });
    Binding binding;
    binding.Object = path.empty() ? OwnerHandle() : Owner().FindChild(path);
    if (binding.Object)
        binding.Renderer = binding.Object->GetComponent<SpriteRenderer>();
    _bindings.emplace_back(path, binding);
    return _bindings.size() - 1;
}

Animator::Binding& Animator::Bind(std::size_t& slot, const std::string& path)
{
    // A path has one entry at most, so an entry of this path whose object lives is the one a search
    // would find; the slot saves comparing the path with every other entry's.
    if (slot < _bindings.size() && _bindings[slot].second.Object && _bindings[slot].first == path)
        return _bindings[slot].second;
    slot = Bind(path);
    return _bindings[slot].second;
}

void Animator::Retarget(Target& target, std::size_t index, const std::string& path)
{
    const auto& binding = Bind(_slots[index], path);
    target = {binding.Object.TryGet(), binding.Renderer.TryGet()};
}

inline const Animator::Target& Animator::TargetOf(Target* targets, std::size_t index, const std::string& path,
                                                  bool held)
{
    auto& target = targets[index];
    // A path that reached nothing is looked for again every time, as an object may have come since.
    if (!held || !target.Object)
        Retarget(target, index, path);
    return target;
}

void Animator::Apply()
{
    // Nothing that Apply sets calls back into the animator, so the clip stays its state's throughout.
    const auto& clip = *_clip;
    const auto& curves = clip.Curves();
    const auto& sprites = clip.Sprites();
    const std::size_t count = curves.size() + sprites.size();
    if (_slotsClip != &clip || _targetCount != count)
    {
        _slotsClip = &clip;
        _targetCount = static_cast<std::uint32_t>(count);
        _slots.assign(count, 0);
        std::fill(std::begin(_inlineTargets), std::end(_inlineTargets), Target{});
        _moreTargets.assign(count > InlineTargets ? count : 0, Target{});
        _targetsDoomCount = NoDoomCount;
    }
    Target* targets = count > InlineTargets ? _moreTargets.data() : _inlineTargets;
    // An object or a component lives until the end of a frame in which it was doomed, so while
    // nothing has been doomed since the targets were made with nothing left waiting for its end,
    // each that they reach still lives, and a handle's test would say so.
    const bool held = _targetsDoomCount == DoomCount();
    if (!held)
        _targetsDoomCount = SceneManager::Current().SettledDoomCount().value_or(NoDoomCount);
    for (std::size_t i = 0; i < curves.size(); ++i)
    {
        const auto& track = curves[i];
        const auto& target = TargetOf(targets, i, track.Path, held);
        if (!target.Object)
            continue;
        const float value = track.Sample(_time);
        // Only a value that differs, to the bit, is set: a held key leaves the transform unchanged, so
        // that whatever keeps a world place of the object or of one under it still holds it.
        auto& transform = target.Object->Transform();
        switch (track.Property)
        {
        case AnimatedProperty::PositionX:
        case AnimatedProperty::PositionY:
            SetAxis(transform.LocalPosition(), track.Property == AnimatedProperty::PositionX, value,
                    [&](Vector3 position) { transform.SetLocalPosition(position); });
            break;
        case AnimatedProperty::Rotation:
            if (!SameBits(transform.LocalRotation(), value))
                transform.SetLocalRotation(value);
            break;
        case AnimatedProperty::ScaleX:
        case AnimatedProperty::ScaleY:
            SetAxis(transform.LocalScale(), track.Property == AnimatedProperty::ScaleX, value,
                    [&](Vector2 scale) { transform.SetLocalScale(scale); });
            break;
        default:
            if (auto* renderer = target.Renderer)
            {
                auto color = renderer->Color();
                float& channel = track.Property == AnimatedProperty::TintR   ? color.R
                                 : track.Property == AnimatedProperty::TintG ? color.G
                                 : track.Property == AnimatedProperty::TintB ? color.B
                                                                             : color.A;
                channel = value;
                renderer->SetColor(color);
            }
            break;
        }
    }
    for (std::size_t i = 0; i < sprites.size(); ++i)
        if (auto* renderer = TargetOf(targets, curves.size() + i, sprites[i].Path, held).Renderer)
            renderer->SetSprite(sprites[i].Sample(_time));
    _stepReads = count > 0 && targets[0].Object ? &targets[0].Object->Transform() : nullptr;
}

} // namespace Engine
