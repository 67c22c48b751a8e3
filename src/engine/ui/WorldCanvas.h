#pragma once

#include "engine/render/Renderable.h"

namespace Engine::Ui {

// UI elements that live in the world rather than on the screen: health bars and names over
// characters. The world's cameras draw it like a sprite, at its sorting layer and order, and only
// when its own rectangle is in view; its elements are in world units, laid out each frame, and drawn
// in hierarchy order with the text sharp at the camera's scale. Touches do not reach it. Its rectangle
// places it: the anchored position is its offset from its parent object. Where no UI exists, as in a
// world drawn on its own, it draws nothing.
class WorldCanvas final : public Renderable
{
public:
    WorldCanvas() = default;
    WorldCanvas(const WorldCanvas&) = default;

    std::optional<Rect> WorldBounds(const Affine2D& world) const override;
    void Draw(const DrawContext& context) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine::Ui
