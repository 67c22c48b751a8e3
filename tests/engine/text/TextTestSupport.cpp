/*
 * Lays out test texts with one shared text system and paints the results on the CPU, so that a
 * layout can be looked at or measured without a window. Colours are kept as floats, three to a
 * pixel with the top row first, and Blend is where drawing changes them. Layouts have y pointing
 * up, so Draw and FrameBox scale to pixels and flip the rows on the way. WritePng and InkedPixels
 * then read the finished picture.
 */
#include "TextTestSupport.h"

#include "engine/text/GlyphAtlas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace Testing {

Engine::TextSystem& SharedTextSystem()
{
    // Built on the first call and kept until the program ends, so its atlas and its list of
    // missing characters carry over from one test to the next.
    static Engine::TextSystem system;
    return system;
}

Engine::TextSettings Box(const char* language, float width, float height)
{
    Engine::TextSettings settings;
    settings.Language = language;
    settings.FontSize = 40.0f;
    settings.Width = width;
    settings.Height = height;
    return settings;
}

Engine::TextLayout Lay(std::string_view text, const Engine::TextSettings& settings)
{
    return SharedTextSystem().Layout(text, settings);
}

SoftwareCanvas::SoftwareCanvas(int width, int height, std::uint32_t background)
    : _width(width)
    , _height(height)
    , _background(background)
    , _pixels(static_cast<std::size_t>(width * height * 3))
{
    for (int i = 0; i < width * height; ++i)
    {
        // Splits 0xRRGGBB into channels from 0 to 1: 0x232659 becomes 35, 38 and 89 over 255,
        // about 0.14, 0.15 and 0.35.
        _pixels[static_cast<std::size_t>(i * 3)] = static_cast<float>((background >> 16) & 0xFF) / 255.0f;
        _pixels[static_cast<std::size_t>(i * 3 + 1)] = static_cast<float>((background >> 8) & 0xFF) / 255.0f;
        _pixels[static_cast<std::size_t>(i * 3 + 2)] = static_cast<float>(background & 0xFF) / 255.0f;
    }
}

void SoftwareCanvas::Blend(int x, int y, float r, float g, float b, float a)
{
    // Pixels outside the canvas are dropped here, so callers may draw past the edges without
    // clipping.
    if (x < 0 || y < 0 || x >= _width || y >= _height || a <= 0.0f)
        return;
    float* pixel = &_pixels[static_cast<std::size_t>((y * _width + x) * 3)];
    // Mixes by alpha, with a colour that is not yet multiplied by it: white at 0.25 over black
    // gives 0.25.
    pixel[0] = pixel[0] * (1.0f - a) + r * a;
    pixel[1] = pixel[1] * (1.0f - a) + g * a;
    pixel[2] = pixel[2] * (1.0f - a) + b * a;
}

