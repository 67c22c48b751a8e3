/*
 * Draws small scenes through the shared renderer and checks the pixels that come back, along with
 * the number of draw calls they took. A test makes sprites or meshes, calls Begin, submits draws,
 * and calls Finish, which ends the pass and reads the target into an image. Sprites from
 * SolidSprite each sit on a texture of their own, so the expected call counts follow from which
 * sprites a scene mixes and where they overlap. Samples are taken well inside or just outside a
 * shape, in coordinates from the bottom left.
 */
#include "RenderFixture.h"

#include "engine/render/Atlas.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace Testing {
namespace {

using Engine::Affine2D;
using Engine::BlendMode;
using Engine::DrawStyle;
using Engine::MaterialKind;
using Engine::SortKey;

constexpr Color Black{0, 0, 0, 1};
// Differs from Black and from every sprite colour, so a pixel shows whether it was cleared, drawn
// or left alone.
constexpr Color Grey{0.25f, 0.25f, 0.25f, 1};

// Gives each test a fresh 64 x 64 target, while the renderer is the one shared by the whole
// binary. State set on the renderer, such as discarding, therefore outlives a test unless the test
// puts it back.
class RendererTest : public RenderTest
{
protected:
    Engine::RenderTarget target{64, 64};
    // Can be bound here because gtest runs SetUpTestSuite, which makes the renderer, before it
    // constructs a fixture.
    Engine::Renderer& renderer = TheRenderer();

    // Starts a new frame as well as a pass, so the statistics read after Finish count only the
    // draws since this call.
    void Begin(Color clear = Black)
    {
        renderer.BeginFrame(0);
        renderer.BeginPass(PixelPass(target, clear));
    }
    // The pass must end before the pixels are read: draws are sorted and batched over the whole
    // pass, so neither the picture nor the draw count is complete until then.
    Engine::Image Finish()
    {
        renderer.EndPass();
        return Engine::ReadPixels(&target, 0, 0);
    }
};

TEST_F(RendererTest, SpritesLandWhereTheirTransformPutsThem)
{
    auto red = SolidSprite(10, 10, 255, 0, 0);
    auto blue = SolidSprite(10, 10, 0, 0, 255);
    Begin();
    // Covers 5..15 on both axes, so (9, 9) lies inside, while (3, 3) and (16, 9) lie just outside.
    renderer.DrawSprite(*red, Affine2D::Compose({5, 5}, 0, Engine::Vector2::One()), {}, {});
    // Scaled twice and mirrored: covers x 30..50 leftwards from 50.
    renderer.DrawSprite(*blue, Affine2D::Compose({50, 40}, 0, {-2, 2}), {}, {});
    const auto pixels = Finish();

    EXPECT_TRUE(NearColor(PixelAt(pixels, 9, 9), {1, 0, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 3, 3), Black));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 16, 9), Black));
    // These two samples sit near opposite corners of the blue square, which spans 30..50 by
    // 40..60. They fail if the mirroring or the scale is lost.
    EXPECT_TRUE(NearColor(PixelAt(pixels, 31, 41), {0, 0, 1, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 49, 59), {0, 0, 1, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 52, 50), Black));
    EXPECT_EQ(renderer.Stats().DrawCalls, 2) << "two atlases, two batches";
}

TEST_F(RendererTest, ACoverageTextureDrawsAsItsPremultipliedWhiteForm)
{
    // A ramp of coverage, drawn enlarged and turned so that filtering mixes its texels.
    constexpr int Side = 8;
    std::vector<std::uint8_t> coverage(Side * Side);
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < Side * Side; ++i)
    {
        // 37 shares no factor with 256, so the 64 texels all get different values: 0, 37, 74 and
        // so on, wrapping past 255.
        coverage[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 37) % 256);
        // Premultiplied white at coverage c is c in all four channels, so the byte is simply
        // repeated four times.
        rgba.insert(rgba.end(), 4, coverage[static_cast<std::size_t>(i)]);
    }
    auto draw = [&](std::shared_ptr<Engine::Texture> texture) {
        auto sprite = Engine::SpriteOfTexture(std::move(texture), false, 1);
        Begin(Grey);
        renderer.DrawSprite(*sprite, Affine2D::Compose({32, 32}, 30, {5.5f, 5.5f}), {}, {});
        return Finish();
    };
    // Kept in a variable because the same texture is updated and drawn again below; the RGBA one
    // is made anew for each comparison.
    auto held = Engine::Texture::CreateCoverage(Side, Side, coverage.data());
    const auto fromCoverage = draw(held);
    const auto fromRgba = draw(Engine::Texture::Create(Side, Side, rgba.data()));
    ASSERT_EQ(fromCoverage.Width(), fromRgba.Width());
    // Compares bytes exactly, without a tolerance: both textures must go through filtering and
    // blending to the same result.
    EXPECT_EQ(std::vector<std::uint8_t>(fromCoverage.Data(), fromCoverage.Data() + 64 * 64 * 4),
              std::vector<std::uint8_t>(fromRgba.Data(), fromRgba.Data() + 64 * 64 * 4));

    // An update writes a byte a pixel.
    const std::vector<std::uint8_t> full(4, 255);
    // Replaces the texels x 2..3, y 3..4.
    held->Update(2, 3, 2, 2, full.data());
    // Makes the same change in the RGBA copy: for y = 3 it starts at byte (3 * 8 + 2) * 4 = 104
    // and fills 8 bytes, which is two texels.
    for (int y = 3; y < 5; ++y)
        std::fill_n(rgba.begin() + (y * Side + 2) * 4, 8, 255);
    const auto updated = draw(held);
    const auto expected = draw(Engine::Texture::Create(Side, Side, rgba.data()));
    EXPECT_EQ(std::vector<std::uint8_t>(updated.Data(), updated.Data() + 64 * 64 * 4),
              std::vector<std::uint8_t>(expected.Data(), expected.Data() + 64 * 64 * 4));
}

