/*
 * Runs the shared UI animations on a loop stepped by hand and checks their edges: zero durations,
 * missing targets, values out of range, kills and restarts. The awaitable ones take a screen
 * object as their owner, and killing by that owner ends those under way. A test starts an
 * animation, reads what it sets at once, steps some frames and then compares the target's state
 * and, where there is one, the task's.
 */
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/kit/UiAnimationUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Testing {
namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Ui::CanvasGroup;
using Engine::Ui::RectTransform;
using Quellmark::UiAnimationUtility;

class UiAnimationTest : public SceneTest
{
protected:
    Engine::AnimationSystem animation{Loop()};
    // Stands for the screen that owns the animations.
    Handle<SceneObject> screen = SceneObject::Create("screen");

    // Elements are children of the screen and carry a rect, which the bounces, appearances and
    // slides work on.
    Handle<SceneObject> Element(const char* name)
    {
        auto object = SceneObject::Create(name, screen);
        object->AddComponent<RectTransform>();
        return object;
    }
    static float ScaleOf(const Handle<SceneObject>& object) { return object->Transform().LocalScale().X; }
};

TEST_F(UiAnimationTest, FadeWithoutDurationEndsAtOnceAndAMissingTargetIsACompletedTask)
{
    auto panel = Element("panel");
    auto group = panel->AddComponent<CanvasGroup>();
    // The end value 3.0 is clamped to 1, and with a duration of 0 the task is done before any
    // frame.
    auto fade = UiAnimationUtility::FadeToAsync(group, 0.2f, 3.0f, 0, screen);
    EXPECT_TRUE(fade.IsSucceeded());
    EXPECT_EQ(group->Alpha(), 1.0f);
    // An empty handle gives a succeeded task, so a caller that awaits it simply goes on.
    EXPECT_TRUE(UiAnimationUtility::PopupBounceInAsync({}, 1, screen).IsSucceeded());
    EXPECT_TRUE(UiAnimationUtility::IntCountAsync({}, 1, 2, 1, screen).IsSucceeded());
}

TEST_F(UiAnimationTest, KillingTheOwnerLetsTheAwaitedBounceGoOnWhereItStands)
{
    auto panel = Element("panel");
    auto bounce = UiAnimationUtility::PopupBounceInAsync(panel->GetComponent<RectTransform>(), 1, screen);
    Frames(20);
    EXPECT_FALSE(bounce.IsCompleted());
    // The kill comes 20 frames into a bounce of 60. It completes the task as succeeded but leaves
    // the scale where it stood, neither reset nor moved to the end.
    UiAnimationUtility::KillAll(screen);
    const float where = ScaleOf(panel);
    EXPECT_TRUE(bounce.IsSucceeded());
    // More frames than the bounce had left, to prove that nothing drives the scale any more.
    Frames(60);
    EXPECT_EQ(ScaleOf(panel), where);
    EXPECT_GT(where, 0.0f);
    EXPECT_LT(where, 1.0f);
}

TEST_F(UiAnimationTest, AppearancesRunOnRealTimeAndAKillDuringTheDelayDoesNotStopThem)
{
    // Scaled time stands still from here on, so only an animation on real time can move.
    Loop().SetTimeScale(0);
    auto cell = Element("cell");
    auto group = cell->AddComponent<CanvasGroup>();
    auto appear = UiAnimationUtility::CellAppearAsync(cell->GetComponent<RectTransform>(), group, 0.5f, 0.2f, screen);
    EXPECT_EQ(ScaleOf(cell), 0.0f);
    EXPECT_EQ(group->Alpha(), 0.0f);
    // The cell is at scale 0 and alpha 0 and still in its delay. If the kill stopped the
    // appearance now, the cell would stay invisible.
    UiAnimationUtility::KillAll(screen);
    Frames(60);
    EXPECT_TRUE(appear.IsSucceeded());
    EXPECT_EQ(ScaleOf(cell), 1.0f);
    EXPECT_EQ(group->Alpha(), 1.0f);
}

TEST_F(UiAnimationTest, GridStaggerCountsMissingCellsForTheDelay)
{
    auto first = Element("first");
    auto second = Element("second");
    auto third = Element("third");
    // The empty middle entry still takes its turn, so the third cell starts at 2 * 0.5 = 1 s. Were
    // it skipped, the third would start at 0.5 s and be done by frame 36, which the check at frame
    // 42 would catch.
    std::vector<Handle<RectTransform>> cells{
        first->GetComponent<RectTransform>(), {}, third->GetComponent<RectTransform>()};
    second->Destroy();
    UiAnimationUtility::PlayGridStagger(&cells, 0.5f, 0.1f, screen);
    // 0.5 s in the first has played, the third still waits for its 1 s.
    Frames(42);
    EXPECT_EQ(ScaleOf(first), 1.0f);
    EXPECT_EQ(ScaleOf(third), 0.0f);
    Frames(30);
    EXPECT_EQ(ScaleOf(third), 1.0f);
    // A null list is accepted and does nothing. The type is spelled out because nullptr gives the
    // template nothing to deduce it from.
    UiAnimationUtility::PlayGridStagger<RectTransform>(nullptr, 0.5f, 0.1f, screen);
}

TEST_F(UiAnimationTest, CountUpShowsEachNewIntegerAndEndsFormatted)
{
    auto labelObject = Element("label");
    auto label = labelObject->AddComponent<Engine::Ui::Label>();
    // Equal ends finish at once, yet the text must still be written.
    EXPECT_TRUE(UiAnimationUtility::IntCountAsync(label, 5, 5, 1, screen).IsSucceeded());
    EXPECT_EQ(label->Text(), "5");
    // The start value shows before the first frame; the format then groups the digits, giving
    // 12,345 at the end.
    auto count = UiAnimationUtility::IntCountAsync(label, 0, 12345, 0.5f, screen, "{0:N0}");
    EXPECT_EQ(label->Text(), "0");
    Frames(10);
    EXPECT_NE(label->Text(), "0");
    Frames(30);
    EXPECT_TRUE(count.IsSucceeded());
    EXPECT_EQ(label->Text(), "12,345");
}

// Counted as an integer: a float holds no whole number above 2^24 exactly.
TEST_F(UiAnimationTest, CountUpEndsOnTheExactAmountBeyondAFloatsDigits)
{
    auto labelObject = Element("label");
    auto label = labelObject->AddComponent<Engine::Ui::Label>();
    std::vector<std::string> shown;
    // A float would round 123456789 to 123456792. The second pair spans 4294967294, more than a
    // 32-bit int holds, so the difference needs a wider type.
    for (const auto& [from, to] : std::vector<std::pair<int, int>>{{0, 123456789}, {-2147483647, 2147483647}})
    {
        auto count = UiAnimationUtility::IntCountAsync(label, from, to, 0.5f, screen);
        Frames(40);
        EXPECT_TRUE(count.IsSucceeded());
        EXPECT_EQ(label->Text(), std::to_string(to));
    }
    auto down = UiAnimationUtility::IntCountAsync(label, 123456789, 123456700, 0.5f, screen);
    // 5 of 30 frames: counting down, the label must lie strictly between two ends only 89 apart.
    Frames(5);
    const auto midway = std::stoll(label->Text());
    EXPECT_LT(midway, 123456789);
    EXPECT_GT(midway, 123456700);
    Frames(40);
    EXPECT_EQ(label->Text(), "123456700");
}

TEST_F(UiAnimationTest, GlidesClampTheirValuesAndSkipWhatIsAlreadyThere)
{
    auto sliderObject = Element("slider");
    auto slider = sliderObject->AddComponent<Engine::Ui::Slider>();
    // Both ends are clamped to the slider's range, -0.5 to 0 and 2 to 1, and the start is set at
    // once.
    auto glide = UiAnimationUtility::SliderValueAsync(slider, -0.5f, 2, 0.5f, screen);
    EXPECT_EQ(slider->Value(), 0.0f);
    Frames(40);
    EXPECT_TRUE(glide.IsSucceeded());
    EXPECT_EQ(slider->Value(), 1.0f);

    std::vector<float> heard;
    Engine::LifetimeToken listenerLife;
    Engine::Callback<void(float)> listener(listenerLife, [&heard](float value) { heard.push_back(value); });
    // Without an image there is nothing to glide, but the listener still hears the end value, once
    // and immediately.
    UiAnimationUtility::FillAmountTo({}, 0.5f, 1, listener);
    EXPECT_EQ(heard, (std::vector<float>{0.5f}));
    auto imageObject = Element("image");
    auto image = imageObject->AddComponent<Engine::Ui::Image>();
    image->SetFillAmount(0.5f);
    heard.clear();
    // The image already stands at 0.5, so again there is a single report and no glide.
    UiAnimationUtility::FillAmountTo(image, 0.5f, 1, listener);
    EXPECT_EQ(heard, (std::vector<float>{0.5f}));
    // The target is clamped to 1. The glide takes 15 frames and reports along the way, hence more
    // than three values, the last exactly 1.
    UiAnimationUtility::FillAmountTo(image, 1.5f, 0.25f, listener);
    Frames(30);
    EXPECT_EQ(image->FillAmount(), 1.0f);
    EXPECT_EQ(heard.back(), 1.0f);
    EXPECT_GT(heard.size(), 3u);
}

TEST_F(UiAnimationTest, LoopsRestartInsteadOfStackingAndAZeroLoopOnlySetsItsStart)
{
    auto panel = Element("panel");
    auto group = panel->AddComponent<CanvasGroup>();
    // The loop starts from its second value, 0.9. With no duration it sets that and stays there.
    UiAnimationUtility::PlayLoopFade(group, 0.3f, 0.9f, 0, screen);
    Frames(10);
    EXPECT_EQ(group->Alpha(), 0.9f);
    UiAnimationUtility::PlayLoopFade(group, 0.3f, 0.9f, 0.5f, screen);
    UiAnimationUtility::PlayLoopFade(group, 0.3f, 0.9f, 0.5f, screen);
    // Half a cycle takes 0.5 s: after 30 frames the fade is at its low end, after 60 back at its
    // start.
    Frames(30);
    EXPECT_NEAR(group->Alpha(), 0.3f, 0.02f);
    Frames(30);
    EXPECT_NEAR(group->Alpha(), 0.9f, 0.02f);
    // Kill returns how many tweens it ended. One means that the second call replaced the first and
    // the zero loop left none behind.
    EXPECT_EQ(Engine::Tweens::Kill(screen), 1);
}

TEST_F(UiAnimationTest, SlidesTakeTheOffsetsSizeWhateverItsSign)
{
    auto panel = Element("panel");
    auto rect = panel->GetComponent<RectTransform>();
    rect->SetAnchoredPosition({100, 50});
    auto group = panel->AddComponent<CanvasGroup>();
    // Only the size of -200 counts: the slide starts at 100 + 200 = 300 and ends at the rect's own
    // place, 100.
    auto slide = UiAnimationUtility::SlideInFromRightAsync(rect, group, -200, 0, 0.5f, screen);
    EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vector2{300, 50}));
    EXPECT_EQ(group->Alpha(), 0.0f);
    Frames(40);
    EXPECT_TRUE(slide.IsSucceeded());
    EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vector2{100, 50}));
    EXPECT_EQ(group->Alpha(), 1.0f);
    // Leaving to the left ends at 100 - 200 = -100, and the rect stays there, faded out.
    auto out = UiAnimationUtility::SlideOutToLeftAsync(rect, group, 200, 0.25f, screen);
    Frames(20);
    EXPECT_TRUE(out.IsSucceeded());
    EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vector2{-100, 50}));
    EXPECT_EQ(group->Alpha(), 0.0f);
}

