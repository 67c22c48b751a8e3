#pragma once

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct stbrp_rect;

namespace Engine {

// What the packer decided: pages of premultiplied pixels, and each sprite with the page it lies on.
// Sprites carry no texture until the pages are uploaded.
struct PackedAtlas
{
    std::vector<Image> Pages;
    std::vector<Sprite> Sprites;
    std::vector<int> PageOfSprite;
};

// Packs the sprites of a group into as few pages as it can at load time; a page is cut down to the
// rectangle its pictures cover. Each picture keeps a transparent-free margin of its own edge pixels,
// so that filtering never pulls in a neighbour.
class AtlasBuilder final
{
public:
    explicit AtlasBuilder(int pageSize = 2048, int padding = 2);

    // `image` is straight alpha; it is premultiplied on packing.
    void Add(std::string name, Image image, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
             SpriteBorder border = {});
    // False when the file is missing or not a PNG; nothing is added then.
    bool AddPng(std::string name, const std::filesystem::path& path, Vector2 pivot = {0.5f, 0.5f},
                float pixelsPerUnit = 100, SpriteBorder border = {});

    // Throws ArgumentError when a picture is larger than a page.
    PackedAtlas Pack();
    // Packs and uploads the pages; needs the window's context to be current.
    std::vector<std::shared_ptr<Sprite>> Build();

private:
    struct Entry
    {
        std::string Name;
        Image Pixels;
        Vector2 Pivot;
        float PixelsPerUnit;
        SpriteBorder Border;
    };

    // Makes a page that holds the `placed` rectangles and draws their pictures onto it.
    void PlaceOnPage(PackedAtlas& atlas, const std::vector<stbrp_rect>& placed);

    int _pageSize;
    int _padding;
    std::vector<Entry> _entries;
};

// A sprite over a whole texture, such as a render target's.
std::shared_ptr<Sprite> SpriteOfTexture(std::shared_ptr<Texture> texture, bool rowsFromBottom,
                                        float pixelsPerUnit = 100);

} // namespace Engine
