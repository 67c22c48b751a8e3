#pragma once

#include "engine/core/Color.h"
#include "engine/render/OrthographicView.h"
#include "engine/render/Renderable.h"

#include <memory>
#include <optional>

namespace Engine {

class RenderTarget;

// An orthographic camera on its object: it looks at the object's position, OrthographicSize world units
// from the middle to the top of what it shows. It draws into the window, or into TargetTexture (a
// second camera, such as a preview inside a popup). Cameras into textures draw first, then the
// window's; each set in order of Depth.
class Camera final : public RenderComponent
{
public:
    Camera()
        : RenderComponent(Kind::Camera)
    {}

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    // What the camera's viewport is cleared to before it draws; none draws over what is there.
    const std::optional<Color>& ClearColor() const { return _clearColor; }
    void SetClearColor(std::optional<Color> color) { _clearColor = color; }
    int Depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }
    const std::shared_ptr<RenderTarget>& TargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTarget> target) { _target = std::move(target); }

    // Where a window camera lands in the drawable; the scene renderer sets it each frame, to the
    // canvas's letterboxed area, so that the world and the UI line up.
    void SetWindowViewport(PixelRect viewport) { _windowViewport = viewport; }
    // What the camera sees now: its position, size and viewport.
    OrthographicView View() const;
    Rect VisibleWorldRect() const { return View().VisibleRect(); }
    Vector2 WorldToScreen(Vector2 world) const { return View().WorldToScreen(world); }
    Vector2 ScreenToWorld(Vector2 screen) const { return View().ScreenToWorld(screen); }

    // The camera on the scene manager's main camera object, or null.
    static Camera* Main();

private:
    float _orthographicSize = 5.0f;
    std::optional<Color> _clearColor = Color::Black();
    int _depth = 0;
    std::shared_ptr<RenderTarget> _target;
    PixelRect _windowViewport{0, 0, 540, 960};
};

} // namespace Engine
