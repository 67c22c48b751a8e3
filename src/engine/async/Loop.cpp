/*
 * Drives each frame through its phases in a fixed order and resumes the tasks that wait for a
 * frame, a time or a condition. BeginFrame() comes first, because the fixed steps and scaled
 * delays depend on the time it adds up. The wait methods queue a node stamped with the current
 * frame number, and the resume methods fire it later. A quit request, made by a call or through
 * the signal flag, stops the loop between frames.
 */
#include "engine/async/Loop.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"

#include <algorithm>
#include <atomic>
#include <csignal>

namespace Engine {
namespace {

Loop* current = nullptr;
// Frame times are summed, so a due time that is reached exactly may come out a hair short.
constexpr double timeTolerance = 1e-9;
// The signal handler does nothing but set this flag, since little else is allowed inside one;
// BeginFrame() does the real work.
volatile std::sig_atomic_t quitSignalled = 0;

void OnQuitSignal(int)
{
    quitSignalled = 1;
}

} // namespace

std::string_view FramePhaseName(FramePhase phase)
{
    switch (phase)
    {
    case FramePhase::Input: return "input";
    case FramePhase::FixedUpdate: return "fixed update";
    case FramePhase::Update: return "update";
    case FramePhase::Animation: return "animation";
    case FramePhase::Layout: return "layout";
    case FramePhase::LateUpdate: return "late update";
    case FramePhase::EndOfFrame: return "end of frame";
    case FramePhase::Destruction: return "destruction";
    case FramePhase::Draw: return "draw";
    }
    return "unknown";
}

Loop::Loop(std::unique_ptr<Engine::Clock> clock)
    : _clock(std::move(clock))
{
    if (!_clock)
        throw ArgumentNullError("clock");
    if (current)
        throw InvalidOperationError("A frame loop already exists.");
    _start = _clock->Now();
    _lastFrameStart = _start;
    // Set last, so that a constructor that throws leaves no pointer to a loop that never came to
    // be.
    current = this;
}

Loop::~Loop()
{
    // Done while `current` is still set, so that destructors in the dropped frames can still reach
    // the loop.
    _tasks.DropAll();
    current = nullptr;
}

Loop& Loop::Current()
{
    if (!current)
        throw InvalidOperationError("No frame loop is running.");
    return *current;
}

Loop* Loop::TryCurrent()
{
    return current;
}

float Loop::DeltaTime() const
{
    return static_cast<float>(_inFixedStep ? FixedStep : _delta);
}

float Loop::UnscaledTime() const
{
    return static_cast<float>(RealNow());
}

double Loop::RealNow() const
{
    return _clock->Now() - _start;
}

void Loop::SetTimeScale(float scale)
{
    // Written as a negated comparison so that NaN is refused too; `scale < 0` would let it
    // through.
    if (!(scale >= 0.0f))
        throw ArgumentError("The time scale cannot be negative.");
    _timeScale = scale;
}

void Loop::SetTargetFrameRate(int framesPerSecond)
{
    if (framesPerSecond <= 0)
        throw ArgumentError("The target frame rate must be positive.");
    _targetFrameRate = framesPerSecond;
}

void Loop::AddHook(FramePhase phase, Callback<void()> hook, int order)
{
    // The phase's enum value is the index here, so FramePhaseCount must grow with FramePhase.
    _hooks[static_cast<std::size_t>(phase)].Add(std::move(hook), order);
}

bool Loop::RemoveHook(FramePhase phase, const Callback<void()>& hook)
{
    return _hooks[static_cast<std::size_t>(phase)].Remove(hook);
}

void Loop::RunFrame()
{
    BeginFrame();
    RunPhase(FramePhase::Input);
    RunFixedSteps();
    RunPhase(FramePhase::Update);
    ResumeWaits();
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::EndOfFrame);
    ResumeEndOfFrameWaits();
    RunPhase(FramePhase::Destruction);
    RunPhase(FramePhase::Draw);
}

void Loop::RunFrames(int count)
{
    for (int i = 0; i < count && !_quitRequested; ++i)
    {
        // Counted from the start of the last frame, not its end: at 60 frames per second, a frame
        // begun at 2.0 is followed by one at about 2.0167. If the last frame took longer than
        // that, the next starts at once.
        _clock->WaitUntil(_lastFrameStart + 1.0 / _targetFrameRate);
        RunFrame();
    }
}

void Loop::Run()
{
    while (!_quitRequested)
        RunFrames(1);
}

void Loop::BeginFrame()
{
    if (quitSignalled)
    {
        quitSignalled = 0;
        // The frame that picks up the signal still runs through all its phases.
        RequestQuit();
    }
    const double now = _clock->Now();
    // `_lastFrameStart` is the clock's own reading, not the time since `_start`, so it can be
    // compared with `now` and passed to WaitUntil().
    _unscaledDelta = std::max(0.0, now - _lastFrameStart);
    _lastFrameStart = now;
    _delta = _unscaledDelta * _timeScale;
    _time += _delta;
    ++_frameCount;
}

