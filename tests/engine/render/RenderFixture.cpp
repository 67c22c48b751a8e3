/*
 * Opens the one window and renderer that all render suites share, and builds the passes, sprites
 * and colour checks their tests use. Everything works in pixels with y up: PixelPass maps target
 * pixels to clip space, SpriteFrom makes one unit a pixel, and PixelAt reads results back with the
 * same origin.
 */
#include "RenderFixture.h"

#include "engine/render/Atlas.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace Testing {

void RenderTest::SetUpTestSuite()
{
    // gtest calls this once for each suite; only the first call opens anything.
    if (window)
        return;
    // The final 0 keeps a driver already chosen in the environment. It must be set before the
    // window opens, as SDL picks its driver then.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window = Engine::Window::Open({.Title = "render tests", .Width = 540, .Height = 960, .VSync = false});
    renderer = std::make_unique<Engine::Renderer>();
}

// Empty on purpose of sharing: a reset here would make the next suite open another window.
void RenderTest::TearDownTestSuite()
{}

Engine::PassSetup RenderTest::PixelPass(const Engine::RenderTarget& target, Color clear)
{
    Engine::PassSetup pass;
    pass.Target = &target;
    pass.Viewport = {0, 0, target.Width(), target.Height()};
    // The right factor applies first: on a 64-pixel target x = 32 scales to 1, then moves by -1 to
    // 0, the centre.
    pass.ViewToClip =
        Engine::Affine2D::Compose({-1, -1}, 0, Engine::Vector2::One()) *
        Engine::Affine2D::Compose(
            {}, 0, {2.0f / static_cast<float>(target.Width()), 2.0f / static_cast<float>(target.Height())});
    pass.Clear = clear;
    return pass;
}

std::shared_ptr<Engine::Sprite> RenderTest::SolidSprite(int width, int height, std::uint8_t r, std::uint8_t g,
                                                        std::uint8_t b, std::uint8_t a)
{
    Engine::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, r, g, b, a);
    return SpriteFrom(std::move(image));
}

std::shared_ptr<Engine::Sprite> RenderTest::SpriteFrom(Engine::Image image)
{
    // Each call packs an atlas of its own, so two sprites made here never share a texture.
    Engine::AtlasBuilder atlas(256, 2);
    atlas.Add("test", std::move(image), {0, 0}, 1);
    return atlas.Build().front();
}

Color RenderTest::PixelAt(const Engine::Image& image, int x, int y)
{
    // Image rows run from the top: in a height of 64, y = 9 is row 54.
    return image.Pixel(x, image.Height() - 1 - y);
}

::testing::AssertionResult NearColor(Color actual, Color expected, float tolerance)
{
    if (std::abs(actual.R - expected.R) <= tolerance && std::abs(actual.G - expected.G) <= tolerance &&
        std::abs(actual.B - expected.B) <= tolerance && std::abs(actual.A - expected.A) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fmt::format("({:.3f}, {:.3f}, {:.3f}, {:.3f}) is not near ({:.3f}, {:.3f}, "
                                                        "{:.3f}, {:.3f})",
                                                        actual.R, actual.G, actual.B, actual.A, expected.R, expected.G,
                                                        expected.B, expected.A);
}

} // namespace Testing
