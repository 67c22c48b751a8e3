/*
 * Checks the tutorial's overlay at three levels: the distance formulas behind the holes, the dim
 * and the hand on a real scene tree, and the speech lines against a recording panel. The highlight
 * tests start animations through the service, advance them by running frames, and read alpha,
 * holes and touch answers back from the view that the service drives. The dialog tests need no
 * scene: the service writes to the recorder, and a tap on it goes back through its click list.
 * Since results depend on elapsed frames, the frame counts between steps are part of what is
 * tested.
 */
#include "game/ui/tutorial/TutorialDialogService.h"
#include "game/ui/tutorial/TutorialHighlightService.h"
#include "game/ui/tutorial/TutorialHighlightView.h"
#include "game/ui/tutorial/TutorialPointerService.h"

#include "engine/render/Input.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/TickService.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Testing {
namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Ui::RectTransform;
using Quellmark::HighlightShape;
using Quellmark::SdfMath;

// The second argument of a box is its half size, so {8, 0} lies 8 - 5 = 3 outside. For the rounded
// box the capped radius leaves an inner box of {0, 40}; the point is {10, 10} from its corner,
// which gives sqrt(200) - 10, about 4.14.
TEST(SdfMathTest, MeasuresInsideNegativeAndOutsidePositive)
{
    EXPECT_FLOAT_EQ(SdfMath::Box({0, 0}, {5, 5}), -5);
    EXPECT_FLOAT_EQ(SdfMath::Box({8, 0}, {5, 5}), 3);
    EXPECT_FLOAT_EQ(SdfMath::Circle({3, 4}, 5), 0);
    // The radius is capped by the shorter half: 10, so the corner point lies on the edge.
    EXPECT_NEAR(SdfMath::RoundedBox({10, 50}, {10, 50}, 30), std::sqrt(200.0f) - 10, 1e-4);
}

class HighlightTest : public SceneTest
{
protected:
    HighlightTest()
    {
        // The drawable and the overlay have the same size, so the middle of the canvas is at {720,
        // 1280}; the taps below count from there.
        ui.SetDrawableSize({1440, 2560});
        auto overlay = SceneObject::Create("Highlight");
        overlay->AddComponent<RectTransform>()->SetSizeDelta({1440, 2560});
        auto dim = SceneObject::Create("Dim", overlay);
        dim->AddComponent<RectTransform>()->Stretch();
        view = dim->AddComponent<Quellmark::TutorialHighlightView>();
        service->SetView(view);
    }

    // The target is created without a parent, outside the overlay's tree, so a hole has to be
    // worked out from both the view and the target.
    Handle<RectTransform> Target(Engine::Vector2 position, Engine::Vector2 size)
    {
        auto target = SceneObject::Create("Target")->AddComponent<RectTransform>();
        target->SetSizeDelta(size);
        target->SetAnchoredPosition(position);
        return target;
    }

    Engine::Ui::UiSystem ui;
    // Declared before the service, whose initializer takes it; the reverse order would hand over a
    // tick service that is not yet constructed.
    Tavrik::Services::TickService tick{Loop()};
    std::shared_ptr<Quellmark::TutorialHighlightService> service =
        std::make_shared<Quellmark::TutorialHighlightService>(tick);
    Handle<Quellmark::TutorialHighlightView> view;
    Engine::LifetimeToken _lifetime;
};

TEST_F(HighlightTest, AHoleIsTheTargetWithItsPadding)
{
    const auto target = Target({100, 200}, {100, 40});
    const auto rounded =
        Quellmark::TutorialHighlightService::HoleOf(*view, *target, HighlightShape::RoundedRectangle, 20);
    // Half of the target plus the padding on each side: 100 / 2 + 20 = 70 and 40 / 2 + 20 = 40.
    EXPECT_FLOAT_EQ(rounded.HalfExtentsLocal.X, 70);
    EXPECT_FLOAT_EQ(rounded.HalfExtentsLocal.Y, 40);
    EXPECT_FLOAT_EQ(rounded.CornerRadius, 30);
    const auto circle = Quellmark::TutorialHighlightService::HoleOf(*view, *target, HighlightShape::Circle, 20);
    EXPECT_FLOAT_EQ(circle.CornerRadius, 0);
    // The circle takes its radius from the longer half, so a point 70 to the right of the centre
    // lies exactly on the edge.
    EXPECT_FLOAT_EQ(circle.DistanceTo({circle.CenterLocal.X + 70, circle.CenterLocal.Y}), 0);
}

