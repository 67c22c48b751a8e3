/*
 * These tests write small PNG files and a sprite list into a baked folder, gather a catalog over
 * it, load sprites by address and check the page, texture area, size and lifetime that come out.
 * Files have to be written before the gather or load that reads them, so tests with pictures of
 * their own write those first and then replace the list. Handles decide how long a page lives, and
 * weak pointers watch it go. Two further tests check the halving of images on the CPU, which the
 * sprite tests rely on for their expected widths.
 */
#include "AssetTestSupport.h"
#include "TemplateTestElements.h"

#include "engine/assets/SpriteAtlasLoader.h"
#include "engine/assets/Template.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

namespace {

using Engine::AssetHandle;
using Engine::Sprite;
using testing::HasSubstr;

// Fills the picture with one half-transparent red, since the sprite tests look at sizes and places
// and not at colours. The ASSERT needs a void function and returns only from this helper, so a
// failed save is recorded but the caller goes on.
void SavePicture(const std::filesystem::path& file, int width, int height)
{
    // The folders have to exist before the save, as callers name paths such as art/many that
    // nothing else here creates.
    std::filesystem::create_directories(file.parent_path());
    Engine::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, 255, 0, 0, 128);
    ASSERT_TRUE(image.SavePng(file));
}

// Sprites go into atlas pages on the GPU, so these tests have a window of their own.
class SpriteTest : public Testing::ContentTest
{
protected:
    // Runs once before the suite's tests rather than before each one. The check on the window
    // keeps a second call, as when the tests are repeated in one process, from opening another.
    static void SetUpTestSuite()
    {
        if (window)
            return;
        // The last argument, 0, keeps a driver that the environment already names, so a run can be
        // shown on a real screen. It has to be set before the window opens, because SDL reads it
        // when video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Engine::Window::Open({.Title = "asset tests", .Width = 64, .Height = 64, .VSync = false});
    }

    // The constructor runs anew for each test, so a test starts from these four pictures and this
    // list, whatever the one before it wrote. It does not gather a catalog; a test does that
    // itself once its own files are in place.
    SpriteTest()
    {
        Testing::RegisterTestElements();
        SavePicture(Baked() / "art/ui/panel.png", 40, 20);
        SavePicture(Baked() / "art/ui/dot.png", 8, 8);
        SavePicture(Baked() / "art/icons/star.png", 16, 16);
        // The width of 2100 is what matters here, and the height of 4 keeps the file small.
        SavePicture(Baked() / "art/ui/backdrop.png", 2100, 4);
        // The sizes repeat those of the pictures saved above. The panel has a different number on
        // each side of its slice and a pivot off the centre, so that a swapped side or axis shows
        // up in the checks.
        Testing::WriteFile(Baked() / "art/sprites.json", R"({
            "panel": {"file": "art/ui/panel.png", "size": [40, 20], "scale": 2, "pivot": [0, 1],
                      "slice": {"left": 4, "top": 6, "right": 8, "bottom": 2}},
            "dot": {"file": "art/ui/dot.png", "size": [8, 8], "scale": 1, "pivot": [0.5, 0.5]},
            "star": {"file": "art/icons/star.png", "size": [16, 16], "scale": 1, "pivot": [0.5, 0.5]},
            "backdrop": {"file": "art/ui/backdrop.png", "size": [2100, 4], "scale": 1, "pivot": [0.5, 0.5]}})");
    }

    // Waits for the load and hands over its handle. A failed load throws from Result, so tests
    // that expect a failure call LoadAsync themselves and look at the task.
    AssetHandle<Sprite> LoadSprite(Engine::AssetCatalog& catalog, const std::string& address)
    {
        auto load = catalog.LoadAsync<Sprite>(address);
        FinishWithin(load);
        return load.Result();
    }

private:
    // Static, so that the window outlives the single fixtures and the pages made in one test after
    // another have a window to belong to.
    static inline std::unique_ptr<Engine::Window> window;
};

