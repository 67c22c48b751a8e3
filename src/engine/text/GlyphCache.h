#pragma once

#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine::TextGlyphs {

// The font is bold already; <b> thickens its strokes by this share of the pixel size.
float BoldStrength(int pixelSize);

struct PlacedGlyph
{
    ShapedGlyph Shape;
    FontFace Face = FontFace::Korean;
    int PixelSize = 0;
    bool Bold = false;
};

struct CachedGlyph
{
    bool HasImage = false;
    int Page = 0;
    AtlasRegion Region;
    int Left = 0;
    int Top = 0;
    std::uint64_t LastFrame = 0; // the frame that last laid it out
};

// The glyphs that layouts have placed in the atlas, by glyph, face, size, weight and outline, and the
// atlas's page budget: between frames, an atlas grown past it starts afresh.
class GlyphCache final
{
public:
    GlyphCache(const FontLibrary& fonts, int pageBudget);

    // The glyph in the atlas, rendered into it the first time it is asked for.
    const CachedGlyph& Glyph(const PlacedGlyph& placed, float outlineRadius);
    void EndFrame();
    void StartAfresh() { AfreshRequested = true; }
    int PageBudget() const { return Budget; }
    GlyphAtlas& Atlas() { return Pages; }
    const GlyphAtlas& Atlas() const { return Pages; }

private:
    struct GlyphKey
    {
        std::uint32_t Glyph = 0;
        int Face = 0;
        int PixelSize = 0;
        bool Bold = false;
        long OutlineFixed = 0; // stroke radius in 1/64 pixel

        friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
    };
    struct GlyphKeyHash
    {
        std::size_t operator()(const GlyphKey& key) const;
    };

    static std::int64_t AreaOf(const CachedGlyph& glyph);

    const FontLibrary& Fonts;
    GlyphAtlas Pages;
    std::unordered_map<GlyphKey, CachedGlyph, GlyphKeyHash> Glyphs;
    // The entries that a fresh start let go, with the bitmap that each new glyph is rendered into: the
    // atlas starts afresh at a battle's start, and a glyph drawn again into a page with room then takes
    // storage that an earlier one left and allocates nothing.
    std::vector<std::unordered_map<GlyphKey, CachedGlyph, GlyphKeyHash>::node_type> SpareEntries;
    GlyphBitmap Bitmap;
    int Budget;
    std::uint64_t Frame = 1;
    // The atlas area, padding included, of the glyphs that this frame's layouts placed.
    std::int64_t FrameArea = 0;
    bool StartedAfresh = false;
    bool AfreshRequested = false;
};

} // namespace Engine::TextGlyphs