TEST_F(HighlightTest, OnlyTouchesInAHoleGetThroughWhileTheDimShows)
{
    auto first = service->ShowMultiAsync(
        {Target({-300, 0}, {100, 100}), Target({300, 0}, {100, 100}), Target({0, 600}, {100, 100})},
        HighlightShape::Rectangle, 10);
    // Three targets are passed but only the first two get a hole; the third stays under the dim,
    // as the touch at {0, 600} shows below.
    EXPECT_EQ(view->ActiveHoleCount(), 2);
    const auto left = view->Hole(0).CenterLocal;
    const auto right = view->Hole(1).CenterLocal;
    // At the very start of the fade-in, nothing is dimmed yet and every touch passes.
    EXPECT_FALSE(view->TakesTouch({0, 0}));
    Frames(30);
    EXPECT_TRUE(service->IsShowing());
    EXPECT_FALSE(view->TakesTouch(left));
    EXPECT_FALSE(view->TakesTouch(right));
    // The midpoint is 300 from either centre, while a hole reaches only 50 + 10 = 60.
    EXPECT_TRUE(view->TakesTouch({(left.X + right.X) / 2, left.Y}));
    EXPECT_TRUE(view->TakesTouch({0, 600}));

    service->HideAsync();
    Frames(30);
    EXPECT_FALSE(service->IsShowing());
    EXPECT_FALSE(view->TakesTouch({0, 0}));
}

TEST_F(HighlightTest, ATapOnAControlUnderTheDimReachesItOnlyThroughTheHole)
{
    // A screen with two buttons under the overlay's canvas, which takes the higher order.
    auto screen = SceneObject::Create("Screen");
    screen->AddComponent<RectTransform>()->SetSizeDelta({1440, 2560});
    screen->AddComponent<Engine::Ui::Canvas>()->SetSortingOrder(0);
    view->CanvasObject().AddComponent<Engine::Ui::Canvas>()->SetSortingOrder(300);
    int guided = 0;
    int other = 0;
    auto button = [&](std::string name, Engine::Vector2 position, int& clicks) {
        auto object = SceneObject::Create(std::move(name), screen);
        auto rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta({200, 200});
        rect->SetAnchoredPosition(position);
        object->AddComponent<Engine::Ui::Image>();
        object->AddComponent<Engine::Ui::Button>()->AddListener({_lifetime, [&clicks] { ++clicks; }});
        return rect;
    };
    auto guidedButton = button("Guided", {-300, 0}, guided);
    button("Other", {300, 0}, other);
    auto shown = service->ShowAsync(guidedButton, HighlightShape::RoundedRectangle, 20);
    Frames(30);
    ASSERT_TRUE(service->IsShowing());

    auto tap = [&](Engine::Vector2 canvasPoint) {
        const auto at = ui.Frame().CanvasToScreen(canvasPoint);
        // A tap is a press and a release with the same pointer id, each processed as its own input
        // snapshot.
        for (const auto phase : {Engine::PointerPhase::Down, Engine::PointerPhase::Up})
        {
            Engine::InputSnapshot input;
            input.Pointers.push_back({.Phase = phase, .Id = 1, .Position = at});
            ui.ProcessInput(input);
        }
    };
    // The buttons are placed from the middle of the screen but taps count from the canvas's
    // corner, hence the added 720 and 1280. The hole around the left button reaches 100 + 20 = 120
    // from its centre, so the right button stays covered.
    tap({720 + 300, 1280});
    EXPECT_EQ(other, 0) << "the dim takes a tap beside the hole";
    tap({720 - 300, 1280});
    EXPECT_EQ(guided, 1);

    service->HideAsync();
    Frames(30);
    tap({720 + 300, 1280});
    EXPECT_EQ(other, 1) << "with the dim gone every control takes its taps";
}