TEST_F(SpriteTest, SpritesOfOneFolderShareTheirPagesAndKeepTheirPlacement)
{
    auto catalog = Gather();
    auto panel = LoadSprite(*catalog, "panel");
    auto dot = LoadSprite(*catalog, "dot");
    auto star = LoadSprite(*catalog, "star");
    ASSERT_TRUE(panel && dot && star);

    // Pages go by the folder of the file: the panel and the dot lie in art/ui, the star in
    // art/icons.
    EXPECT_EQ(panel->Page, dot->Page);
    EXPECT_NE(panel->Page, star->Page);
    EXPECT_EQ(panel->Name, "panel");
    EXPECT_EQ(panel->Size, (Engine::Vector2{40, 20}));
    EXPECT_EQ(panel->PixelsPerUnit, 2);
    EXPECT_EQ(panel->Pivot, (Engine::Vector2{0, 1}));
    EXPECT_EQ(panel->Border.Left, 4);
    EXPECT_EQ(panel->Border.Top, 6);
    EXPECT_EQ(panel->Border.Right, 8);
    EXPECT_EQ(panel->Border.Bottom, 2);
    // At 2 pixels a unit the 40 by 20 pixels cover 20 by 10 units. The pivot (0, 1) puts the
    // origin at none of the width and the full height, so the rectangle starts at x = -0 * 20 = 0
    // and y = -1 * 10 = -10.
    EXPECT_EQ(panel->Bounds(), (Engine::Rect{0, -10, 20, 10}));

    // Too wide for a shared page, the backdrop is a page of its own, of its own size.
    auto backdrop = LoadSprite(*catalog, "backdrop");
    ASSERT_TRUE(backdrop);
    EXPECT_NE(backdrop->Page, panel->Page);
    EXPECT_EQ(backdrop->Page->Width(), 2100);
    EXPECT_EQ(backdrop->Page->Height(), 4);
    // The area is the whole texture, so a page of one picture has no margin around it.
    EXPECT_EQ(backdrop->Uv, (Engine::Rect{0, 0, 1, 1}));
}

TEST_F(SpriteTest, AFolderOfManyPicturesKeepsEachInItsPlace)
{
    // More pictures than readers, each of its own size, one of them under two addresses.
    std::string sprites = R"({"again": {"file": "art/many/p7.png", "size": [17, 8], "scale": 1, "pivot": [0, 0]})";
    // Widths grow as heights shrink: p0 is 10 by 30, p7 is 17 by 23 and p19 is 29 by 11. As no two
    // sizes match, a picture put in another's place gives a wrong width and height below.
    for (int i = 0; i < 20; ++i)
    {
        SavePicture(Baked() / fmt::format("art/many/p{}.png", i), 10 + i, 30 - i);
        sprites += fmt::format(R"(, "p{0}": {{"file": "art/many/p{0}.png", "size": [{1}, {2}], "scale": 1,
                                             "pivot": [0, 0]}})",
                               i, 10 + i, 30 - i);
    }
    // The list is kept without its closing brace while entries are added, and gets it here. It
    // replaces the constructor's list, so the pictures of art/ui are not in this catalog.
    Testing::WriteFile(Baked() / "art/sprites.json", sprites + "}");
    auto catalog = Gather();
    // The handles are kept past the loop, which holds the page in place and leaves p7 at hand for
    // the comparison with its second address.
    std::vector<AssetHandle<Sprite>> loaded;
    for (int i = 0; i < 20; ++i)
    {
        loaded.push_back(LoadSprite(*catalog, fmt::format("p{}", i)));
        // A failed load has to stop the test here, since the next line dereferences the handle.
        ASSERT_TRUE(loaded.back());
        const Sprite& sprite = *loaded.back();
        EXPECT_EQ(sprite.Size, (Engine::Vector2{10.0f + i, 30.0f - i})) << i;
        // Uv holds fractions of the page, so multiplying by the page's width gives texels, and
        // rounding takes off the float error. For p3 that has to come to 13 texels across and 27
        // down.
        EXPECT_EQ(std::lround(sprite.Uv.Width * static_cast<float>(sprite.Page->Width())), 10 + i) << i;
        EXPECT_EQ(std::lround(sprite.Uv.Height * static_cast<float>(sprite.Page->Height())), 30 - i) << i;
        EXPECT_EQ(sprite.Page, loaded.front()->Page);
    }
    auto again = LoadSprite(*catalog, "again");
    ASSERT_TRUE(again);
    // The second address gets the very area that p7 has, so the file was not packed a second time.
    EXPECT_EQ(again->Uv, loaded[7]->Uv);
}

