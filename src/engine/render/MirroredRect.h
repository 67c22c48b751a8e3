#pragma once

#include "engine/core/Rect.h"

namespace Engine {

// A sprite's rectangle mirrored through its object's origin along each flipped axis, as a flipped sprite
// is drawn: the picture's edge at x goes to -x, so a flipped side has a negative extent and the picture's
// corners stay at the quad's corners.
inline Rect MirroredRect(Rect rect, bool flipX, bool flipY)
{
    if (flipX)
    {
        rect.X = -rect.X;
        rect.Width = -rect.Width;
    }
    if (flipY)
    {
        rect.Y = -rect.Y;
        rect.Height = -rect.Height;
    }
    return rect;
}

} // namespace Engine
