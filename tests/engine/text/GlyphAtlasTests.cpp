// The glyph atlas: its pages, the fresh start once it outgrows its budget, and the glyphs it keeps.
#include "TextTestSupport.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using Engine::TextLayout;
using Engine::TextSettings;
using Testing::Box;
using Testing::Lay;

TEST(GlyphAtlas, PacksIntoPagesAndTracksWhatChanged)
{
    Engine::GlyphAtlas atlas(64);
    std::vector<std::uint8_t> pixels(20 * 20, 255);
    std::vector<Engine::GlyphAtlas::Placement> placements;
    for (int i = 0; i < 12; ++i)
    {
        auto placement = atlas.Add(20, 20, pixels.data());
        ASSERT_TRUE(placement);
        placements.push_back(*placement);
    }
    EXPECT_GE(atlas.PageCount(), 2);
    for (std::size_t a = 0; a < placements.size(); ++a)
    {
        for (std::size_t b = a + 1; b < placements.size(); ++b)
        {
            const auto& p = placements[a].Region;
            const auto& q = placements[b].Region;
            bool apart = placements[a].Page != placements[b].Page || p.X + p.Width < q.X || q.X + q.Width < p.X ||
                         p.Y + p.Height < q.Y || q.Y + q.Height < p.Y; // a pixel of padding lies between
            EXPECT_TRUE(apart) << a << " overlaps " << b;
        }
    }
    const auto& page = atlas.Page(0);
    EXPECT_EQ(page.Pixels[std::size_t(placements[0].Region.Y * 64 + placements[0].Region.X)], 255);
    EXPECT_EQ(page.Pixels[0], 0); // padding stays blank
    EXPECT_FALSE(page.Dirty.IsEmpty());
    const auto& region = placements[0].Region;
    std::vector<std::uint8_t> coverage{9, 9, 9, 9, 9, 9};
    Engine::CoverageOf(page, {region.X - 1, region.Y, 2, 2}, coverage);
    EXPECT_EQ(coverage, (std::vector<std::uint8_t>{0, 255, 0, 255}));
    EXPECT_THROW(Engine::CoverageOf(page, {60, 0, 8, 1}, coverage), Engine::ArgumentError);
    atlas.ClearDirty(0);
    EXPECT_TRUE(atlas.Page(0).Dirty.IsEmpty());
    EXPECT_FALSE(atlas.Add(64, 10, pixels.data()));
}

std::string Ideographs(char32_t first, int count)
{
    std::string text;
    for (char32_t c = first; c < first + static_cast<char32_t>(count); ++c)
        Engine::Utf8::Append(text, c);
    return text;
}

// The info lines of the glyph atlas, while alive.
struct AtlasLog
{
    std::vector<std::string> Lines;
    Engine::ScopedLogSink Sink{[this](Engine::LogLevel, std::string_view line) {
        if (line.find("glyph atlas") != std::string_view::npos || line.find("Glyph atlas") != std::string_view::npos)
            Lines.emplace_back(line);
    }};
};