TEST_F(SpriteTest, APageGoesWithTheLastSpriteOfItsFolder)
{
    auto catalog = Gather();
    auto panel = LoadSprite(*catalog, "panel");
    auto dot = LoadSprite(*catalog, "dot");
    // A weak pointer sees the page without holding it; a shared one would keep the page alive and
    // spoil both checks below.
    std::weak_ptr<Engine::Texture> page = panel->Page;

    panel.Release();
    EXPECT_FALSE(page.expired()) << "the dot still lies on the page";
    dot.Release();
    EXPECT_TRUE(page.expired());

    // With the page gone, a new load has to build it again rather than hand out a sprite whose
    // page is empty.
    auto again = LoadSprite(*catalog, "dot");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->Page);
}

TEST_F(SpriteTest, ALargePictureIsReadAloneWhenAskedForAndGoesWithItsOwnSprite)
{
    // These two sizes lie on either side of the limit for sharing. The badge has 512 * 512 =
    // 262,144 pixels and is still packed, while the banner has 600 * 500 = 300,000 and gets a
    // texture of its own.
    SavePicture(Baked() / "art/ui/banner.png", 600, 500);
    SavePicture(Baked() / "art/ui/badge.png", 512, 512);
    Testing::WriteFile(Baked() / "art/sprites.json", R"({
        "panel": {"file": "art/ui/panel.png", "size": [40, 20], "scale": 1, "pivot": [0.5, 0.5]},
        "badge": {"file": "art/ui/badge.png", "size": [512, 512], "scale": 1, "pivot": [0.5, 0.5]},
        "banner": {"file": "art/ui/banner.png", "size": [600, 500], "scale": 2, "pivot": [0, 0],
                   "slice": {"left": 10, "top": 10, "right": 10, "bottom": 10}}})");
    auto catalog = Gather();
    auto panel = LoadSprite(*catalog, "panel");
    auto badge = LoadSprite(*catalog, "badge");
    ASSERT_TRUE(panel && badge);
    EXPECT_EQ(badge->Page, panel->Page) << "a sixteenth of a page still shares it";

    // The banner is loaded after its folder's page is already there, and still comes on another
    // texture.
    auto banner = LoadSprite(*catalog, "banner");
    ASSERT_TRUE(banner);
    EXPECT_NE(banner->Page, panel->Page);
    EXPECT_EQ(banner->Page->Width(), 600);
    EXPECT_EQ(banner->Page->Height(), 500);
    EXPECT_EQ(banner->Uv, (Engine::Rect{0, 0, 1, 1}));
    // Placement comes from the list in the same way for a picture read alone as for a packed one:
    // size, scale, pivot and slice are as written there.
    EXPECT_EQ(banner->Size, (Engine::Vector2{600, 500}));
    EXPECT_EQ(banner->PixelsPerUnit, 2);
    EXPECT_EQ(banner->Pivot, (Engine::Vector2{0, 0}));
    EXPECT_EQ(banner->Border.Left, 10);

    std::weak_ptr<Engine::Texture> page = banner->Page;
    // The panel and the badge are still held at this point, so an expired page shows that the
    // banner's texture hangs on its own sprite alone.
    banner.Release();
    EXPECT_TRUE(page.expired()) << "the folder's other sprites do not hold a picture read alone";
    auto again = LoadSprite(*catalog, "banner");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Page->Width(), 600);
}

