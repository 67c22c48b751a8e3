#include "engine/render/SpriteRenderer.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Engine {

Rect TransformedBounds(const Affine2D& transform, const Rect& local)
{
    const Vector2 corners[] = {transform.TransformPoint(local.Min()), transform.TransformPoint({local.XMax(), local.Y}),
                               transform.TransformPoint(local.Max()),
                               transform.TransformPoint({local.X, local.YMax()})};
    Vector2 min = corners[0];
    Vector2 max = corners[0];
    for (const Vector2& corner : corners)
    {
        min = Vector2::Min(min, corner);
        max = Vector2::Max(max, corner);
    }
    return Rect::FromMinMax(min, max);
}

std::optional<Rect> SpriteRenderer::WorldBounds(const Affine2D& world) const
{
    if (!_sprite)
        return std::nullopt;
    return TransformedBounds(world, _sprite->Bounds());
}

void SpriteRenderer::Draw(const DrawContext& context)
{
    if (!_sprite || _color.A <= 0)
        return;
    const DrawStyle style{.Tint = _color, .Blend = _blend, .Material = _material, .Values = _values};
    context.Renderer.DrawSprite(*_sprite, context.World, style, context.Key, _flipX, _flipY);
}

} // namespace Engine
