/*
 * Turns points that a derived class lays in Points() into a textured or plain ribbon. PointAt
 * gives each point its width and colour, and DrawStrip rebuilds the mesh from them and submits it.
 */
#include "engine/render/StripRenderer.h"

#include "engine/render/Sprite.h"

#include <algorithm>

namespace Engine {

StripRenderer::StripRenderer(float startWidth, float endWidth, Color startColor, Color endColor,
                             Engine::BlendMode blend)
    : _startWidth(startWidth)
    , _endWidth(endWidth)
    , _startColor(startColor)
    , _endColor(endColor)
    , _blend(blend)
{}

void StripRenderer::SetWidth(float start, float end)
{
    _startWidth = start;
    _endWidth = end;
}

void StripRenderer::SetColors(Color start, Color end)
{
    _startColor = start;
    _endColor = end;
}

float StripRenderer::MaxWidth() const
{
    return std::max(_startWidth, _endWidth);
}

StripPoint StripRenderer::PointAt(Vector2 position, float t) const
{
    // `t` is not clamped here, so a value outside 0 to 1 runs the width past its ends. Widths 0.2
    // to 0 at t 0.25 give 0.15.
    return {position, _startWidth + (_endWidth - _startWidth) * t, Color::Lerp(_startColor, _endColor, t)};
}

void StripRenderer::DrawStrip(const DrawContext& context, const Affine2D& transform)
{
    if (_points.size() < 2)
        return;
    // The mesh is a member kept between calls, so last time's ribbon has to go before this one is
    // appended.
    _mesh.Clear();
    AppendStrip(_mesh, _points, transform, _sprite.get());
    const DrawStyle style{.Tint = Color::White(), .Blend = _blend, .Material = MaterialKind::Sprite, .Values = {}};
    context.Renderer.DrawMesh(_sprite ? _sprite->Page.get() : nullptr, _mesh, style, context.Key);
}

} // namespace Engine