TEST_F(SpriteTest, APictureIsReadAtWhatTheScreenShowsOfItAndKeepsItsSize)
{
    // A picture read alone at a pixel a unit, another at half a pixel, a sliced banner and two small
    // pictures packed together, one at two and a half pixels a unit.
    SavePicture(Baked() / "art/ui/title.png", 1440, 600);
    SavePicture(Baked() / "art/ui/soft.png", 720, 600);
    SavePicture(Baked() / "art/ui/banner.png", 1240, 460);
    SavePicture(Baked() / "art/ui/icon.png", 250, 100);
    Testing::WriteFile(Baked() / "art/sprites.json", R"({
        "title": {"file": "art/ui/title.png", "size": [1440, 600], "scale": 1, "pivot": [0.5, 0.5]},
        "soft": {"file": "art/ui/soft.png", "size": [720, 600], "scale": 0.5, "pivot": [0.5, 0.5]},
        "banner": {"file": "art/ui/banner.png", "size": [1240, 460], "scale": 1, "pivot": [0.5, 0.5],
                   "slice": {"left": 40, "top": 20, "right": 40, "bottom": 20}},
        "panel": {"file": "art/ui/panel.png", "size": [40, 20], "scale": 1, "pivot": [0, 1]},
        "icon": {"file": "art/ui/icon.png", "size": [250, 100], "scale": 2.5, "pivot": [0.5, 0.5]}})");
    // The counts in the table fit one rule: a picture is halved as long as it still has at least
    // ScreenScale pixels a unit. At 0.375 the icon's 2.5 pixels a unit go to 1.25 and 0.625, and a
    // third halving would leave 0.3125, so it is halved twice. At 0.25 the picture of half a pixel
    // reaches exactly 0.25 after one halving, which is still enough.
    struct Case
    {
        float ScreenScale;
        // How many times each picture is halved: a pixel a unit, half a pixel, two and a half.
        int Unit;
        int Half;
        int Icon;
    };
    // 540 wide shows three eighths of the canvas's units, 1080 three quarters, 1440 all of them, 360 a
    // quarter; 0 reads every picture whole.
    for (const auto [screenScale, unit, half, icon] :
         {Case{0.375f, 1, 0, 2}, Case{0.75f, 0, 0, 1}, Case{1, 0, 0, 1}, Case{0.25f, 2, 1, 3}, Case{0, 0, 0, 0}})
    {
        // The screen scale is given when the catalog is gathered, so each case needs a catalog of
        // its own over the same files.
        auto catalog =
            Engine::AssetCatalog::Gather({.Sources = Sources(), .Baked = Baked(), .ScreenScale = screenScale});
        auto title = LoadSprite(*catalog, "title");
        auto soft = LoadSprite(*catalog, "soft");
        auto banner = LoadSprite(*catalog, "banner");
        auto panel = LoadSprite(*catalog, "panel");
        auto iconSprite = LoadSprite(*catalog, "icon");
        ASSERT_TRUE(title && soft && banner && panel && iconSprite);
        // At 0.375 the title is halved once, so its texture is 1440 >> 1 = 720 wide and 600 >> 1 =
        // 300 high.
        EXPECT_EQ(title->Page->Width(), 1440 >> unit) << screenScale;
        EXPECT_EQ(title->Page->Height(), 600 >> unit) << screenScale;
        EXPECT_EQ(soft->Page->Width(), 720 >> half) << screenScale;
        EXPECT_EQ(banner->Page->Width(), 1240 >> unit) << screenScale;
        EXPECT_EQ(title->Size, (Engine::Vector2{1440, 600})) << "it keeps its size in the layout";
        // The bounds come from the listed size and not from the texture, so they are the same in
        // each case: 1440 by 600 units about the centre start at (-720, -300).
        EXPECT_EQ(title->Bounds(), (Engine::Rect{-720, -300, 1440, 600}));
        EXPECT_EQ(banner->Size, (Engine::Vector2{1240, 460}));
        EXPECT_EQ(banner->Border.Left, 40) << "slices stay in the picture's own pixels";

        // Packed, each keeps its size and covers as many texels as it was read at.
        EXPECT_EQ(panel->Page, iconSprite->Page);
        EXPECT_EQ(panel->Size, (Engine::Vector2{40, 20}));
        EXPECT_EQ(iconSprite->Size, (Engine::Vector2{250, 100}));
        // At 2.5 pixels a unit the 250 by 100 pixels cover 100 by 40 units, and the centred pivot
        // moves them by half of that, to (-50, -20).
        EXPECT_EQ(iconSprite->Bounds(), (Engine::Rect{-50, -20, 100, 40}));
        // Turns the share of the page that a sprite covers back into whole texels, as the width of
        // a shared page says nothing about a single picture.
        const auto texels = [](const Sprite& sprite) {
            return static_cast<int>(std::lround(sprite.Uv.Width * static_cast<float>(sprite.Page->Width())));
        };
        // An odd size rounds up when halved, so n halvings divide by 2^n and round up. The icon
        // goes from 250 to 125, 63 and 32 texels, and the formula gives (250 + 7) >> 3 = 32 for
        // three halvings.
        EXPECT_EQ(texels(*panel), (40 + (1 << unit) - 1) >> unit) << screenScale;
        EXPECT_EQ(texels(*iconSprite), (250 + (1 << icon) - 1) >> icon) << screenScale;
    }
}

