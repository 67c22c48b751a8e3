/*
 * Drives the tick service through a loop whose clock the tests move by hand, and compares the
 * recorded callbacks with the expected order and times. Callbacks made by Note append their name
 * and argument to a journal, and Take empties it, so an expectation covers the calls since the
 * previous Take. Update callbacks receive the time since their last call, fixed-step callbacks the
 * start time of the step. The tests also change the lists from inside a running pass, where the
 * order of the walk matters.
 */
#include "framework/services/TickService.h"

#include "engine/core/Error.h"
#include "engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Tavrik::Services::ITickService;
using Tavrik::Services::TickService;
using Call = std::pair<std::string, float>;
using Calls = std::vector<Call>;

// The service is declared last, so it is destroyed first, while the journal and the owner its
// callbacks refer to still exist.
class TickServiceTest : public Testing::SceneTest
{
protected:
    // Runs one frame that starts at `time` seconds of real time.
    void FrameAt(double time)
    {
        // Advance takes a step, not a point in time, so the target is turned into a difference.
        // Callers pass rising times.
        Clock().Advance(time - Clock().Now());
        Loop().RunFrame();
    }

    ITickService::Action Note(const std::string& name)
    {
        return {Engine::OwnerRef(_owner), [this, name](float elapsed) { _calls.emplace_back(name, elapsed); }};
    }
    Calls Take() { return std::exchange(_calls, {}); }

    Engine::LifetimeToken _owner;
    Calls _calls;
    TickService _tick{Loop()};
};

TEST_F(TickServiceTest, IdsRiseAcrossTheListsAndAreNeverReused)
{
    // One id counter serves the three lists: a, b and c get 1, 2 and 3. Neither the removal of a
    // nor Dispose sets it back, so d gets 4.
    auto a = Note("a");
    _tick.SubscribeOnUpdate(a);
    _tick.SubscribeOnFixedUpdate(Note("b"));
    _tick.UnsubscribeOnUpdate(a);
    _tick.SubscribeOnLateUpdate(Note("c"));
    EXPECT_EQ(_tick.OnFixedUpdateList().front().Id, 2);
    EXPECT_EQ(_tick.OnLateUpdateList().front().Id, 3);
    _tick.Dispose();
    _tick.SubscribeOnUpdate(Note("d"));
    EXPECT_EQ(_tick.OnUpdateList().front().Id, 4);
    EXPECT_THROW(_tick.SubscribeOnUpdate({}), Engine::ArgumentNullError);
}

TEST_F(TickServiceTest, AnIntervalCallsWithTheTimeSinceTheLastCallAndCarriesOnlyWhenAsked)
{
    struct Case
    {
        bool Carry;
        double Start;
        std::vector<float> Expected;
    };
    const Case cases[] = {
        {false, 8.0, {1.5f, 1.5f}},
        {true, 16.0, {1.5f, 1.25f, 1.0f}},
    };
    for (const auto& [carry, start, expected] : cases)
    {
        FrameAt(start);
        auto timer = Note("t");
        _tick.SubscribeOnUpdate(timer, 1.0f, carry);
        // With interval 1, the frame at 1.5 is the first one due. Without carry the next period
        // starts there, so 2.25 is too early and 3.0 is due after another 1.5. With carry the
        // period starts at 1.0, then 2.0, which gives 1.25 at 2.25 and 1.0 at 3.0. The steps are
        // exact in binary, so the floats can be compared for equality.
        for (double step : {0.75, 1.5, 2.25, 3.0})
            FrameAt(start + step);
        std::vector<float> elapsed;
        for (const auto& call : Take())
            elapsed.push_back(call.second);
        EXPECT_EQ(elapsed, expected) << "carry " << carry;
        _tick.UnsubscribeOnUpdate(timer);
    }
}

TEST_F(TickServiceTest, ALongStallIsOneCallThatCarriesTheRemainder)
{
    FrameAt(1.0);
    _tick.SubscribeOnUpdate(Note("t"), 1.0f, true);
    const float subscribedAt = Loop().Time();
    FrameAt(4.5);
    ASSERT_EQ(Take().size(), 1u);
    // 3.5 seconds have passed, so three whole intervals are taken off in one call and the
    // remaining 0.5 counts toward the next.
    EXPECT_NEAR(_tick.OnUpdateList().front().LastTickTime, subscribedAt + 3.0f, 1e-4f);
}

