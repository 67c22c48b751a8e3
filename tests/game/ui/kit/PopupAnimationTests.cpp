/*
 * Steps a popup's entrance frame by frame and checks its fade, its bounce and the dim behind it.
 * Switching the root on starts the entrance, and the tests then run a number of frames and read
 * the group's alpha, the body's scale and the dim's state. The fixture builds the popup without a
 * background, so a test that wants the dim sets it before switching the root on.
 */
#include "engine/animation/AnimationSystem.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/PopupAnimationComponent.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Ui::CanvasGroup;
using Quellmark::PopupAnimationComponent;

// A popup root with its group, a body and a dim, built switched off like a loaded popup.
class PopupAnimationTest : public SceneTest
{
protected:
    Engine::AnimationSystem animation{Loop()};
    Handle<SceneObject> root = SceneObject::Create("popup");
    Handle<CanvasGroup> group = root->AddComponent<CanvasGroup>();
    Handle<SceneObject> body = SceneObject::Create("body", root);
    Handle<SceneObject> dim = SceneObject::Create("dim", root);
    Handle<CanvasGroup> dimGroup = dim->AddComponent<CanvasGroup>();
    Handle<PopupAnimationComponent> entrance;

    PopupAnimationTest()
    {
        // The root is off before the component is added, so the group and the body are set by the
        // time the entrance starts.
        root->SetActive(false);
        entrance = root->AddComponent<PopupAnimationComponent>();
        entrance->SetCanvasGroup(group);
        entrance->SetContentTransform(body->AddComponent<Engine::Ui::RectTransform>());
    }
    float BodyScale() const { return body->Transform().LocalScale().X; }
};

TEST_F(PopupAnimationTest, WithoutADimItFadesAndBouncesAndEndsWithTheBounce)
{
    root->SetActive(true);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(BodyScale(), PopupAnimationComponent::InitialScale);
    // By now the fade is complete, but the bounce may still be a little off its final size; three
    // frames later the scale has to be exactly 1.
    Frames(1 + 13);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_LT(BodyScale(), 1.05f);
    Frames(3);
    EXPECT_EQ(BodyScale(), 1.0f);
}

TEST_F(PopupAnimationTest, ADelayedDimMakesTheEntranceLastUntilItsFadeEnds)
{
    entrance->SetBackground(dimGroup);
    // The two times add up to 0.45 s, longer than the entrance without a dim takes. It is
    // therefore still running after 25 frames and over after 29.
    entrance->SetBackgroundFade(0.35f, 0.1f, Engine::Ease::OutCubic);
    entrance->SetBackgroundBlocksTapsWhenShown(false);
    root->SetActive(true);
    Frames(1);
    // The entrance already began when the root was switched on, and this task completes when it
    // ends.
    auto shown = entrance->ShowWithAnimation();
    Frames(24);
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_TRUE(dimGroup->BlocksInput());
    Frames(4);
    EXPECT_TRUE(shown.IsSucceeded());
    EXPECT_EQ(dimGroup->Alpha(), 1.0f);
    // Only a completed fade lets taps through.
    EXPECT_FALSE(dimGroup->BlocksInput());
}

TEST_F(PopupAnimationTest, SwitchingOffMidWayStopsItAndTheNextOpeningStartsOver)
{
    entrance->SetBackground(dimGroup);
    root->SetActive(true);
    Frames(6);
    root->SetActive(false);
    // Taken after switching off, so the comparison below shows that 30 more frames move nothing.
    const float alpha = group->Alpha();
    const float scale = BodyScale();
    Frames(30);
    EXPECT_EQ(group->Alpha(), alpha);
    EXPECT_EQ(BodyScale(), scale);
    // Shows that the fade had really begun; an alpha of 0 would also stay the same without any
    // stop.
    EXPECT_GT(alpha, 0.0f);
    // The dim's fade was cut short, so it goes on blocking taps.
    EXPECT_TRUE(dimGroup->BlocksInput());
    root->SetActive(true);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(BodyScale(), PopupAnimationComponent::InitialScale);
}

TEST_F(PopupAnimationTest, APopupWithoutABodyStaysHidden)
{
    // An empty handle leaves the entrance without a body to scale, and then the group is not faded
    // in either.
    entrance->SetContentTransform({});
    root->SetActive(true);
    Frames(30);
    EXPECT_EQ(group->Alpha(), 0.0f);
}

} // namespace
} // namespace Testing