TEST_F(SpriteTest, AScreenThatHalvesAPictureReadsTheBakesHalfCopyInstead)
{
    // Only the half copies are there: a read of the whole picture would fail.
    SavePicture(Baked() / "art/ui/title.half.png", 720, 300);
    SavePicture(Baked() / "art/ui/chip.half.png", 20, 10);
    Testing::WriteFile(Baked() / "art/sprites.json", R"({
        "title": {"file": "art/ui/title.png", "size": [1440, 600], "scale": 1, "pivot": [0.5, 0.5],
                  "half": "art/ui/title.half.png"},
        "chip": {"file": "art/ui/chip.png", "size": [40, 20], "scale": 1, "pivot": [0.5, 0.5],
                 "half": "art/ui/chip.half.png"},
        "panel": {"file": "art/ui/panel.png", "size": [40, 20], "scale": 1, "pivot": [0, 1]}})");
    // The first scale needs one halving, which the half copy already is. The second needs two, so
    // the half copy is halved once more, from 720 to 360.
    for (const auto [screenScale, pages] : {std::pair{0.375f, 720}, std::pair{0.25f, 360}})
    {
        auto catalog =
            Engine::AssetCatalog::Gather({.Sources = Sources(), .Baked = Baked(), .ScreenScale = screenScale});
        // Reading ahead has to choose the half copy too, because the whole file that the list
        // names is not there.
        catalog->ReadAhead("title");
        auto title = catalog->LoadAsync<Sprite>("title");
        // Frames drive the load while the sleep gives the decoding time to go on. The bound of
        // 5000 rounds ends a load that hangs, and the assertion after the loop reports it.
        for (int i = 0; i < 5000 && !title.IsCompleted(); ++i)
        {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(title.IsCompleted() && title.Result()) << screenScale;
        EXPECT_EQ(title.Result()->Page->Width(), pages) << screenScale;
        EXPECT_EQ(title.Result()->Size, (Engine::Vector2{1440, 600})) << "it keeps its size in the layout";
        // The chip is packed together with the panel, whose entry names no half copy, so one page
        // takes pictures from both kinds of file.
        auto chip = LoadSprite(*catalog, "chip");
        ASSERT_TRUE(chip) << screenScale;
        // The chip is 1/36 as wide as the title, 40 to 1440, and both are halved equally often:
        // 720 / 36 = 20 texels, then 360 / 36 = 10.
        EXPECT_EQ(std::lround(chip->Uv.Width * static_cast<float>(chip->Page->Width())), pages / 36);
        EXPECT_EQ(chip->Size, (Engine::Vector2{40, 20}));
    }
    // At a scale of 1 a picture with one pixel a unit is not halved, so the half copy cannot stand
    // in for it.
    auto whole = Engine::AssetCatalog::Gather({.Sources = Sources(), .Baked = Baked(), .ScreenScale = 1});
    auto title = whole->LoadAsync<Sprite>("title");
    FinishWithin(title);
    ASSERT_TRUE(title.IsFailed()) << "a screen that reads it whole reads the whole file";
    // The text looked for does not occur in title.half.png, so the match proves that the error
    // names the whole file.
    EXPECT_THAT([&] { title.Result(); }, testing::ThrowsMessage<Engine::AssetLoadError>(HasSubstr("title.png")));
}

