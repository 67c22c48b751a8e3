#pragma once

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderable.h"

#include <memory>
#include <vector>

namespace Engine {

struct Sprite;

// What lines and trails share: a ribbon whose width and colour run from a start value to an end
// value, optionally textured along its length, drawn with a blend mode. Its storage is kept from frame
// to frame.
class StripRenderer : public Renderable
{
public:
    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetWidth(float start, float end);
    Color StartColor() const { return _startColor; }
    Color EndColor() const { return _endColor; }
    void SetColors(Color start, Color end);
    // Stretched along the ribbon; none draws it in its colours alone.
    const std::shared_ptr<Engine::Sprite>& Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite) { _sprite = std::move(sprite); }
    Engine::BlendMode BlendMode() const { return _blend; }
    void SetBlendMode(Engine::BlendMode blend) { _blend = blend; }

protected:
    StripRenderer(float startWidth, float endWidth, Color startColor, Color endColor, Engine::BlendMode blend);

    float MaxWidth() const;
    // The point at `t` (0 start to 1 end) along the ribbon, with its width and colour.
    StripPoint PointAt(Vector2 position, float t) const;
    // Builds the ribbon through Points() placed by `transform` and hands it to the renderer.
    void DrawStrip(const DrawContext& context, const Affine2D& transform);
    std::vector<StripPoint>& Points() { return _points; }

private:
    float _startWidth;
    float _endWidth;
    Color _startColor;
    Color _endColor;
    std::shared_ptr<Engine::Sprite> _sprite;
    Engine::BlendMode _blend;
    std::vector<StripPoint> _points;
    MeshBuilder _mesh;
};

} // namespace Engine
