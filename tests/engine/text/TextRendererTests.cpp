/*
 * Draws laid-out text through the real renderer into an off-screen target, reads the pixels back
 * and compares colours at points worked out from the layout's own rectangles. The tests share one
 * window and one renderer, opened before the first of them runs, and Render wraps a single frame
 * and pass around the layouts it is given. The last test builds its own pass, because it draws in
 * scaled canvas units, and writes pictures only when an environment variable names a folder.
 */
#include "TextTestSupport.h"

#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextRenderer.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using Engine::Affine2D;
using Engine::Color;

class TextRendererTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The statics outlive a run of the suite, so a repeated run in the same process keeps the
        // window and renderer it has.
        if (window)
            return;
        // The final 0 leaves a driver already set in the environment alone. This has to come
        // before the window opens, since SDL reads the variable when its video side starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Engine::Window::Open({.Title = "text tests", .Width = 540, .Height = 960, .VSync = false});
        renderer = std::make_unique<Engine::Renderer>();
    }

    // Draws layouts into a target whose space is its pixels and reads it back.
    static Engine::Image Render(Engine::TextRenderer& text, int width, int height,
                                const std::vector<std::pair<const Engine::TextLayout*, Engine::Vector2>>& layouts)
    {
        Engine::RenderTarget target(width, height);
        Engine::PassSetup pass;
        pass.Target = &target;
        pass.Viewport = {0, 0, width, height};
        // The right-hand factor applies first: pixels are scaled to a span of 2, then moved by -1.
        // At a width of 200, x = 0 lands on -1, 100 on 0 and 200 on 1.
        pass.ViewToClip =
            Affine2D::Compose({-1, -1}, 0, Engine::Vector2::One()) *
            Affine2D::Compose({}, 0, {2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height)});
        pass.Clear = Color{0, 0, 0, 1};
        renderer->BeginFrame(0);
        renderer->BeginPass(pass);
        for (const auto& [layout, at] : layouts)
            text.Draw(*renderer, *layout, Affine2D::Compose(at, 0, Engine::Vector2::One()), {}, {});
        renderer->EndPass();
        // The pixels are read once the pass has ended and while the target, a local of this
        // function, still exists.
        return Engine::ReadPixels(&target, 0, 0);
    }

    // The pixel at (x, y) from the bottom left.
    static Color At(const Engine::Image& image, float x, float y)
    {
        // Image rows count from the top and y from the bottom, so in an image 200 high y = 0 is
        // row 199. Fractions are cut off.
        return image.Pixel(static_cast<int>(x), image.Height() - 1 - static_cast<int>(y));
    }

    // Members are destroyed in reverse order of declaration, so at exit the renderer goes before
    // its window.
    static inline std::unique_ptr<Engine::Window> window;
    static inline std::unique_ptr<Engine::Renderer> renderer;
};

// Allows about 7 steps of 255 in each channel, for blending and rounding, and ignores alpha.
bool Near(Color actual, Color expected)
{
    return std::abs(actual.R - expected.R) < 0.03f && std::abs(actual.G - expected.G) < 0.03f &&
           std::abs(actual.B - expected.B) < 0.03f;
}

TEST_F(TextRendererTest, DrawsGlyphsUprightWithTheirOutlineBeneath)
{
    auto& system = Testing::SharedTextSystem();
    Engine::TextRenderer text(system);
    Engine::TextSettings settings;
    settings.FontSize = 120;
    settings.OutlineWidth = 6;
    auto layout = system.Layout("T", settings);
    // One letter gives two quads, the outline at 0 and the fill at 1. The points below are
    // measured from the fill.
    ASSERT_EQ(layout.Glyphs.size(), 2u);
    auto image = Render(text, 200, 200, {{&layout, {20, 20}}});

    const auto& fill = layout.Glyphs[1].Rect;
    // The layout is drawn at (20, 20), so that offset is added to its rectangles. It also leaves
    // room for the outline of 6.
    float left = 20 + fill.X;
    float bottom = 20 + fill.Y;
    float middle = left + fill.Width / 2;
    // The bar of the T is at the top and its stem in the middle: the glyph is not upside down.
    EXPECT_TRUE(Near(At(image, middle, bottom + 4), {1, 1, 1, 1}));
    EXPECT_TRUE(Near(At(image, left + 4, 20 + fill.YMax() - 4), {1, 1, 1, 1}));
    // The lower left corner of the T's rectangle is empty: below the bar, and too far from the
    // stem for the outline to reach. It shows the black the pass was cleared to.
    EXPECT_TRUE(Near(At(image, left + 2, bottom + 2), {0, 0, 0, 1}));
    // Just past the fill's edge lies the ink of the outline.
    EXPECT_TRUE(Near(At(image, middle, 20 + fill.YMax() + 3), {0x14 / 255.0f, 0x12 / 255.0f, 0x2e / 255.0f, 1}));
    EXPECT_EQ(text.PageTexture(0) != nullptr, true);
}

