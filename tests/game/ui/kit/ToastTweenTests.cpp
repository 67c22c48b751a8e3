/*
 * Steps the loop frame by frame to time a toast's show, hold and hide, and checks that switching
 * the toast off restores scale 1 and alpha 1. The fixture builds a bare panel with a rect and a
 * canvas group, and the tests read scale and alpha back from it.
 */
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Tween.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/feedback/ToastTween.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Engine::Handle;
using Engine::SceneObject;
using Quellmark::ToastTween;

class ToastTweenTest : public SceneTest
{
protected:
    ToastTweenTest()
    {
        panel->AddComponent<Engine::Ui::RectTransform>();
        group = panel->AddComponent<Engine::Ui::CanvasGroup>();
        toast = ToastTween::On(*panel);
    }

    float Scale() const { return panel->Transform().LocalScale().X; }
    // Frames of the loop's 60 a second.
    static int FramesOf(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }

    Engine::AnimationSystem animation{Loop()};
    Handle<SceneObject> panel = SceneObject::Create("toast");
    Handle<Engine::Ui::CanvasGroup> group;
    Handle<ToastTween> toast;
};

TEST_F(ToastTweenTest, ALifecycleShowsHoldsAndHidesInItsTime)
{
    // Show 0.25 s, hold, hide 0.2 s.
    const std::pair<float, double> cases[] = {{1.5f, 1.95}, {0.0f, 0.45}};
    for (const auto& [hold, total] : cases)
    {
        // The second pass reuses the toast that the first left hidden. The start values are
        // checked before any frame runs, so the call itself must set them.
        auto sequence = toast->PlayLifecycle(hold);
        EXPECT_NEAR(Scale(), 0.5f, 1e-3f) << hold;
        EXPECT_EQ(group->Alpha(), 0.0f) << hold;
        Frames(FramesOf(0.25));
        EXPECT_NEAR(Scale(), 1.0f, 1e-2f) << "shown at full size, " << hold;
        // With a hold of 1.5 s, 15 frames have run and 102 - 3 = 99 follow: frame 114 of 117,
        // still playing. Four more reach 118, just past the end.
        Frames(FramesOf(total - 0.25) - 3);
        EXPECT_FALSE(sequence.IsCompleted()) << hold;
        Frames(4);
        EXPECT_TRUE(sequence.IsCompleted()) << hold;
        EXPECT_NEAR(Scale(), 0.5f, 1e-3f) << hold;
        EXPECT_NEAR(group->Alpha(), 0.0f, 1e-3f) << hold;
    }
}

TEST_F(ToastTweenTest, AToastSwitchedOffMidShowIsWholeAgainWhenItReturns)
{
    toast->PlayShow();
    Frames(5);
    ASSERT_LT(Scale(), 1.0f);
    panel->SetActive(false);
    panel->SetActive(true);
    // No frame has run since the switch, so the rest state must be set at once, not eased in.
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(group->Alpha(), 1.0f);
    // Switched off, the show does not go on behind the rest state.
    Frames(30);
    EXPECT_EQ(Scale(), 1.0f);
}

} // namespace
} // namespace Testing