TEST(ImageTest, HalfSizeAveragesEachTwoByTwoWeightingColourByAlpha)
{
    // Three columns give a pair and one left over, so the result is two pixels wide. The first
    // block holds two opaque reds and two clear pixels: red is (200 * 255 + 100 * 255) / 510 =
    // 150, and alpha is 510 / 4 = 127.5, rounded to 128. A plain average would give a red of 75
    // and let the clear green in.
    Engine::Image image(3, 2);
    image.SetPixel(0, 0, 200, 0, 0, 255);
    image.SetPixel(1, 0, 0, 0, 0, 0);
    image.SetPixel(0, 1, 100, 0, 0, 255);
    image.SetPixel(1, 1, 0, 255, 0, 0);
    // Both pixels of the last column are alike, so their mean has to be the same colour. Counting
    // the column beyond the edge as clear would halve the alpha from 40 to 20.
    image.SetPixel(2, 0, 10, 20, 30, 40);
    image.SetPixel(2, 1, 10, 20, 30, 40);
    const auto half = image.HalfSize();
    ASSERT_EQ(half.Width(), 2);
    ASSERT_EQ(half.Height(), 1);
    // Clear pixels lend no colour: the red of the two opaque ones, at half their alpha.
    EXPECT_EQ(half.Pixel(0, 0), (Engine::Color{150 / 255.0f, 0, 0, 128 / 255.0f}));
    // The odd column is the mean of what it covers.
    EXPECT_EQ(half.Pixel(1, 0), (Engine::Color{10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 40 / 255.0f}));
}

// A picture read halved as its rows come is the picture read whole and then halved, pixel for pixel,
// whatever its channels and its odd sizes; a file cut short reads as no picture.
TEST(ImageTest, APngReadHalvedIsThePictureReadWholeThenHalved)
{
    Testing::TempFolder folder;
    // Both sides are odd, so rounding up is tested on the way: 37 goes to 19, 10 and 5, and 23
    // goes to 12, 6 and 3.
    const int width = 37;
    const int height = 23;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // The bytes vary from pixel to pixel but are the same on each run, so a failure can be
    // repeated. Two pixels out of three have their bits inverted, which makes neighbours differ
    // strongly and gives the row filters real work.
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>((i * 2654435761u >> 7) ^ (i / 4 % 3 == 0 ? 0 : 255));
    for (const int channels : {4, 3, 2, 1})
    {
        // With two channels the second is alpha and is taken from the fourth byte of the source;
        // otherwise the first channels are copied in order. That lets the alpha check below
        // compare with the same source byte for four channels and for two.
        std::vector<std::uint8_t> pixels;
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            for (int c = 0; c < channels; ++c)
                pixels.push_back(channels == 2 && c == 1 ? rgba[i + 3] : rgba[i + static_cast<std::size_t>(c)]);
        // Every row filtered each way the format has (none, sub, up, average, Paeth), then as the writer
        // chooses row by row.
        for (const int filter : {0, 1, 2, 3, 4, -1})
        {
            // This is a global of the PNG writer, so it is put back to -1, the writer's own
            // choice, right after the write and before any assertion on the result can leave the
            // test.
            stbi_write_force_png_filter = filter;
            const auto file = folder / fmt::format("picture{}_{}.png", channels, filter + 1);
            ASSERT_TRUE(stbi_write_png(file.c_str(), width, height, channels, pixels.data(), width * channels));
            stbi_write_force_png_filter = -1;
            const auto whole = Engine::Image::LoadPng(file);
            ASSERT_TRUE(whole);
            ASSERT_EQ(whole->Width(), width);
            // Pictures with four or two channels carry alpha, those with three or one read as
            // opaque. Pixel (5, 7) is number 7 * 37 + 5 = 264, so its alpha is byte 264 * 4 + 3 =
            // 1059.
            EXPECT_EQ(whole->Pixel(5, 7).A, channels % 2 == 0 ? rgba[(7 * width + 5) * 4 + 3] / 255.0f : 1.0f);
            // The expected picture is halved step by step from the whole one, while the file is
            // read afresh for each count of halvings.
            Engine::Image expected = *whole;
            for (int halvings = 1; halvings <= 3; ++halvings)
            {
                expected = expected.HalfSize();
                const auto halved = Engine::Image::LoadPng(file, halvings);
                ASSERT_TRUE(halved);
                // The sizes have to match before the bytes are compared, because the comparison
                // reads as many bytes from both buffers as the expected picture has.
                ASSERT_EQ(halved->Width(), expected.Width());
                ASSERT_EQ(halved->Height(), expected.Height());
                EXPECT_TRUE(std::equal(halved->Data(), halved->Data() + expected.Width() * expected.Height() * 4,
                                       expected.Data()))
                    << channels << " channels, filter " << filter << ", " << halvings << " halvings";
            }
        }
    }
    const auto cut = folder / "cut.png";
    {
        // The number in the name is the filter plus one, so this is the four-channel picture
        // written with the filter left to the writer.
        std::ifstream in(folder / "picture4_0.png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Two thirds of the file keep the header at its start, so the picture's size still reads
        // and the failure has to come from the missing rows. The temporary stream closes at the
        // end of the statement, which puts the bytes on disk before the reads below.
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() * 2 / 3);
    }
    // Both ways of reading are checked, as the one that halves rows as they come could otherwise
    // return the part it had already seen.
    EXPECT_FALSE(Engine::Image::LoadPng(cut));
    EXPECT_FALSE(Engine::Image::LoadPng(cut, 1));
}

