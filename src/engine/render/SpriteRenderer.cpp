#include "engine/render/SpriteRenderer.h"

#include "engine/render/MirroredRect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

// `local`'s corners placed by `transform`: its bottom left, bottom right, top right and top left.
std::array<Vector2, 4> PlacedCorners(const Affine2D& transform, const Rect& local)
{
    return {transform.TransformPoint(local.Min()), transform.TransformPoint({local.XMax(), local.Y}),
            transform.TransformPoint(local.Max()), transform.TransformPoint({local.X, local.YMax()})};
}

// The corners' least and greatest x and y, a NaN corner passed over as Vector2::Min and Max pass it;
// in line, where those are calls, since every sprite drawn takes eight of them.
struct CornerSpan
{
    float MinX;
    float MinY;
    float MaxX;
    float MaxY;
};

CornerSpan SpanOf(const std::array<Vector2, 4>& corners)
{
    CornerSpan span{corners[0].X, corners[0].Y, corners[0].X, corners[0].Y};
    for (const Vector2& corner : corners)
    {
        span.MinX = std::fmin(span.MinX, corner.X);
        span.MinY = std::fmin(span.MinY, corner.Y);
        span.MaxX = std::fmax(span.MaxX, corner.X);
        span.MaxY = std::fmax(span.MaxY, corner.Y);
    }
    return span;
}

Rect BoundsOf(const std::array<Vector2, 4>& corners)
{
    const CornerSpan span = SpanOf(corners);
    return Rect::FromMinMax({span.MinX, span.MinY}, {span.MaxX, span.MaxY});
}

// Whether BoundsOf(corners) overlaps `visible`, with the same sums and compares as Rect::Overlaps
// makes of them, in line.
bool Seen(const std::array<Vector2, 4>& corners, const Rect& visible)
{
    const CornerSpan span = SpanOf(corners);
    const float width = span.MaxX - span.MinX;
    const float height = span.MaxY - span.MinY;
    return visible.XMax() > span.MinX && visible.X < span.MinX + width && visible.YMax() > span.MinY &&
           visible.Y < span.MinY + height;
}

} // namespace

Rect TransformedBounds(const Affine2D& transform, const Rect& local)
{
    return BoundsOf(PlacedCorners(transform, local));
}

std::optional<Rect> SpriteRenderer::WorldBounds(const Affine2D& world) const
{
    if (!_sprite)
        return std::nullopt;
    return TransformedBounds(world, MirroredRect(_sprite->Bounds(), _flipX, _flipY));
}

void SpriteRenderer::Draw(const DrawContext& context)
{
    if (!_sprite || _color.A <= 0)
        return;
    const DrawStyle style{.Tint = _color, .Blend = _blend, .Material = _material, .Values = _values};
    context.Renderer.DrawSprite(*_sprite, context.World, style, context.Key, _flipX, _flipY);
}

bool SpriteRenderer::DrawIfSeen(const DrawContext& context)
{
    if (!_sprite)
        return Renderable::DrawIfSeen(context);
    // The corners that the cull's bounds come from are the quad's own, flipped as it is drawn, placed
    // once for both.
    const std::array<Vector2, 4> corners =
        PlacedCorners(context.World, MirroredRect(_sprite->Bounds(), _flipX, _flipY));
    if (!Seen(corners, context.VisibleWorld))
        return false;
    if (_color.A <= 0)
        return true;
    const DrawStyle style{.Tint = _color, .Blend = _blend, .Material = _material, .Values = _values};
    context.Renderer.DrawQuad(*_sprite, corners, style, context.Key);
    return true;
}

} // namespace Engine