TEST_F(RendererTest, ADiscardingPassLeavesTheTargetAsItWasAndTheNextPassDrawsAgain)
{
    auto red = SolidSprite(10, 10, 255, 0, 0);
    // An empty pass first clears the target to black, giving it known contents for the discarding
    // pass to leave alone.
    Begin();
    Finish();
    renderer.SetDiscarding(true);
    Begin(Grey);
    renderer.DrawSprite(*red, Affine2D::Compose({5, 5}, 0, Engine::Vector2::One()), {}, {});
    auto pixels = Finish();
    // The renderer is shared, so discarding left on would blank the drawing below and in later
    // tests.
    renderer.SetDiscarding(false);
    EXPECT_TRUE(NearColor(PixelAt(pixels, 9, 9), Black)) << "neither cleared nor drawn";
    // The discarded pass still counts as a pass, but none of its draws reach a draw call.
    EXPECT_EQ(renderer.Stats().DrawCalls, 0);
    EXPECT_EQ(renderer.Stats().Passes, 1);

    // Now both the grey clear and the sprite must show, which proves that nothing of the
    // discarding state lingers.
    Begin(Grey);
    renderer.DrawSprite(*red, Affine2D::Compose({5, 5}, 0, Engine::Vector2::One()), {}, {});
    pixels = Finish();
    EXPECT_TRUE(NearColor(PixelAt(pixels, 9, 9), {1, 0, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 30, 30), Grey));
}

