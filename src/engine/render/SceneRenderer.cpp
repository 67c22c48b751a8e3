#include "engine/render/SceneRenderer.h"

#include "engine/async/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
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

namespace {

// The walk's own time goes mostly to waiting on memory: its first reads of each object, of its list
// of components and of each component's flags, which lie apart on the heap (all the more once a
// battle has been and gone). The siblings are therefore asked for ahead of their walk in blocks:
// each object whole a block ahead, so that it has come by the time its block is walked, and then,
// just before that walk, its components' flags, which the object's list of them tells where to find;
// the waits overlap rather than follow one another. Only the cache is touched: what the walk reads
// and does stays the same.
constexpr std::size_t PrefetchBlock = 16;
constexpr std::size_t CacheLine = 64;
constexpr std::size_t DrawAhead = 8;

void PrefetchSpan(const void* start, std::size_t bytes)
{
    const auto* at = static_cast<const char*>(start);
    for (std::size_t offset = 0; offset < bytes; offset += CacheLine)
        __builtin_prefetch(at + offset);
    __builtin_prefetch(at + bytes - 1);
}

template <typename ObjectAt>
void PrefetchObjects(std::size_t first, std::size_t end, ObjectAt objectAt)
{
    for (std::size_t i = first; i < end; ++i)
        PrefetchSpan(&objectAt(i), sizeof(SceneObject));
}

template <typename ObjectAt>
void PrefetchComponents(std::size_t first, std::size_t end, ObjectAt objectAt)
{
    for (std::size_t i = first; i < end; ++i)
    {
        const SceneObject& object = objectAt(i);
        // A component's flags are the last of its base's members, and a renderer's layer and order
        // follow them, on the next line for a quarter of the components.
        for (std::size_t c = 0; c < object.ComponentCount(); ++c)
        {
            const auto* component = reinterpret_cast<const char*>(&object.ComponentInPlace(c));
            __builtin_prefetch(component + sizeof(Component) - 1);
            __builtin_prefetch(component + sizeof(Renderable) - 1);
        }
    }
}

} // namespace

template <typename ObjectAt>
void SceneRenderer::CollectAll(std::size_t count, ObjectAt objectAt, const Affine2D* parentWorld)
{
    // A scene's roots are read in place as well, and a root that has been destroyed is passed by.
    const bool roots = parentWorld == nullptr;
    PrefetchObjects(0, std::min(count, PrefetchBlock), objectAt);
    for (std::size_t first = 0; first < count; first += PrefetchBlock)
    {
        const std::size_t end = std::min(count, first + PrefetchBlock);
        PrefetchObjects(end, std::min(count, end + PrefetchBlock), objectAt);
        PrefetchComponents(first, end, objectAt);
        for (std::size_t i = first; i < end; ++i)
            if (SceneObject& object = objectAt(i); !roots || object.IsAlive())
                Collect(object, parentWorld);
    }
}

void SceneRenderer::Collect(SceneObject& object, const Affine2D* parentWorld)
{
    if (!object.IsActiveInHierarchy())
        return;
    // Placements are composed on the way down rather than asked of each transform, which would walk
    // its parents again; a root's is its own, as its transform gives it.
    const Affine2D local = object.Transform().LocalMatrix();
    const Affine2D world = parentWorld ? *parentWorld * local : local;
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
        auto* renderNode = static_cast<RenderComponent*>(&component);
        switch (renderNode->NodeKind())
        {
        case RenderComponent::Kind::Renderer:
        {
            // Filled where it lies, rather than copied in whole from a value put together beside it.
            auto* renderable = static_cast<Renderable*>(renderNode);
            Entry& entry = _entries.emplace_back();
            entry.Target = renderable;
            entry.Key.Layer = renderable->SortingLayer();
            entry.Key.Order = renderable->SortingOrder();
            entry.World = world;
            break;
        }
        case RenderComponent::Kind::Camera: _cameras.push_back(static_cast<Camera*>(renderNode)); break;
        case RenderComponent::Kind::SortingGroup:
            if (!grouped)
            {
                const auto* group = static_cast<SortingGroup*>(renderNode);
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
    CollectAll(
        object.ChildCount(), [&object](std::size_t i) -> SceneObject& { return object.ChildInPlace(i); }, &world);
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
        CollectAll(
            scene.RootCount(), [&scene](std::size_t r) -> SceneObject& { return scene.RootInPlace(r); }, nullptr);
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
    // A renderer's own members (a sprite renderer's sprite, colour and flips) lie past the flags that
    // the walk read, so those of the renderers a few draws ahead are asked for as well.
    for (std::size_t i = 0; i < _entries.size(); ++i)
    {
        if (i + DrawAhead < _entries.size())
            PrefetchSpan(_entries[i + DrawAhead].Target, sizeof(SpriteRenderer));
        const Entry& entry = _entries[i];
        if (entry.Target->DrawIfSeen({_renderer, entry.Key, entry.World, visible}))
            ++_drawn;
    }
    _renderer.EndPass();
}

void SceneRenderer::Present()
{
    _window.Present();
}

} // namespace Engine
