/*
 * Exercises coroutine tasks: their results, failures, cancellation, combinators, scopes and
 * routines. A task's body runs inside the call up to its first unfinished wait, and a
 * CompletionSource resumes its waiters inline, so those checks need no frames, while delays and
 * NextFrame need Frames to move the loop. A waiting coroutine belongs to a TaskScope, so its
 * handle may be dropped while the work goes on. Dropping the scope's tasks or stopping a routine
 * destroys the coroutine's frame together with its locals.
 */
#include "AsyncTestSupport.h"

#include "engine/async/Cancellation.h"
#include "engine/async/Combinators.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::CancellationSource;
using Engine::CancellationToken;
using Engine::CompletionSource;
using Engine::Task;

using TaskTest = Testing::LoopTest;

Task<int> Forward(Task<int> inner, std::vector<std::string>* steps)
{
    steps->push_back("before");
    const int value = co_await inner;
    steps->push_back("after " + std::to_string(value));
    co_return value + 1;
}

Task<int> Immediate(int value)
{
    co_return value;
}

Task<> Fail(std::string message)
{
    throw std::runtime_error(message);
    // Never reached, but it makes this function a coroutine. Without it the exception would go
    // straight to the caller instead of being stored in the task.
    co_return;
}

Task<> FailLater(Task<> gate, std::string message)
{
    co_await gate;
    throw std::runtime_error(message);
}

Task<> AwaitCancellable(CancellationToken token)
{
    co_await Engine::Delay(10, token);
}

TEST_F(TaskTest, StartsAtOnceAndResumesInlineInOrder)
{
    CompletionSource<int> source;
    std::vector<std::string> steps;
    auto first = Forward(source.Task(), &steps);
    auto second = Forward(source.Task(), &steps);
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "before"}));
    EXPECT_FALSE(first.IsCompleted());

    // Both waiters resume inside this call, in the order they began to wait. The first result
    // wins, so setting 9 afterwards is refused and both tasks return 4 + 1.
    EXPECT_TRUE(source.TrySetResult(4));
    EXPECT_FALSE(source.TrySetResult(9));
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "before", "after 4", "after 4"}));
    EXPECT_EQ(first.Result(), 5);
    EXPECT_EQ(second.Result(), 5);

    // A finished task does not suspend its awaiter.
    auto immediate = Forward(Immediate(7), &steps);
    EXPECT_TRUE(immediate.IsCompleted());
    EXPECT_EQ(immediate.Result(), 8);
}

TEST_F(TaskTest, KeepsItsFailureAndTellsCancellationApart)
{
    auto failed = Fail("broken");
    EXPECT_TRUE(failed.IsFailed());
    // Reading the result does not use up the failure; the second read throws it again.
    for (int i = 0; i < 2; ++i)
        EXPECT_THROW(failed.Result(), std::runtime_error);

    CancellationSource cancel;
    auto cancelled = AwaitCancellable(cancel.Token());
    cancel.Cancel();
    EXPECT_TRUE(cancelled.IsCancelled());
    EXPECT_FALSE(cancelled.IsFailed());
    EXPECT_THROW(cancelled.Result(), Engine::CancelledError);

    EXPECT_THROW(Task<>().Result(), Engine::InvalidOperationError);
    CompletionSource<> pending;
    EXPECT_THROW(pending.Task().Result(), Engine::InvalidOperationError);
}

TEST_F(TaskTest, DroppedFailuresReachTheLogButCancellationDoesNot)
{
    Testing::ExpectLogError expected("A dropped task failed: lost");
    Fail("lost");
    {
        CompletionSource<> gate;
        auto held = FailLater(gate.Task(), "lost later");
        gate.TrySetResult();
        // The task has failed by now, but held still refers to it. The report comes when the block
        // ends and the last handle goes, which raises the count to 2; the expected text also
        // matches the longer "lost later".
        EXPECT_EQ(expected.Count(), 1);
    }
    EXPECT_EQ(expected.Count(), 2);

    // Observed failures and cancellations are not reported.
    auto seen = Fail("seen");
    EXPECT_TRUE(seen.Failure());
    CancellationSource cancel;
    AwaitCancellable(cancel.Token());
    cancel.Cancel();
    CompletionSource<> cancelledSource;
    cancelledSource.TrySetCancelled();
}

