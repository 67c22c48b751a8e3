#include "UiTestSupport.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Ui::RectTransform;

// A list 1000 wide seen through a masked viewport 1000 high; its content is 3000 high, hung from the top.
class ScrollViewTest : public Testing::UiTest
{
protected:
    ScrollViewTest()
    {
        auto canvas = MakeCanvas("Screen");
        auto viewport = MakeImage("List", canvas, {200, 500, 1000, 1000});
        viewport->AddComponent<Engine::Ui::Mask>();
        content = MakeElement("Content", viewport, {0, 0, 1000, 3000});
        auto rect = content->GetComponent<RectTransform>();
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetAnchoredPosition({0, 0});
        content->AddComponent<Engine::Ui::Image>();
        scroll = viewport->AddComponent<Engine::Ui::ScrollView>();
        scroll->SetContent(rect);
        Frames(1);
    }

    float ContentY() const { return content->GetComponent<RectTransform>()->AnchoredPosition().Y; }

    Handle<SceneObject> content;
    Handle<Engine::Ui::ScrollView> scroll;
};

TEST_F(ScrollViewTest, DraggingMovesTheContentAndOneIsTheTop)
{
    int began = 0;
    scroll->DragBegan().Add(Engine::Callback<void()>(scroll.ToOwnerRef(), [&began] { ++began; }));
    EXPECT_FLOAT_EQ(scroll->VerticalPosition(), 1.0f);
    scroll->SetInertia(false);
    // The drag begins past the threshold, at the first move of 50; the content follows from there.
    Drag({700, 800}, {700, 1300}, 10);
    EXPECT_EQ(began, 1);
    EXPECT_NEAR(ContentY(), 450.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalPosition(), 0.775f, 1e-4f);
    Frames(30);
    EXPECT_NEAR(ContentY(), 450.0f, 1e-3f);

    scroll->SetVerticalPosition(0);
    EXPECT_NEAR(ContentY(), 2000.0f, 1e-3f);
    scroll->SetVerticalPosition(1);
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
}

TEST_F(ScrollViewTest, ContentGlidesAfterAFlickAndSlowsDown)
{
    // A quick flick: 400 units in four frames, let go while moving.
    Drag({700, 600}, {700, 1000}, 4);
    const float released = ContentY();
    const float speed = scroll->Velocity().Y;
    EXPECT_GT(speed, 1000.0f);
    Frames(10);
    const float glided = ContentY();
    EXPECT_GT(glided, released + 50.0f);
    EXPECT_LT(scroll->Velocity().Y, speed);
    Frames(300);
    EXPECT_EQ(scroll->Velocity().Y, 0.0f);
    const float rest = ContentY();
    Frames(10);
    EXPECT_EQ(ContentY(), rest);

    // A slow drag catches the glide and lets go with little speed.
    Drag({700, 600}, {700, 1000}, 4);
    Drag({700, 1000}, {700, 1100}, 30);
    EXPECT_LT(scroll->Velocity().Y, 400.0f);
}

TEST_F(ScrollViewTest, PullingPastAnEndGivesLessAndSpringsBack)
{
    // Pulled 600 down from the top: the content follows, less and less.
    Drag({700, 1300}, {700, 700}, 12, false);
    const float pulled = ContentY();
    EXPECT_LT(pulled, -100.0f);
    EXPECT_GT(pulled, -600.0f);
    EXPECT_GT(scroll->VerticalPosition(), 1.0f);
    Up({700, 700});
    Frames(60);
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->VerticalPosition(), 1.0f);

    // Past the bottom end alike.
    scroll->SetVerticalPosition(0);
    Drag({700, 700}, {700, 1100}, 8);
    Frames(60);
    EXPECT_NEAR(ContentY(), 2000.0f, 1e-3f);
}

TEST_F(ScrollViewTest, WheelScrollsWithinTheEnds)
{
    Engine::InputSnapshot input;
    input.Pointers.push_back({Engine::PointerPhase::Move, Engine::MousePointerId, {700, 1000}, true});
    input.Wheel = {0, -2};
    Input(input);
    EXPECT_NEAR(ContentY(), 240.0f, 1e-3f);
    input.Wheel = {0, 10};
    Input(input);
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
    // Over nothing that scrolls, the wheel does nothing.
    input.Pointers = {{Engine::PointerPhase::Move, Engine::MousePointerId, {50, 50}, true}};
    input.Wheel = {0, -2};
    Input(input);
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
}

TEST_F(ScrollViewTest, DraggingFromAButtonScrollsWithoutClicking)
{
    auto cell = MakeImage("Cell", content, {100, 2600, 800, 300});
    auto button = cell->AddComponent<Engine::Ui::Button>();
    scroll->SetInertia(false);
    int clicks = 0;
    button->AddListener(Engine::Callback<void()>(button.ToOwnerRef(), [&clicks] { ++clicks; }));
    Drag({700, 1300}, {700, 1400}, 5); // the cell lies at 1100..1400 on screen
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_NEAR(ContentY(), 60.0f, 1e-3f);
    Tap({700, 1200 + ContentY()});
    EXPECT_EQ(clicks, 1);
}

} // namespace
