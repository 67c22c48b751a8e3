/*
 * Runs CoroutineService on the test scene's loop, where Frames advances time and callbacks leave
 * their text in the journal. A start call returns a handle; the tests then let it finish, stop it
 * through the handle, or stop it through the service, and compare the handle's state with the
 * journal. Stopping through the handle completes it, while stopping through the service does not.
 */
#include "framework/services/CoroutineService.h"

#include "engine/async/Waits.h"
#include "engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tavrik::Services::CoroutineService;

// Waits before it counts, so steps equals the number of frames on which the routine resumed. The
// int pointed to must outlive the task.
Engine::Task<> CountFrames(int* steps, int count)
{
    for (int i = 0; i < count; ++i)
    {
        co_await Engine::NextFrame();
        ++*steps;
    }
}

class CoroutineServiceTest : public Testing::SceneTest
{
protected:
    // The text is captured by value, because callers pass temporaries that are gone before the
    // callback runs.
    Engine::Callback<void()> Note(const std::string& text)
    {
        return {Engine::OwnerRef(_owner), [this, text] { Journal().push_back(text); }};
    }

    Engine::LifetimeToken _owner;
    CoroutineService _coroutines{Loop()};
};

TEST_F(CoroutineServiceTest, ADelayedCallRunsOnceAfterItsGameTime)
{
    Frames(3);
    auto handle = _coroutines.StartDelayCall(Note("called"), 2.0f);
    EXPECT_EQ(handle->StartTime(), Loop().Time());
    Loop().SetTimeScale(0.5f);
    // At half speed 200 frames give the game time of 100 full-speed ones, short of 2 seconds; the
    // later 50 carry it past.
    Frames(200);
    EXPECT_TRUE(handle->IsRunning());
    EXPECT_FALSE(handle->IsCompleted());
    EXPECT_TRUE(Journal().empty());
    Frames(50);
    EXPECT_EQ(Journal(), std::vector<std::string>{"called"});
    EXPECT_TRUE(handle->IsCompleted());
    EXPECT_FALSE(handle->IsRunning());
    EXPECT_FALSE(handle->Coroutine().Task().IsValid());
}

TEST_F(CoroutineServiceTest, StoppingCancelsOrRunsTheCallOnce)
{
    auto cancelled = _coroutines.StartDelayCall(Note("cancelled"), 1.0f);
    auto hurried = _coroutines.StartDelayCall(Note("hurried"), 1.0f);
    auto replaced = _coroutines.StartDelayCall(Note("first"), 1.0f);
    replaced->OnComplete(Note("second"));

    cancelled->StopCoroutine(false);
    hurried->StopCoroutine(true);
    hurried->StopCoroutine(true);
    EXPECT_EQ(Journal(), std::vector<std::string>{"hurried"});
    EXPECT_TRUE(cancelled->IsCompleted());
    Frames(90);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"hurried", "second"}));

    replaced->OnComplete(Note("too late"));
    Frames(90);
    EXPECT_EQ(Journal().size(), 2u);
}

TEST_F(CoroutineServiceTest, ATypedHandleCallsBothCallbacksWithItsDataAtTheEnd)
{
    int steps = 0;
    // 1 is the starting data; SetData(7) overwrites it before the routine ends, so the typed
    // callback reports 7.
    auto handle = _coroutines.StartAsyncCoroutine<int>(CountFrames(&steps, 3), 1);
    handle->OnComplete(Note("plain"));
    handle->OnComplete(Engine::Callback<void(int)>(
        Engine::OwnerRef(_owner), [this](int data) { Journal().push_back("typed " + std::to_string(data)); }));
    Frames(2);
    handle->SetData(7);
    EXPECT_TRUE(Journal().empty());
    Frames(2);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"plain", "typed 7"}));
}

TEST_F(CoroutineServiceTest, StoppingAHandleStopsItsNestedRoutine)
{
    int steps = 0;
    auto handle = _coroutines.StartAsyncCoroutine(CountFrames(&steps, 10));
    handle->OnComplete(Note("done"));
    Frames(2);
    // Had the nested routine gone on, the next 5 frames would have raised steps from 2 to 7.
    handle->StopCoroutine(false);
    Frames(5);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(CoroutineServiceTest, StopAllLeavesTheHandlesRunningForGood)
{
    auto first = _coroutines.StartDelayCall(Note("first"), 0.5f);
    auto second = _coroutines.StartDelayCall(Note("second"), 0.5f);
    _coroutines.StopAllCoroutines();
    Frames(60);
    for (const auto& handle : {first, second})
    {
        EXPECT_TRUE(handle->IsRunning());
        EXPECT_FALSE(handle->IsCompleted());
    }
    EXPECT_TRUE(Journal().empty());
}

TEST_F(CoroutineServiceTest, AfterDisposeTheStopsDoNothing)
{
    auto host = Scenes().FindObject("CoroutineServiceHost");
    ASSERT_TRUE(host);
    auto handle = _coroutines.StartDelayCall(Note("never"), 0.5f);
    _coroutines.Dispose();
    Frames(60);
    EXPECT_FALSE(host);
    EXPECT_TRUE(handle->IsRunning());
    _coroutines.StopCoroutine(handle->Coroutine());
    _coroutines.StopAllCoroutines();
    _coroutines.Dispose();
    // The delayed routine no longer runs, but the handle still holds its callback, so a stop that
    // asks for the call makes it here.
    handle->StopCoroutine(true);
    EXPECT_EQ(Journal(), std::vector<std::string>{"never"});
}

} // namespace