// Quads are painted in the layout's order, which puts outlines beneath fills, and sprites come
// after them.
void SoftwareCanvas::Draw(Engine::TextSystem& text, const Engine::TextLayout& layout, float originX, float originY,
                          float scale)
{
    auto& atlas = text.Atlas();
    for (const auto& quad : layout.Glyphs)
    {
        if (!quad.Visible)
            continue;
        const auto& page = atlas.Page(quad.Page);
        int width = static_cast<int>(std::lround(quad.Rect.Width * scale));
        int height = static_cast<int>(std::lround(quad.Rect.Height * scale));
        int left = static_cast<int>(std::lround((originX + quad.Rect.X) * scale));
        // The quad's upper edge becomes its first row, counted from the top. On a canvas 200 high
        // at scale 1, an edge at y = 120 is row 80.
        int top = _height - static_cast<int>(std::lround((originY + quad.Rect.YMax()) * scale));
        for (int row = 0; row < height; ++row)
        {
            for (int column = 0; column < width; ++column)
            {
                // The half samples at pixel centres: 4 columns read at 1/8, 3/8, 5/8 and 7/8 of
                // the way from U0 to U1. V0 belongs to the top row.
                float u =
                    quad.U0 + (quad.U1 - quad.U0) * (static_cast<float>(column) + 0.5f) / static_cast<float>(width);
                float v = quad.V0 + (quad.V1 - quad.V0) * (static_cast<float>(row) + 0.5f) / static_cast<float>(height);
                // Takes the nearest texel without smoothing. The clamp keeps a coordinate of
                // exactly 1 from reading one past the page.
                int texelX = std::clamp(static_cast<int>(u * static_cast<float>(page.Width)), 0, page.Width - 1);
                int texelY = std::clamp(static_cast<int>(v * static_cast<float>(page.Height)), 0, page.Height - 1);
                // The page holds one byte of coverage for each texel, which becomes a factor on
                // the quad's alpha; the colour comes from the quad alone.
                float coverage =
                    static_cast<float>(page.Pixels[static_cast<std::size_t>(texelY * page.Width + texelX)]) / 255.0f;
                Blend(left + column, top + row, quad.Color.R, quad.Color.G, quad.Color.B, coverage * quad.Color.A);
            }
        }
    }
    for (const auto& sprite : layout.Sprites)
    {
        if (!sprite.Visible)
            continue;
        int left = static_cast<int>(std::lround((originX + sprite.Rect.X) * scale));
        int top = _height - static_cast<int>(std::lround((originY + sprite.Rect.YMax()) * scale));
        int width = static_cast<int>(std::lround(sprite.Rect.Width * scale));
        int height = static_cast<int>(std::lround(sprite.Rect.Height * scale));
        // A tenth of the height stays free on each side, 5 pixels for a sprite 50 high, so that
        // neighbouring boxes can be told apart. Below 10 pixels the division gives 0.
        int inset = height / 10;
        for (int row = inset; row < height - inset; ++row)
        {
            for (int column = inset; column < width - inset; ++column)
                Blend(left + column, top + row, 1.0f, 0.55f, 0.17f, 0.9f);
        }
    }
}

void SoftwareCanvas::FrameBox(float x, float y, float width, float height, std::uint32_t rgb, float scale)
{
    x *= scale;
    y *= scale;
    width *= scale;
    height *= scale;
    float r = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
    float g = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
    float b = static_cast<float>(rgb & 0xFF) / 255.0f;
    int left = static_cast<int>(std::lround(x));
    // The right and bottom edges are the last pixels inside the box: x = 40 and a width of 100 at
    // scale 1 give columns 40 to 139.
    int right = static_cast<int>(std::lround(x + width)) - 1;
    int top = _height - static_cast<int>(std::lround(y + height));
    int bottom = _height - static_cast<int>(std::lround(y)) - 1;
    for (int column = left; column <= right; ++column)
    {
        Blend(column, top, r, g, b, 1.0f);
        Blend(column, bottom, r, g, b, 1.0f);
    }
    // The corners are painted a second time, which changes nothing at full alpha.
    for (int row = top; row <= bottom; ++row)
    {
        Blend(left, row, r, g, b, 1.0f);
        Blend(right, row, r, g, b, 1.0f);
    }
}

bool SoftwareCanvas::WritePng(const std::string& path) const
{
    std::vector<unsigned char> bytes(_pixels.size());
    // Clamps before scaling so that the value fits a byte, and rounds instead of cutting: 0.5
    // becomes 128.
    for (std::size_t i = 0; i < _pixels.size(); ++i)
        bytes[i] = static_cast<unsigned char>(std::lround(std::clamp(_pixels[i], 0.0f, 1.0f) * 255.0f));
    // The rows are packed without padding, so the stride is three bytes times the width. The
    // library returns 0 when writing fails.
    return stbi_write_png(path.c_str(), _width, _height, 3, bytes.data(), _width * 3) != 0;
}

int SoftwareCanvas::InkedPixels() const
{
    float background[3] = {static_cast<float>((_background >> 16) & 0xFF) / 255.0f,
                           static_cast<float>((_background >> 8) & 0xFF) / 255.0f,
                           static_cast<float>(_background & 0xFF) / 255.0f};
    int count = 0;
    for (std::size_t i = 0; i < _pixels.size(); i += 3)
    {
        for (std::size_t channel = 0; channel < 3; ++channel)
        {
            // The tolerance is about 5 steps of 255, so very faint edges do not count.
            if (std::abs(_pixels[i + channel] - background[channel]) > 0.02f)
            {
                ++count;
                // One differing channel is enough, and stopping here counts the pixel once.
                break;
            }
        }
    }
    return count;
}

} // namespace Testing