TEST_F(RendererTest, SortsByLayerThenOrderThenGroupKeepingSubmissionOrderForTies)
{
    // The three sprites are drawn on the same spot, so the colour at (24, 24) names whichever was
    // drawn last.
    auto sprites =
        std::vector{SolidSprite(8, 8, 255, 0, 0), SolidSprite(8, 8, 0, 255, 0), SolidSprite(8, 8, 0, 0, 255)};
    struct Case
    {
        const char* Name;
        std::vector<SortKey> Keys; // red, green, blue in submission order
        Color Top;
    };
    // In the last case red and green tie on layer and order, so the group decides: all of group 2
    // comes after group 1, and red's inner order of 99 counts only within its own group. Blue, at
    // order 4, lies beneath both.
    const std::vector<Case> cases{
        {"ties keep submission order", {{}, {}, {}}, {0, 0, 1, 1}},
        {"higher layer wins over order", {{.Layer = 1}, {.Order = 50}, {.Order = 10}}, {1, 0, 0, 1}},
        {"order within a layer", {{.Order = 3}, {.Order = 7}, {.Order = -2}}, {0, 1, 0, 1}},
        {"a group sorts as one block at its own key",
         {{.Layer = 0, .Order = 5, .Group = 1, .InnerOrder = 99},
          {.Layer = 0, .Order = 5, .Group = 2, .InnerOrder = 0},
          {.Layer = 0, .Order = 4}},
         {0, 1, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Begin();
        for (std::size_t i = 0; i < sprites.size(); ++i)
            renderer.DrawSprite(*sprites[i], Affine2D::Compose({20, 20}, 0, Engine::Vector2::One()), {}, c.Keys[i]);
        EXPECT_TRUE(NearColor(PixelAt(Finish(), 24, 24), c.Top));
    }
}

TEST_F(RendererTest, FewKeysAndManySortAlikeWithTiesInSubmissionOrder)
{
    // Twice as many draws as keys, stacked on one spot out of order; the top one is the last submitted
    // of the highest key. A pass of few keys deals its draws out to them, one of many sorts them.
    auto sprites =
        std::vector{SolidSprite(8, 8, 255, 0, 0), SolidSprite(8, 8, 0, 255, 0), SolidSprite(8, 8, 0, 0, 255)};
    const std::vector<Color> colours{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // No count here is a multiple of 3. The two draws of a key are that many submissions apart, so
    // they always differ in colour and a tie broken the wrong way shows.
    for (int keys : {2, 5, 16, 17, 40})
    {
        SCOPED_TRACE(keys);
        Begin();
        int top = 0;
        for (int j = 0; j < 2 * keys; ++j)
        {
            // 7 shares no factor with any of the counts, so every key is met exactly twice. With 5
            // keys the orders run 3, 0, 2, 4, 1 and repeat; the highest, 4, comes at j = 3 and j =
            // 8, so top ends as 8 and the expected colour is 8 % 3 = 2, blue.
            const int order = (j * 7 + 3) % keys;
            if (order == keys - 1)
                top = j;
            renderer.DrawSprite(*sprites[static_cast<std::size_t>(j % 3)],
                                Affine2D::Compose({20, 20}, 0, Engine::Vector2::One()), {}, {.Order = order});
        }
        EXPECT_TRUE(NearColor(PixelAt(Finish(), 24, 24), colours[static_cast<std::size_t>(top % 3)]));
    }
}

TEST_F(RendererTest, DrawsThatDoNotOverlapShareACallAcrossOtherTexturesAndOverlapsKeepTheirOrder)
{
    // A row of icon and label pairs, as a grid of cells draws them: red and blue alternate.
    auto red = SolidSprite(6, 6, 255, 0, 0);
    auto blue = SolidSprite(6, 6, 0, 0, 255);
    auto at = [](float x, float y) { return Affine2D::Compose({x, y}, 0, Engine::Vector2::One()); };
    Begin();
    // Reds start at 2, 16, 30 and 44, blues at 9, 23, 37 and 51. Each is 6 wide, so a pixel stays
    // free between neighbours and no draw depends on the order of another.
    for (int i = 0; i < 4; ++i)
    {
        renderer.DrawSprite(*red, at(2.0f + 14.0f * static_cast<float>(i), 2), {}, {});
        renderer.DrawSprite(*blue, at(9.0f + 14.0f * static_cast<float>(i), 2), {}, {});
    }
    auto pixels = Finish();
    EXPECT_EQ(renderer.Stats().DrawCalls, 2) << "one call a texture";
    EXPECT_TRUE(NearColor(PixelAt(pixels, 46, 4), {1, 0, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 53, 4), {0, 0, 1, 1}));

    // Red, blue over it, a red apart that joins the first, a red over the blue that must follow it; then
    // a blue apart that joins the first blue, and a red that only touches it, which follows it too.
    Begin();
    // The reds at 20 and 40 make the first call, both blues the second, and the reds at 26 and 38
    // the third.
    renderer.DrawSprite(*red, at(20, 20), {}, {});
    renderer.DrawSprite(*blue, at(23, 20), {}, {});
    renderer.DrawSprite(*red, at(40, 20), {}, {});
    renderer.DrawSprite(*red, at(26, 20), {}, {});
    renderer.DrawSprite(*blue, at(32, 40), {}, {});
    renderer.DrawSprite(*red, at(38, 40), {}, {});
    pixels = Finish();
    EXPECT_EQ(renderer.Stats().DrawCalls, 3);
    // Here the first red (20..26) and the blue (23..29) overlap; at x = 27 below, the blue lies
    // under the last red (26..32).
    EXPECT_TRUE(NearColor(PixelAt(pixels, 24, 22), {0, 0, 1, 1})) << "blue over the first red";
    EXPECT_TRUE(NearColor(PixelAt(pixels, 27, 22), {1, 0, 0, 1})) << "the last red over blue";
    EXPECT_TRUE(NearColor(PixelAt(pixels, 42, 22), {1, 0, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 35, 42), {0, 0, 1, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 40, 42), {1, 0, 0, 1}));
}

TEST_F(RendererTest, AdditiveAddsAndNormalBlendsInOneBatch)
{
    // One sprite serves both draws, so the texture is the same and only the blend mode could split
    // the batch.
    Engine::AtlasBuilder atlas(64, 1);
    Engine::Image white(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            white.SetPixel(x, y, 255, 255, 255, 255);
    atlas.Add("white", white, {0, 0}, 1);
    auto sprite = atlas.Build().front();

    const DrawStyle normal{
        .Tint = {1, 0.5f, 0.5f, 0.5f}, .Blend = BlendMode::Normal, .Material = MaterialKind::Sprite, .Values = {}};
    const DrawStyle additive{
        .Tint = {1, 0.5f, 0.5f, 0.5f}, .Blend = BlendMode::Additive, .Material = MaterialKind::Sprite, .Values = {}};
    Begin(Grey);
    renderer.DrawSprite(*sprite, Affine2D::Compose({4, 4}, 0, Engine::Vector2::One()), normal, {});
    renderer.DrawSprite(*sprite, Affine2D::Compose({20, 4}, 0, Engine::Vector2::One()), additive, {});
    const auto pixels = Finish();

    // Over 0.25 grey: normal gives c*a + 0.25*(1-a); additive gives c*a + 0.25.
    EXPECT_TRUE(NearColor(PixelAt(pixels, 7, 7), {0.625f, 0.375f, 0.375f, 1}));
    // For red, with c = 1 and a = 0.5, normal gives 0.5 + 0.125 = 0.625 and additive 0.5 + 0.25 =
    // 0.75. Green and blue, with c = 0.5, give 0.375 and 0.5.
    EXPECT_TRUE(NearColor(PixelAt(pixels, 23, 7), {0.75f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(renderer.Stats().DrawCalls, 1);
}

TEST_F(RendererTest, ClipRectangleCutsWhatFollowsUntilLifted)
{
    auto red = SolidSprite(40, 40, 255, 0, 0);
    Begin();
    // The rectangle is a corner and a size, so it leaves 10..30 on both axes of a sprite that
    // covers 0..40.
    renderer.SetClip(Engine::Rect{10, 10, 20, 20});
    renderer.DrawSprite(*red, Affine2D::Compose({0, 0}, 0, Engine::Vector2::One()), {}, {});
    renderer.SetClip(std::nullopt);
    // Drawn beyond the old rectangle, so it can show only if lifting the clip affects the draws
    // that come after.
    renderer.DrawSprite(*red, Affine2D::Compose({50, 50}, 0, Engine::Vector2::One()), {}, {});
    const auto pixels = Finish();

    EXPECT_TRUE(NearColor(PixelAt(pixels, 15, 15), {1, 0, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 29, 29), {1, 0, 0, 1}));
    // The three black samples lie under the red sprite but left and below, right of, and above the
    // clip rectangle.
    EXPECT_TRUE(NearColor(PixelAt(pixels, 5, 5), Black));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 31, 20), Black));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 20, 35), Black));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 60, 60), {1, 0, 0, 1})) << "no clip after it is lifted";
}

