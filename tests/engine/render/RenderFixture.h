#pragma once

#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace Testing {

using Engine::Color;

// One offscreen window for the whole test binary, and helpers that draw in pixel space into a render
// target and read its pixels back from the bottom left.
class RenderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static Engine::Window& TheWindow() { return *window; }
    static Engine::Renderer& TheRenderer() { return *renderer; }

    // A pass over `target` whose space is its pixels, cleared to `clear`.
    static Engine::PassSetup PixelPass(const Engine::RenderTarget& target, Color clear);
    // A solid sprite of `width` x `height` pixels, pivot at its bottom left, one unit a pixel.
    static std::shared_ptr<Engine::Sprite> SolidSprite(int width, int height, std::uint8_t r, std::uint8_t g,
                                                       std::uint8_t b, std::uint8_t a = 255);
    static std::shared_ptr<Engine::Sprite> SpriteFrom(Engine::Image image);

    // Reads the target and returns the pixel at (x, y) from its bottom left.
    static Color PixelAt(const Engine::Image& image, int x, int y);

private:
    static inline std::unique_ptr<Engine::Window> window;
    static inline std::unique_ptr<Engine::Renderer> renderer;
};

// True when each channel lies within `tolerance` of the expected one (0..1).
::testing::AssertionResult NearColor(Color actual, Color expected, float tolerance = 0.02f);

} // namespace Testing
