/*
 * Plays fade, fill and slide tweens on a panel image through the frame loop and checks them midway
 * and at rest. One test stops scaled time and lets unscaled tweens finish, the other kills a
 * running tween through its target.
 */
#include "UiTestSupport.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Engine::Ui::CanvasGroup;
using Engine::Ui::Image;

class UiTweenTest : public UiTest
{
protected:
    Engine::AnimationSystem animation{Loop()};
    // Members initialise in declaration order, so the canvas has to stand before the panel that is
    // parented to it.
    Engine::Handle<Engine::SceneObject> canvas = MakeCanvas("canvas");
    Engine::Handle<Engine::SceneObject> panel = MakeImage("panel", canvas, {0, 0, 400, 200});
};

TEST_F(UiTweenTest, FadeFillAndSlideReachTheirEndsOnUnscaledTime)
{
    auto group = panel->AddComponent<CanvasGroup>();
    auto image = panel->GetComponent<Image>();
    auto rect = panel->GetComponent<Engine::Ui::RectTransform>();
    group->SetAlpha(0);
    image->SetFillAmount(1);
    Loop().SetTimeScale(0);
    Engine::Ui::TweenAlpha(group, 1, 0.5f).SetUnscaled();
    Engine::Ui::TweenFill(image, 0.25f, 0.5f).SetUnscaled();
    Engine::Ui::TweenAnchoredPosition(rect, {300, 40}, 0.5f).SetUnscaled();
    // About half of the 0.5 second run at 60 frames a second; 31 frames in all carry it just past
    // the end.
    Frames(15);
    EXPECT_GT(group->Alpha(), 0.5f);
    EXPECT_LT(group->Alpha(), 1.0f);
    Frames(16);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(image->FillAmount(), 0.25f);
    EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vector2{300, 40}));
}

TEST_F(UiTweenTest, KillingByTheElementLeavesItWhereItIs)
{
    auto image = panel->GetComponent<Image>();
    image->SetFillAmount(0);
    auto tween = Engine::Ui::TweenFill(image, 1, 1).SetEase(Engine::Ease::Linear);
    Frames(30);
    EXPECT_EQ(Engine::Tweens::Kill(image), 1);
    const float where = image->FillAmount();
    Frames(60);
    EXPECT_EQ(image->FillAmount(), where);
    EXPECT_NEAR(where, 0.5f, 0.02f);
    // A killed tween still completes as succeeded, although the fill stopped near half of its
    // target.
    EXPECT_TRUE(tween.Done().IsSucceeded());
}

} // namespace
} // namespace Testing
