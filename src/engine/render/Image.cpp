#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace Engine {

Image::Image(int width, int height)
    : _width(std::max(width, 0))
    , _height(std::max(height, 0))
    , _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0)
{}

std::optional<Image> Image::LoadPng(const std::filesystem::path& path)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels)
        return std::nullopt;
    Image image(width, height);
    std::memcpy(image._pixels.data(), pixels, image._pixels.size());
    stbi_image_free(pixels);
    return image;
}

std::optional<std::pair<int, int>> Image::PngSize(const std::filesystem::path& path)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info(path.c_str(), &width, &height, &channels))
        return std::nullopt;
    return std::pair{width, height};
}

bool Image::SavePng(const std::filesystem::path& path) const
{
    if (IsEmpty())
        return false;
    return stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4) != 0;
}

Color Image::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return {0, 0, 0, 0};
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

void Image::Premultiply()
{
    for (std::size_t i = 0; i < _pixels.size(); i += 4)
    {
        const unsigned alpha = _pixels[i + 3];
        if (alpha == 255)
            continue;
        for (std::size_t c = 0; c < 3; ++c)
            _pixels[i + c] = static_cast<std::uint8_t>((_pixels[i + c] * alpha + 127) / 255);
    }
}

void Image::FlipRows()
{
    const std::size_t stride = static_cast<std::size_t>(_width) * 4;
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(_pixels.begin() + static_cast<std::ptrdiff_t>(top * stride),
                         _pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                         _pixels.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
}

Image Image::HalfSize() const
{
    Image half((_width + 1) / 2, (_height + 1) / 2);
    for (int y = 0; y < half._height; ++y)
        for (int x = 0; x < half._width; ++x)
        {
            unsigned colour[3] = {0, 0, 0};
            unsigned alpha = 0;
            unsigned count = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                {
                    const int sx = 2 * x + dx;
                    const int sy = 2 * y + dy;
                    if (sx >= _width || sy >= _height)
                        continue;
                    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(sy) * _width + sx) * 4];
                    for (int c = 0; c < 3; ++c)
                        colour[c] += p[c] * static_cast<unsigned>(p[3]);
                    alpha += p[3];
                    ++count;
                }
            std::uint8_t* out = &half._pixels[(static_cast<std::size_t>(y) * half._width + x) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] = alpha == 0 ? 0 : static_cast<std::uint8_t>((colour[c] + alpha / 2) / alpha);
            out[3] = static_cast<std::uint8_t>((alpha + count / 2) / count);
        }
    return half;
}

void Image::Blit(const Image& source, int x, int y)
{
    const int left = std::max(0, -x);
    const int right = std::min(source._width, _width - x);
    if (left >= right)
        return;
    for (int row = std::max(0, -y); row < source._height && row + y < _height; ++row)
    {
        const std::uint8_t* from = &source._pixels[(static_cast<std::size_t>(row) * source._width + left) * 4];
        std::uint8_t* to = &_pixels[(static_cast<std::size_t>(row + y) * _width + x + left) * 4];
        std::memcpy(to, from, static_cast<std::size_t>(right - left) * 4);
    }
}

} // namespace Engine