TEST_F(SpriteTest, TheAddressesOfOneFileShareItsPicture)
{
    SavePicture(Baked() / "art/ui/banner.png", 600, 500);
    Testing::WriteFile(Baked() / "art/sprites.json", R"({
        "dot": {"file": "art/ui/dot.png", "size": [8, 8], "scale": 1, "pivot": [0.5, 0.5]},
        "Sprites/UI/Dot": {"file": "art/ui/dot.png", "size": [8, 8], "scale": 1, "pivot": [0.5, 0.5]},
        "banner": {"file": "art/ui/banner.png", "size": [600, 500], "scale": 1, "pivot": [0.5, 0.5]},
        "Sprites/UI/Banner": {"file": "art/ui/banner.png", "size": [600, 500], "scale": 1, "pivot": [0.5, 0.5]}})");
    // The list has two addresses for each of two files, one file small enough to be packed and one
    // read alone, since the two kinds are shared in different ways.
    auto catalog = Gather();
    auto dot = LoadSprite(*catalog, "dot");
    auto alias = LoadSprite(*catalog, "Sprites/UI/Dot");
    ASSERT_TRUE(dot && alias);
    EXPECT_EQ(alias->Page, dot->Page);
    EXPECT_EQ(alias->Uv, dot->Uv);
    // Only the picture is shared. Each address has its own sprite, with that address as its name.
    EXPECT_EQ(alias->Name, "Sprites/UI/Dot");
    // The panel is not in this list, so the dot is the page's only picture: 8 texels and a margin
    // of 2 on either side make 12.
    EXPECT_EQ(dot->Page->Width(), 8 + 2 * 2) << "one picture and its margin, not two";

    auto banner = LoadSprite(*catalog, "banner");
    auto bannerAlias = LoadSprite(*catalog, "Sprites/UI/Banner");
    ASSERT_TRUE(banner && bannerAlias);
    EXPECT_EQ(bannerAlias->Page, banner->Page);
    EXPECT_EQ(bannerAlias->Name, "Sprites/UI/Banner");
    // The texture has to outlive the first address and go with the second, so the releases are
    // checked one at a time.
    std::weak_ptr<Engine::Texture> page = banner->Page;
    banner.Release();
    EXPECT_FALSE(page.expired()) << "the other address still holds the picture";
    bannerAlias.Release();
    EXPECT_TRUE(page.expired());
}

TEST_F(SpriteTest, ATemplateHoldsTheSpritesItNames)
{
    // Two boxes name the same sprite and one names none, which covers both a repeated address and
    // a missing one.
    Source("templates/Icon.xml", R"(<Box icon="star"><Box icon="star"/><Box/></Box>)");
    auto catalog = Gather();
    auto load = catalog->LoadAsync<Engine::Template>("Icon");
    FinishWithin(load);
    auto icon = load.Result();
    ASSERT_TRUE(icon);
    // The address is listed once although two elements use it, and the template takes a single
    // hold on it.
    EXPECT_THAT(icon->SpriteAddresses(), testing::ElementsAre("star"));
    EXPECT_EQ(catalog->HoldCount("star"), 1);

    auto root = icon->Instantiate();
    auto sprite = root->GetComponent<Testing::Probe>()->Icon;
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Name, "star");
    EXPECT_EQ(root->Child(0)->GetComponent<Testing::Probe>()->Icon, sprite);
    EXPECT_FALSE(root->Child(1)->GetComponent<Testing::Probe>()->Icon);

    // The finished task keeps a handle to the template as well, so it has to be emptied before the
    // release can bring the count to 0. The instance is still there and does not count as a hold;
    // its probes share the sprite through their own pointers.
    load = {};
    icon.Release();
    EXPECT_EQ(catalog->HoldCount("star"), 0);
}

