#include "UiTestSupport.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

namespace {

using Engine::Rect;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Ui::RectTransform;

using RectTransformTest = Testing::UiTest;

void ExpectNear(Vector2 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-3f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheElement)
{
    auto canvas = MakeCanvas("Screen");
    auto parent = MakeElement("Parent", canvas, {100, 200, 1000, 500});
    struct Case
    {
        Vector2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
        Rect Expected; // in the parent's rectangle, from its bottom left
    };
    const Case cases[] = {
        // Anchored to the middle: the size is the size delta and the pivot sits on the anchor plus the position.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100}, {410, 220, 200, 100}},
        // Top-right corner with the pivot there: a badge.
        {{1, 1}, {1, 1}, {1, 1}, {-40, -40}, {80, 80}, {880, 380, 80, 80}},
        // Stretched with margins given as a negative size delta.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -40}, {40, 20, 920, 460}},
        // Stretched across the bottom, 120 high.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}, {0, 30, 1000, 120}},
    };
    for (const auto& item : cases)
    {
        auto child = SceneObject::Create("Child", parent);
        auto rect = child->AddComponent<RectTransform>();
        rect->SetAnchors(item.AnchorMin, item.AnchorMax);
        rect->SetPivot(item.Pivot);
        rect->SetAnchoredPosition(item.Position);
        rect->SetSizeDelta(item.SizeDelta);
        const auto corners = rect->WorldCorners();
        ExpectNear({corners[0].X, corners[0].Y}, Vector2{100, 200} + item.Expected.Min());
        ExpectNear({corners[2].X, corners[2].Y}, Vector2{100, 200} + item.Expected.Max());
        ExpectNear(rect->Size(), item.Expected.Size());
        // The offsets say the same as distances of the edges from the anchors.
        auto copy = SceneObject::Create("Copy", parent)->AddComponent<RectTransform>();
        copy->SetAnchors(item.AnchorMin, item.AnchorMax);
        copy->SetPivot(item.Pivot);
        copy->SetOffsetMin(rect->OffsetMin());
        copy->SetOffsetMax(rect->OffsetMax());
        ExpectNear(copy->AnchoredPosition(), item.Position);
        ExpectNear(copy->SizeDelta(), item.SizeDelta);
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentAtOnce)
{
    auto canvas = MakeCanvas("Screen");
    auto parent = MakeElement("Parent", canvas, {0, 0, 400, 400});
    auto child = SceneObject::Create("Child", parent);
    auto rect = child->AddComponent<RectTransform>();
    rect->Stretch();
    auto grandchild = MakeElement("Grandchild", child, {10, 10, 20, 20});
    parent->GetComponent<RectTransform>()->SetSizeDelta({800, 600});
    ExpectNear(rect->Size(), {800, 600});
    ExpectNear(child->Transform().Position().XY(), {400, 300});
    ExpectNear(grandchild->Transform().Position().XY(), {10, 10});

    // Moved under another parent, it stretches over that one.
    auto other = MakeElement("Other", canvas, {1000, 1000, 100, 50});
    child->SetParent(other, false);
    ExpectNear(rect->Size(), {100, 50});
    ExpectNear(grandchild->Transform().Position().XY(), {1010, 1010});
}

TEST_F(RectTransformTest, CornersAndConversionsFollowRotationAndScale)
{
    auto canvas = MakeCanvas("Screen");
    auto element = MakeElement("Card", canvas, {500, 500, 200, 100});
    auto rect = element->GetComponent<RectTransform>();
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({600, 550});
    element->Transform().SetLocalRotation(90);
    element->Transform().SetLocalScale({2, 2});
    const auto corners = rect->WorldCorners();
    // Bottom-left, top-left, top-right, bottom-right of the element, turned a quarter round its centre.
    ExpectNear({corners[0].X, corners[0].Y}, {700, 350});
    ExpectNear({corners[1].X, corners[1].Y}, {500, 350});
    ExpectNear({corners[2].X, corners[2].Y}, {500, 750});
    ExpectNear({corners[3].X, corners[3].Y}, {700, 750});
    ExpectNear(rect->WorldToLocal({600, 650}), {50, 0});
    ExpectNear(rect->LocalToWorld({50, 0}), {600, 650});
    EXPECT_TRUE(rect->ContainsWorldPoint({650, 700}));
    EXPECT_FALSE(rect->ContainsWorldPoint({800, 550}));

    // The screen is the drawable in pixels: a 1080 x 2400 phone shows the canvas 3200 units high.
    Ui().SetDrawableSize({1080, 2400});
    EXPECT_NEAR(Ui().Frame().Size.Y, 3200.0f, 1e-2f);
    ExpectNear(rect->ScreenToLocal(rect->LocalToScreen({-30, 20})), {-30, 20});
    ExpectNear(rect->LocalToScreen({0, 0}), {600 * 0.75f, 550 * 0.75f});
}

TEST_F(RectTransformTest, RootCanvasCoversTheFrame)
{
    auto canvas = MakeCanvas("Screen");
    auto rect = canvas->GetComponent<RectTransform>();
    ExpectNear(rect->Size(), {1440, 2560});
    // Taller phones get a taller canvas, up to 9:21; beyond that the frame is letterboxed.
    Ui().SetDrawableSize({900, 2000});
    ExpectNear(rect->Size(), {1440, 3200});
    Ui().SetDrawableSize({900, 3000});
    ExpectNear(rect->Size(), {1440, 3360});
    EXPECT_GT(Ui().Frame().Viewport.Y, 0);
    // A canvas opened later fits the frame as it is then.
    auto later = MakeCanvas("Later");
    ExpectNear(later->GetComponent<RectTransform>()->Size(), {1440, 3360});
}

} // namespace
