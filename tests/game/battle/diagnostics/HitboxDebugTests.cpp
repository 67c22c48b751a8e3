/*
 * Checks the hitbox overlay in two stages: the service collects reported shapes and ages them, and
 * the renderer turns the shapes it finds there into lines. The service is first tested alone, with
 * time passed straight to Update. The renderer tests then share one service with the overlay and
 * advance it either through Draw with a chosen time step or through whole frames of the scene
 * loop.
 */
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneTestSupport.h"
#include "game/battle/diagnostics/HitboxDebugRenderer.h"
#include "game/battle/diagnostics/HitboxDebugService.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using Contracts::HitboxDebugKind;

TEST(HitboxDebugService, KeepsTheNewestShapesOnlyWhileOnAndDropsEmptyOnes)
{
    HitboxDebugService service;
    service.ReportCircle({1, 1}, 2);
    EXPECT_TRUE(service.ActiveShapes().empty()) << "off, as the released game leaves it";

    service.SetEnabled(true);
    // The list holds 64 shapes and drops the oldest from the front: of centres 0 to 69 the first
    // six go, which leaves 6 to 69.
    for (int i = 0; i < 70; ++i)
        service.ReportCircle({static_cast<float>(i), 0}, 1);
    ASSERT_EQ(service.ActiveShapes().size(), 64u);
    EXPECT_EQ(service.ActiveShapes().front().Center.X, 6);
    EXPECT_EQ(service.ActiveShapes().back().Center.X, 69);

    service.Clear();
    // Each of these has no area (radius 0, width 0, outer radius -1), so none is stored.
    service.ReportCircle({0, 0}, 0);
    service.ReportRect({0, 0}, {0, 2});
    service.ReportRing({0, 0}, 1, -1);
    EXPECT_TRUE(service.ActiveShapes().empty());
    // A negative inner radius is raised to 0, and a ring without a hole is stored as a circle.
    service.ReportRing({2, 3}, -1, 4);
    service.ReportRect({1, 1}, {2, 3});
    ASSERT_EQ(service.ActiveShapes().size(), 2u);
    EXPECT_EQ(service.ActiveShapes()[0].Kind, HitboxDebugKind::Circle);
    EXPECT_EQ(service.ActiveShapes()[0].InnerRadius, 0);
    EXPECT_EQ(service.ActiveShapes()[0].RemainingLifetime, HitboxDebugService::ShapeLifetime);
    EXPECT_EQ(service.ActiveShapes()[1].Kind, HitboxDebugKind::Rect);

    // A shape lives 0.25 s, so 0.1 s leaves 0.15 s, and the next update uses up the rest and
    // removes it.
    service.Update(0.1f);
    EXPECT_FLOAT_EQ(service.ActiveShapes()[0].RemainingLifetime, 0.15f);
    service.Update(0.15f);
    EXPECT_TRUE(service.ActiveShapes().empty());
}

class HitboxDebugRendererTest : public Testing::SceneTest
{
protected:
    HitboxDebugRendererTest()
    {
        _overlay = HitboxDebugRenderer::Create(_held);
        _service.SetEnabled(true);
    }

    HitboxDebugRenderer& Renderer() { return *_overlay->Renderer; }

    std::shared_ptr<HitboxDebugService> _held = std::make_shared<HitboxDebugService>();
    // Refers to the object _held owns, so _held must stay declared before it.
    HitboxDebugService& _service = *_held;
    std::shared_ptr<HitboxDebugRenderer::Overlay> _overlay;
};

TEST_F(HitboxDebugRendererTest, DrawsARingWithTwoLinesAndHidesLinesNoLongerUsed)
{
    for (int i = 0; i < 3; ++i)
        _service.ReportRing({0, 0}, 1, 2);
    _service.ReportRect({1, 2}, {2, 4});
    Renderer().Draw(0);
    EXPECT_EQ(Renderer().VisibleLineCount(), 7u);
    EXPECT_EQ(Renderer().LineAt(0)->Owner().Name(), "HitboxLine_0");

    const auto& rect = *Renderer().LineAt(6);
    ASSERT_EQ(rect.Positions().size(), 5u);
    // Centre (1, 2) and size (2, 4) span (0, 0) to (2, 4); the fifth point repeats the first to
    // close the outline.
    EXPECT_EQ(rect.Positions()[0], (Engine::Vector2{0, 0}));
    EXPECT_EQ(rect.Positions()[1], (Engine::Vector2{2, 0}));
    EXPECT_EQ(rect.Positions()[2], (Engine::Vector2{2, 4}));
    EXPECT_EQ(rect.Positions()[4], rect.Positions()[0]);
    EXPECT_EQ(rect.SortingOrder(), HitboxDebugRenderer::SortingOrder);
    EXPECT_FLOAT_EQ(rect.StartWidth(), HitboxDebugRenderer::LineWidth);
    EXPECT_FLOAT_EQ(rect.StartColor().A, 0.85f);
    const auto& outer = *Renderer().LineAt(0);
    // 40 segments need 41 points to close. Point 10 is a quarter turn from the start, so it stands
    // straight up at the outer radius, 2.
    ASSERT_EQ(outer.Positions().size(), 41u);
    EXPECT_NEAR(outer.Positions()[10].Y, 2, 1e-5);
    EXPECT_NEAR(Renderer().LineAt(1)->Positions()[0].X, 1, 1e-5);

    // This step outlasts every shape's life. The circle reported next reuses one of the seven
    // lines, and the other six are hidden but kept.
    Renderer().Draw(0.3f);
    _service.ReportCircle({0, 0}, 1);
    Renderer().Draw(0.01f);
    EXPECT_EQ(Renderer().LineCount(), 7u);
    EXPECT_EQ(Renderer().VisibleLineCount(), 1u);

    _service.SetEnabled(false);
    Renderer().Draw(0.01f);
    EXPECT_EQ(Renderer().VisibleLineCount(), 0u);
    EXPECT_EQ(_service.ActiveShapes().size(), 1u) << "off, shapes keep their age";
}

TEST_F(HitboxDebugRendererTest, FadesOverGameTimeAndHoldsWhileTheGameIsPaused)
{
    _service.ReportCircle({0, 0}, 1);
    Frames(1);
    const float fresh = Renderer().LineAt(0)->StartColor().A;
    Loop().SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(Renderer().LineAt(0)->StartColor().A, fresh);
    Loop().SetTimeScale(1);
    Frames(6);
    const float later = Renderer().LineAt(0)->StartColor().A;
    EXPECT_LT(later, fresh);
    // Opacity is 0.85 times the share of life left; the factor 4 is 1 / 0.25 s.
    EXPECT_NEAR(later, 0.85f * _service.ActiveShapes()[0].RemainingLifetime * 4, 1e-5);
    Frames(30);
    EXPECT_EQ(Renderer().VisibleLineCount(), 0u);
}

TEST_F(HitboxDebugRendererTest, TheObjectGoesWithItsHolder)
{
    auto object = Renderer().OwnerHandle();
    EXPECT_EQ(object->Name(), HitboxDebugRenderer::ObjectName);
    _overlay.reset();
    Frames(1);
    EXPECT_FALSE(object);
}

} // namespace