TEST_F(TickServiceTest, DueEntriesRunNewestFirstAndARemovalTakesTheOldestCopy)
{
    auto twice = Note("twice");
    _tick.SubscribeOnUpdate(Note("a"));
    _tick.SubscribeOnUpdate(twice);
    _tick.SubscribeOnUpdate(Note("c"));
    _tick.SubscribeOnUpdate(twice);
    Frames(1);
    std::vector<std::string> order;
    for (const auto& [name, elapsed] : Take())
        order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"twice", "c", "twice", "a"}));

    // The copies have ids 2 and 4. Removing the action once takes out id 2, which leaves 1, 3 and
    // 4.
    _tick.UnsubscribeOnUpdate(twice);
    ASSERT_EQ(_tick.OnUpdateList().size(), 3u);
    EXPECT_EQ(_tick.OnUpdateList()[1].Id, 3);
    EXPECT_EQ(_tick.OnUpdateList()[2].Id, 4);
}

// A pass used to reach a callback again when it removed an entry older than itself.
TEST_F(TickServiceTest, ACallbackThatRemovesAnOlderEntryIsCalledOnceAPass)
{
    for (bool fixedStep : {false, true})
    {
        auto older = Note("older");
        ITickService::Action remover(Engine::OwnerRef(_owner), [&](float) {
            _calls.emplace_back("remover", 0.0f);
            _tick.Unsubscribe(older);
        });
        auto subscribe = [&](ITickService::Action action) {
            fixedStep ? _tick.SubscribeOnFixedUpdate(std::move(action)) : _tick.SubscribeOnUpdate(std::move(action));
        };
        subscribe(Note("oldest"));
        subscribe(older);
        // The pass runs from the newest entry down: remover at index 2 takes out index 1 and
        // itself slides down to 1. The walk has to go on at index 0, since another stop at 1 would
        // call remover twice.
        subscribe(remover);
        Frames(1);

        std::vector<std::string> order;
        for (const auto& [name, elapsed] : Take())
            order.push_back(name);
        EXPECT_EQ(order, (std::vector<std::string>{"remover", "oldest"})) << (fixedStep ? "fixed" : "update");
        _tick.UnsubscribeAll();
    }
}

TEST_F(TickServiceTest, ACallbackMayRemoveItselfOrEmptyItsList)
{
    // Declared before it is assigned because the callback captures it by reference, to unsubscribe
    // the very action that was subscribed.
    ITickService::Action self;
    self = ITickService::Action(Engine::OwnerRef(_owner), [&](float) {
        _calls.emplace_back("self", 0.0f);
        _tick.UnsubscribeOnUpdate(self);
    });
    _tick.SubscribeOnUpdate(Note("a"), 5.0f);
    _tick.SubscribeOnUpdate(self);
    const float lastOfA = _tick.OnUpdateList().front().LastTickTime;
    Frames(2);
    EXPECT_EQ(Take(), (Calls{{"self", 0.0f}}));
    // Nothing of the removed entry was written into the one that moved into its place.
    EXPECT_EQ(_tick.OnUpdateList().front().LastTickTime, lastOfA);

    _tick.SubscribeOnLateUpdate(Note("never"));
    // The newest entry runs first and empties the list, so the older "never" must not be reached
    // in the same pass.
    _tick.SubscribeOnLateUpdate({Engine::OwnerRef(_owner), [&](float) { _tick.UnsubscribeAllOnLateUpdate(); }});
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TickServiceTest, ASubscriptionMadeDuringAPassWaitsForTheNextPass)
{
    bool added = false;
    _tick.SubscribeOnUpdate({Engine::OwnerRef(_owner), [&](float) {
                                 // exchange returns the previous flag, so the nested subscription
                                 // is made in the first pass only.
                                 if (!std::exchange(added, true))
                                     _tick.SubscribeOnUpdate(Note("late"));
                             }});
    Frames(1);
    EXPECT_TRUE(Take().empty());
    Frames(1);
    auto calls = Take();
    ASSERT_EQ(calls.size(), 1u);
    // The time counts from the subscription, made one frame of 1/60 second earlier.
    EXPECT_NEAR(calls[0].second, 1.0f / 60.0f, 1e-4f);
}

