#pragma once

#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace Engine {
class Texture;
} // namespace Engine

namespace Engine::Ui {

// A whole texture, or the part of it that `UvRect` says, stretched over the element's rectangle: what
// a second camera renders into (a unit preview in a popup) or a picture made at run time. A texture
// whose rows run from the bottom, as a render target's do, says so.
class RawImage final : public Graphic
{
public:
    RawImage() = default;
    RawImage(const RawImage&) = default;

    const std::shared_ptr<Engine::Texture>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Engine::Texture> texture, bool rowsFromBottom = false);
    // In 0..1 across the texture from its bottom left.
    Engine::Rect UvRect() const { return _uvRect; }
    void SetUvRect(Engine::Rect rect) { _uvRect = rect; }

    void Draw(UiDrawContext& context) override;

private:
    std::shared_ptr<Engine::Texture> _texture;
    bool _rowsFromBottom = false;
    Engine::Rect _uvRect{0, 0, 1, 1};
};

} // namespace Engine::Ui
