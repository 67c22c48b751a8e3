#include "engine/scene/SceneManager.h"

#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "engine/scene/Component.h"
#include "engine/scene/DoomCount.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Engine {
namespace {

SceneManager* current = nullptr;

} // namespace

SceneManager::SceneManager(Loop& loop)
    : _loop(loop)
{
    if (current)
        throw InvalidOperationError("A scene manager already exists.");
    current = this;
    _scenes.push_back(std::make_unique<Scene>(*this, std::string(BootSceneName)));
    _loop.AddHook(FramePhase::FixedUpdate, Callback<void()>(this, &SceneManager::FixedUpdate));
    _loop.AddHook(FramePhase::Update, Callback<void()>(this, &SceneManager::Update));
    _loop.AddHook(FramePhase::LateUpdate, Callback<void()>(this, &SceneManager::LateUpdate));
    _loop.AddHook(FramePhase::Destruction, Callback<void()>(this, &SceneManager::DestroyDoomed));
    _mainCamera = BootScene().CreateObject(std::string(MainCameraName));
}

SceneManager::~SceneManager()
{
    _loop.RemoveHook(FramePhase::FixedUpdate, Callback<void()>(this, &SceneManager::FixedUpdate));
    _loop.RemoveHook(FramePhase::Update, Callback<void()>(this, &SceneManager::Update));
    _loop.RemoveHook(FramePhase::LateUpdate, Callback<void()>(this, &SceneManager::LateUpdate));
    _loop.RemoveHook(FramePhase::Destruction, Callback<void()>(this, &SceneManager::DestroyDoomed));
    // Everything dies here without being doomed one by one: that counts as a doom, so that whatever
    // keeps what it found alive while nothing is doomed looks again.
    _destroying = true;
    Detail::CountDoom();
    // A hook that runs during this may make or doom more objects; go on until nothing is left.
    while (true)
    {
        std::vector<std::shared_ptr<SceneObject>> objects;
        for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it)
        {
            auto& roots = (*it)->_roots;
            objects.insert(objects.end(), roots.begin(), roots.end());
            roots.clear();
        }
        for (auto& object : objects)
            object->_scene = nullptr;
        if (objects.empty() && _doomedObjects.empty() && _doomedComponents.empty())
            break;
        for (auto& object : objects)
            DestroyTree(*object);
        DestroyDoomed();
    }
    current = nullptr;
}

SceneManager& SceneManager::Current()
{
    if (!current)
        throw InvalidOperationError("No scene manager exists.");
    return *current;
}

void SceneManager::RegisterScene(std::string name, Callback<void(Scene&)> build)
{
    for (auto& builder : _builders)
    {
        if (builder.Name == name)
            throw DuplicateKeyError(fmt::format("A scene named '{}' is already registered.", name));
    }
    _builders.push_back({std::move(name), std::move(build)});
}

bool SceneManager::IsSceneRegistered(std::string_view name) const
{
    return std::any_of(_builders.begin(), _builders.end(), [&](const auto& builder) { return builder.Name == name; });
}

Scene& SceneManager::LoadScene(std::string_view name)
{
    if (FindScene(name))
        throw InvalidOperationError(fmt::format("The scene '{}' is already loaded.", name));
    auto builder = std::find_if(_builders.begin(), _builders.end(), [&](auto& item) { return item.Name == name; });
    if (builder == _builders.end())
        throw KeyNotFoundError(fmt::format("No scene named '{}' is registered.", name));
    auto build = builder->Build;
    _scenes.push_back(std::make_unique<Scene>(*this, std::string(name)));
    auto& scene = *_scenes.back();
    build(scene);
    return scene;
}

void SceneManager::UnloadScene(std::string_view name)
{
    auto* scene = FindScene(name);
    if (!scene)
        throw KeyNotFoundError(fmt::format("The scene '{}' is not loaded.", name));
    if (scene == &BootScene())
        throw InvalidOperationError("The boot scene cannot be unloaded.");
    auto roots = scene->_roots;
    for (auto& root : roots)
        root->Destroy();
    std::erase_if(_scenes, [&](const auto& item) { return item.get() == scene; });
}

Scene* SceneManager::FindScene(std::string_view name) const
{
    for (const auto& scene : _scenes)
    {
        if (scene->Name() == name)
            return scene.get();
    }
    return nullptr;
}

Handle<SceneObject> SceneManager::FindObject(std::string_view name) const
{
    for (const auto& scene : _scenes)
    {
        if (auto found = scene->FindObject(name))
            return found;
    }
    return {};
}

