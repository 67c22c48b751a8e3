/*
 * Maps points between world, clip and screen for a camera without rotation. WorldToScreen and
 * ScreenToWorld both go through WorldToClip, the latter by its inverse. Nothing is cached, so
 * changed fields count at the next call.
 */
#include "engine/render/OrthographicView.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float OrthographicView::Aspect() const
{
    return Viewport.Height > 0 ? static_cast<float>(Viewport.Width) / static_cast<float>(Viewport.Height) : 1.0f;
}

Rect OrthographicView::VisibleRect() const
{
    const float halfHeight = OrthographicSize;
    const float halfWidth = OrthographicSize * Aspect();
    return {Position.X - halfWidth, Position.Y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

Affine2D OrthographicView::WorldToClip() const
{
    // The scale divides by this, so a size of zero or less counts as 1.
    const float halfHeight = OrthographicSize > 0 ? OrthographicSize : 1.0f;
    const float halfWidth = halfHeight * Aspect();
    return Affine2D::Compose({}, 0, {1.0f / halfWidth, 1.0f / halfHeight}) *
           Affine2D::Compose({-Position.X, -Position.Y}, 0, Engine::Vector2::One());
}

Vector2 OrthographicView::WorldToScreen(Vector2 world) const
{
    const Vector2 clip = WorldToClip().TransformPoint(world);
    return {static_cast<float>(Viewport.X) + (clip.X + 1) * 0.5f * static_cast<float>(Viewport.Width),
            static_cast<float>(Viewport.Y) + (clip.Y + 1) * 0.5f * static_cast<float>(Viewport.Height)};
}

Vector2 OrthographicView::ScreenToWorld(Vector2 screen) const
{
    const float width = Viewport.Width > 0 ? static_cast<float>(Viewport.Width) : 1.0f;
    const float height = Viewport.Height > 0 ? static_cast<float>(Viewport.Height) : 1.0f;
    // With size 5 and a 200 x 100 viewport at 0, screen x 150 gives clip 0.5, which the inverse
    // scales by 10 to 5 right of Position.
    const Vector2 clip{(screen.X - static_cast<float>(Viewport.X)) / width * 2 - 1,
                       (screen.Y - static_cast<float>(Viewport.Y)) / height * 2 - 1};
    return WorldToClip().Inverse().TransformPoint(clip);
}

} // namespace Engine
