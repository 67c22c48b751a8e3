#include "engine/render/SpriteRenderer.h"

#include "engine/render/MirroredRect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <array>

namespace Engine {

namespace {

// `local`'s corners placed by `transform`: its bottom left, bottom right, top right and top left.
std::array<Vector2, 4> PlacedCorners(const Affine2D& transform, const Rect& local)
{
    return {transform.TransformPoint(local.Min()), transform.TransformPoint({local.XMax(), local.Y}),
            transform.TransformPoint(local.Max()), transform.TransformPoint({local.X, local.YMax()})};
}

Rect BoundsOf(const std::array<Vector2, 4>& corners)
{
    Vector2 min = corners[0];
    Vector2 max = corners[0];
    for (const Vector2& corner : corners)
    {
        min = Vector2::Min(min, corner);
        max = Vector2::Max(max, corner);
    }
    return Rect::FromMinMax(min, max);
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
    if (!BoundsOf(corners).Overlaps(context.VisibleWorld))
        return false;
    if (_color.A <= 0)
        return true;
    const DrawStyle style{.Tint = _color, .Blend = _blend, .Material = _material, .Values = _values};
    context.Renderer.DrawQuad(*_sprite, corners, style, context.Key);
    return true;
}

} // namespace Engine
