/*
 * Pins down how the frame loop orders its phases, scales time, catches up on fixed steps, survives
 * a failing hook and quits. The tests drive it on a virtual clock, where sixty frames make one
 * second without any real waiting. Hooks and small coroutines write into locals of the test, which
 * are then compared with what the frames run so far should have produced.
 */
#include "AsyncTestSupport.h"

#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <csignal>

#include <string>
#include <vector>

namespace {

using Engine::FramePhase;
using Engine::Task;

using LoopTest = Testing::LoopTest;

Task<> Record(std::vector<std::string>* log)
{
    co_await Engine::NextFrame();
    log->push_back("next frame");
    co_await Engine::EndOfFrame();
    log->push_back("end of frame");
}

TEST_F(LoopTest, PhasesRunInOrderWithWaitsBetween)
{
    std::vector<std::string> log;
    Engine::LifetimeToken owner;
    // Draw is added first although it runs last, so the log shows that the phase decides the order
    // and not the time of adding.
    for (auto phase :
         {FramePhase::Draw, FramePhase::Input, FramePhase::FixedUpdate, FramePhase::Update, FramePhase::Animation,
          FramePhase::Layout, FramePhase::LateUpdate, FramePhase::EndOfFrame, FramePhase::Destruction})
    {
        Loop().AddHook(phase, Engine::Callback<void()>(
                                  owner, [&log, phase] { log.push_back(std::string(Engine::FramePhaseName(phase))); }));
    }
    // Added last but with order -1, so it runs ahead of the Update hook added in the loop.
    Loop().AddHook(FramePhase::Update, Engine::Callback<void()>(owner, [&log] { log.push_back("early update"); }), -1);
    Record(&log);
    Frames(1);
    // NextFrame resumes after the Update hooks and before Animation. The end of frame entry
    // appears twice, once from the hook and once from Record.
    EXPECT_EQ(log, (std::vector<std::string>{"input", "fixed update", "early update", "update", "next frame",
                                             "animation", "layout", "late update", "end of frame", "end of frame",
                                             "destruction", "draw"}));
}

TEST_F(LoopTest, TimeScaleZeroStillRunsEveryHookWithNoDelta)
{
    Engine::LifetimeToken owner;
    int updates = 0;
    int fixedSteps = 0;
    float lastDelta = -1;
    Loop().AddHook(FramePhase::Update, Engine::Callback<void()>(owner, [&] {
                       ++updates;
                       lastDelta = Loop().DeltaTime();
                   }));
    Loop().AddHook(FramePhase::FixedUpdate, Engine::Callback<void()>(owner, [&] { ++fixedSteps; }));

    Frames(60);
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(fixedSteps, 60);
    EXPECT_FLOAT_EQ(Loop().Time(), 1.0f);

    Loop().SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(updates, 90);
    // Fixed steps follow scaled time, which stands still at 1, so they stay at 60. Unscaled time
    // goes on: 60/60 + 30/60 = 1.5.
    EXPECT_EQ(fixedSteps, 60);
    EXPECT_EQ(lastDelta, 0.0f);
    EXPECT_FLOAT_EQ(Loop().Time(), 1.0f);
    EXPECT_FLOAT_EQ(Loop().UnscaledTime(), 1.5f);
    EXPECT_THROW(Loop().SetTimeScale(-1), Engine::ArgumentError);
}

Task<> WaitScaled(double seconds, bool* done)
{
    co_await Engine::Delay(seconds);
    *done = true;
}

Task<> WaitReal(double seconds, bool* done)
{
    co_await Engine::RealDelay(seconds);
    *done = true;
}

Task<> WaitFor(const bool* flag, bool* done)
{
    co_await Engine::WaitUntil([flag] { return *flag; });
    *done = true;
}

TEST_F(LoopTest, DelaysFollowTheirClocks)
{
    bool scaled = false;
    bool real = false;
    bool zero = false;
    bool flag = false;
    bool condition = false;
    WaitScaled(1.0, &scaled);
    WaitReal(1.0, &real);
    WaitScaled(0.0, &zero);
    WaitFor(&flag, &condition);
    // Even a delay of zero waits for a frame; it does not complete inside the call.
    EXPECT_FALSE(zero);

    Loop().SetTimeScale(0.5f);
    Frames(1);
    EXPECT_TRUE(zero);
    // At half speed 60 frames make 1 real second but only 0.5 scaled, so the real delay is over
    // and the scaled one needs 60 frames more.
    Frames(59);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    Frames(60);
    EXPECT_TRUE(scaled);

    EXPECT_FALSE(condition);
    flag = true;
    Frames(1);
    EXPECT_TRUE(condition);
}

TEST_F(LoopTest, FixedStepsCatchUpAfterAStall)
{
    Engine::LifetimeToken owner;
    std::vector<float> times;
    Loop().AddHook(FramePhase::FixedUpdate, Engine::Callback<void()>(owner, [&] {
                       times.push_back(Loop().FixedTime());
                       EXPECT_FLOAT_EQ(Loop().DeltaTime(), 1.0f / 60.0f);
                   }));
    // A stall of 0.05 s holds three steps of 1/60 s, the third stamped 2/60 because the first
    // starts at 0. DeltaTime gives the fixed step inside the hook and the whole 0.05 once the
    // frame is over.
    Clock().Advance(0.05);
    Loop().RunFrame();
    ASSERT_EQ(times.size(), 3u);
    EXPECT_FLOAT_EQ(times[2], 2.0f / 60.0f);
    EXPECT_FLOAT_EQ(Loop().DeltaTime(), 0.05f);
}

TEST_F(LoopTest, FailingHookIsLoggedAndTheFrameGoesOn)
{
    Testing::ExpectLogError expected("update: broken");
    Engine::LifetimeToken owner;
    int after = 0;
    Loop().AddHook(FramePhase::Update,
                   Engine::Callback<void()>(owner, [] { throw Engine::InvalidOperationError("broken"); }));
    Loop().AddHook(FramePhase::Update, Engine::Callback<void()>(owner, [&] { ++after; }));
    Frames(2);
    EXPECT_EQ(after, 2);
    // One entry per frame: the hook that threw stays registered and is called again, and the hook
    // after it still runs both times.
    EXPECT_EQ(expected.Count(), 2);
}

TEST_F(LoopTest, QuitRaisesThePauseNoticeFirst)
{
    Engine::LifetimeToken owner;
    std::vector<std::string> notices;
    Loop().PauseChanged().Add(
        Engine::Callback<void(bool)>(owner, [&](bool paused) { notices.push_back(paused ? "paused" : "resumed"); }));
    Loop().FocusChanged().Add(
        Engine::Callback<void(bool)>(owner, [&](bool focused) { notices.push_back(focused ? "focus" : "blur"); }));
    Loop().NotifyFocus(false);
    Loop().RequestQuit();
    Loop().RequestQuit();
    EXPECT_TRUE(Loop().IsQuitRequested());
    EXPECT_EQ(notices, (std::vector<std::string>{"blur", "paused"}));
    // With the quit already requested, Run returns before its first frame, so the count stays 0.
    Loop().Run();
    EXPECT_EQ(Loop().FrameCount(), 0u);
}

TEST_F(LoopTest, TerminationSignalQuitsAtTheNextFrame)
{
    Engine::LifetimeToken owner;
    int pauses = 0;
    Loop().PauseChanged().Add(Engine::Callback<void(bool)>(owner, [&](bool paused) { pauses += paused ? 1 : 0; }));
    // The handler has to be in place before the raise, since the default action of SIGTERM would
    // end the test process.
    Engine::Loop::HandleQuitSignals();
    std::raise(SIGTERM);
    Loop().Run();
    // Default actions are put back so that later tests in this process do not inherit a handler.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    EXPECT_EQ(Loop().FrameCount(), 1u);
    EXPECT_EQ(pauses, 1);
}

} // namespace
