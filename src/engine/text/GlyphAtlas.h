#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

// A rectangle of whole pixels in an atlas page, x to the right and y down from the page's top-left.
struct AtlasRegion
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
};

// One page of glyph coverage: a byte a pixel, 0 empty to 255 covered, top row first. The renderer
// uploads the dirty region (as white with this alpha, premultiplied) and then clears it; UV (0, 0) is
// the top-left of the first row.
struct AtlasPage
{
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
    AtlasRegion Dirty;         // what changed since the last ClearDirty; empty when nothing did
    std::uint64_t Version = 0; // raised by every change
};

// A region of a page's coverage, a byte a pixel, rows from the top, tightly packed, into `coverage`,
// whose storage is reused.
void CoverageOf(const AtlasPage& page, const AtlasRegion& region, std::vector<std::uint8_t>& coverage);

// Glyph bitmaps packed into pages in CPU memory, in shelves. Pages are added as they fill. Reset
// empties every page at once (they stay, blank and wholly dirty) and raises the generation, so that
// whoever holds placements knows they are gone.
class GlyphAtlas final
{
public:
    static constexpr int DefaultPageSize = 1024;
    // Blank pixels kept on each side of a glyph.
    static constexpr int Padding = 1;

    explicit GlyphAtlas(int pageSize = DefaultPageSize);

    int PageSize() const { return _pageSize; }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    const AtlasPage& Page(int index) const;
    void ClearDirty(int index);
    std::uint64_t Generation() const { return _generation; }
    void Reset();
    // The pages that hold a glyph placed since the last reset; the others stand blank.
    int PagesInUse() const;

    struct Placement
    {
        int Page = 0;
        AtlasRegion Region;
    };

    // Copies a width x height bitmap (top row first) in, with a blank pixel of padding all round so that
    // filtering never bleeds a neighbour in. None when it cannot fit an empty page.
    std::optional<Placement> Add(int width, int height, const std::uint8_t* pixels);

private:
    struct Shelf
    {
        int Page = 0;
        int Y = 0;
        int Height = 0;
        int UsedWidth = 0;
    };

    std::optional<Placement> Reserve(int width, int height);
    int OpenPage();

    int _pageSize;
    std::vector<AtlasPage> _pages;
    std::vector<Shelf> _shelves;
    std::vector<int> _pageUsedHeight;
    std::uint64_t _generation = 0;
};

} // namespace Engine
