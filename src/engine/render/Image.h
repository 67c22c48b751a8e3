#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {

// An RGBA8 picture in memory, rows from the top. What a PNG loads into, what the atlas packs from and
// what a screenshot reads back into.
class Image final
{
public:
    Image() = default;
    Image(int width, int height);

    // Reads a PNG as straight alpha; none when the file is missing or not a picture. With `halvings`, the
    // picture is halved that many times as its rows are read, as `HalfSize` would, and the picture at its
    // own size is never held whole.
    static std::optional<Image> LoadPng(const std::filesystem::path& path, int halvings = 0);
    // The width and height in a PNG's header, without decoding it; none when it is not a picture.
    static std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& path);
    // False when the file cannot be written.
    bool SavePng(const std::filesystem::path& path) const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsEmpty() const { return _width == 0 || _height == 0; }
    std::uint8_t* Data() { return _pixels.data(); }
    const std::uint8_t* Data() const { return _pixels.data(); }

    // Channels 0 to 1, x from the left and y from the top.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

    // Multiplies colour by alpha, as every texture of the renderer expects.
    void Premultiply();
    void FlipRows();
    // Half the width and height (rounded up), each pixel the mean of the two by two it covers, its
    // colour weighted by alpha; straight alpha in and out.
    Image HalfSize() const;
    // Copies `source` with its top-left corner at (x, y); parts outside this image are dropped.
    void Blit(const Image& source, int x, int y);

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

} // namespace Engine