TEST_F(SpriteTest, APictureReadAheadIsDecodedOnceAndItsLoadWaitsForIt)
{
    SavePicture(Baked() / "art/ui/title.png", 1440, 600);
    SavePicture(Baked() / "art/ui/poster.png", 1440, 600);
    const std::string list = R"({
        "title": {"file": "art/ui/title.png", "size": [1440, 600], "scale": 1, "pivot": [0.5, 0.5]},
        "poster": {"file": "art/ui/poster.png", "size": [1440, 600], "scale": 1, "pivot": [0.5, 0.5]},
        "panel": {"file": "art/ui/panel.png", "size": [40, 20], "scale": 1, "pivot": [0, 1]}})";
    Testing::WriteFile(Baked() / "art/sprites.json", list);
    auto catalog = Engine::AssetCatalog::Gather({.Sources = Sources(), .Baked = Baked(), .ScreenScale = 0.375f});

    // The load asked for at once waits in frames for the decoding, and takes the picture as a load of
    // its own reads it: halved, with its own size kept.
    catalog->ReadAhead("title");
    catalog->ReadAhead("panel");
    auto title = catalog->LoadAsync<Sprite>("title");
    for (int i = 0; i < 5000 && !title.IsCompleted(); ++i)
    {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(title.IsCompleted() && title.Result());
    EXPECT_EQ(title.Result()->Page->Width(), 720);
    EXPECT_EQ(title.Result()->Page->Height(), 300);
    EXPECT_EQ(title.Result()->Size, (Engine::Vector2{1440, 600}));
    EXPECT_TRUE(LoadSprite(*catalog, "panel")) << "a packed picture is left to its folder's load";

    // Decoded ahead, the picture is not read again: its file can go before its load.
    std::vector<const Engine::AssetEntry*> entries;
    for (const auto* entry : catalog->Entries())
        entries.push_back(entry);
    Engine::SpriteAtlasLoader loader(entries, 0.375f);
    const auto& poster = *catalog->Find("poster");
    loader.ReadAhead(poster);
    // Waits without frames, as only the decoding has to end here. Removing the file before that
    // could take it away in the middle of the read.
    while (loader.IsReadingAhead(poster))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::filesystem::remove(Baked() / "art/ui/poster.png");
    auto read = loader.Load(poster);
    // The task is complete on return, with no frame in between, because the decoding is already
    // done.
    ASSERT_TRUE(read.IsCompleted() && read.Result());
    EXPECT_EQ(read.Result()->Page->Width(), 720);
    EXPECT_EQ(read.Result()->Size, (Engine::Vector2{1440, 600}));
    // The title was read ahead by the catalog but not by this loader, so the loader still needs
    // the file and throws from Load itself instead of returning a failed task.
    std::filesystem::remove(Baked() / "art/ui/title.png");
    EXPECT_THROW(loader.Load(*catalog->Find("title")), Engine::AssetLoadError)
        << "a picture not read ahead reads its file";
}

TEST_F(SpriteTest, APictureThatDoesNotReadFailsTheLoad)
{
    // Only the dot is spoiled and the panel's file is left whole. The two share a page, so the
    // panel's load fails too, and the error names the file that did not read.
    Testing::WriteFile(Baked() / "art/ui/dot.png", "not a picture");
    auto catalog = Gather();
    auto load = catalog->LoadAsync<Sprite>("panel");
    FinishWithin(load);
    ASSERT_TRUE(load.IsFailed());
    EXPECT_THAT([&] { load.Result(); }, testing::ThrowsMessage<Engine::AssetLoadError>(HasSubstr("dot.png")));
}

} // namespace
