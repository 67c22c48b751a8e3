#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Engine {

class Image;

// An RGBA8 texture on the GPU, holding premultiplied alpha. Shared by the sprites cut from it, so a
// page lives while any sprite on it does. Needs the window's context to be current.
class Texture final
{
public:
    // `pixels` is RGBA8, rows from the top, premultiplied; null leaves the texture transparent.
    static std::shared_ptr<Texture> Create(int width, int height, const std::uint8_t* pixels = nullptr);
    static std::shared_ptr<Texture> FromImage(const Image& premultiplied);
    // One byte of coverage a pixel, rows from the top, sampled as white premultiplied by it: a glyph
    // page at a quarter of the memory of its RGBA form, drawn the same.
    static std::shared_ptr<Texture> CreateCoverage(int width, int height, const std::uint8_t* coverage);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces a sub-rectangle (x, y from the top left) with `pixels`, tightly packed rows from the
    // top, RGBA8 or, for a coverage texture, a byte a pixel. A glyph atlas calls this for the cells it
    // added.
    void Update(int x, int y, int width, int height, const std::uint8_t* pixels);

    // The bytes of every texture alive, as the driver holds them (four a pixel, one for coverage).
    static std::size_t LiveBytes();

    int Width() const { return _width; }
    int Height() const { return _height; }
    unsigned Handle() const { return _handle; }

private:
    Texture(unsigned handle, int width, int height, bool coverage);
    unsigned _handle;
    int _width;
    int _height;
    bool _coverage;
    std::size_t _bytes;
};

} // namespace Engine
