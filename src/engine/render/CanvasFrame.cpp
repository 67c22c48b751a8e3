/*
 * Fits the UI canvas into a drawable and converts points between drawable pixels and canvas units.
 */
#include "engine/render/CanvasFrame.h"

#include <algorithm>
#include <cmath>

namespace Engine {

CanvasFrame CanvasFrame::ForDrawable(PixelSize drawable)
{
    CanvasFrame frame;
    // A side of zero counts as one pixel, which keeps the ratio below finite.
    const int width = std::max(drawable.Width, 1);
    const int height = std::max(drawable.Height, 1);
    const float tallness = static_cast<float>(height) / static_cast<float>(width);
    if (tallness < MinHeight / Width)
    {
        // Too wide: the full height is used and the width cut to match. A drawable of 1920 x 1080
        // shows 1080 * 1440 / 2560 = 607.5, rounded to 608, with 656 pixels left free on each
        // side.
        const int shown = std::min(width, static_cast<int>(std::lround(height * Width / MinHeight)));
        frame.Size = {Width, MinHeight};
        frame.Viewport = {(width - shown) / 2, 0, shown, height};
    }
    else if (tallness > MaxHeight / Width)
    {
        const int shown = std::min(height, static_cast<int>(std::lround(width * MaxHeight / Width)));
        frame.Size = {Width, MaxHeight};
        frame.Viewport = {0, (height - shown) / 2, width, shown};
    }
    else
    {
        frame.Size = {Width, Width * tallness};
        frame.Viewport = {0, 0, width, height};
    }
    return frame;
}

float CanvasFrame::Scale() const
{
    return static_cast<float>(Viewport.Width) / Size.X;
}

Affine2D CanvasFrame::CanvasToClip() const
{
    return Affine2D::Compose({-1, -1}, 0, Engine::Vector2::One()) * Affine2D::Compose({}, 0, {2 / Size.X, 2 / Size.Y});
}

Vector2 CanvasFrame::ScreenToCanvas(Vector2 screen) const
{
    // A viewport without a size is divided by 1 instead of 0. Points in the bars are not clamped
    // and land outside the canvas, below zero or beyond Size.
    const float width = Viewport.Width > 0 ? static_cast<float>(Viewport.Width) : 1.0f;
    const float height = Viewport.Height > 0 ? static_cast<float>(Viewport.Height) : 1.0f;
    return {(screen.X - static_cast<float>(Viewport.X)) / width * Size.X,
            (screen.Y - static_cast<float>(Viewport.Y)) / height * Size.Y};
}

Vector2 CanvasFrame::CanvasToScreen(Vector2 canvas) const
{
    return {static_cast<float>(Viewport.X) + canvas.X / Size.X * static_cast<float>(Viewport.Width),
            static_cast<float>(Viewport.Y) + canvas.Y / Size.Y * static_cast<float>(Viewport.Height)};
}

} // namespace Engine
