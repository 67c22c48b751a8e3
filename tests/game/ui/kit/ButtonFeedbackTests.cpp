/*
 * Drives a button's press, release and exit handlers by hand and checks the two kinds of feedback
 * attached to it, the shrinking face and the vibration. Each test adds the components it needs to
 * the fixture's button, sends events and runs frames so that the animation can move. Scale is read
 * from the child face, and vibrations from a recording service that has to be bound before the
 * events it should hear.
 */
#include "engine/animation/AnimationSystem.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/haptics/IHapticService.h"
#include "game/ui/kit/feedback/ButtonFeedback.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {
namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Ui::Button;
using Engine::Ui::PointerEventData;
using Engine::Ui::RectTransform;
using Quellmark::HapticButtonFeedback;
using Quellmark::IHapticService;
using Quellmark::UiButtonPressEffect;
using Tavrik::Services::MainInstaller;

class RecordingHaptics final : public IHapticService
{
public:
    // Stores a copy as a string, since the view may not outlive the call.
    void Play(std::string_view hapticId) override { Played.emplace_back(hapticId); }
    std::vector<std::string> Played;
};

class ButtonFeedbackTest : public SceneTest
{
protected:
    // The face is a child of the button, so the effect scales the child while the button object
    // keeps its own size.
    ButtonFeedbackTest()
    {
        object->AddComponent<RectTransform>();
        button = object->AddComponent<Button>();
        auto visual = SceneObject::Create("visual", object);
        face = visual->AddComponent<RectTransform>();
    }
    // Drops the bindings, so that the haptics bound by one test do not answer in the next.
    ~ButtonFeedbackTest() override { MainInstaller::Clean(); }

    float Scale() const { return face->Owner().Transform().LocalScale().X; }
    void Down() { button->OnPointerDown(data); }
    void Up() { button->OnPointerUp(data); }
    void Exit() { button->OnPointerExit(data); }

    // Runs on the base class's loop, which is why Frames moves the scale along.
    Engine::AnimationSystem animation{Loop()};
    Handle<SceneObject> object = SceneObject::Create("button");
    Handle<Button> button;
    Handle<RectTransform> face;
    PointerEventData data;
};

TEST_F(ButtonFeedbackTest, TheFaceShrinksWhileHeldAndSpringsBackOnRelease)
{
    object->AddComponent<UiButtonPressEffect>(face);
    Down();
    // Thirty frames are enough for the scale to come to rest within 0.001 of its target.
    Frames(30);
    EXPECT_NEAR(Scale(), 0.94f, 1e-3f);
    Up();
    Frames(30);
    EXPECT_NEAR(Scale(), 1.0f, 1e-3f);
}

TEST_F(ButtonFeedbackTest, SlidingOffSpringsBackAtOnceAndTheLaterReleaseDoesNothing)
{
    auto effect = object->AddComponent<UiButtonPressEffect>(face);
    Down();
    Frames(30);
    Exit();
    EXPECT_FALSE(effect->IsPressed());
    Frames(30);
    EXPECT_NEAR(Scale(), 1.0f, 1e-3f);
    // A scale set by hand serves as a marker: if the late release started another spring back, the
    // face would leave 0.7 for 1.
    face->Owner().Transform().SetLocalScale({0.7f, 0.7f});
    Up();
    Frames(30);
    EXPECT_NEAR(Scale(), 0.7f, 1e-3f);
}

TEST_F(ButtonFeedbackTest, AButtonThatCannotBeUsedNeitherShrinksNorVibrates)
{
    auto haptics = std::make_shared<RecordingHaptics>();
    MainInstaller::Bind<IHapticService>(std::shared_ptr<IHapticService>(haptics));
    object->AddComponent<UiButtonPressEffect>(face);
    object->AddComponent<HapticButtonFeedback>()->Configure("press", "release");
    button->SetInteractable(false);
    Down();
    Frames(30);
    Up();
    Frames(30);
    EXPECT_NEAR(Scale(), 1.0f, 1e-3f);
    EXPECT_TRUE(haptics->Played.empty());

    // The same components work again once the button is usable. Exit followed by Up gives one
    // release between them, not two.
    button->SetInteractable(true);
    Down();
    Exit();
    Up();
    EXPECT_EQ(haptics->Played, (std::vector<std::string>{"press", "release"}));
}

TEST_F(ButtonFeedbackTest, AnEmptyIdOrAMissingServicePlaysNothing)
{
    // The first press and release find no service, and nothing is kept for later. In the second
    // round the press id is empty, so just the release is played.
    object->AddComponent<HapticButtonFeedback>()->Configure("", "release");
    Down();
    Up();
    auto haptics = std::make_shared<RecordingHaptics>();
    MainInstaller::Bind<IHapticService>(std::shared_ptr<IHapticService>(haptics));
    Down();
    Up();
    EXPECT_EQ(haptics->Played, (std::vector<std::string>{"release"}));
}

TEST_F(ButtonFeedbackTest, SwitchingOffWhileHeldRestoresTheFace)
{
    object->AddComponent<UiButtonPressEffect>(face);
    Down();
    Frames(30);
    object->SetActive(false);
    // Compared exactly and without running a frame: switching off puts the scale back at once
    // instead of animating it.
    EXPECT_EQ(Scale(), 1.0f);
    object->SetActive(true);
    // The press was forgotten when the object was switched off, so this release leaves the scale
    // alone.
    Up();
    Frames(30);
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(ButtonFeedbackTest, AMissingScaleTargetIsReportedOnce)
{
    // The expectation is set up before the component is added, so it covers the whole press and
    // release. Both events would need the target, but one message is expected.
    ExpectLogError expected{"[UiButtonPressEffect] button: _scaleTarget is not set"};
    object->AddComponent<UiButtonPressEffect>();
    Down();
    Up();
}

} // namespace
} // namespace Testing