// A pass's quads reach the driver through indices shared by every pass, grown past their first size
// here; a batch with a mesh among its quads, or after a mesh of an odd count of vertices, and a batch
// of the effects program with plain draws in it each land every draw where it was put, in its colour.
TEST_F(RendererTest, EveryDrawOfALargePassLandsInItsColourWhateverItsBatchIsDrawnWith)
{
    constexpr int Side = 64;
    auto dot = SolidSprite(1, 1, 255, 255, 255);
    auto at = [](int x, int y) {
        return Affine2D::Compose({static_cast<float>(x), static_cast<float>(y)}, 0, Engine::Vector2::One());
    };
    // The picture the target should hold, row by row from the bottom. Later draws overwrite
    // earlier entries, just as they cover earlier pixels on the target.
    std::vector<Color> expected(Side * Side);
    auto put = [&](int x, int y, Color color) { expected[static_cast<std::size_t>(y * Side + x)] = color; };
    // Draws one pixel and records its colour. A flashed dot is expected in the flash colour alone,
    // which holds only for the full amount of 1 used here.
    auto dotAt = [&](int x, int y, Color color, const DrawStyle& style = {}) {
        DrawStyle tinted = style;
        tinted.Tint = color;
        renderer.DrawSprite(*dot, at(x, y), tinted, {});
        put(x, y, style.Values.FlashAmount > 0 ? style.Values.FlashColor : color);
    };
    constexpr Color green{0, 1, 0, 1};
    constexpr Color yellow{1, 1, 0, 1};
    constexpr Color cyan{0, 1, 1, 1};
    constexpr Color magenta{1, 0, 1, 1};

    // Fills the whole target with 64 * 64 = 4096 quads, each in a colour of its own. The colour
    // steps by four byte values a pixel, so a quad that lands one place off is noticed.
    Begin();
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            dotAt(x, y, Color{static_cast<float>(x * 4) / 255, static_cast<float>(y * 4) / 255, 0.5f, 1});
    // A quad, a mesh of five vertices (the first unused) and a quad in one batch.
    renderer.SetClip(Engine::Rect{0, 0, 16, 4});
    dotAt(0, 0, yellow);
    // The unused first vertex makes the mesh's own indices start at 1, and five vertices leave
    // whatever follows at an offset that is no multiple of four. An index counted in whole quads
    // would then pick the wrong vertices.
    Engine::MeshBuilder mesh;
    mesh.AddVertex({0, 0}, dot->UvAt(0, 0), green);
    const std::uint32_t first = mesh.AddVertex({4, 0}, dot->UvAt(0, 0), green);
    mesh.AddVertex({8, 0}, dot->UvAt(1, 0), green);
    mesh.AddVertex({8, 4}, dot->UvAt(1, 1), green);
    mesh.AddVertex({4, 4}, dot->UvAt(0, 1), green);
    mesh.AddQuad(first, first + 1, first + 2, first + 3);
    renderer.DrawMesh(dot->Page.get(), mesh, {}, {});
    // The mesh's quad covers x 4..8 and y 0..4, which is sixteen pixels.
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            put(x, y, green);
    // This quad shares the mesh's clip and texture, so it joins the same batch behind the mesh's
    // vertices.
    dotAt(10, 1, cyan);
    // Quads alone again, after the mesh's odd count.
    renderer.SetClip(Engine::Rect{32, 0, 16, 4});
    dotAt(33, 1, magenta);
    // A plain draw and a flashed one in a batch of the effects program.
    renderer.SetClip(Engine::Rect{56, 56, 8, 8});
    dotAt(57, 57, cyan);
    dotAt(60, 60, yellow, {.Values = {.FlashAmount = 1, .FlashColor = {1, 0, 0, 1}}});
    const auto pixels = Finish();

    // Every draw uses the same texture, so only the three changes of clip part them: the full
    // field, then one batch for each rectangle. The rectangles cut nothing off, as all that is
    // drawn under them lies inside.
    EXPECT_EQ(renderer.Stats().DrawCalls, 4);
    int wrong = 0;
    // The tolerance of 0.003 is less than one byte step (1 / 255, about 0.0039), yet leaves room
    // for 0.5, which falls halfway between two bytes. Every wrong pixel is counted, but only the
    // first five are reported.
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            if (!NearColor(PixelAt(pixels, x, y), expected[static_cast<std::size_t>(y * Side + x)], 0.003f) &&
                ++wrong <= 5)
                ADD_FAILURE() << "at " << x << "," << y;
    EXPECT_EQ(wrong, 0);
}

