/*
 * Plays tweens and sequences on virtual time, 60 frames to the second, and compares transforms,
 * callbacks and waiting coroutines with what is due at that frame. Ease::Linear is set where a
 * value is read midway, so that it follows by proportion. Two endings are kept apart: a completed
 * tween sets its end value and runs its callback, a killed one leaves the value where it was and
 * stays silent. Awaiters resume after either.
 */
#include "AnimationTestSupport.h"

#include "engine/animation/Tween.h"
#include "engine/async/Task.h"
#include "engine/core/Error.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Testing {
namespace {

using Engine::Ease;
using Engine::EaseValue;
using Engine::Handle;
using Engine::SceneObject;
using Engine::Tween;
using Engine::Tweens;
using Engine::Vector2;
using Engine::Vector3;

TEST(EaseTest, ValuesAtKnownPoints)
{
    struct Case
    {
        Ease Kind;
        float T;
        float Expected;
    };
    const float halfSine = std::sin(3.14159265f / 4);
    // An Out ease mirrors its In ease, Out(t) = 1 - In(1 - t): InBack gives -0.0876975 at 0.5, so
    // OutBack gives 1.0876975. Values below 0 or above 1 are right for the Back kinds.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 1 - halfSine},
        {Ease::OutSine, 0.5f, halfSine},   {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBack, 0.5f, 0.5f},      {Ease::InOutBack, 0.25f, -0.0996818f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EaseValue(c.Kind, c.T), c.Expected, 1e-5f) << static_cast<int>(c.Kind) << " at " << c.T;
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneAndClampsProgress)
{
    // Takes Ease to run without gaps from 0 to InOutBack; a kind added after that one is not
    // covered until the bound moves. The comparisons are exact, so the ends may carry no rounding
    // from a sine or a power.
    for (int kind = 0; kind <= static_cast<int>(Ease::InOutBack); ++kind)
    {
        const auto ease = static_cast<Ease>(kind);
        EXPECT_EQ(EaseValue(ease, 0), 0.0f) << kind;
        EXPECT_EQ(EaseValue(ease, 1), 1.0f) << kind;
        EXPECT_EQ(EaseValue(ease, -2), 0.0f) << kind;
        EXPECT_EQ(EaseValue(ease, 3), 1.0f) << kind;
    }
    // OutBack overshoots on the way.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
}

class TweenTest : public AnimationTest
{
protected:
    Handle<SceneObject> object = SceneObject::Create("target");
    std::vector<std::string> log;

