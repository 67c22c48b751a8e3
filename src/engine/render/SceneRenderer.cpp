#include "engine/render/SceneRenderer.h"

#include "engine/async/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <utility>

namespace Engine {

SceneRenderer::SceneRenderer(Loop& loop, SceneManager& scenes, Window& window, Engine::Renderer& renderer)
    : _loop(loop)
    , _scenes(scenes)
    , _window(window)
    , _renderer(renderer)
{
    if (const Handle<SceneObject> main = scenes.MainCamera(); main && !main->GetComponent<Camera>())
        main->AddComponent<Camera>();
    _cameras.reserve(8);
    _entries.reserve(4096);
    _groups.reserve(16);
    loop.AddHook(FramePhase::Draw, Callback<void()>(this, &SceneRenderer::DrawCameras), CameraOrder);
    loop.AddHook(FramePhase::Draw, Callback<void()>(this, &SceneRenderer::Present), PresentOrder);
}

SceneRenderer::~SceneRenderer()
{
    _loop.RemoveHook(FramePhase::Draw, Callback<void()>(this, &SceneRenderer::DrawCameras));
    _loop.RemoveHook(FramePhase::Draw, Callback<void()>(this, &SceneRenderer::Present));
}

void SceneRenderer::Collect(SceneObject& object, const Affine2D& parentWorld)
{
    if (!object.IsActiveInHierarchy())
        return;
    // Placements are composed on the way down rather than asked of each transform, which would walk
    // its parents again.
    const Affine2D world = parentWorld * object.Transform().LocalMatrix();
    const std::size_t groupDepth = _groups.size();
    const std::size_t firstEntry = _entries.size();
    bool grouped = false;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
    {
        // In place: the object holds its components and children, and the walk destroys nothing. Only
        // a RenderComponent carries the flag, so the cast needs no type test.
        Component& component = object.ComponentInPlace(i);
        if (!component.IsRenderNode() || !component.IsActiveAndEnabled())
            continue;
        auto* node = static_cast<RenderComponent*>(&component);
        switch (node->NodeKind())
        {
        case RenderComponent::Kind::Renderer:
        {
            auto* renderable = static_cast<Renderable*>(node);
            _entries.push_back({renderable, {renderable->SortingLayer(), renderable->SortingOrder(), 0, 0, 0}, world});
            break;
        }
        case RenderComponent::Kind::Camera: _cameras.push_back(static_cast<Camera*>(node)); break;
        case RenderComponent::Kind::SortingGroup:
            if (!grouped)
            {
                const auto* group = static_cast<SortingGroup*>(node);
                _groups.push_back(
                    {group->SortingLayer(), group->SortingOrder(), static_cast<std::uint32_t>(group->InstanceId())});
                grouped = true;
            }
            break;
        }
    }
    // Renderers sort inside the nearest group, their own object's included.
    if (!_groups.empty())
    {
        const GroupScope& group = _groups.back();
        for (std::size_t i = firstEntry; i < _entries.size(); ++i)
        {
            SortKey& key = _entries[i].Key;
            key = {group.Layer, group.Order, group.Id, key.Layer, key.Order};
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Collect(object.ChildInPlace(i), world);
    _groups.resize(groupDepth);
}

void SceneRenderer::DrawCameras()
{
    const PixelSize drawable = _window.DrawableSize();
    _canvas = CanvasFrame::ForDrawable(drawable);
    _renderer.BeginFrame(_loop.UnscaledTime());
    _cameras.clear();
    _entries.clear();
    _groups.clear();
    for (std::size_t s = 0; s < _scenes.SceneCount(); ++s)
    {
        const Scene& scene = _scenes.SceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r)
        {
            // In place, as the children below: the scene holds its roots.
            if (SceneObject& root = scene.RootInPlace(r); root.IsAlive())
                Collect(root, {});
        }
    }
    // Textures first, so that the window's cameras can show what they hold; then by depth. An
    // insertion sort keeps equal cameras in scene order without the buffer a stable sort takes.
    auto before = [](const Camera* a, const Camera* b) {
        const bool aTexture = a->TargetTexture() != nullptr;
        const bool bTexture = b->TargetTexture() != nullptr;
        if (aTexture != bTexture)
            return aTexture;
        return a->Depth() < b->Depth();
    };
    for (std::size_t i = 1; i < _cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && before(_cameras[j], _cameras[j - 1]); --j)
            std::swap(_cameras[j], _cameras[j - 1]);

    // The bars around a letterboxed canvas stay black.
    if (_canvas.Viewport != PixelRect{0, 0, drawable.Width, drawable.Height})
    {
        _renderer.BeginPass({nullptr, {0, 0, drawable.Width, drawable.Height}, {}, Color::Black()});
        _renderer.EndPass();
    }
    _drawn = 0;
    for (Camera* camera : _cameras)
    {
        if (!camera->TargetTexture())
            camera->SetWindowViewport(_canvas.Viewport);
        DrawCamera(*camera);
    }
}

void SceneRenderer::DrawCamera(const Camera& camera)
{
    const OrthographicView view = camera.View();
    const Rect visible = view.VisibleRect();
    _renderer.BeginPass({camera.TargetTexture().get(), view.Viewport, view.WorldToClip(), camera.ClearColor()});
    for (const Entry& entry : _entries)
        if (entry.Target->DrawIfSeen({_renderer, entry.Key, entry.World, visible}))
            ++_drawn;
    _renderer.EndPass();
}

void SceneRenderer::Present()
{
    _window.Present();
}

} // namespace Engine