TEST_F(RendererTest, MaterialsShareTheBatch)
{
    // The five draws use one sprite 12 pixels apart, so the texture cannot split the batch and
    // each sample, 5 pixels in, meets one style.
    auto white = SolidSprite(10, 10, 255, 255, 255);
    const DrawStyle flashed{.Values = {.FlashAmount = 1, .FlashColor = {1, 0, 0, 1}}};
    // A half flash mixes the tinted colour evenly with the flash colour: blue (0, 0, 1) and white
    // give (0.5, 0.5, 1).
    const DrawStyle half{.Tint = {0, 0, 1, 1}, .Values = {.FlashAmount = 0.5f, .FlashColor = {1, 1, 1, 1}}};
    // The two ends of dissolving: 0 leaves the sprite whole and 1 leaves only the background.
    const DrawStyle whole{.Material = MaterialKind::Dissolve, .Values = {.DissolveAmount = 0}};
    const DrawStyle gone{.Material = MaterialKind::Dissolve, .Values = {.DissolveAmount = 1}};
    const DrawStyle stealth{.Material = MaterialKind::Stealth, .Values = {}};
    Begin();
    renderer.DrawSprite(*white, Affine2D::Compose({0, 0}, 0, Engine::Vector2::One()), flashed, {});
    renderer.DrawSprite(*white, Affine2D::Compose({12, 0}, 0, Engine::Vector2::One()), half, {});
    renderer.DrawSprite(*white, Affine2D::Compose({24, 0}, 0, Engine::Vector2::One()), whole, {});
    renderer.DrawSprite(*white, Affine2D::Compose({36, 0}, 0, Engine::Vector2::One()), gone, {});
    renderer.DrawSprite(*white, Affine2D::Compose({48, 0}, 0, Engine::Vector2::One()), stealth, {});
    const auto pixels = Finish();

    EXPECT_TRUE(NearColor(PixelAt(pixels, 5, 5), {1, 0, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 17, 5), {0.5f, 0.5f, 1, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 29, 5), {1, 1, 1, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 41, 5), Black));
    // Stealth is checked by range only: the white sprite must stay visible over black but be
    // clearly dimmed.
    const Color ghost = PixelAt(pixels, 53, 5);
    EXPECT_GT(ghost.R, 0.1f);
    EXPECT_LT(ghost.R, 0.5f);
    // Materials and their values differ from draw to draw without ending the batch.
    EXPECT_EQ(renderer.Stats().DrawCalls, 1);
}

TEST_F(RendererTest, DissolveEatsAwayMoreAsItGoes)
{
    auto white = SolidSprite(40, 40, 255, 255, 255);
    // Counts the pixels of the 40 x 40 sprite that are still lit. The clear is black with full
    // alpha, so it is the red channel that tells sprite from background.
    auto covered = [&](float amount) {
        Begin();
        renderer.DrawSprite(*white, Affine2D::Compose({0, 0}, 0, Engine::Vector2::One()),
                            {.Material = MaterialKind::Dissolve, .Values = {.DissolveAmount = amount}}, {});
        const auto pixels = Finish();
        int count = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                count += PixelAt(pixels, x, y).A > 0 && PixelAt(pixels, x, y).R > 0.05f ? 1 : 0;
        return count;
    };
    const int quarter = covered(0.25f);
    const int threeQuarters = covered(0.75f);
    // The ends are exact: all 40 * 40 = 1600 pixels at 0 and none at 1. Between them only the
    // order is checked, since the exact counts depend on the pattern of the noise.
    EXPECT_EQ(covered(0), 1600);
    EXPECT_LT(quarter, 1600);
    EXPECT_LT(threeQuarters, quarter);
    EXPECT_EQ(covered(1), 0);
}