TEST_F(TextRendererTest, HiddenCharactersAndStaleLayoutsDrawNothing)
{
    // This test resets the atlas, which would make layouts from the shared system stale, so it has
    // a system of its own.
    Engine::TextSystem system;
    Engine::TextRenderer text(system);
    Engine::TextSettings settings;
    settings.FontSize = 60;
    auto layout = system.Layout("ab", settings);
    layout.SetMaxVisibleCharacters(1);
    auto image = Render(text, 200, 100, {{&layout, {0, 0}}});
    const auto& second = layout.Characters[1].Rect;
    int inked = 0;
    // One unit is one pixel in this target, so steps of 1 visit the hidden letter's rectangle
    // pixel by pixel.
    for (float x = second.X; x < second.XMax(); x += 1)
        for (float y = second.Y; y < second.YMax(); y += 1)
            inked += !Near(At(image, x, y), {0, 0, 0, 1});
    EXPECT_EQ(inked, 0);

    // The layout's quads point at places in the atlas as it was before the reset, so drawing it
    // now must log an error.
    system.Atlas().Reset();
    // The guard has to exist before the draw whose message it waits for. One draw of the stale
    // layout gives one error, not one for each quad.
    Testing::ExpectLogError expected("laid out before the glyph atlas started afresh");
    Render(text, 200, 100, {{&layout, {0, 0}}});
    EXPECT_EQ(expected.Count(), 1);
}

// Writes text-gl-ko.png and text-gl-de.png into the folder in QUELLMARK_TEXT_SAMPLES, drawn through
// the renderer at the default window's density.
TEST_F(TextRendererTest, WritesRendererSamplesWhenAsked)
{
    const char* folder = std::getenv("QUELLMARK_TEXT_SAMPLES");
    if (!folder)
        GTEST_SKIP() << "set QUELLMARK_TEXT_SAMPLES to a folder to get the pictures";
    auto& system = Testing::SharedTextSystem();
    Engine::TextRenderer text(system);
    struct Sample
    {
        const char* Language;
        const char* Text;
    };
    for (const auto& [language, sample] :
         {Sample{"ko", "<size=68>전투 준비 완료!</size>\n벙커를 지키는 용감한 대원들이 외계 행성에 착륙했습니다. "
                       "<color=#FFE14D>번개</color> 스킬을 합성하세요."},
          Sample{"de", "<size=68>Kampfbereit!</size>\nVerteidige den Bunker gegen die Wellen der Außerirdischen. "
                       "Verschmelze <color=#FFE14D>Donner</color>fähigkeiten. Größe, Übermut."}})
    {
        Engine::TextSettings settings;
        settings.Language = language;
        settings.Width = 1360;
        settings.OutlineWidth = 5;
        // 0.375 pixels for each canvas unit: the text's 1360 units and a margin of 40 on both
        // sides make 1440, which is 540 pixels.
        settings.PixelScale = 540.0f / 1440.0f;
        auto layout = system.Layout(sample, settings);
        int width = 540;
        // The 80 is the margin above and below. Rounding up keeps a last partial row: a box 201
        // high gives 281 * 0.375 = 105.4, so 106 rows.
        int height = static_cast<int>(std::ceil((layout.BoxHeight + 80) * settings.PixelScale));
        // The pass is in pixels, so the layout is scaled from canvas units.
        Engine::RenderTarget target(width, height);
        Engine::PassSetup pass;
        pass.Target = &target;
        pass.Viewport = {0, 0, width, height};
        pass.ViewToClip =
            Affine2D::Compose({-1, -1}, 0, Engine::Vector2::One()) *
            Affine2D::Compose({}, 0, {2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height)});
        pass.Clear = Color{0x23 / 255.0f, 0x26 / 255.0f, 0x59 / 255.0f, 1};
        renderer->BeginFrame(0);
        renderer->BeginPass(pass);
        // The right-hand factor applies first, so the margin of 40 is in canvas units and becomes
        // 15 pixels.
        text.Draw(*renderer, layout,
                  Affine2D::Compose({}, 0, {settings.PixelScale, settings.PixelScale}) *
                      Affine2D::Compose({40, 40}, 0, Engine::Vector2::One()),
                  {}, {});
        renderer->EndPass();
        auto image = Engine::ReadPixels(&target, 0, 0);
        EXPECT_TRUE(image.SavePng(std::string(folder) + "/text-gl-" + language + ".png"));
    }
}

} // namespace