void SceneManager::Register(Component& component)
{
    const auto slot = _components.size();
    component._registryIndex = slot;
    _components.push_back(&component);
}

void SceneManager::Unregister(Component& component)
{
    const auto index = component._registryIndex;
    if (index < _components.size() && _components[index] == &component)
    {
        _components[index] = nullptr;
        _needsCompaction = true;
    }
}

void SceneManager::Doom(std::shared_ptr<SceneObject> object)
{
    _doomedObjects.push_back(std::move(object));
}

void SceneManager::Doom(Component& component)
{
    _doomedComponents.push_back(std::static_pointer_cast<Component>(component.shared_from_this()));
}

void SceneManager::Wake(Component& component)
{
    if (component._awoken || !component.IsAlive())
        return;
    component._awoken = true;
    Call(component, &Component::Awake, "Awake");
}

void SceneManager::Enable(Component& component)
{
    if (component._running || !component._enabled || !component.IsAlive() || !component._object ||
        !component._object->_activeInHierarchy)
        return;
    component._running = true;
    Track(component);
    Call(component, &Component::OnEnable, "OnEnable");
}

void SceneManager::Track(Component& component)
{
    const auto slot = component._registryIndex;
    if (!component._started)
        Insert(_unstarted, slot);
    if (!(component._baseHooks & Component::BaseFixedUpdate))
        Insert(_fixedUpdaters, slot);
    if (!(component._baseHooks & Component::BaseUpdate))
        Insert(_updaters, slot);
    if (!(component._baseHooks & Component::BaseLateUpdate))
        Insert(_lateUpdaters, slot);
}

void SceneManager::Insert(std::vector<std::size_t>& slots, std::size_t slot)
{
    // A component just added has the highest slot, so most come at the end, where no walk's place moves.
    if (slots.empty() || slots.back() < slot)
    {
        slots.push_back(slot);
        return;
    }
    const auto at = std::lower_bound(slots.begin(), slots.end(), slot);
    if (*at == slot)
        return;
    slots.insert(at, slot);
    ++_insertions;
}

std::size_t SceneManager::After(const std::vector<std::size_t>& slots, std::size_t slot)
{
    return static_cast<std::size_t>(std::upper_bound(slots.begin(), slots.end(), slot) - slots.begin());
}

void SceneManager::Disable(Component& component)
{
    if (!component._running)
        return;
    component._running = false;
    Call(component, &Component::OnDisable, "OnDisable");
}

void SceneManager::Call(Component& component, void (Component::*hook)(), std::string_view name)
{
    // The component may destroy itself or its object; it stays in memory until the call is over.
    auto keep = component.shared_from_this();
    try
    {
        (component.*hook)();
    }
    catch (...)
    {
        const auto* object = component._object;
        Detail::LogCallbackFailure(fmt::format("{} of a component on '{}'", name, object ? object->Name() : ""));
    }
}

void SceneManager::RunStarts()
{
    // The walk of every running component in the order they were added, over only those not started
    // yet: components added during it wait for the next one, as they come after `count`. One switched
    // on during a start joins the list at its slot, and is started in this walk if that is still ahead.
    const auto count = _components.size();
    for (std::size_t k = 0; k < _unstarted.size() && _unstarted[k] < count;)
    {
        const auto slot = _unstarted[k];
        auto* component = _components[slot];
        if (component && component->_running && !component->_started)
        {
            component->_started = true;
            const auto insertions = _insertions;
            Call(*component, &Component::Start, "Start");
            if (insertions != _insertions)
            {
                k = After(_unstarted, slot);
                continue;
            }
        }
        ++k;
    }
    Prune(_unstarted, 0);
}

void SceneManager::RunPass(std::vector<std::size_t>& slots, void (Component::*hook)(), unsigned char baseHook,
                           std::string_view name)
{
    // Components added during the pass wait for the next one; removed ones are only unregistered at
    // the end of the frame, so every slot below `count` stays valid. A component whose class leaves
    // this hook to the base is passed over: the base's hook does nothing, and marks it at its first call.
    // One switched on during the pass joins the list at its slot, and runs in this pass if that is
    // still ahead, as it would in a walk over every component.
    const auto count = _components.size();
    for (std::size_t k = 0; k < slots.size() && slots[k] < count;)
    {
        const auto slot = slots[k];
        auto* component = _components[slot];
        if (component && component->_running && component->_started && !(component->_baseHooks & baseHook))
        {
            const auto insertions = _insertions;
            Call(*component, hook, name);
            if (insertions != _insertions)
            {
                k = After(slots, slot);
                continue;
            }
        }
        ++k;
    }
    Prune(slots, baseHook);
}