// A picture read at half its pixels dissolves with the grain of its own pixels: drawn at its own size,
// its eaten edges change about as often along a row as those of the picture read whole, where the
// page's texels would give half as many changes.
TEST_F(RendererTest, APictureReadHalvedDissolvesWithTheGrainOfItsOwnPixels)
{
    auto whole = SolidSprite(80, 80, 255, 255, 255);
    auto halved = SolidSprite(40, 40, 255, 255, 255);
    // Gives the 40-pixel picture the size of the 80-pixel one, so both are drawn equally large and
    // differ only in how many texels lie behind them.
    halved->Size = whole->Size;
    // Counts how often lit and eaten pixels alternate along the rows; a finer grain gives more
    // changes.
    auto changes = [&](const Engine::Sprite& sprite) {
        Begin();
        renderer.DrawSprite(sprite, Affine2D::Compose({0, 0}, 0, Engine::Vector2::One()),
                            {.Material = MaterialKind::Dissolve, .Values = {.DissolveAmount = 0.5f}}, {});
        const auto pixels = Finish();
        int count = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 1; x < 80; ++x)
                count += (PixelAt(pixels, x, y).R > 0.05f) != (PixelAt(pixels, x - 1, y).R > 0.05f) ? 1 : 0;
        return count;
    };
    const int wholeChanges = changes(*whole);
    const int halvedChanges = changes(*halved);
    // Makes sure that there is a grain to compare, as two nearly empty counts would agree without
    // proving anything.
    EXPECT_GT(wholeChanges, 100);
    // With 400 changes in the whole picture, the halved one must have 301 to 532; half as many,
    // 200, would fail.
    EXPECT_GT(halvedChanges, wholeChanges * 3 / 4) << wholeChanges;
    EXPECT_LT(halvedChanges, wholeChanges * 4 / 3) << wholeChanges;
}

TEST_F(RendererTest, NineSliceKeepsCornersAndStretchesTheMiddle)
{
    // 8 x 8: a 2-pixel red frame around green.
    Engine::Image image(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            // The frame takes columns and rows 0, 1, 6 and 7, which leaves a 4 x 4 green middle.
            const bool frame = x < 2 || y < 2 || x > 5 || y > 5;
            image.SetPixel(x, y, frame ? 255 : 0, frame ? 0 : 255, 0, 255);
        }
    Engine::AtlasBuilder atlas(64, 2);
    // The borders of 2 on each side mark the frame as the part that slicing must not stretch.
    atlas.Add("frame", std::move(image), {0, 0}, 1, {2, 2, 2, 2});
    auto sprite = atlas.Build().front();

    Engine::MeshBuilder mesh;
    // Borders of 2 sprite pixels become 6 units.
    Engine::AppendSliced(mesh, *sprite, {4, 4, 56, 30}, {}, {1, 1, 1, 1}, 3);
    Begin();
    // The mesh carries only positions, uvs and colours, so the page it samples has to be named
    // here, and the sprite must live until the pass ends.
    renderer.DrawMesh(sprite->Page.get(), mesh, {}, {});
    const auto pixels = Finish();

    // Sample away from the seams, where filtering blends a border texel with its neighbour.
    EXPECT_TRUE(NearColor(PixelAt(pixels, 5, 5), {1, 0, 0, 1}));
    // The rectangle spans 4..60 by 4..34 and its borders are 6 wide: x = 8 lies in the left one
    // (4..10), x = 56 in the right one (54..60) and y = 31 in the top one (28..34).
    EXPECT_TRUE(NearColor(PixelAt(pixels, 8, 19), {1, 0, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 56, 19), {1, 0, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 30, 31), {1, 0, 0, 1}));
    // Stretched whole, the frame would reach 14 pixels in; sliced, 15 is already the middle.
    EXPECT_TRUE(NearColor(PixelAt(pixels, 15, 19), {0, 1, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 30, 19), {0, 1, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 61, 19), Black));

    // Smaller than its two borders: they shrink together and the middle vanishes.
    mesh.Clear();
    // The borders ask for 6 + 6 = 12 units where there are 6. Clearing the mesh first matters,
    // since the earlier vertices reach x = 60 and would fail the checks below.
    Engine::AppendSliced(mesh, *sprite, {0, 0, 6, 6}, {}, {1, 1, 1, 1}, 3);
    for (const auto& vertex : mesh.Vertices())
    {
        EXPECT_GE(vertex.Position.X, 0);
        EXPECT_LE(vertex.Position.X, 6);
    }
}

