/*
 * Checks the code that fits UI elements to the screen: a float comparison, a fitter that keeps a
 * panel inside its padded canvas, and a view that shifts edge elements out of the display's
 * insets. The fixture supplies an element under a root canvas; a test adds the component to it,
 * sets the inputs and reads the size or position that results.
 */
#include "UiFrameworkTestSupport.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/AdjustScreenSizeFitterView.h"
#include "framework/ui/Approximately.h"
#include "framework/ui/SafeAreaHelperView.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Ui::RectTransform;
using Tavrik::UiService::AdjustScreenSizeFitterView;
using Tavrik::UiService::SafeAreaHelperView;

// Near zero the tolerance is eight of the smallest positive float, a subnormal, not of the smallest
// normal one.
TEST(ApproximatelyTest, ComparesRelativelyAndNearZeroByTheSmallestFloat)
{
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case
    {
        float A;
        float B;
        bool Equal;
    };
    // At 1080 the tolerance lies between 0.0005 and 0.01. Near zero, 7 units count as equal and 8
    // don't, so the comparison is strictly less-than. 1e-40 is below the smallest normal float yet
    // tens of thousands of units from zero, so a tolerance built on the normal one would call it
    // equal. The small cases need subnormals to be kept: flushed to zero, 8 units would equal 0.
    for (const Case& c : {Case{1080.0f, 1080.0005f, true}, Case{1080.0f, 1080.01f, false}, Case{0.0f, 7 * tiny, true},
                          Case{0.0f, 8 * tiny, false}, Case{0.0f, 1e-40f, false}, Case{-0.0f, 0.0f, true}})
        EXPECT_EQ(Tavrik::UiService::Approximately(c.A, c.B), c.Equal) << c.A << " and " << c.B;
}

class ScreenFittingTest : public Testing::UiServiceTest
{
protected:
    // An element in the middle of a root canvas, which covers the 1440 x 2560 canvas frame.
    Handle<SceneObject> MakeElement(Engine::Vector2 size, Engine::Vector2 anchor = {0.5f, 0.5f})
    {
        auto canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Engine::Ui::Canvas>();
        auto element = SceneObject::Create("Element", canvas);
        auto rect = element->AddComponent<RectTransform>();
        // With both anchors at one point the size delta is the size itself.
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchor);
        rect->SetSizeDelta(size);
        return element;
    }
};

TEST_F(ScreenFittingTest, TheFitterKeepsAPanelInsideThePaddedCanvas)
{
    auto wide = MakeElement({2000, 500});
    auto fitter = wide->AddComponent<AdjustScreenSizeFitterView>();
    fitter->SetPadding({10, 10, 10, 10});
    fitter->SetDirty();
    // 1440 less 10 on either side is 1420; a height of 500 fits and stays.
    EXPECT_FLOAT_EQ(wide->GetComponent<RectTransform>()->Size().X, 1420);
    EXPECT_FLOAT_EQ(wide->GetComponent<RectTransform>()->Size().Y, 500);

    auto tall = MakeElement({300, 300});
    // The minimum is set before the fitter is added, since the check follows with no SetDirty or
    // frame in between.
    tall->AddComponent<Engine::Ui::LayoutElement>()->SetMinSize(1, 3000);
    tall->AddComponent<AdjustScreenSizeFitterView>();
    EXPECT_FLOAT_EQ(tall->GetComponent<RectTransform>()->Size().Y, 3000) << "the minimum wins over the canvas";
}

// It compares what it would set with the element's size delta, which a stretched element leaves at 0 for the
// anchors' span: such an element keeps its size, where comparing its measured size shrank it to nothing.
TEST_F(ScreenFittingTest, TheFitterLeavesAStretchedPanelAsItsAnchorsMakeIt)
{
    auto stretched = MakeElement({0, 0});
    auto rect = stretched->GetComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    stretched->AddComponent<AdjustScreenSizeFitterView>();
    EXPECT_FLOAT_EQ(rect->Size().X, 1440);
    EXPECT_FLOAT_EQ(rect->Size().Y, 2560);
}

TEST_F(ScreenFittingTest, TheFitterFollowsTheCanvasSize)
{
    auto panel = MakeElement({2000, 500});
    panel->AddComponent<AdjustScreenSizeFitterView>();
    panel->Parent()->GetComponent<RectTransform>()->SetSizeDelta({900, 1920});
    // The test doesn't tell the fitter about the new canvas size; the fitter has to pick it up
    // within this frame.
    Frames(1);
    EXPECT_FLOAT_EQ(panel->GetComponent<RectTransform>()->Size().X, 900);
}

struct SafeAreaCase
{
    const char* Name;
    Engine::Rect SafeArea;
    Engine::Vector2 Anchor;
    Engine::Vector2 Start;
    bool CheckAreaBounds;
    Engine::Vector2 Expected;
};

class SafeAreaTest : public ScreenFittingTest, public testing::WithParamInterface<SafeAreaCase>
{};

TEST_P(SafeAreaTest, MovesAnEdgeAnchoredElementOutOfTheInsets)
{
    const auto& example = GetParam();
    auto element = MakeElement({200, 100}, example.Anchor);
    auto rect = element->GetComponent<RectTransform>();
    rect->SetAnchoredPosition(example.Start);
    auto view = element->AddComponent<SafeAreaHelperView>();
    view->SetCheckAreaBounds(example.CheckAreaBounds);
    view->SetScreenAreas({0, 0, 1080, 2400}, example.SafeArea, {1080, 1920});
    view->UpdatePositions();
    // The second call must change nothing. If the shift were added to the current position each
    // time, BottomInset would end at 210 and not 130.
    view->UpdatePositions();
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().X, example.Expected.X);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().Y, example.Expected.Y);
}

// The display's 2400 pixels map to 1920 units, a factor of 0.8. BottomInset loses 100 pixels, so
// 50 + 80 = 130; TopInset loses 120, so -50 - 96 = -146. InsideTheAreaAlready has the same inset
// of 80, but with the bounds check on, 150 is already clear of it and stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeAreaTest,
    testing::Values(SafeAreaCase{"FullDisplay", {0, 0, 1080, 2400}, {0.5f, 0}, {0, 50}, false, {0, 50}},
                    SafeAreaCase{"BottomInset", {0, 100, 1080, 2300}, {0.5f, 0}, {0, 50}, false, {0, 130}},
                    SafeAreaCase{"TopInset", {0, 0, 1080, 2280}, {0.5f, 1}, {0, -50}, false, {0, -146}},
                    SafeAreaCase{"InsideTheAreaAlready", {0, 100, 1080, 2300}, {0.5f, 0}, {0, 150}, true, {0, 150}}),
    [](const testing::TestParamInfo<SafeAreaCase>& info) { return std::string(info.param.Name); });

} // namespace