TEST_F(TaskTest, WhenAllReportsTheFirstFailureInOrder)
{
    CompletionSource<int> a;
    CompletionSource<> gate;
    auto late = FailLater(gate.Task(), "second");
    auto early = Fail("first");
    // Argument order decides, not time: early has already failed, but late stands before it, so
    // its "second" is the failure reported. The combined task also waits for a, although two of
    // its parts have failed.
    auto all = Engine::WhenAll(a.Task(), late, early);
    gate.TrySetResult();
    EXPECT_FALSE(all.IsCompleted());
    a.TrySetResult(1);
    ASSERT_TRUE(all.IsFailed());
    try
    {
        all.Result();
        FAIL();
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(std::string(error.what()), "second");
    }
    EXPECT_TRUE(Engine::WhenAll(std::vector<Task<>>{}).IsSucceeded());
}

TEST_F(TaskTest, WhenAnyGivesTheFirstToFinishEvenWhenCancelled)
{
    CancellationSource cancel;
    auto slow = AwaitCancellable(cancel.Token());
    CompletionSource<int> other;
    auto any = Engine::WhenAny(other.Task(), slow);
    EXPECT_FALSE(any.IsCompleted());

    cancel.Cancel();
    ASSERT_TRUE(any.IsSucceeded());
    // The result is the position of the task that finished, here slow at index 1. Its cancellation
    // counts as finishing and does not cancel the combined task.
    EXPECT_EQ(any.Result(), 1u);
    EXPECT_TRUE(slow.IsCancelled());
    other.TrySetResult(3);
    EXPECT_EQ(any.Result(), 1u);
}

TEST_F(TaskTest, TimeLimitLeavesTheWorkRunning)
{
    CompletionSource<int> slow;
    auto limited = Engine::WithTimeLimit(slow.Task(), 0.5);
    // The limit of 0.5 s is 30 frames: 20 leave it pending and 40 are past it. False then means
    // that time ran out, and the slow source can still be completed.
    Frames(20);
    EXPECT_FALSE(limited.IsCompleted());
    Frames(20);
    ASSERT_TRUE(limited.IsCompleted());
    EXPECT_FALSE(limited.Result());
    slow.TrySetResult(1);

    CompletionSource<int> quick;
    auto inTime = Engine::WithTimeLimit(quick.Task(), 0.5);
    Frames(5);
    quick.TrySetResult(2);
    ASSERT_TRUE(inTime.IsCompleted());
    EXPECT_TRUE(inTime.Result());
}

TEST_F(TaskTest, LinkedTokensFollowAnyParent)
{
    CancellationSource first;
    CancellationSource second;
    auto linked = CancellationSource::Linked({first.Token(), second.Token()});
    int calls = 0;
    Engine::LifetimeToken owner;
    auto registration = linked.Token().Register(Engine::Callback<void()>(owner, [&] { ++calls; }));
    auto removed = linked.Token().Register(Engine::Callback<void()>(owner, [&] { calls += 100; }));
    // A callback taken back must not run; if it did, the 100 it adds would make calls 101 instead
    // of 1.
    removed.Reset();

    second.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(first.IsCancellationRequested());
    EXPECT_EQ(calls, 1);
    first.Cancel();
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(linked.Token().ThrowIfCancellationRequested(), Engine::CancelledError);
}

// Counts live instances, so that a test can see a dropped frame destroy its locals.
struct Tracked
{
    explicit Tracked(int* live)
        : Live(live)
    {
        ++*Live;
    }
    ~Tracked() { --*Live; }
    // A copy would lower the count when destroyed without having raised it, so copying is ruled
    // out.
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    int* Live;
};

Task<> HoldWhileWaiting(int* live, Task<> gate, bool* resumed)
{
    Tracked tracked(live);
    co_await gate;
    *resumed = true;
}

Task<> DropEverythingFromInside(Engine::TaskScope* scope, int* live, bool* resumed)
{
    Tracked tracked(live);
    // This coroutine is running while it drops its own scope, so its frame can go only at the wait
    // below; that destroys tracked and leaves resumed untouched.
    scope->DropAll();
    co_await Engine::NextFrame();
    *resumed = true;
}

TEST_F(TaskTest, DroppingAllWaitingTasksDestroysTheirFrames)
{
    int live = 0;
    bool resumed = false;
    CompletionSource<> gate;
    std::vector<Task<>> tasks;
    for (int i = 0; i < 3; ++i)
        tasks.push_back(HoldWhileWaiting(&live, gate.Task(), &resumed));
    auto waiter = Engine::WhenAll(tasks);
    auto delayed = AwaitCancellable({});
    EXPECT_EQ(live, 3);
    // Three holders and the delay make four; the WhenAll over the holders adds nothing to the
    // count.
    EXPECT_EQ(Loop().Tasks().Count(), 4u);

    // The task that asks for the drop is itself dropped at its next wait.
    auto dropper = DropEverythingFromInside(&Loop().Tasks(), &live, &resumed);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(Loop().Tasks().Count(), 0u);
    EXPECT_TRUE(tasks[0].IsCancelled());
    EXPECT_TRUE(dropper.IsCancelled());

    gate.TrySetResult();
    // 700 frames go past the 10 s delay, which would end after 600. Neither that nor the opened
    // gate may wake a dropped frame, and the WhenAll stays unfinished even though its tasks read
    // as cancelled.
    Frames(700);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(waiter.IsCompleted());
}

