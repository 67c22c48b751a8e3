#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class Loop;
class Scene;
class SceneObject;

// Holds the scenes and drives their objects from the frame loop: pending starts, then fixed updates,
// updates and late updates of running components, in the order the components were added, and the
// destruction of doomed objects at the end of the frame. The boot scene is always loaded; it holds every
// object made without a parent, the objects kept across loads, and the main camera's object. Other
// scenes load additively by name from builders registered with the manager. One manager exists at a
// time and is reachable through Current().
class SceneManager final
{
public:
    static constexpr std::string_view BootSceneName = "Boot";
    static constexpr std::string_view MainCameraName = "Main Camera";

    explicit SceneManager(Loop& loop);
    // Destroys every object at once, calling their OnDisable and OnDestroy.
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager& Current();
    const LifetimeToken& Lifetime() const { return _lifetime; }

    Scene& BootScene() { return *_scenes.front(); }
    // The object that the renderer gives its camera to.
    Handle<SceneObject> MainCamera() const { return _mainCamera; }

    void RegisterScene(std::string name, Callback<void(Scene&)> build);
    bool IsSceneRegistered(std::string_view name) const;
    // Makes the scene and lets its builder fill it; fails for an unknown or already loaded name.
    Scene& LoadScene(std::string_view name);
    // Destroys the scene's objects at the end of the frame; they leave the scene at once.
    void UnloadScene(std::string_view name);
    Scene* FindScene(std::string_view name) const;
    std::size_t SceneCount() const { return _scenes.size(); }
    Scene& SceneAt(std::size_t index) const { return *_scenes.at(index); }
    // The first object of that name in the scenes in load order.
    Handle<SceneObject> FindObject(std::string_view name) const;

    // Destroys what is doomed now rather than at the end of the frame; for shutting down and tests.
    void DestroyDoomed();
    // The doom count (DoomCount) while every object and component alive now is sure to live until it
    // moves: nothing doomed waits for its end and no destruction is under way. Empty otherwise.
    std::optional<std::uint64_t> SettledDoomCount() const;

private:
    friend class Component;
    friend class SceneObject;

    struct SceneBuilder
    {
        std::string Name;
        Callback<void(Scene&)> Build;
    };

    void Register(Component& component);
    void Unregister(Component& component);
    void Doom(std::shared_ptr<SceneObject> object);
    void Doom(Component& component);

    // Lifecycle calls, each guarded so that a failure is logged and the caller goes on.
    void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    // Puts a component that has just been switched on into the lists of the walks it may need.
    void Track(Component& component);
    // Puts a slot into a list at its place in the order, unless it is there already.
    void Insert(std::vector<std::size_t>& slots, std::size_t slot);
    // Where the first slot after `slot` stands in a list.
    static std::size_t After(const std::vector<std::size_t>& slots, std::size_t slot);
    void Call(Component& component, void (Component::*hook)(), std::string_view name);

    void RunStarts();
    void RunPass(std::vector<std::size_t>& slots, void (Component::*hook)(), unsigned char baseHook,
                 std::string_view name);
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void DestroyTree(SceneObject& object);
    void EndComponent(Component& component);
    void Compact();

    // Drops from a list of registry slots those that no longer need the walk that reads it.
    void Prune(std::vector<std::size_t>& slots, unsigned char baseHook);

    Loop& _loop;
    LifetimeToken _lifetime;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<SceneBuilder> _builders;
    std::vector<Component*> _components;
    // Slots of `_components`, in ascending order, that a walk still has to look at: the running
    // components not yet started, and for each of the three update hooks the running ones whose class
    // may have one of its own. A component joins them when it is switched on, and leaves them once it
    // is gone, switched off, started or found to leave the hook to the base, so the many that wait
    // switched off in pools cost the walks nothing.
    std::vector<std::size_t> _unstarted;
    std::vector<std::size_t> _fixedUpdaters;
    std::vector<std::size_t> _updaters;
    std::vector<std::size_t> _lateUpdaters;
    // Counts the slots put into a list before its end, which move the places after them: a walk that
    // sees it change finds its place again by its slot.
    std::uint64_t _insertions = 0;
    // Where each slot went in the last compaction; kept to save its storage.
    std::vector<std::size_t> _movedSlots;
    std::vector<std::shared_ptr<SceneObject>> _doomedObjects;
    std::vector<std::shared_ptr<Component>> _doomedComponents;
    Handle<SceneObject> _mainCamera;
    bool _needsCompaction = false;
    // True while doomed things are destroyed (out of the lists by then) and while the manager goes.
    bool _destroying = false;
};

} // namespace Engine
