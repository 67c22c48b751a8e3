/*
 * Gathers pictures, packs them onto pages and turns each into a sprite that knows its part of a
 * page. Adding only queues an entry; packing lays out rectangles round by round and draws each
 * round onto a page of its own, and building uploads those pages and gives the sprites their
 * textures. An entry's index ties everything together: it is the rectangle's id and the place of
 * the sprite and its page number in the result, so sprites come out in the order they were added.
 * Packing empties the queue.
 */
#include "engine/render/Atlas.h"

#include "engine/core/Error.h"
#include "engine/render/Texture.h"

#include <stb_rect_pack.h>

#include <fmt/format.h>

#include <algorithm>

namespace Engine {
namespace {

// Copies the picture's outermost pixels outwards into its margin.
void Extrude(Image& page, int x, int y, int width, int height, int padding)
{
    // A pixel passes through floats from 0 to 1 on its way; adding 0.5 before the cut to a byte
    // rounds to the nearest, so the copy equals its source.
    auto copy = [&](int fromX, int fromY, int toX, int toY) {
        const Color c = page.Pixel(fromX, fromY);
        page.SetPixel(toX, toY, static_cast<std::uint8_t>(c.R * 255 + 0.5f),
                      static_cast<std::uint8_t>(c.G * 255 + 0.5f), static_cast<std::uint8_t>(c.B * 255 + 0.5f),
                      static_cast<std::uint8_t>(c.A * 255 + 0.5f));
    };
    for (int step = 1; step <= padding; ++step)
    {
        for (int column = -step; column < width + step; ++column)
        {
            // Columns beyond the sides read the nearest corner pixel: with a width of 4 and step
            // 1, column -1 reads 0 and column 4 reads 3.
            const int fromX = x + std::clamp(column, 0, width - 1);
            copy(fromX, y, x + column, y - step);
            copy(fromX, y + height - 1, x + column, y + height - 1 + step);
        }
        for (int row = 0; row < height; ++row)
        {
            copy(x, y + row, x - step, y + row);
            copy(x + width - 1, y + row, x + width - 1 + step, y + row);
        }
    }
}

} // namespace

AtlasBuilder::AtlasBuilder(int pageSize, int padding)
    : _pageSize(pageSize)
    , _padding(std::max(padding, 0))
{}

void AtlasBuilder::Add(std::string name, Image image, Vector2 pivot, float pixelsPerUnit, SpriteBorder border)
{
    _entries.push_back({std::move(name), std::move(image), pivot, pixelsPerUnit, border});
}

bool AtlasBuilder::AddPng(std::string name, const std::filesystem::path& path, Vector2 pivot, float pixelsPerUnit,
                          SpriteBorder border)
{
    std::optional<Image> image = Image::LoadPng(path);
    if (!image)
        return false;
    Add(std::move(name), std::move(*image), pivot, pixelsPerUnit, border);
    return true;
}

PackedAtlas AtlasBuilder::Pack()
{
    PackedAtlas atlas;
    std::vector<stbrp_rect> rects(_entries.size());
    for (std::size_t i = 0; i < _entries.size(); ++i)
    {
        const Image& pixels = _entries[i].Pixels;
        // The margin lies on both sides, so with a padding of 2 a picture 100 wide asks for 104,
        // and 2044 is the widest that a page of 2048 takes.
        const int width = pixels.Width() + 2 * _padding;
        const int height = pixels.Height() + 2 * _padding;
        // This check also lets the packing loop end: whatever passes it fits an empty page, so
        // each round places at least one rectangle.
        if (width > _pageSize || height > _pageSize)
            throw ArgumentError(fmt::format("The sprite {} ({} x {}) does not fit a {} page", _entries[i].Name,
                                            pixels.Width(), pixels.Height(), _pageSize));
        rects[i] = {static_cast<int>(i), width, height, 0, 0, 0};
    }
    atlas.Sprites.resize(_entries.size());
    atlas.PageOfSprite.assign(_entries.size(), -1);

    // stb_rect_pack wants at least as many nodes as the target is wide; with fewer it may round
    // widths up or run out of nodes.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(_pageSize));
    std::vector<stbrp_rect> pending = rects;
    while (!pending.empty())
    {
        // Each round starts on an empty page with what the last one could not place.
        stbrp_context context;
        stbrp_init_target(&context, _pageSize, _pageSize, nodes.data(), static_cast<int>(nodes.size()));
        stbrp_pack_rects(&context, pending.data(), static_cast<int>(pending.size()));
        std::vector<stbrp_rect> placed;
        std::vector<stbrp_rect> left;
        for (const stbrp_rect& rect : pending)
            (rect.was_packed ? placed : left).push_back(rect);
        PlaceOnPage(atlas, placed);
        pending = std::move(left);
    }
    _entries.clear();
    return atlas;
}

void AtlasBuilder::PlaceOnPage(PackedAtlas& atlas, const std::vector<stbrp_rect>& placed)
{
    // The page is only as large as what lies on it: most folders hold a few small pictures, and a
    // full page for each would cost its 16 MB whatever it holds.
    int pageWidth = 1;
    int pageHeight = 1;
    // Both sizes start at 1, so that empty pictures without a margin still get a page and the
    // divisions for Uv below never divide by zero.
    for (const stbrp_rect& rect : placed)
    {
        pageWidth = std::max(pageWidth, rect.x + rect.w);
        pageHeight = std::max(pageHeight, rect.y + rect.h);
    }
    const int page = static_cast<int>(atlas.Pages.size());
    // A picture alone on a page without margins is the page: it is taken as it is, not copied.
    const bool alone =
        placed.size() == 1 && _padding == 0 && !_entries[static_cast<std::size_t>(placed[0].id)].Pixels.IsEmpty();
    Image& pixels = alone ? atlas.Pages.emplace_back(std::move(_entries[static_cast<std::size_t>(placed[0].id)].Pixels))
                          : atlas.Pages.emplace_back(pageWidth, pageHeight);
    const auto widthOfPage = static_cast<float>(pageWidth);
    const auto heightOfPage = static_cast<float>(pageHeight);
    for (const stbrp_rect& rect : placed)
    {
        const auto index = static_cast<std::size_t>(rect.id);
        Entry& entry = _entries[index];
        const int x = rect.x + _padding;
        const int y = rect.y + _padding;
        // A lone picture's pixels have already been moved to the page, so its size has to be read
        // there and not from the entry.
        Image& picture = alone ? pixels : entry.Pixels;
        const int width = picture.Width();
        const int height = picture.Height();
        // Comes before the blit and the extrusion, so that the picture and its margin both hold
        // premultiplied pixels.
        picture.Premultiply();
        if (!alone)
            pixels.Blit(entry.Pixels, x, y);
        // An empty picture has no edge pixels to copy, and the clamp in Extrude would get an upper
        // bound below its lower one.
        if (width > 0 && height > 0)
            Extrude(pixels, x, y, width, height, _padding);
        Sprite& sprite = atlas.Sprites[index];
        sprite.Name = entry.Name;
        // Uv covers the picture without its margin: one 100 wide, alone on its page with a padding
        // of 2, starts at 2/104 and spans 100/104.
        sprite.Uv = {x / widthOfPage, y / heightOfPage, width / widthOfPage, height / heightOfPage};
        sprite.Size = {static_cast<float>(width), static_cast<float>(height)};
        sprite.Pivot = entry.Pivot;
        sprite.PixelsPerUnit = entry.PixelsPerUnit;
        sprite.Border = entry.Border;
        atlas.PageOfSprite[index] = page;
        // The decoded picture is on the page now; a group's pictures are not held twice while it packs.
        entry.Pixels = Image();
    }
}

std::vector<std::shared_ptr<Sprite>> AtlasBuilder::Build()
{
    PackedAtlas atlas = Pack();
    std::vector<std::shared_ptr<Texture>> pages;
    pages.reserve(atlas.Pages.size());
    for (Image& page : atlas.Pages)
    {
        pages.push_back(Texture::FromImage(page));
        page = Image();
    }
    std::vector<std::shared_ptr<Sprite>> sprites;
    sprites.reserve(atlas.Sprites.size());
    for (std::size_t i = 0; i < atlas.Sprites.size(); ++i)
    {
        auto sprite = std::make_shared<Sprite>(std::move(atlas.Sprites[i]));
        // The page number is never -1 here, since Pack returns only once every rectangle has been
        // placed.
        sprite->Page = pages[static_cast<std::size_t>(atlas.PageOfSprite[i])];
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

std::shared_ptr<Sprite> SpriteOfTexture(std::shared_ptr<Texture> texture, bool rowsFromBottom, float pixelsPerUnit)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->Size = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    // With rows from the bottom, v starts at 1 and runs back to 0, which turns the picture the
    // right way up.
    sprite->Uv = rowsFromBottom ? Rect{0, 1, 1, -1} : Rect{0, 0, 1, 1};
    sprite->PixelsPerUnit = pixelsPerUnit;
    sprite->Page = std::move(texture);
    return sprite;
}

} // namespace Engine
