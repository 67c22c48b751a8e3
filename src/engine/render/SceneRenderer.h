#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Lifetime.h"
#include "engine/render/CanvasFrame.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace Engine {

class Camera;
class Loop;
class Renderable;
class SceneManager;
class SceneObject;
class Window;

// Draws the scenes at the frame's draw phase. One walk over every loaded scene, in load order and
// depth first, finds the cameras and the active renderers with their sort keys; then each camera
// draws the renderers whose bounds it sees (cameras into textures first, then the window's, each by
// depth). The UI draws over the world with a draw hook between CameraOrder and PresentOrder; the
// frame is shown at PresentOrder. The main camera object gets a Camera when it has none.
class SceneRenderer final
{
public:
    static constexpr int CameraOrder = 0;
    static constexpr int PresentOrder = 1000;

    SceneRenderer(Loop& loop, SceneManager& scenes, Window& window, Engine::Renderer& renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    const LifetimeToken& Lifetime() const { return _lifetime; }
    Engine::Renderer& Renderer() { return _renderer; }
    // The UI canvas on the window as this frame draws it.
    const CanvasFrame& Canvas() const { return _canvas; }
    // How many renderers the cameras drew in the last frame, counted once per camera.
    int DrawnLastFrame() const { return _drawn; }

    void DrawCameras();
    void Present();

private:
    struct Entry
    {
        Renderable* Target;
        SortKey Key;
        Affine2D World;
    };
    struct GroupScope
    {
        int Layer;
        int Order;
        std::uint32_t Id;
    };

    // Walks `count` siblings, the i-th of which is objectAt(i), placed by `parentWorld` (none for a
    // scene's roots).
    template <typename ObjectAt>
    void CollectAll(std::size_t count, ObjectAt objectAt, const Affine2D* parentWorld);
    // `parentWorld` is null for a scene's root.
    void Collect(SceneObject& object, const Affine2D* parentWorld);
    void DrawCamera(const Camera& camera);

    Loop& _loop;
    SceneManager& _scenes;
    Window& _window;
    Engine::Renderer& _renderer;
    CanvasFrame _canvas;
    std::vector<Camera*> _cameras;
    std::vector<Entry> _entries;
    std::vector<GroupScope> _groups;
    int _drawn = 0;
    LifetimeToken _lifetime;
};

} // namespace Engine