TEST(TextLayout, AtlasStartsAfreshOnlyBetweenFramesOnceItOutgrowsItsBudget)
{
    Engine::TextSystem text;
    AtlasLog log;
    auto settings = Box("zh-TW", 2000);
    settings.FontSize = 300;
    // Each frame brings a page of new glyphs; the atlas keeps them all until the budget is passed.
    std::uint64_t generation = text.Atlas().Generation();
    std::vector<TextLayout> frame;
    int frames = 0;
    while (text.Atlas().Generation() == generation)
    {
        ASSERT_LT(frames, 3 * Engine::TextSystem::AtlasPageBudget);
        frame.clear();
        for (int i = 0; i < 3; ++i)
            frame.push_back(text.Layout(Ideographs(0x4E00 + 4 * (3 * frames + i), 4), settings));
        for (const auto& layout : frame)
            EXPECT_TRUE(text.IsCurrent(layout)) << "a layout of the same frame made another stale";
        text.EndFrame();
        ++frames;
    }
    EXPECT_EQ(text.Atlas().PagesInUse(), 0);
    EXPECT_GT(frames, Engine::TextSystem::AtlasPageBudget / 2);
    EXPECT_EQ(text.PageBudget(), Engine::TextSystem::AtlasPageBudget);
    EXPECT_EQ(log.Lines, std::vector<std::string>{"[Text] Glyph atlas outgrew 8 pages; starting it afresh"});
    for (const auto& layout : frame)
        EXPECT_FALSE(text.IsCurrent(layout));

    // The next frame draws its texts again into the emptied first page.
    auto again = text.Layout("直", settings);
    EXPECT_TRUE(text.IsCurrent(again));
    ASSERT_EQ(again.Glyphs.size(), 1u);
    EXPECT_EQ(again.Glyphs[0].Page, 0);
    const auto& page = text.Atlas().Page(0);
    EXPECT_EQ(page.Dirty.Width, page.Width);
    int inked = 0;
    for (auto coverage : page.Pixels)
        inked += coverage > 0;
    EXPECT_GT(inked, 1000);
    EXPECT_LT(inked, 300 * 300);
    text.EndFrame();
    EXPECT_TRUE(text.IsCurrent(again));
}

// Screens shown before fill the first page, so a new scene's own glyphs would go onto a second one and
// its labels draw from both pages in turn; a fresh start asked for as the scene loads puts them all on one.
TEST(TextLayout, AFreshStartAskedForPutsTheTextsLaidOutAgainWholeOnOnePage)
{
    Engine::TextSystem text;
    AtlasLog log;
    auto settings = Box("zh-TW", 2000);
    settings.FontSize = 300;
    auto pages = [](const TextLayout& layout) {
        std::set<int> used;
        for (const auto& glyph : layout.Glyphs)
            used.insert(glyph.Page);
        return used;
    };
    // The screens before: glyphs until one goes onto the second page.
    char32_t next = 0x4E00;
    for (int i = 0; text.Atlas().PagesInUse() < 2; ++i, ++next)
    {
        ASSERT_LT(i, 100);
        text.Layout(Ideographs(next, 1), settings);
    }
    text.EndFrame();
    const std::string hudText = Ideographs(next + 1, 5);
    auto hud = text.Layout(hudText, settings);
    ASSERT_EQ(hud.Glyphs.size(), 5u);
    ASSERT_NE(pages(hud), std::set<int>{0});

    // Asked for as the scene loads, the fresh start waits for the frame's end: what it laid out stays drawable.
    text.StartAtlasAfresh();
    EXPECT_TRUE(text.IsCurrent(hud));
    text.EndFrame();
    EXPECT_FALSE(text.IsCurrent(hud));
    EXPECT_EQ(text.Atlas().PagesInUse(), 0);
    EXPECT_TRUE(log.Lines.empty()) << log.Lines.front();
    EXPECT_EQ(text.PageBudget(), Engine::TextSystem::AtlasPageBudget);

    auto again = text.Layout(hudText, settings);
    EXPECT_TRUE(text.IsCurrent(again));
    ASSERT_EQ(again.Glyphs.size(), hud.Glyphs.size());
    EXPECT_EQ(pages(again), std::set<int>{0});
    const auto& page = text.Atlas().Page(0);
    const float size = static_cast<float>(page.Width);
    for (const auto& glyph : again.Glyphs)
    {
        // Each glyph's region holds its own coverage, rasterised again.
        const int x0 = static_cast<int>(glyph.U0 * size), x1 = static_cast<int>(glyph.U1 * size);
        const int y0 = static_cast<int>(glyph.V0 * size), y1 = static_cast<int>(glyph.V1 * size);
        ASSERT_GT(x1 - x0, 10);
        ASSERT_GT(y1 - y0, 10);
        int inked = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                inked += page.Pixels[static_cast<std::size_t>(y * page.Width + x)] > 0;
        EXPECT_GT(inked, (x1 - x0) * (y1 - y0) / 20) << "glyph " << glyph.Character;
    }
    // Once started afresh, the next frame's end keeps what the frame drew.
    text.EndFrame();
    EXPECT_TRUE(text.IsCurrent(again));
    EXPECT_EQ(text.Atlas().PagesInUse(), 1);
}

