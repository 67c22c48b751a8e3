/*
 * Checks the arithmetic that carries points between a fixed-width canvas, screen pixels, clip
 * space and world units. The canvas cases compare the derived size and viewport for several
 * drawable shapes, then convert points there and back. The camera view gets the same treatment
 * against one portrait viewport.
 */
#include "engine/render/CanvasFrame.h"
#include "engine/render/OrthographicView.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Engine::CanvasFrame;
using Engine::PixelRect;

TEST(CanvasFrameTest, GrowsFrom916To921AndLetterboxesBeyond)
{
    struct Case
    {
        int Width;
        int Height;
        float CanvasHeight;
        PixelRect Viewport;
    };
    // The width stays 1440 and the height follows the shape, held between 2560 and 3360: 900 x
    // 1800 gives 1440 * 2 = 2880. A square is held at 2560, so its viewport is 1000 * 1440 / 2560
    // = 562.5 wide, rounded to 563, and the rest becomes side bars.
    const std::vector<Case> cases{
        {540, 960, 2560, {0, 0, 540, 960}},      // 9:16
        {1080, 1920, 2560, {0, 0, 1080, 1920}},  // dense 9:16
        {540, 1260, 3360, {0, 0, 540, 1260}},    // 9:21
        {900, 1800, 2880, {0, 0, 900, 1800}},    // 9:18
        {1000, 1000, 2560, {218, 0, 563, 1000}}, // square: bars at the sides
        {400, 1200, 3360, {0, 133, 400, 933}},   // 9:27: bars above and below
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        const auto frame = CanvasFrame::ForDrawable({c.Width, c.Height});
        EXPECT_FLOAT_EQ(frame.Size.X, 1440);
        EXPECT_NEAR(frame.Size.Y, c.CanvasHeight, 0.01f);
        EXPECT_EQ(frame.Viewport, c.Viewport);
    }
}

TEST(CanvasFrameTest, ScreenAndCanvasConvertBothWays)
{
    const auto frame = CanvasFrame::ForDrawable({1000, 1000});
    const Engine::Vector2 corner = frame.CanvasToScreen({0, 0});
    EXPECT_FLOAT_EQ(corner.X, 218);
    EXPECT_FLOAT_EQ(corner.Y, 0);
    const auto middle = frame.ScreenToCanvas(frame.CanvasToScreen({720, 1280}));
    EXPECT_NEAR(middle.X, 720, 1e-3f);
    EXPECT_NEAR(middle.Y, 1280, 1e-3f);
    const auto clip = frame.CanvasToClip().TransformPoint({1440, 2560});
    EXPECT_FLOAT_EQ(clip.X, 1);
    EXPECT_FLOAT_EQ(clip.Y, 1);
}

TEST(OrthographicViewTest, SizeIsHalfTheHeightAndScreenOriginIsBottomLeft)
{
    const Engine::OrthographicView view{{2, 1}, 8, {0, 0, 540, 960}};
    const auto visible = view.VisibleRect();
    EXPECT_FLOAT_EQ(visible.Height, 16);
    EXPECT_FLOAT_EQ(visible.Width, 9);
    EXPECT_FLOAT_EQ(visible.X, 2 - 4.5f);

    const auto centre = view.WorldToScreen({2, 1});
    EXPECT_FLOAT_EQ(centre.X, 270);
    EXPECT_FLOAT_EQ(centre.Y, 480);
    const auto bottomLeft = view.ScreenToWorld({0, 0});
    EXPECT_NEAR(bottomLeft.X, -2.5f, 1e-4f);
    EXPECT_NEAR(bottomLeft.Y, -7, 1e-4f);
    // At 960 / 16 = 60 pixels per unit this point lands at x = -45, left of the viewport, so the
    // round trip also needs conversions that do not clamp.
    const auto back = view.ScreenToWorld(view.WorldToScreen({-3.25f, 4.5f}));
    EXPECT_NEAR(back.X, -3.25f, 1e-4f);
    EXPECT_NEAR(back.Y, 4.5f, 1e-4f);
}

} // namespace
} // namespace Testing
