#pragma once

#include "engine/async/Clock.h"
#include "engine/async/TaskScope.h"
#include "engine/core/Callback.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

namespace Detail {
struct WaitNode;
}

// The phases of a frame, in the order they run.
enum class FramePhase
{
    Input,
    FixedUpdate,
    Update,
    Animation,
    Layout,
    LateUpdate,
    EndOfFrame,
    Destruction,
    Draw,
};

inline constexpr std::size_t FramePhaseCount = 9;
std::string_view FramePhaseName(FramePhase phase);

// Runs the frames. Each frame reads the clock once and then runs input, as many fixed steps of 1/60 s
// as the scaled time has covered, update (where delays, next-frame waits and wait-until conditions
// resume, after the update hooks), animation, layout, late update, the end-of-frame waits, deferred
// destruction and draw. Subsystems plug into a phase with a hook; a hook that throws is logged and the
// frame goes on. At time scale 0 every hook still runs, with a delta of 0, and no fixed step runs.
//
// One loop exists at a time and is reachable through Current(); it owns the task scope of the game.
// Closing the window and SIGINT or SIGTERM ask it to quit, which raises the pause notice first.
class Loop final
{
public:
    static constexpr double FixedStep = 1.0 / 60.0;

    explicit Loop(std::unique_ptr<Engine::Clock> clock = std::make_unique<RealClock>());
    ~Loop();
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    static Loop& Current();
    static Loop* TryCurrent();

    Engine::Clock& Clock() { return *_clock; }
    TaskScope& Tasks() { return _tasks; }

    // Scaled game time at the start of the frame; it stands still at time scale 0.
    float Time() const { return static_cast<float>(_time); }
    // The same time as the loop keeps it: a short span read after hours of play keeps its digits.
    double TimeAsDouble() const { return _time; }
    // The scaled frame time; inside a fixed step, the step's length.
    float DeltaTime() const;
    // Real time since the loop began, read afresh at each call.
    float UnscaledTime() const;
    float UnscaledDeltaTime() const { return static_cast<float>(_unscaledDelta); }
    // The game time at which the current fixed step began.
    float FixedTime() const { return static_cast<float>(_fixedTime); }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);
    std::uint64_t FrameCount() const { return _frameCount; }
    FramePhase Phase() const { return _phase; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond);

    // Hooks run in order of `order`, then of adding; one may be added or removed while a phase runs.
    void AddHook(FramePhase phase, Callback<void()> hook, int order = 0);
    bool RemoveHook(FramePhase phase, const Callback<void()>& hook);

    void RunFrame();
    // Waits on the clock for each frame's turn at the target frame rate; on a virtual clock this only
    // moves the time on.
    void RunFrames(int count);
    void Run();

    // Notices for the game: pause (true when the app goes to the background or is about to quit) and
    // focus (false when the window loses it).
    CallbackList<void(bool)>& PauseChanged() { return _pauseChanged; }
    CallbackList<void(bool)>& FocusChanged() { return _focusChanged; }
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void RequestQuit();
    bool IsQuitRequested() const { return _quitRequested; }
    // Turns SIGINT and SIGTERM into a quit request at the next frame.
    static void HandleQuitSignals();

    // For the engine's waits.
    void WaitNextFrame(std::shared_ptr<Detail::WaitNode> node);
    void WaitEndOfFrame(std::shared_ptr<Detail::WaitNode> node);
    void WaitDelay(std::shared_ptr<Detail::WaitNode> node, double seconds, bool realTime);
    void WaitCondition(std::shared_ptr<Detail::WaitNode> node, std::function<bool()> condition);

private:
    struct FrameWait
    {
        std::uint64_t Frame;
        std::shared_ptr<Detail::WaitNode> Node;
    };
    struct DelayWait
    {
        std::uint64_t Frame;
        double Due;
        bool RealTime;
        std::shared_ptr<Detail::WaitNode> Node;
    };
    struct ConditionWait
    {
        std::uint64_t Frame;
        std::function<bool()> Condition;
        std::shared_ptr<Detail::WaitNode> Node;
    };

    void BeginFrame();
    void RunPhase(FramePhase phase);
    void RunFixedSteps();
    void ResumeWaits();
    void ResumeEndOfFrameWaits();
    double RealNow() const;

    std::unique_ptr<Engine::Clock> _clock;
    double _start = 0;
    double _lastFrameStart = 0;
    double _time = 0;
    double _unscaledDelta = 0;
    double _delta = 0;
    double _fixedTime = 0;
    std::uint64_t _fixedSteps = 0;
    bool _inFixedStep = false;
    float _timeScale = 1.0f;
    int _targetFrameRate = 60;
    std::uint64_t _frameCount = 0;
    FramePhase _phase = FramePhase::Input;
    bool _quitRequested = false;

    std::array<CallbackList<void()>, FramePhaseCount> _hooks;
    CallbackList<void(bool)> _pauseChanged;
    CallbackList<void(bool)> _focusChanged;
    std::vector<FrameWait> _nextFrame;
    std::vector<FrameWait> _endOfFrame;
    std::vector<DelayWait> _delays;
    std::vector<ConditionWait> _conditions;

    // Last, so that waiting frames are dropped before anything they might still point at.
    TaskScope _tasks;
    TaskScope::Use _usingTasks{_tasks};
};

} // namespace Engine
