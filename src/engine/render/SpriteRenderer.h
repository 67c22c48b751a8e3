#pragma once

#include "engine/core/Color.h"
#include "engine/render/Renderable.h"

#include <memory>

namespace Engine {

struct Sprite;

// Draws one sprite at its object, at the sprite's own size around its pivot, with a tint, flips and
// the per-renderer values of its material (hit flash, dissolve, stealth).
class SpriteRenderer final : public Renderable
{
public:
    const std::shared_ptr<Engine::Sprite>& Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite) { _sprite = std::move(sprite); }
    Engine::Color Color() const { return _color; }
    void SetColor(Engine::Color color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    Engine::BlendMode BlendMode() const { return _blend; }
    void SetBlendMode(Engine::BlendMode blend) { _blend = blend; }

    MaterialKind Material() const { return _material; }
    void SetMaterial(MaterialKind material) { _material = material; }
    const MaterialValues& Values() const { return _values; }
    void SetValues(const MaterialValues& values) { _values = values; }
    // Back to the material's own values: no flash, white flash colour, nothing dissolved.
    void ClearValues() { _values = {}; }

    std::optional<Rect> WorldBounds(const Affine2D& world) const override;
    void Draw(const DrawContext& context) override;
    bool DrawIfSeen(const DrawContext& context) override;

private:
    std::shared_ptr<Engine::Sprite> _sprite;
    Engine::Color _color = Engine::Color::White();
    bool _flipX = false;
    bool _flipY = false;
    Engine::BlendMode _blend = Engine::BlendMode::Normal;
    MaterialKind _material = MaterialKind::Sprite;
    MaterialValues _values;
};

// The axis-aligned box around `local` once `transform` places it.
Rect TransformedBounds(const Affine2D& transform, const Rect& local);

} // namespace Engine
