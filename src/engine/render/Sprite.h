#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

#include <memory>
#include <string>

namespace Engine {

class Texture;

// Insets of a 9-slice sprite in its own pixels; the corners keep their size and the edges stretch.
struct SpriteBorder
{
    float Left = 0;
    float Bottom = 0;
    float Right = 0;
    float Top = 0;

    bool IsEmpty() const { return Left <= 0 && Bottom <= 0 && Right <= 0 && Top <= 0; }
};

// A picture cut from an atlas page (or a whole texture). Shared by identity: renderers hold it
// through a shared_ptr, which keeps its page alive.
struct Sprite
{
    std::string Name;
    std::shared_ptr<Texture> Page;
    // Where the picture lies on the page, in 0..1: (X, Y) is its top-left corner; a negative Height
    // reads the rows upwards, as for a render target.
    Rect Uv;
    // Its size in pixels.
    Vector2 Size;
    // The point that sits on the transform's origin, 0..1 from the bottom left.
    Vector2 Pivot{0.5f, 0.5f};
    float PixelsPerUnit = 100;
    SpriteBorder Border;

    // The rectangle it covers in its own units around the pivot.
    Rect Bounds() const
    {
        const float width = Size.X / PixelsPerUnit;
        const float height = Size.Y / PixelsPerUnit;
        return {-Pivot.X * width, -Pivot.Y * height, width, height};
    }

    // The page coordinates of a point given 0..1 across the picture from its bottom left.
    Vector2 UvAt(float fractionX, float fractionY) const
    {
        return {Uv.X + fractionX * Uv.Width, Uv.Y + (1.0f - fractionY) * Uv.Height};
    }
};

} // namespace Engine
