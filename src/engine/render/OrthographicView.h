#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/PixelRect.h"
#include "engine/scene/Transform.h"

namespace Engine {

// What an orthographic camera sees: a box centred on Position, 2 x OrthographicSize high and as wide
// as its viewport's shape, drawn into Viewport. World y is up; screen pixels count from the bottom
// left of the framebuffer.
struct OrthographicView
{
    Vector2 Position;
    float OrthographicSize = 5;
    PixelRect Viewport;

    float Aspect() const;
    Rect VisibleRect() const;
    Affine2D WorldToClip() const;
    Vector2 WorldToScreen(Vector2 world) const;
    Vector2 ScreenToWorld(Vector2 screen) const;
};

} // namespace Engine