    // The tween comes by value so that the coroutine's frame owns a copy across the wait. The note
    // goes through `this`, so the fixture must outlive the task.
    Engine::Task<> AwaitAndNote(Tween tween)
    {
        co_await tween;
        log.push_back("resumed");
    }
};

TEST_F(TweenTest, PositionPlaysToItsEndAndCompletesOnce)
{
    int completions = 0;
    auto tween = Tweens::Position(object, {6, 0, 1}, 1.0f)
                     .SetEase(Ease::Linear)
                     .OnComplete(Engine::Callback<void()>(object, [&completions] { ++completions; }));
    Frames(30);
    EXPECT_NEAR(object->Transform().LocalPosition().X, 3.0f, 1e-3f);
    EXPECT_NEAR(object->Transform().LocalPosition().Z, 0.5f, 1e-3f);
    // One frame more than the second needs, so that rounding in the summed frame times cannot hold
    // the end back. Afterwards the system has let the tween go, but its handle still tells how it
    // ended.
    Frames(31);
    EXPECT_EQ(object->Transform().LocalPosition(), (Vector3{6, 0, 1}));
    EXPECT_TRUE(tween.IsCompleted());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Animation().TweenCount(), 0u);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds)
{
    Tweens::Scale(object, {3, 3}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(10);
    object->Transform().SetLocalScale({2, 2});
    Frames(15);
    EXPECT_EQ(object->Transform().LocalScale().X, 2.0f);
    Frames(15);
    // Frame 40 is 10 frames into a run of 30, so the scale is 2 + (3 - 2) × 10/30 = 2.33. A start
    // value taken at creation, 1, would give 1.67.
    EXPECT_NEAR(object->Transform().LocalScale().X, 2 + 1 / 3.0f, 0.02f);
}

TEST_F(TweenTest, KillByOwnerOrTargetSkipsEndValueAndCompletionButResumesAwaiters)
{
    auto owner = SceneObject::Create("owner");
    for (bool byOwner : {true, false})
    {
        // The pass before left the rotation near 45, and the tween starts from whatever it finds.
        object->Transform().SetLocalRotation(0);
        log.clear();
        auto tween = Tweens::Rotation(object, 90, 1.0f).SetEase(Ease::Linear).SetOwner(owner);
        tween.OnComplete(Engine::Callback<void()>(object, [this] { log.push_back("completed"); }));
        auto waiting = AwaitAndNote(tween);
        Frames(30);
        // The second pass kills by the target although the tween has another object as its owner:
        // either of the two finds it.
        EXPECT_EQ(Tweens::Kill(byOwner ? Engine::OwnerRef(owner) : Engine::OwnerRef(object)), 1);
        EXPECT_EQ(log, std::vector<std::string>{"resumed"}) << "resumes inline, at the kill";
        EXPECT_TRUE(waiting.IsSucceeded());
        const float where = object->Transform().LocalRotation();
        EXPECT_NEAR(where, 45, 1.0f);
        Frames(60);
        EXPECT_EQ(object->Transform().LocalRotation(), where);
        EXPECT_EQ(log, std::vector<std::string>{"resumed"});
        EXPECT_TRUE(tween.IsKilled());
    }
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweenQuietly)
{
    auto sprite = object->AddComponent<Engine::SpriteRenderer>();
    bool completed = false;
    auto tween = Tweens::Alpha(sprite, 0, 0.5f).OnComplete(Engine::Callback<void()>([] {}));
    // Owned by the animation system's lifetime, not by the object, so the callback could still run
    // after Destroy. Its silence is then due to the kill and not to a dead owner.
    tween.OnComplete(
        Engine::Callback<void()>(Engine::OwnerRef(Animation().Lifetime()), [&completed] { completed = true; }));
    auto waiting = AwaitAndNote(tween);
    Frames(5);
    object->Destroy();
    Frames(5);
    EXPECT_TRUE(tween.IsKilled());
    EXPECT_TRUE(waiting.IsSucceeded());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndEndlessLoopsRunUntilKilled)
{
    std::vector<float> seen;
    auto yoyo = Tweens::Value(0, 10, 0.5f,
                              Engine::Callback<void(float)>(Engine::OwnerRef(Animation().Lifetime()),
                                                            [&seen](float v) { seen.push_back(v); }))
                    .SetEase(Ease::Linear)
                    .SetLoops(2, Engine::LoopMode::Yoyo);
    // Each direction is one loop of 30 frames. Frame 45 is half way through the second, at 5, and
    // an even number of yoyo loops ends on the start value.
    Frames(45);
    EXPECT_NEAR(seen.back(), 5, 0.5f) << "half way back";
    Frames(16);
    EXPECT_EQ(seen.back(), 0.0f);
    EXPECT_TRUE(yoyo.IsCompleted());

    auto endless = Tweens::Scale(object, {2, 2}, 0.25f).SetLoops(Tween::Infinite, Engine::LoopMode::Yoyo);
    // 600 frames are 10 s, or 40 loops of 0.25 s.
    Frames(600);
    EXPECT_TRUE(endless.IsActive());
    Tweens::Kill(object);
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale)
{
    auto other = SceneObject::Create("other");
    Loop().SetTimeScale(0);
    Tweens::Position(object, {1, 0, 0}, 0.5f).SetUnscaled();
    Tweens::Position(other, {1, 0, 0}, 0.5f);
    Frames(31);
    EXPECT_EQ(object->Transform().LocalPosition().X, 1.0f);
    EXPECT_EQ(other->Transform().LocalPosition().X, 0.0f);
}

TEST_F(TweenTest, ZeroLengthTweenEndsOnTheNextFrame)
{
    auto tween = Tweens::Scale(object, {0, 0}, 0);
    // A length of 0 does not apply the end value inside the call: the scale stays 1 until a frame
    // runs.
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(object->Transform().LocalScale().X, 1.0f);
    Frames(1);
    EXPECT_TRUE(tween.IsCompleted());
    EXPECT_EQ(object->Transform().LocalScale().X, 0.0f);
}

TEST_F(TweenTest, SequencePlaysInOrderJoinsTogetherAndAwaitsTheWhole)
{
    auto other = SceneObject::Create("other");
    Engine::Sequence sequence;
    // Join starts with the tween appended before it, and being shorter it adds nothing to the
    // length. The legs run from 0 to 0.5 s, the interval to 0.75 s and the last leg to 1.25 s,
    // which is frame 75.
    sequence.Append(Tweens::Position(object, {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::Position(other, {0, 1, 0}, 0.25f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .Append(Tweens::Position(object, {1, 2, 0}, 0.5f).SetEase(Ease::Linear));
    EXPECT_NEAR(sequence.Duration(), 1.25f, 1e-6f);
    auto waiting = AwaitAndNote(sequence);
    // The sequence drives its parts itself, so they no longer count as tweens of their own.
    EXPECT_EQ(Animation().TweenCount(), 1u);
    Frames(15);
    EXPECT_NEAR(object->Transform().LocalPosition().X, 0.5f, 1e-3f);
    EXPECT_EQ(other->Transform().LocalPosition().Y, 1.0f);
    Frames(30);
    EXPECT_EQ(object->Transform().LocalPosition(), (Vector3{1, 0, 0})) << "the interval holds";
    Frames(15);
    EXPECT_NEAR(object->Transform().LocalPosition().Y, 1.0f, 1e-3f) << "the second leg starts where the first ended";
    EXPECT_TRUE(log.empty());
    Frames(16);
    EXPECT_EQ(object->Transform().LocalPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(log, std::vector<std::string>{"resumed"});
}

TEST_F(TweenTest, YoyoSequencePlaysBackAndKillingItResumesEveryAwaiter)
{
    Engine::Sequence pulse;
    auto grow = Tweens::Scale(object, {2, 2}, 0.25f).SetEase(Ease::Linear);
    pulse.Append(grow).SetOwner(object);
    pulse.SetLoops(Tween::Infinite, Engine::LoopMode::Yoyo);
    auto waitingWhole = AwaitAndNote(pulse);
    auto waitingPart = AwaitAndNote(grow);
    Frames(15);
    EXPECT_EQ(object->Transform().LocalScale().X, 2.0f);
    Frames(8);
    // Eight of the 15 frames back from 2 to 1 give 2 - 8/15 = 1.47.
    EXPECT_NEAR(object->Transform().LocalScale().X, 1.5f, 0.05f);
    Tweens::Kill(object);
    // One note comes from the awaiter of the whole and one from the awaiter of the part: killing a
    // sequence ends the tweens it holds too.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(pulse.IsKilled());
    Frames(10);
    EXPECT_NEAR(object->Transform().LocalScale().X, 1.5f, 0.05f);
}

TEST_F(TweenTest, SequenceRefusesATweenThatAnotherHolds)
{
    Engine::Sequence first;
    Engine::Sequence second;
    auto tween = Tweens::Scale(object, {2, 2}, 1);
    first.Append(tween);
    EXPECT_THROW(second.Append(tween), Engine::ArgumentError);
    // A sequence is itself a tween, so appending it to itself would make it its own part.
    EXPECT_THROW(first.Append(first), Engine::ArgumentError);
}

} // namespace
} // namespace Testing