void SceneManager::Prune(std::vector<std::size_t>& slots, unsigned char baseHook)
{
    std::erase_if(slots, [&](std::size_t slot) {
        const auto* component = slot < _components.size() ? _components[slot] : nullptr;
        return !component || !component->_running ||
               (baseHook == 0 ? component->_started : (component->_baseHooks & baseHook) != 0);
    });
}

void SceneManager::FixedUpdate()
{
    RunStarts();
    RunPass(_fixedUpdaters, &Component::FixedUpdate, Component::BaseFixedUpdate, "FixedUpdate");
}

void SceneManager::Update()
{
    RunStarts();
    RunPass(_updaters, &Component::Update, Component::BaseUpdate, "Update");
}

void SceneManager::LateUpdate()
{
    RunPass(_lateUpdaters, &Component::LateUpdate, Component::BaseLateUpdate, "LateUpdate");
}

void SceneManager::DestroyDoomed()
{
    // Called again from a hook that it runs, it leaves the mark to the outer call.
    const bool outer = !_destroying;
    _destroying = true;
    while (!_doomedObjects.empty() || !_doomedComponents.empty())
    {
        // Held until the batch is over, so that nothing in it is freed while a hook still runs.
        auto components = std::move(_doomedComponents);
        auto objects = std::move(_doomedObjects);
        _doomedComponents.clear();
        _doomedObjects.clear();
        for (auto& component : components)
        {
            if (!component->IsAlive() || !component->_object)
                continue;
            Disable(*component);
            if (component->_awoken)
                Call(*component, &Component::OnDestroy, "OnDestroy");
            if (!component->IsAlive() || !component->_object)
                continue;
            auto& list = component->_object->_components;
            auto keep = component;
            std::erase(list, component);
            EndComponent(*component);
        }
        for (auto& object : objects)
            DestroyTree(*object);
    }
    if (outer)
        _destroying = false;
    if (_needsCompaction)
        Compact();
}

std::optional<std::uint64_t> SceneManager::SettledDoomCount() const
{
    if (_destroying || !_doomedObjects.empty() || !_doomedComponents.empty())
        return std::nullopt;
    return DoomCount();
}

void SceneManager::DestroyTree(SceneObject& object)
{
    if (!object.IsAlive())
        return;
    auto keep = object.shared_from_this();
    auto components = object._components;
    for (auto& component : components)
        Disable(*component);
    for (auto& component : components)
    {
        if (component->_awoken && component->IsAlive())
            Call(*component, &Component::OnDestroy, "OnDestroy");
    }
    auto children = object._children;
    children.insert(children.end(), object._doomedChildren.begin(), object._doomedChildren.end());
    for (auto& child : children)
    {
        if (child->_parent == &object)
            DestroyTree(*child);
    }
    for (auto& component : object._components)
        EndComponent(*component);
    object._activeInHierarchy = false;
    object.EndLife();
    if (auto* parent = object._parent)
    {
        std::erase_if(parent->_children, [&](const auto& item) { return item.get() == &object; });
        std::erase_if(parent->_doomedChildren, [&](const auto& item) { return item.get() == &object; });
    }
    for (auto& child : object._children)
    {
        child->_parent = nullptr;
        child->Transform().MarkChanged();
    }
    for (auto& child : object._doomedChildren)
    {
        child->_parent = nullptr;
        child->Transform().MarkChanged();
    }
    object._children.clear();
    object._doomedChildren.clear();
    object._components.clear();
    object._parent = nullptr;
    object.Transform().MarkChanged();
}

void SceneManager::EndComponent(Component& component)
{
    Unregister(component);
    component._running = false;
    component.EndLife();
    component._object = nullptr;
}

void SceneManager::Compact()
{
    // The walks' lists keep their order: each slot moves down by the empty slots below it, and the
    // empty ones leave.
    constexpr auto gone = std::numeric_limits<std::size_t>::max();
    _movedSlots.assign(_components.size(), gone);
    std::size_t next = 0;
    for (std::size_t i = 0; i < _components.size(); ++i)
    {
        if (!_components[i])
            continue;
        _movedSlots[i] = next;
        _components[next] = _components[i];
        _components[next]->_registryIndex = next;
        ++next;
    }
    _components.resize(next);
    for (auto* slots : {&_unstarted, &_fixedUpdaters, &_updaters, &_lateUpdaters})
    {
        for (auto& slot : *slots)
            slot = _movedSlots[slot];
        std::erase(*slots, gone);
    }
    _needsCompaction = false;
}

} // namespace Engine
