/*
 * Checks how AtlasBuilder turns added pictures into pages and sprite records. The tests feed Solid
 * pictures to a builder made with a page size and a margin, call Pack, and scale the resulting uv
 * rectangles back by the page's size to find the pixels they cover. Everything is read from images
 * in memory, so plain TEST cases do without the window and renderer that the drawing tests share.
 */
#include "engine/render/Atlas.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

Engine::Image Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    Engine::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, r, g, b, a);
    return image;
}

TEST(AtlasBuilderTest, PacksIntoPagesWithoutOverlapAndKeepsSpriteData)
{
    Engine::AtlasBuilder builder(64, 2);
    // Six tiles at four to a page force a second page. The off-centre pivot, the 50 pixels a unit
    // and the four unequal borders make a lost or swapped value show.
    for (int i = 0; i < 6; ++i)
        builder.Add("tile" + std::to_string(i), Solid(28, 28, 255, 0, 0, 255), {0.25f, 0.75f}, 50, {1, 2, 3, 4});
    const auto atlas = builder.Pack();

    // 32-pixel cells with their margins: four to a 64 page.
    ASSERT_EQ(atlas.Pages.size(), 2u);
    ASSERT_EQ(atlas.Sprites.size(), 6u);
    for (std::size_t i = 0; i < atlas.Sprites.size(); ++i)
    {
        const auto& a = atlas.Sprites[i];
        EXPECT_EQ(a.Name, "tile" + std::to_string(i));
        EXPECT_FLOAT_EQ(a.Size.X, 28);
        EXPECT_FLOAT_EQ(a.Pivot.Y, 0.75f);
        EXPECT_FLOAT_EQ(a.Border.Top, 4);
        for (std::size_t j = i + 1; j < atlas.Sprites.size(); ++j)
        {
            // Uv rectangles are relative to their own page, so sprites on different pages may
            // cover the same coordinates.
            if (atlas.PageOfSprite[i] != atlas.PageOfSprite[j])
                continue;
            const auto& b = atlas.Sprites[j];
            const bool apart =
                a.Uv.XMax() <= b.Uv.X || b.Uv.XMax() <= a.Uv.X || a.Uv.YMax() <= b.Uv.Y || b.Uv.YMax() <= a.Uv.Y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
    // Bounds are in units and measured from the pivot: X is -0.25 * 28 / 50 = -0.14 and the height
    // is 28 / 50 = 0.56.
    const auto bounds = atlas.Sprites[0].Bounds();
    EXPECT_FLOAT_EQ(bounds.X, -0.25f * 28 / 50);
    EXPECT_FLOAT_EQ(bounds.Height, 28.0f / 50);
}

TEST(AtlasBuilderTest, PremultipliesAndExtrudesEdgesIntoTheMargin)
{
    Engine::AtlasBuilder builder(32, 2);
    builder.Add("half", Solid(4, 4, 200, 100, 0, 128));
    const auto atlas = builder.Pack();
    const auto& sprite = atlas.Sprites.front();
    const auto& page = atlas.Pages.front();
    const int x = static_cast<int>(sprite.Uv.X * static_cast<float>(page.Width()));
    const int y = static_cast<int>(sprite.Uv.Y * static_cast<float>(page.Height()));
    const auto inside = page.Pixel(x, y);
    // Colour is stored multiplied by alpha: 200 * 128 / 255 is about 100, which reads as 0.394.
    EXPECT_NEAR(inside.R, 200.0f * 128 / 255 / 255, 0.01f);
    EXPECT_NEAR(inside.A, 128.0f / 255, 0.01f);
    // The picture spans offsets 0..3, so -2, -1 and 5 all fall in the 2-pixel margin, a corner
    // included.
    for (auto [dx, dy] : {std::pair{-1, 0}, {-2, -2}, {5, 3}, {1, 5}})
    {
        const auto margin = page.Pixel(x + dx, y + dy);
        EXPECT_NEAR(margin.A, inside.A, 0.01f) << dx << "," << dy;
    }
}

TEST(AtlasBuilderTest, CutsEachPageDownToThePicturesOnIt)
{
    Engine::AtlasBuilder builder(64, 2);
    builder.Add("wide", Solid(40, 10, 0, 255, 0, 255));
    builder.Add("small", Solid(6, 6, 0, 0, 255, 255));
    const auto atlas = builder.Pack();
    ASSERT_EQ(atlas.Pages.size(), 1u);
    const auto& page = atlas.Pages.front();
    // With margins the pictures take 44 x 14 and 10 x 10 pixels, far below half of the 4096 of an
    // uncut page.
    EXPECT_LT(page.Width() * page.Height(), 64 * 64 / 2);
    for (const auto& sprite : atlas.Sprites)
    {
        // The uv rectangle still reads the picture's own pixels on the smaller page.
        EXPECT_FLOAT_EQ(sprite.Uv.Width * static_cast<float>(page.Width()), sprite.Size.X) << sprite.Name;
        EXPECT_FLOAT_EQ(sprite.Uv.Height * static_cast<float>(page.Height()), sprite.Size.Y) << sprite.Name;
        EXPECT_LE(sprite.Uv.XMax(), 1.0f) << sprite.Name;
        EXPECT_LE(sprite.Uv.YMax(), 1.0f) << sprite.Name;
    }
    const auto& small = atlas.Sprites[1];
    const auto inside = page.Pixel(static_cast<int>(small.Uv.X * static_cast<float>(page.Width())) + 3,
                                   static_cast<int>(small.Uv.Y * static_cast<float>(page.Height())) + 3);
    EXPECT_NEAR(inside.B, 1.0f, 0.01f);
}

TEST(AtlasBuilderTest, APictureAloneWithoutMarginsIsItsOwnPage)
{
    Engine::AtlasBuilder builder(64, 0);
    builder.Add("backdrop", Solid(40, 10, 200, 100, 0, 128));
    const auto atlas = builder.Pack();
    ASSERT_EQ(atlas.Pages.size(), 1u);
    const auto& page = atlas.Pages.front();
    EXPECT_EQ(page.Width(), 40);
    EXPECT_EQ(page.Height(), 10);
    EXPECT_EQ(atlas.Sprites.front().Uv, (Engine::Rect{0, 0, 1, 1}));
    EXPECT_NEAR(page.Pixel(39, 9).R, 200.0f * 128 / 255 / 255, 0.01f);
}

TEST(AtlasBuilderTest, RefusesAPictureLargerThanAPageAndAMissingFile)
{
    Engine::AtlasBuilder builder(32, 2);
    EXPECT_FALSE(builder.AddPng("none", "no-such-file.png"));
    // The picture alone would fit, but its margins make it 30 + 2 * 2 = 34 wide on a page of 32.
    // Add takes it; Pack is what throws.
    builder.Add("big", Solid(30, 8, 0, 0, 0, 255));
    EXPECT_THROW(builder.Pack(), Engine::ArgumentError);
}

} // namespace
} // namespace Testing