TEST_F(RendererTest, FillsShowTheirShareOfTheImage)
{
    auto white = SolidSprite(8, 8, 255, 255, 255);
    // One way to fill the image, with points that must show it and points that must stay
    // background.
    struct Case
    {
        const char* Name;
        Engine::FillSettings Fill;
        std::vector<std::pair<int, int>> Lit;
        std::vector<std::pair<int, int>> Dark;
    };
    using Engine::FillMethod;
    using Engine::FillOrigin;
    // The image covers 8..56 in both axes; quadrant centres at 20 and 44.
    const std::vector<Case> cases{
        {"radial quarter clockwise from the top",
         {FillMethod::Radial360, FillOrigin::Top, 0.25f, true},
         {{44, 44}},
         {{20, 44}, {20, 20}, {44, 20}}},
        {"radial quarter counter-clockwise from the top",
         {FillMethod::Radial360, FillOrigin::Top, 0.25f, false},
         {{20, 44}},
         {{44, 44}, {20, 20}, {44, 20}}},
        {"radial three quarters from the bottom, clockwise",
         {FillMethod::Radial360, FillOrigin::Bottom, 0.75f, true},
         {{20, 20}, {20, 44}, {44, 44}},
         {{44, 20}}},
        {"radial whole",
         {FillMethod::Radial360, FillOrigin::Right, 1, true},
         {{20, 20}, {44, 20}, {20, 44}, {44, 44}},
         {}},
        {"horizontal from the right", {FillMethod::Horizontal, FillOrigin::Right, 0.5f, true}, {{44, 30}}, {{20, 30}}},
        {"vertical from the bottom", {FillMethod::Vertical, FillOrigin::Bottom, 0.25f, true}, {{30, 12}}, {{30, 30}}},
        {"empty", {FillMethod::Radial360, FillOrigin::Top, 0, true}, {}, {{20, 20}, {44, 44}}},
    };
    Engine::MeshBuilder mesh;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The mesh is reused, so without this the parts lit by earlier cases would show in the
        // dark spots of later ones.
        mesh.Clear();
        Engine::AppendFilled(mesh, *white, {8, 8, 48, 48}, {}, {1, 1, 1, 1}, c.Fill);
        Begin();
        renderer.DrawMesh(white->Page.get(), mesh, {}, {});
        const auto pixels = Finish();
        for (auto [x, y] : c.Lit)
            EXPECT_TRUE(NearColor(PixelAt(pixels, x, y), {1, 1, 1, 1})) << x << "," << y;
        for (auto [x, y] : c.Dark)
            EXPECT_TRUE(NearColor(PixelAt(pixels, x, y), Black)) << x << "," << y;
    }
}

TEST_F(RendererTest, StripDrawsARibbonThroughItsPoints)
{
    // Each point has a position, a width and a colour. The ribbon runs right along y = 10 and then
    // turns up along x = 32.
    const std::vector<Engine::StripPoint> points{
        {{4, 10}, 4, {1, 0, 0, 1}}, {{32, 10}, 4, {1, 0, 0, 1}}, {{32, 50}, 4, {1, 0, 0, 1}}};
    Engine::MeshBuilder mesh;
    Engine::AppendStrip(mesh, points, {});
    Begin();
    // No texture is given, so the ribbon shows its plain vertex colours.
    renderer.DrawMesh(nullptr, mesh, {}, {});
    const auto pixels = Finish();

    EXPECT_TRUE(NearColor(PixelAt(pixels, 16, 10), {1, 0, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 32, 30), {1, 0, 0, 1}));
    // This point lies within the bend and the next one to the right of the ribbon; both would be
    // lit if the strip filled the corner or came out too wide.
    EXPECT_TRUE(NearColor(PixelAt(pixels, 16, 20), Black));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 40, 30), Black));
    // Two vertices a point: the middle point's pair serves both segments, so the corner has
    // neither gap nor overlap.
    EXPECT_EQ(mesh.Vertices().size(), 6u);
}