void Loop::RunPhase(FramePhase phase)
{
    _phase = phase;
    auto& hooks = _hooks[static_cast<std::size_t>(phase)];
    if (!hooks.IsEmpty())
        hooks.InvokeLoggingFailures(FramePhaseName(phase));
}

void Loop::RunFixedSteps()
{
    // Counted in whole steps, so that the step times do not drift with the sum of frame times.
    while (static_cast<double>(_fixedSteps + 1) * FixedStep <= _time + timeTolerance)
    {
        // The step's start, so the count goes up only after the hooks. With 0.05 s of game time
        // covered from zero, three steps run, at 0, 1/60 and 2/60.
        _fixedTime = static_cast<double>(_fixedSteps) * FixedStep;
        _inFixedStep = true;
        RunPhase(FramePhase::FixedUpdate);
        _inFixedStep = false;
        ++_fixedSteps;
    }
    // Reports this phase even when no step was due.
    _phase = FramePhase::FixedUpdate;
}

void Loop::WaitNextFrame(std::shared_ptr<Detail::WaitNode> node)
{
    _nextFrame.push_back({_frameCount, std::move(node)});
}

void Loop::WaitEndOfFrame(std::shared_ptr<Detail::WaitNode> node)
{
    // The frame number is not checked for these: a wait added by an end-of-frame hook resumes in
    // the same frame.
    _endOfFrame.push_back({_frameCount, std::move(node)});
}

void Loop::WaitDelay(std::shared_ptr<Detail::WaitNode> node, double seconds, bool realTime)
{
    // A negative span counts as zero, but the frame stamp still holds the wait until a later
    // frame. Scaled waits count from the start of this frame, real ones from this moment.
    const double due = (realTime ? RealNow() : _time) + std::max(0.0, seconds);
    _delays.push_back({_frameCount, due, realTime, std::move(node)});
}

void Loop::WaitCondition(std::shared_ptr<Detail::WaitNode> node, std::function<bool()> condition)
{
    _conditions.push_back({_frameCount, std::move(condition), std::move(node)});
}

void Loop::ResumeWaits()
{
    // Each resumed task may add waits of its own; those wait for a later frame.
    std::vector<FrameWait> due;
    std::vector<FrameWait> later;
    for (auto& wait : _nextFrame)
        (wait.Frame < _frameCount ? due : later).push_back(std::move(wait));
    // Put back before any node fires, so that waits added by resumed tasks land in the new list
    // and are not overwritten.
    _nextFrame = std::move(later);
    for (auto& wait : due)
        wait.Node->Fire();

    const double realNow = RealNow();
    // Waits added while firing lie beyond this count. They may also move the vector's storage,
    // which is why the loop goes by index and copies the entry.
    const std::size_t delayCount = _delays.size();
    for (std::size_t i = 0; i < delayCount; ++i)
    {
        const auto wait = _delays[i];
        if (wait.Frame < _frameCount && wait.Node->IsPending() &&
            (wait.RealTime ? realNow : _time) + timeTolerance >= wait.Due)
            wait.Node->Fire();
    }
    // An entry leaves once its node is no longer pending, whether it fired here or its wait ended
    // in another way.
    std::erase_if(_delays, [](const DelayWait& wait) { return !wait.Node->IsPending(); });

    const std::size_t conditionCount = _conditions.size();
    for (std::size_t i = 0; i < conditionCount; ++i)
    {
        // The condition may point into the waiting frame, so it is only asked while that frame waits.
        auto node = _conditions[i].Node;
        if (_conditions[i].Frame >= _frameCount || !node->IsPending())
            continue;
        // Copied, because the condition could add a wait and move the storage it would be running
        // from.
        auto condition = _conditions[i].Condition;
        bool met = false;
        try
        {
            met = condition();
        }
        catch (...)
        {
            // A condition that throws ends its wait: the exception is stored in the node, which
            // then fires as if the condition were met.
            node->Failure = std::current_exception();
            met = true;
        }
        if (met)
            node->Fire();
    }
    std::erase_if(_conditions, [](const ConditionWait& wait) { return !wait.Node->IsPending(); });
}

void Loop::ResumeEndOfFrameWaits()
{
    // Waits added while these fire go into the emptied list and resume at the end of the next
    // frame.
    auto due = std::move(_endOfFrame);
    _endOfFrame.clear();
    for (auto& wait : due)
        wait.Node->Fire();
}

void Loop::NotifyPause(bool paused)
{
    _pauseChanged.InvokeLoggingFailures("A pause listener failed", paused);
}

void Loop::NotifyFocus(bool focused)
{
    _focusChanged.InvokeLoggingFailures("A focus listener failed", focused);
}

void Loop::RequestQuit()
{
    if (_quitRequested)
        return;
    // Listeners run while IsQuitRequested() is still false. Once the flag is set, further requests
    // raise no second notice.
    NotifyPause(true);
    _quitRequested = true;
}

void Loop::HandleQuitSignals()
{
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

} // namespace Engine