TEST_F(TaskTest, ScopesInUseCollectOnlyTheirOwnFrames)
{
    int live = 0;
    bool resumed = false;
    CompletionSource<> gate;
    Engine::TaskScope host;
    Task<> inHost;
    {
        Engine::TaskScope::Use use(host);
        inHost = HoldWhileWaiting(&live, gate.Task(), &resumed);
    }
    auto outside = HoldWhileWaiting(&live, gate.Task(), &resumed);
    EXPECT_EQ(host.Count(), 1u);

    host.DropAll();
    // The remaining instance belongs to outside, which was started after Use had ended and so is
    // not in host.
    EXPECT_EQ(live, 1);
    gate.TrySetResult();
    EXPECT_TRUE(outside.IsSucceeded());
    EXPECT_TRUE(inHost.IsCancelled());
}

Task<> Blink(int* blinks, bool* cleaned)
{
    struct Cleanup
    {
        bool* Flag;
        ~Cleanup() { *Flag = true; }
    } cleanup{cleaned};
    while (true)
    {
        ++*blinks;
        co_await Engine::NextFrame();
    }
}

Task<> StopSelf(Engine::Routine* self, int* steps)
{
    ++*steps;
    co_await Engine::NextFrame();
    // Stopping from inside takes effect at the next wait: the step after this line still runs, the
    // last one does not, so steps ends at 2.
    self->Stop();
    ++*steps;
    co_await Engine::NextFrame();
    ++*steps;
}

Task<> AwaitRoutine(Engine::Routine routine, bool* cancelled)
{
    try
    {
        co_await routine.Task();
    }
    catch (const Engine::CancelledError&)
    {
        *cancelled = true;
    }
}

TEST_F(TaskTest, RoutinesStopFromOutsideAndFromInside)
{
    int blinks = 0;
    bool cleaned = false;
    bool sawCancel = false;
    Engine::Routine blink(Blink(&blinks, &cleaned));
    AwaitRoutine(blink, &sawCancel);
    Frames(3);
    EXPECT_EQ(blinks, 4);
    // Stop destroys the frame and wakes the awaiting coroutine with CancelledError before it
    // returns, so the checks below need no further frame. The four blinks are one at the start and
    // one for each of three frames.
    blink.Stop();
    EXPECT_TRUE(cleaned);
    EXPECT_TRUE(sawCancel);
    EXPECT_FALSE(blink.IsRunning());
    Frames(3);
    EXPECT_EQ(blinks, 4);

    int steps = 0;
    Engine::Routine self;
    // The body runs up to its first wait before self is assigned. It uses the pointer only after
    // that wait, when self already holds this routine.
    self = Engine::Routine(StopSelf(&self, &steps));
    Frames(3);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(self.Task().IsCancelled());
}

// A member coroutine keeps its object alive while it waits.
class Loader : public std::enable_shared_from_this<Loader>
{
public:
    explicit Loader(bool* destroyed)
        : _destroyed(destroyed)
    {}
    ~Loader() { *_destroyed = true; }

    Task<> LoadAsync(Task<int> source)
    {
        _value = co_await source;
        _loaded = true;
    }
    bool Loaded() const { return _loaded; }

private:
    // Written by the destructor, so the flag has to outlive the loader.
    bool* _destroyed;
    int _value = 0;
    bool _loaded = false;
};

TEST_F(TaskTest, MemberCoroutinePinsItsObject)
{
    bool destroyed = false;
    CompletionSource<int> source;
    auto loader = std::make_shared<Loader>(&destroyed);
    std::weak_ptr<Loader> watch = loader;
    auto load = loader->LoadAsync(source.Task());
    // This gives up the test's only owning pointer; from here the waiting frame of LoadAsync alone
    // keeps the loader alive.
    loader.reset();
    EXPECT_FALSE(destroyed);

    // The coroutine finishes inside this call and lets go of the loader, which is destroyed even
    // though load still holds the completed task.
    source.TrySetResult(5);
    EXPECT_TRUE(load.IsSucceeded());
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(watch.expired());
}

} // namespace
