#pragma once

namespace Engine {

struct PixelSize
{
    int Width = 0;
    int Height = 0;
    friend bool operator==(PixelSize, PixelSize) = default;
};

// A rectangle of pixels from the bottom left of the framebuffer.
struct PixelRect
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

} // namespace Engine
