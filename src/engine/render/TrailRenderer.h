#pragma once

#include "engine/render/StripRenderer.h"

#include <vector>

namespace Engine {

// A ribbon left behind by its moving object: a point is laid wherever the object has moved far enough,
// and each goes after Time seconds of game time. Width and colour follow each point's age, from the
// head (start) to the point about to go (end).
class TrailRenderer final : public StripRenderer
{
public:
    TrailRenderer();

    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance; }
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }

    // Forgets every laid point, as when a pooled projectile is reused elsewhere.
    void Clear() { _trail.clear(); }
    std::size_t PointCount() const { return _trail.size(); }

    std::optional<Rect> WorldBounds(const Affine2D& world) const override;
    void Draw(const DrawContext& context) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct TrailPoint
    {
        Vector2 Position;
        float Born;
    };

    float Now() const;

    float _time = 0.5f;
    float _minVertexDistance = 0.1f;
    bool _emitting = true;
    std::vector<TrailPoint> _trail;
};

} // namespace Engine
