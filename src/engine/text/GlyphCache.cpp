#include "engine/text/GlyphCache.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine::TextGlyphs {
namespace {

// An outline's radius follows the label's scale, which a tween moves a little every frame; in steps of
// a quarter pixel, the strokes of the sizes that it passes through are rendered once each, not once a
// frame.
constexpr long OutlineStepsPerPixel = 4;

long OutlineKey(float radius)
{
    const long steps = std::max(1L, std::lround(radius * static_cast<float>(OutlineStepsPerPixel)));
    return steps * (64 / OutlineStepsPerPixel);
}

constexpr float BoldStrengthPerPixel = 0.04f;

} // namespace

float BoldStrength(int pixelSize)
{
    return static_cast<float>(pixelSize) * BoldStrengthPerPixel;
}

GlyphCache::GlyphCache(const FontLibrary& fonts, int pageBudget)
    : Fonts(fonts)
    , Budget(pageBudget)
{}

std::size_t GlyphCache::GlyphKeyHash::operator()(const GlyphKey& key) const
{
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](std::uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
    mix(key.Glyph);
    mix(static_cast<std::uint64_t>(key.Face));
    mix(static_cast<std::uint64_t>(key.PixelSize));
    mix(key.Bold ? 1u : 0u);
    mix(static_cast<std::uint64_t>(key.OutlineFixed));
    return static_cast<std::size_t>(hash);
}

const CachedGlyph& GlyphCache::Glyph(const PlacedGlyph& placed, float outlineRadius)
{
    GlyphKey key{placed.Shape.Glyph, static_cast<int>(placed.Face), placed.PixelSize, placed.Bold,
                 outlineRadius > 0.0f ? OutlineKey(outlineRadius) : 0};
    auto found = Glyphs.find(key);
    if (found != Glyphs.end())
    {
        auto& glyph = found->second;
        if (glyph.LastFrame != Frame)
        {
            glyph.LastFrame = Frame;
            FrameArea += AreaOf(glyph);
        }
        return glyph;
    }
    CachedGlyph cached;
    cached.LastFrame = Frame;
    auto& bitmap = Bitmap;
    Fonts.Rasterize(placed.Face, placed.Shape.Glyph, placed.PixelSize,
                    placed.Bold ? BoldStrength(placed.PixelSize) : 0.0f, static_cast<float>(key.OutlineFixed) / 64.0f,
                    bitmap);
    if (bitmap.Width > 0 && bitmap.Height > 0)
    {
        auto placement = Pages.Add(bitmap.Width, bitmap.Height, bitmap.Pixels.data());
        if (placement)
        {
            cached = {true, placement->Page, placement->Region, bitmap.Left, bitmap.Top, Frame};
            FrameArea += AreaOf(cached);
        }
        else
        {
            Log::Warning("[Text] Glyph {} at {} px is too large for the atlas", placed.Shape.Glyph, placed.PixelSize);
        }
    }
    if (SpareEntries.empty())
        return Glyphs.emplace(key, cached).first->second;
    auto node = std::move(SpareEntries.back());
    SpareEntries.pop_back();
    node.key() = key;
    node.mapped() = cached;
    return Glyphs.insert(std::move(node)).position->second;
}

std::int64_t GlyphCache::AreaOf(const CachedGlyph& glyph)
{
    if (!glyph.HasImage)
        return 0;
    constexpr int padding = 2 * GlyphAtlas::Padding;
    return static_cast<std::int64_t>(glyph.Region.Width + padding) *
           static_cast<std::int64_t>(glyph.Region.Height + padding);
}

void GlyphCache::EndFrame()
{
    const std::int64_t pageArea =
        static_cast<std::int64_t>(Pages.PageSize()) * static_cast<std::int64_t>(Pages.PageSize());
    const std::int64_t frameArea = std::exchange(FrameArea, 0);
    const bool startedAfresh = std::exchange(StartedAfresh, false);
    const bool requested = std::exchange(AfreshRequested, false);
    ++Frame;
    const int inUse = Pages.PagesInUse();
    if (inUse <= Budget && !requested)
        return;
    // Right after a fresh start the atlas holds only what the last frame drew again, so that frame alone
    // outgrew the budget, as it did when its own glyphs fill more than the budget's pages.
    if (inUse > Budget && (startedAfresh || frameArea > pageArea * Budget))
    {
        Budget = inUse + 1;
        Log::Info("[Text] The texts of one frame need {} glyph atlas pages; the atlas may hold {} from now on", inUse,
                  Budget);
        return;
    }
    if (inUse > Budget)
        Log::Info("[Text] Glyph atlas outgrew {} pages; starting it afresh", Budget);
    Pages.Reset();
    // The table keeps its buckets through a clear, and its entries are kept here.
    SpareEntries.reserve(SpareEntries.size() + Glyphs.size());
    while (!Glyphs.empty())
        SpareEntries.push_back(Glyphs.extract(Glyphs.begin()));
    StartedAfresh = true;
}

} // namespace Engine::TextGlyphs