// A screen whose glyphs alone fill more than the budget would otherwise start the atlas afresh at the
// end of every frame and lay every text out again in the next.
TEST(TextLayout, TheTextsOfOneFrameThatNeedMoreThanTheBudgetLayOutOnceAndStayCurrent)
{
    struct Case
    {
        const char* Name;
        std::function<std::vector<TextLayout>(Engine::TextSystem&)> Frame;
        int ResetsFirst;
    };
    const std::vector<Case> cases{
        // Big glyphs: their area alone is more than the budget's pages.
        {"big glyphs",
         [](Engine::TextSystem& text) {
             auto settings = Box("zh-TW", 2000);
             settings.FontSize = 300;
             return std::vector<TextLayout>{text.Layout(Ideographs(0x4E00, 120), settings)};
         },
         0},
        // Small glyphs at every size from small to large, each on a shelf of its own: the pages fill with
        // little area, which only the fresh start shows.
        {"a shelf a size",
         [](Engine::TextSystem& text) {
             std::vector<TextLayout> layouts;
             for (int size = 8; size <= 230; ++size)
             {
                 auto settings = Box("en", 2000);
                 settings.FontSize = static_cast<float>(size);
                 layouts.push_back(text.Layout("X", settings));
             }
             return layouts;
         },
         1},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.Name);
        Engine::TextSystem text;
        AtlasLog log;
        auto layouts = each.Frame(text);
        text.EndFrame();
        for (int reset = 0; reset < each.ResetsFirst; ++reset)
        {
            ASSERT_FALSE(text.IsCurrent(layouts.front()));
            layouts = each.Frame(text);
            text.EndFrame();
        }
        ASSERT_GT(text.Atlas().PagesInUse(), Engine::TextSystem::AtlasPageBudget);
        EXPECT_GT(text.PageBudget(), text.Atlas().PagesInUse());
        const auto generation = text.Atlas().Generation();
        for (int frame = 0; frame < 3; ++frame)
        {
            for (const auto& layout : layouts)
                EXPECT_TRUE(text.IsCurrent(layout));
            text.EndFrame();
        }
        EXPECT_EQ(text.Atlas().Generation(), generation);
        ASSERT_EQ(log.Lines.size(), static_cast<std::size_t>(each.ResetsFirst + 1));
        EXPECT_NE(log.Lines.back().find("the atlas may hold"), std::string::npos) << log.Lines.back();
    }
}

// A label scaled by a tween lays out at a slightly different scale each frame; its outline must not
// be rendered anew each time.
TEST(TextLayout, AnOutlineScaledALittleReusesItsGlyphs)
{
    Engine::TextSystem text;
    auto settings = Box("en", 400);
    settings.OutlineWidth = 3.0f;
    settings.OutlineColor = Engine::Color::Black();
    std::vector<Engine::GlyphQuad> outlines;
    for (float scale : {1.0f, 1.004f, 1.008f, 1.012f})
    {
        settings.PixelScale = scale;
        auto layout = text.Layout("A", settings);
        ASSERT_EQ(layout.Glyphs.size(), 2u);
        ASSERT_TRUE(layout.Glyphs[0].Outline);
        outlines.push_back(layout.Glyphs[0]);
    }
    for (const auto& outline : outlines)
    {
        EXPECT_EQ(outline.Page, outlines[0].Page);
        EXPECT_EQ(outline.U0, outlines[0].U0);
        EXPECT_EQ(outline.V0, outlines[0].V0);
    }
    // A thin outline keeps a stroke.
    settings.PixelScale = 1.0f;
    settings.OutlineWidth = 0.05f;
    auto thin = text.Layout("A", settings);
    ASSERT_EQ(thin.Glyphs.size(), 2u);
    EXPECT_GT(thin.Glyphs[0].Rect.Width, thin.Glyphs[1].Rect.Width);
}

} // namespace
