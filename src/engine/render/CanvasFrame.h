#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/PixelRect.h"
#include "engine/scene/Transform.h"

namespace Engine {

// The UI canvas on a drawable: 1440 units wide and 2560 high at 9:16, growing taller up to 9:21.
// Wider windows get bars at the sides and taller ones bars above and below; the game draws only in
// Viewport. Canvas units count from its bottom left.
struct CanvasFrame
{
    static constexpr float Width = 1440;
    static constexpr float MinHeight = 2560;
    static constexpr float MaxHeight = 3360;

    Vector2 Size{Width, MinHeight};
    PixelRect Viewport;

    static CanvasFrame ForDrawable(PixelSize drawable);

    // Drawable pixels per canvas unit.
    float Scale() const;
    Affine2D CanvasToClip() const;
    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvas) const;
};

} // namespace Engine
