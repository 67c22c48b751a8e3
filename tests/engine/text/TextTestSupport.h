#pragma once

#include "engine/text/TextLayout.h"
#include "engine/text/TextSystem.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {

// One text system for the whole test binary: loading the fonts is the slow part.
Engine::TextSystem& SharedTextSystem();

// Settings for a text of size 40 in `language`, in a box of the given size (unbounded height by default).
Engine::TextSettings Box(const char* language, float width, float height = std::numeric_limits<float>::infinity());

// `text` laid out by the shared text system.
Engine::TextLayout Lay(std::string_view text, const Engine::TextSettings& settings);

// An RGBA picture drawn on the CPU from layouts, the way the renderer draws them: outline and fill
// quads sampled from the atlas, sprites as placeholder boxes. Pixel (0, 0) is the top-left.
class SoftwareCanvas final
{
public:
    SoftwareCanvas(int width, int height, std::uint32_t background);

    // Draws a layout whose box has its bottom-left corner at (x, y) of the canvas, in units, y up; `scale`
    // is the canvas's pixels per unit.
    void Draw(Engine::TextSystem& text, const Engine::TextLayout& layout, float x, float y, float scale = 1.0f);
    void FrameBox(float x, float y, float width, float height, std::uint32_t rgb, float scale = 1.0f);
    bool WritePng(const std::string& path) const;

    // How many pixels differ from the background.
    int InkedPixels() const;

private:
    void Blend(int x, int y, float r, float g, float b, float a);

    int _width;
    int _height;
    std::uint32_t _background;
    std::vector<float> _pixels;
};

} // namespace Testing
