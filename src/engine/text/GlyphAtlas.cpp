/*
 * Packs glyph bitmaps into square pages by stacking shelves downwards and filling each from left
 * to right. Add reserves a padded cell, copies the pixels into its middle, and grows the page's
 * dirty region and version for whoever uploads it. Space is not freed glyph by glyph; Reset blanks
 * everything at once and raises the generation, after which earlier placements no longer hold.
 * Pages and their used heights are parallel vectors and must grow together.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/core/Error.h"

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

// Grows dirty to the smallest rectangle that holds both. {10, 10, 5, 5} with {30, 12, 4, 8} gives
// right 34 and bottom 20, so {10, 10, 24, 10}. An empty dirty is replaced, or its origin would
// stretch the result to the corner.
void Include(AtlasRegion& dirty, const AtlasRegion& region)
{
    if (dirty.IsEmpty())
    {
        dirty = region;
        return;
    }
    // The far edges are taken before X and Y move, since they depend on the old values.
    int right = std::max(dirty.X + dirty.Width, region.X + region.Width);
    int bottom = std::max(dirty.Y + dirty.Height, region.Y + region.Height);
    dirty.X = std::min(dirty.X, region.X);
    dirty.Y = std::min(dirty.Y, region.Y);
    dirty.Width = right - dirty.X;
    dirty.Height = bottom - dirty.Y;
}

} // namespace

void CoverageOf(const AtlasPage& page, const AtlasRegion& region, std::vector<std::uint8_t>& coverage)
{
    // The bounds are checked before emptiness, so an empty region outside the page throws too.
    if (region.X < 0 || region.Y < 0 || region.X + region.Width > page.Width || region.Y + region.Height > page.Height)
        throw ArgumentError("The region lies outside the atlas page.");
    coverage.clear();
    if (region.IsEmpty())
        return;
    coverage.reserve(static_cast<std::size_t>(region.Width) * static_cast<std::size_t>(region.Height));
    for (int row = region.Y; row < region.Y + region.Height; ++row)
    {
        const std::uint8_t* start = page.Pixels.data() +
                                    static_cast<std::size_t>(row) * static_cast<std::size_t>(page.Width) +
                                    static_cast<std::size_t>(region.X);
        coverage.insert(coverage.end(), start, start + region.Width);
    }
}

GlyphAtlas::GlyphAtlas(int pageSize)
    : _pageSize(pageSize)
{
    if (pageSize < 16)
        throw ArgumentError("A glyph atlas page must be at least 16 pixels wide.");
}

const AtlasPage& GlyphAtlas::Page(int index) const
{
    if (index < 0 || index >= PageCount())
        throw IndexOutOfRangeError("No such glyph atlas page.");
    return _pages[static_cast<std::size_t>(index)];
}

void GlyphAtlas::ClearDirty(int index)
{
    if (index < 0 || index >= PageCount())
        throw IndexOutOfRangeError("No such glyph atlas page.");
    _pages[static_cast<std::size_t>(index)].Dirty = {};
}

std::optional<GlyphAtlas::Placement> GlyphAtlas::Add(int width, int height, const std::uint8_t* pixels)
{
    if (width <= 0 || height <= 0)
        return std::nullopt;
    // A 10 x 12 glyph takes a 12 x 14 cell, but the placement returned covers only the glyph
    // itself.
    auto placement = Reserve(width + 2 * Padding, height + 2 * Padding);
    if (!placement)
        return std::nullopt;
    // The page is looked up after Reserve, which may add a page and move the vector's contents.
    auto& page = _pages[static_cast<std::size_t>(placement->Page)];
    AtlasRegion region{placement->Region.X + Padding, placement->Region.Y + Padding, width, height};
    for (int row = 0; row < height; ++row)
    {
        std::memcpy(
            page.Pixels.data() + static_cast<std::size_t>(region.Y + row) * static_cast<std::size_t>(page.Width) +
                static_cast<std::size_t>(region.X),
            pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(width), static_cast<std::size_t>(width));
    }
    // The padding needs no writing or upload of its own: pages start at zero and Reset zeroes them
    // again.
    Include(page.Dirty, region);
    ++page.Version;
    return Placement{placement->Page, region};
}

void GlyphAtlas::Reset()
{
    _shelves.clear();
    for (std::size_t i = 0; i < _pages.size(); ++i)
    {
        auto& page = _pages[i];
        std::fill(page.Pixels.begin(), page.Pixels.end(), std::uint8_t{0});
        page.Dirty = {0, 0, page.Width, page.Height};
        ++page.Version;
        // With no used height left, Reserve treats the page as empty.
        _pageUsedHeight[i] = 0;
    }
    ++_generation;
}

int GlyphAtlas::PagesInUse() const
{
    return static_cast<int>(
        std::count_if(_pageUsedHeight.begin(), _pageUsedHeight.end(), [](int used) { return used > 0; }));
}

// Shelves keep glyphs of one size together: a glyph goes on the first shelf that is tall enough but
// not much taller, else on a new shelf below, else on a new page.
std::optional<GlyphAtlas::Placement> GlyphAtlas::Reserve(int width, int height)
{
    // Past this check the cell fits an empty page, so opening one is enough to place it.
    if (width > _pageSize || height > _pageSize)
        return std::nullopt;
    for (auto& shelf : _shelves)
    {
        // A cell 20 high accepts shelves from 20 to 27 high (20 + 5 + 2), which limits the height
        // wasted above small glyphs.
        if (shelf.Height >= height && shelf.Height <= height + height / 4 + 2 && shelf.UsedWidth + width <= _pageSize)
        {
            Placement placement{shelf.Page, {shelf.UsedWidth, shelf.Y, width, height}};
            shelf.UsedWidth += width;
            return placement;
        }
    }
    // After a reset the pages fill again from the first.
    int page = 0;
    while (page < PageCount() && _pageUsedHeight[static_cast<std::size_t>(page)] + height > _pageSize)
        ++page;
    if (page == PageCount())
        page = OpenPage();
    // Taken after OpenPage, whose push_back could leave an earlier reference dangling.
    auto& used = _pageUsedHeight[static_cast<std::size_t>(page)];
    _shelves.push_back({page, used, height, width});
    used += height;
    // The row comes from the shelf because used already points below it.
    return Placement{page, {0, _shelves.back().Y, width, height}};
}

int GlyphAtlas::OpenPage()
{
    AtlasPage page;
    page.Width = _pageSize;
    page.Height = _pageSize;
    page.Pixels.assign(static_cast<std::size_t>(_pageSize) * static_cast<std::size_t>(_pageSize), 0);
    // A new texture's contents are undefined until written, so the first upload covers the whole page.
    page.Dirty = {0, 0, _pageSize, _pageSize};
    _pages.push_back(std::move(page));
    _pageUsedHeight.push_back(0);
    return PageCount() - 1;
}

} // namespace Engine