TEST_F(HighlightTest, AHideRightAfterAShowFadesOutFromWhereTheFadeInGot)
{
    auto shown = service->ShowAsync(Target({0, 0}, {100, 100}), HighlightShape::RoundedRectangle, 20);
    // Few enough frames to stop partway through the fade-in; the two checks on the reached alpha
    // fail if the fade becomes much shorter.
    Frames(3);
    const float reached = view->OverlayAlpha();
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, Quellmark::TutorialHighlightService::DefaultOverlayAlpha);
    auto hidden = service->HideAsync();
    Frames(1);
    EXPECT_TRUE(shown.IsCancelled()) << "the show's step learns that it did not finish";
    // The service stops counting as showing as soon as the hide is under way, not when the dim has
    // faded out.
    EXPECT_FALSE(service->IsShowing());
    EXPECT_LE(view->OverlayAlpha(), reached);
    Frames(30);
    EXPECT_TRUE(hidden.IsCompleted());
    EXPECT_EQ(view->OverlayAlpha(), 0);
}

// Whichever animation a newer one takes over ends as cancelled; the last one finishes.
TEST_F(HighlightTest, AMoveOrAHideThatANewerAnimationTakesOverEndsAsCancelled)
{
    auto shown = service->ShowAsync(Target({0, 0}, {100, 100}), HighlightShape::Rectangle, 10);
    Frames(30);
    ASSERT_TRUE(shown.IsSucceeded());
    // Each call interrupts the one before it after two frames: the hide cuts off the move, and the
    // new show cuts off the hide. The first show had already finished, so it stays succeeded.
    auto moved = service->MoveToAsync(Target({300, 0}, {100, 100}), HighlightShape::Rectangle, 10);
    Frames(2);
    auto hidden = service->HideAsync();
    Frames(2);
    auto again = service->ShowAsync(Target({0, 300}, {100, 100}), HighlightShape::Circle, 10);
    Frames(30);
    EXPECT_TRUE(moved.IsCancelled());
    EXPECT_TRUE(hidden.IsCancelled());
    EXPECT_TRUE(again.IsSucceeded());
    EXPECT_TRUE(service->IsShowing());
}

TEST_F(HighlightTest, TheHandPointsAtAControlThatARowPlacesInTheSameFrame)
{
    // The second of two buttons in a row that has not been laid out yet.
    auto hud = SceneObject::Create("Hud");
    hud->AddComponent<RectTransform>()->SetSizeDelta({1440, 2560});
    auto bar = SceneObject::Create("Bar", hud);
    bar->AddComponent<RectTransform>()->SetSizeDelta({400, 100});
    bar->AddComponent<Engine::Ui::RowLayout>();
    // Overwritten on each pass, so it ends up holding the last button.
    Handle<RectTransform> second;
    for (const char* name : {"First", "Second"})
    {
        auto button = SceneObject::Create(name, bar);
        second = button->AddComponent<RectTransform>();
        second->SetSizeDelta({200, 100});
        auto element = button->AddComponent<Engine::Ui::LayoutElement>();
        element->SetPreferredSize(0, 200);
        element->SetPreferredSize(1, 100);
    }
    auto overlay = SceneObject::Create("Overlay");
    overlay->AddComponent<RectTransform>()->SetSizeDelta({1440, 2560});
    auto hand = SceneObject::Create("Hand", overlay);
    const auto handRect = hand->AddComponent<RectTransform>();
    handRect->SetSizeDelta({100, 100});
    const auto pointer = hand->AddComponent<Quellmark::TutorialPointerView>();

    // No frame runs before this call, so the placement itself has to bring the row's layout up to
    // date. Two cells of 200 in a bar of 400 put the second centre at x = 100; the offset {10, 20}
    // and the view's own shift of {60, -60} make {170, -40}.
    pointer->PlaceAtTarget(*second, {10, 20});
    EXPECT_NEAR(handRect->AnchoredPosition().X, 100 + 10 + 60, 1e-3);
    EXPECT_NEAR(handRect->AnchoredPosition().Y, 0 + 20 - 60, 1e-3);
}