TEST_F(UiAnimationTest, OneShotEffectWithoutParticlesSwitchesOffAfterTheFallback)
{
    auto effect = Element("effect");
    // With no particles to wait for, a fixed time ends the effect, here between frame 80 and frame
    // 100.
    Quellmark::UiOneShotVfx::Play(effect);
    Frames(80);
    EXPECT_TRUE(effect->IsActiveSelf());
    Frames(20);
    EXPECT_FALSE(effect->IsActiveSelf());

    // An effect whose template loops plays one pass all the same: its root is off once its last
    // particle is gone, not left glowing over the screen.
    Engine::ParticleSettings looping;
    looping.Duration = 0.5f;
    looping.Loop = true;
    looping.StartLifetime = {0.5f, 0.5f};
    looping.Bursts = {{0, 8}};
    auto glow = Element("glow");
    auto sweep = glow->AddComponent<Engine::ParticleSystem>(looping);
    // One pass emits for 0.5 s and its particles live 0.5 s, so the effect is still alive at frame
    // 30 and must be over by frame 70.
    Quellmark::UiOneShotVfx::Play(glow);
    Frames(30);
    EXPECT_TRUE(glow->IsActiveSelf());
    EXPECT_TRUE(sweep->IsAlive(false));
    Frames(40);
    EXPECT_FALSE(sweep->IsAlive(false));
    EXPECT_FALSE(glow->IsActiveSelf());

    auto doomed = Element("doomed");
    // The effect is destroyed while it waits to switch off. The frames run past that moment, and
    // the test passes if nothing touches the object that is gone.
    Quellmark::UiOneShotVfx::Play(doomed);
    doomed->Destroy();
    Frames(100);
}

} // namespace
} // namespace Testing
