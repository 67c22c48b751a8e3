/*
 * Keeps a list of points and, on each draw, rebuilds the base class's strip from it, closing the
 * loop and choosing the space on the way.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/SpriteRenderer.h"

namespace Engine {

LineRenderer::LineRenderer()
    : StripRenderer(0.1f, 0.1f, Color::White(), Color::White(), Engine::BlendMode::Normal)
{}

void LineRenderer::SetPosition(std::size_t index, Vector2 position)
{
    if (index >= _positions.size())
        _positions.resize(index + 1);
    _positions[index] = position;
}

std::optional<Rect> LineRenderer::WorldBounds(const Affine2D& world) const
{
    if (_positions.size() < 2)
        return std::nullopt;
    Vector2 min = _positions.front();
    Vector2 max = _positions.front();
    for (const Vector2& position : _positions)
    {
        min = Vector2::Min(min, position);
        max = Vector2::Max(max, position);
    }
    // AppendStrip's mitre can push an edge a full width from its point, twice the usual half, so
    // the margin is not halved.
    const Vector2 margin{MaxWidth(), MaxWidth()};
    return TransformedBounds(_useWorldSpace ? Affine2D{} : world, Rect::FromMinMax(min - margin, max + margin));
}

void LineRenderer::Draw(const DrawContext& context)
{
    std::vector<StripPoint>& points = Points();
    points.clear();
    const std::size_t count = _positions.size() + (_loop ? 1 : 0);
    for (std::size_t i = 0; i < count; ++i)
    {
        // Progress goes by index, not distance: three looped points give four strip points at 0,
        // 1/3, 2/3 and 1, the last wrapping to the first position.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        points.push_back(PointAt(_positions[i % _positions.size()], t));
    }
    DrawStrip(context, _useWorldSpace ? Affine2D{} : context.World);
}

} // namespace Engine