TEST_F(TickServiceTest, RemovesBySubscriberAcrossTheLists)
{
    Engine::LifetimeToken other;
    // The plus sign turns the lambda into a plain function pointer, which gives an action without
    // an owner. An empty OwnerRef later removes just such actions and leaves the one owned by
    // `other`.
    ITickService::Action free = +[](float) {};
    _tick.SubscribeOnUpdate(Note("a"));
    _tick.SubscribeOnUpdate({Engine::OwnerRef(other), [](float) {}});
    _tick.SubscribeOnFixedUpdate(Note("b"));
    _tick.SubscribeOnLateUpdate(Note("c"));
    _tick.SubscribeOnLateUpdate(free);

    _tick.UnsubscribeAll(Engine::OwnerRef(_owner));
    EXPECT_EQ(_tick.OnUpdateList().size(), 1u);
    EXPECT_TRUE(_tick.OnFixedUpdateList().empty());
    ASSERT_EQ(_tick.OnLateUpdateList().size(), 1u);
    _tick.UnsubscribeAll(Engine::OwnerRef());
    EXPECT_TRUE(_tick.OnLateUpdateList().empty());
    EXPECT_EQ(_tick.OnUpdateList().size(), 1u);
}

TEST_F(TickServiceTest, FixedStepCallbacksReceiveTheStepsStartTime)
{
    std::vector<float> starts;
    _tick.SubscribeOnFixedUpdate({Engine::OwnerRef(_owner), [&](float time) { starts.push_back(time); }});
    // One frame that is three steps long runs three fixed steps, which start at 0, 1/60 and 2/60.
    FrameAt(3.0 / 60.0);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_FLOAT_EQ(starts[0], 0.0f);
    EXPECT_FLOAT_EQ(starts[2], static_cast<float>(2.0 / 60.0));
}

TEST_F(TickServiceTest, AtTimeScaleZeroGameTimersWaitWhileRealTimersTickOn)
{
    FrameAt(1.0);
    _tick.SubscribeOnUpdate(Note("every pass"));
    _tick.SubscribeOnUpdate(Note("game second"), 1.0f);
    _tick.SubscribeOnUpdate(Note("real second"), 1.0f, false, true);
    Loop().SetTimeScale(0.0f);
    // Ten frames, at 1.25 to 3.5. The real timer is due at 2.0 and 3.0, while scaled time stands
    // still, so the callback without an interval is called with 0 elapsed.
    for (double time = 1.25; time <= 3.5; time += 0.25)
        FrameAt(time);

    int passes = 0;
    int realCalls = 0;
    for (const auto& [name, elapsed] : Take())
    {
        if (name == "every pass")
        {
            ++passes;
            EXPECT_EQ(elapsed, 0.0f);
        }
        EXPECT_NE(name, "game second");
        realCalls += name == "real second";
    }
    EXPECT_EQ(passes, 10);
    EXPECT_EQ(realCalls, 2);

    Loop().SetTimeScale(1.0f);
    FrameAt(4.5);
    // By 4.5 the game timer has gathered its one scaled second and the real timer 1.5 seconds
    // since 3.0, so both join the callback that runs in each pass.
    EXPECT_EQ(Take().size(), 3u);
}

TEST_F(TickServiceTest, AfterDisposeNothingIsCalled)
{
    _tick.SubscribeOnUpdate(Note("a"));
    auto host = Scenes().FindObject("TickServiceHost");
    ASSERT_TRUE(host);
    _tick.Dispose();
    _tick.SubscribeOnUpdate(Note("b"));
    _tick.SubscribeOnFixedUpdate(Note("c"));
    Frames(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(host);
    // A disposed service still records a subscription but does not call it. "a" was dropped by
    // Dispose, so "b" is the single entry. A second Dispose has to be harmless.
    EXPECT_EQ(_tick.OnUpdateList().size(), 1u);
    _tick.Dispose();
}

} // namespace
