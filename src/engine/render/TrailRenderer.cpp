#include "engine/render/TrailRenderer.h"

#include "engine/async/Loop.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Engine {

TrailRenderer::TrailRenderer()
    : StripRenderer(0.2f, 0.0f, Color::White(), Color::White().WithAlpha(0), Engine::BlendMode::Additive)
{}

float TrailRenderer::Now() const
{
    const Loop* loop = Loop::TryCurrent();
    return loop ? loop->Time() : 0.0f;
}

void TrailRenderer::OnEnable()
{
    // A trail switched back on starts where its object now is, not where it was left.
    _trail.clear();
}

void TrailRenderer::LateUpdate()
{
    const float now = Now();
    // Points are laid in time order, so the expired ones are at the front.
    const auto firstAlive =
        std::find_if(_trail.begin(), _trail.end(), [&](const TrailPoint& point) { return now - point.Born < _time; });
    _trail.erase(_trail.begin(), firstAlive);
    if (!_emitting)
        return;
    const Vector2 position = Owner().Transform().Position().XY();
    if (_trail.empty() || Vector2::Distance(_trail.back().Position, position) >= _minVertexDistance)
        _trail.push_back({position, now});
}

std::optional<Rect> TrailRenderer::WorldBounds(const Affine2D&) const
{
    if (_trail.empty())
        return std::nullopt;
    Vector2 min = _trail.front().Position;
    Vector2 max = min;
    for (const TrailPoint& point : _trail)
    {
        min = Vector2::Min(min, point.Position);
        max = Vector2::Max(max, point.Position);
    }
    const Vector2 margin{MaxWidth(), MaxWidth()};
    return Rect::FromMinMax(min - margin, max + margin);
}

void TrailRenderer::Draw(const DrawContext& context)
{
    // The head follows the object between laid points, so the ribbon never lags behind it.
    const float now = Now();
    std::vector<StripPoint>& points = Points();
    auto add = [&](Vector2 position, float age) {
        points.push_back(PointAt(position, _time > 0 ? std::clamp(age / _time, 0.0f, 1.0f) : 1.0f));
    };
    points.clear();
    if (_emitting)
        add(Owner().Transform().Position().XY(), 0);
    for (std::size_t i = _trail.size(); i-- > 0;)
    {
        if (points.empty() || points.back().Position != _trail[i].Position)
            add(_trail[i].Position, now - _trail[i].Born);
    }
    DrawStrip(context, {});
}

} // namespace Engine