TEST_F(RendererTest, RenderTargetIsDrawnUprightAsASprite)
{
    // A second camera: red below, blue above, into a texture with a depth buffer, which sorted 2D
    // drawing leaves untouched.
    Engine::RenderTarget second(16, 16, 24);
    EXPECT_EQ(second.DepthBits(), 24);
    // Of the depths tried here 24 bits is accepted, while 20 is refused when the target is
    // constructed.
    EXPECT_THROW(Engine::RenderTarget(16, 16, 20), Engine::ArgumentError);
    auto red = SolidSprite(16, 8, 255, 0, 0);
    auto blue = SolidSprite(16, 8, 0, 0, 255);
    // Begin always draws into the fixture's target, so the pass over the second one is set up by
    // hand.
    renderer.BeginFrame(0);
    renderer.BeginPass(PixelPass(second, Black));
    renderer.DrawSprite(*red, Affine2D::Compose({0, 0}, 0, Engine::Vector2::One()), {}, {});
    renderer.DrawSprite(*blue, Affine2D::Compose({0, 8}, 0, Engine::Vector2::One()), {}, {});
    // The second target must be finished before the next pass samples its texture.
    renderer.EndPass();

    // The true marks a texture that was drawn into, whose rows run the other way from those of an
    // uploaded picture; the uploads in other tests pass false. With the wrong value red and blue
    // would change places.
    auto view = Engine::SpriteOfTexture(second.ColorTexture(), true, 1);
    view->Pivot = {0, 0};
    Begin(Grey);
    // Doubled from 16 to 32 units, the view covers 10..42: red up to y = 26 and blue above it.
    renderer.DrawSprite(*view, Affine2D::Compose({10, 10}, 0, {2, 2}), {}, {});
    const auto pixels = Finish();

    EXPECT_TRUE(NearColor(PixelAt(pixels, 20, 14), {1, 0, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 20, 38), {0, 0, 1, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 50, 50), Grey));
}

TEST_F(RendererTest, TextureUpdateReplacesOnlyItsRectangle)
{
    // Created without data; the black samples below rely on its texels starting out clear.
    auto texture = Engine::Texture::Create(8, 8);
    const std::vector<std::uint8_t> green(4 * 4 * 4, 0);
    std::vector<std::uint8_t> cell = green;
    // Walks the 16 texels four bytes at a time and sets green and alpha to 255, which makes them
    // opaque green.
    for (std::size_t i = 0; i < cell.size(); i += 4)
    {
        cell[i + 1] = 255;
        cell[i + 3] = 255;
    }
    // Writes x 4..7 in rows 0..3, and row 0 is the top of the texture.
    texture->Update(4, 0, 4, 4, cell.data());
    auto sprite = Engine::SpriteOfTexture(texture, false, 1);
    sprite->Pivot = {0, 0};
    Begin();
    // At four units a texel the sprite covers 0..32, and the updated quarter covers 16..32 on both
    // axes.
    renderer.DrawSprite(*sprite, Affine2D::Compose({}, 0, {4, 4}), {}, {});
    const auto pixels = Finish();

    // The cell is the texture's top-right quarter.
    EXPECT_TRUE(NearColor(PixelAt(pixels, 28, 28), {0, 1, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 4, 28), Black));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 28, 4), Black));
    // From 6 a width of 4 would reach 10 in a texture of 8; the update is refused with an
    // exception rather than cut to fit.
    EXPECT_THROW(texture->Update(6, 6, 4, 4, cell.data()), Engine::ArgumentError);
}

TEST_F(RendererTest, ScreenshotOfTheWindowReadsBackFromPng)
{
    auto red = SolidSprite(100, 100, 255, 0, 0);
    const auto size = TheWindow().DrawableSize();
    // With no target set the pass draws into the window. PixelPass needs a RenderTarget, so the
    // same pixel mapping is built here from the window's drawable size.
    Engine::PassSetup pass;
    pass.Viewport = {0, 0, size.Width, size.Height};
    pass.ViewToClip =
        Affine2D::Compose({-1, -1}, 0, Engine::Vector2::One()) *
        Affine2D::Compose({}, 0, {2.0f / static_cast<float>(size.Width), 2.0f / static_cast<float>(size.Height)});
    pass.Clear = Color{0.1f, 0.2f, 0.4f, 1};
    renderer.BeginFrame(0);
    renderer.BeginPass(pass);
    renderer.DrawSprite(*red, Affine2D::Compose({10, 10}, 0, Engine::Vector2::One()), {}, {});
    renderer.EndPass();

    // A null target reads the window, and the size to read is passed along with it.
    const auto shot = Engine::ReadPixels(nullptr, size.Width, size.Height);
    const auto path = std::filesystem::path(testing::TempDir()) / "render-screenshot.png";
    // Stops the test on failure, since everything below reads the loaded picture.
    ASSERT_TRUE(shot.SavePng(path));
    const auto loaded = Engine::Image::LoadPng(path);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Width(), size.Width);
    ASSERT_EQ(loaded->Height(), size.Height);
    // The red square covers 10..110 from the bottom left, so it must still be there after the trip
    // through the file.
    EXPECT_TRUE(NearColor(PixelAt(*loaded, 50, 50), {1, 0, 0, 1}));
    // Pixel counts rows from the top, so this looks near the window's upper edge, where only the
    // clear colour lies. Together with the check above it shows that the picture was not saved
    // upside down.
    EXPECT_TRUE(NearColor(loaded->Pixel(size.Width / 2, 10), {0.1f, 0.2f, 0.4f, 1}));
    // A missing file gives an empty result rather than an exception.
    EXPECT_FALSE(Engine::Image::LoadPng(path.parent_path() / "no-such-picture.png"));
}

} // namespace
} // namespace Testing