// A speech panel that records what the service asks of it.
class RecordingDialogView final : public Quellmark::ITutorialDialogView
{
public:
    // Handed out by reference, so listeners added by the service are the ones that Tap invokes.
    Engine::CallbackList<void()>& Clicked() override { return _clicked; }
    void Bind(const Quellmark::TutorialDialogLine&) override {}
    void SetBodyText(const std::string& text) override { Text = text; }
    void SetVisibleCharacters(std::int32_t count) override { Visible = count; }
    void SetVisible(bool visible, bool, bool blockTouches) override
    {
        Shown = visible;
        // A hidden panel never counts as blocking, whatever the service passes for touches.
        Blocks = blockTouches && visible;
    }
    void Tap() { _clicked.Invoke(); }

    std::string Text;
    std::int32_t Visible = 0;
    bool Shown = false;
    bool Blocks = false;

private:
    Engine::CallbackList<void()> _clicked;
};

class DialogTest : public LoopTest
{
protected:
    DialogTest() { dialog->SetView(&view); }

    Quellmark::TutorialDialogLine Line(std::string text)
    {
        return {std::move(text), "", "guide", false, true, Quellmark::TutorialDialogAnchor::Default};
    }

    // Declared before the service that gets its address, so it is also destroyed after it.
    RecordingDialogView view;
    std::shared_ptr<Quellmark::TutorialDialogService> dialog =
        std::make_shared<Quellmark::TutorialDialogService>(Quellmark::TutorialDialogService::DefaultTypeIntervalSeconds,
                                                           Quellmark::TutorialDialogService::DefaultAdvanceLockSeconds);
};

// The first character shows at once, and the first tap reveals all 23. That tap also starts a
// lock: taps right away and 6 frames later are ignored, and one after 20 more frames closes the
// line.
TEST_F(DialogTest, ATapWhileTypingShowsTheLineAndOnlyALaterTapGoesOn)
{
    auto line = dialog->ShowLineAsync(Line("Welcome aboard, rookie!"));
    EXPECT_TRUE(view.Blocks);
    EXPECT_EQ(view.Visible, 1);
    view.Tap();
    EXPECT_EQ(view.Visible, 23);
    view.Tap();
    Frames(6);
    view.Tap();
    EXPECT_FALSE(line.IsCompleted());
    Frames(20);
    view.Tap();
    EXPECT_TRUE(line.IsCompleted());
    EXPECT_FALSE(view.Shown);
}

// The lock follows only a tap that cuts the typing short; here both characters appear within 5
// frames, so the first tap already ends the line.
TEST_F(DialogTest, ALineThatTypedItselfGoesOnAtTheFirstTap)
{
    auto line = dialog->ShowLineAsync(Line("Hi"));
    Frames(5);
    EXPECT_EQ(view.Visible, 2);
    view.Tap();
    EXPECT_TRUE(line.IsCompleted());
}

TEST_F(DialogTest, ALineThatWaitsForAnActionLetsTouchesThroughUntilItIsHidden)
{
    auto line = dialog->ShowLineNoAdvanceAsync(Line("Tap the button"));
    EXPECT_TRUE(view.Shown);
    EXPECT_FALSE(view.Blocks);
    // The task ends without a tap once the text is out, yet the panel stays up until something
    // hides it or another line replaces it.
    Frames(60);
    EXPECT_TRUE(line.IsCompleted());
    EXPECT_TRUE(view.Shown);

    auto waiting = dialog->ShowLineAsync(Line(""));
    EXPECT_TRUE(view.Blocks);
    // Hiding also ends the task of a line still waiting for its tap, so a caller awaiting it is
    // not left hanging.
    dialog->HideCurrent();
    EXPECT_TRUE(waiting.IsCompleted());
    EXPECT_FALSE(view.Shown);
}

} // namespace
} // namespace Testing
