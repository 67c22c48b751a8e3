#pragma once

#include "engine/render/Mesh.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace Engine {
struct Sprite;
} // namespace Engine

namespace Engine::Ui {

// A sprite (or, without one, plain colour) over the element's rectangle, tinted by its colour.
// Simple stretches the sprite, or fits it inside with its own shape kept when `KeepsAspect`; Sliced
// keeps the sprite's borders at their size and stretches the middle; Filled shows only the part that
// its fill says, from one edge or round the centre, for bars and cooldowns. A corner radius rounds
// simple and linearly filled images, so that panels and bars need no art of their own.
class Image final : public Graphic
{
public:
    enum class Kind
    {
        Simple,
        Sliced,
        Filled,
    };

    Image() = default;
    Image(const Image&) = default;

    const std::shared_ptr<Engine::Sprite>& Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite);
    Kind Type() const { return _kind; }
    void SetType(Kind kind) { _kind = kind; }
    bool KeepsAspect() const { return _keepAspect; }
    void SetKeepsAspect(bool keep) { _keepAspect = keep; }
    // In canvas units; 0 draws square corners.
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius; }
    // Scales the sprite's own pixels per unit for a sliced image: below 1 its borders are drawn larger,
    // above 1 smaller. 1 draws them at the sprite's size.
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier) { _pixelsPerUnitMultiplier = multiplier; }

    const FillSettings& Fill() const { return _fill; }
    void SetFill(const FillSettings& fill) { _fill = fill; }
    float FillAmount() const { return _fill.Amount; }
    void SetFillAmount(float amount);

    // The sprite's own size in canvas units.
    float PreferredSize(int axis) const override;
    void Draw(UiDrawContext& context) override;

private:
    Engine::Rect DrawnRect() const;
    void AppendRounded(MeshBuilder& mesh, const Engine::Sprite& sprite, const Engine::Rect& rect,
                       const Affine2D& transform, Engine::Color color, std::optional<Engine::Rect> cut) const;

    std::shared_ptr<Engine::Sprite> _sprite;
    Kind _kind = Kind::Simple;
    bool _keepAspect = false;
    float _cornerRadius = 0;
    float _pixelsPerUnitMultiplier = 1;
    FillSettings _fill;
};

} // namespace Engine::Ui
