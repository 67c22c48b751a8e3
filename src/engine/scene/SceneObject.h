#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Scene;
class SceneManager;

// A named node of the scene: a transform, ordered children and components. It has an active flag of its
// own and is active in the hierarchy when it and every parent are. New objects go to the boot scene
// unless they are given a parent. Destroy is carried out at the end of the frame, but a doomed object
// leaves its parent's children (and so sibling order and layout) at once.
class SceneObject final : public Object
{
public:
    // Creates an object under `parent`, or as a root of the boot scene.
    static Handle<SceneObject> Create(std::string name, const Handle<SceneObject>& parent = {});
    // Copies `original` with its components and children under `parent` (or into the boot scene).
    // References between the copies are remapped (see Component::RemapReferences); the copy wakes only
    // after that. With `keepWorldPlacement` the copy takes the original's world placement, otherwise its
    // local one.
    static Handle<SceneObject> Clone(const Handle<SceneObject>& original, const Handle<SceneObject>& parent = {},
                                     bool keepWorldPlacement = false);

    SceneObject(SceneManager& manager, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The id that the object's template element gave it, kept apart from the name, which a template may
    // set otherwise; empty for objects made in code. Copies keep it.
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
    Engine::Transform& Transform() { return _transform; }
    const Engine::Transform& Transform() const { return _transform; }
    // The scene of the object's root; none while the object is doomed and detached.
    Scene* OwningScene() const;

    Handle<SceneObject> Parent() const;
    SceneObject* ParentObject() const { return _parent; }
    // Moves the object under `parent` (or to the root of its scene), as the last child. With
    // `keepWorldPlacement` its world position, rotation and scale stay; otherwise its local ones do.
    void SetParent(const Handle<SceneObject>& parent, bool keepWorldPlacement = true);
    std::size_t ChildCount() const { return _children.size(); }
    // Keeps room for `count` children in all, so that objects that come and go under this one, up to
    // that many, join it without its list of children growing.
    void ReserveChildren(std::size_t count) { _children.reserve(count); }
    Handle<SceneObject> Child(std::size_t index) const;
    // The child at an index, without a handle, for walks that destroy nothing while they read: the
    // object holds its children, and making a handle apiece touches each child's counts.
    SceneObject& ChildInPlace(std::size_t index) const { return *_children[index]; }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // A child by name, or a descendant by a path of names joined with '/'.
    Handle<SceneObject> FindChild(std::string_view path) const;
    bool IsChildOf(const SceneObject& ancestor) const;

    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    template <typename T, typename... Args>
        requires std::derived_from<T, Component>
    Handle<T> AddComponent(Args&&... args)
    {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* target = component.get();
        Attach(std::move(component), &CloneAs<T>);
        return Handle<T>(target);
    }

    // Look-ups by type or interface. On the object itself disabled components count; in children and
    // parents, inactive objects count only when asked.
    template <typename T>
    Handle<T> GetComponent() const
    {
        return Found<T>(FirstComponent(&Matches<T>, Search::Self, true));
    }
    template <typename T>
    Handle<T> GetComponentInChildren(bool includeInactive = false) const
    {
        return Found<T>(FirstComponent(&Matches<T>, Search::Children, includeInactive));
    }
    template <typename T>
    Handle<T> GetComponentInParent(bool includeInactive = false) const
    {
        return Found<T>(FirstComponent(&Matches<T>, Search::Parents, includeInactive));
    }
    template <typename T>
    std::vector<Handle<T>> GetComponents() const
    {
        return FoundAll<T>(AllComponents(&Matches<T>, Search::Self, true));
    }
    template <typename T>
    std::vector<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const
    {
        return FoundAll<T>(AllComponents(&Matches<T>, Search::Children, includeInactive));
    }
    std::size_t ComponentCount() const { return _components.size(); }
    Handle<Component> ComponentAt(std::size_t index) const;
    // The component at an index, without a handle, for the same walks.
    Component& ComponentInPlace(std::size_t index) const { return *_components[index]; }

    void Destroy();
    // True from Destroy until the end of the frame, for the object and everything under it.
    bool IsDoomed() const;
    // Moves the object's root into the boot scene, which is never unloaded.
    void KeepAcrossLoads();

    // Told of each object whose children change: one joins or leaves it (destroyed, too), moves in its
    // order or is switched on or off. The UI's layout sets it, to mark what it must lay out again.
    using ChildrenChangedHook = void (*)(SceneObject& parent);
    static void SetChildrenChangedHook(ChildrenChangedHook hook);

private:
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    enum class Search
    {
        Self,
        Children,
        Parents,
    };
    using Matcher = bool (*)(Component&);

    template <typename T>
    static bool Matches(Component& component)
    {
        return dynamic_cast<T*>(&component) != nullptr;
    }
    template <typename T>
    static std::shared_ptr<Component> CloneAs(const Component& original)
    {
        if constexpr (std::is_copy_constructible_v<T>)
            return std::make_shared<T>(static_cast<const T&>(original));
        else
            return nullptr;
    }
    template <typename T>
    static Handle<T> Found(Component* component)
    {
        return component ? Handle<T>::FromParts(component->weak_from_this(), dynamic_cast<T*>(component)) : Handle<T>();
    }
    template <typename T>
    static std::vector<Handle<T>> FoundAll(const std::vector<Component*>& components)
    {
        std::vector<Handle<T>> handles;
        handles.reserve(components.size());
        for (auto* component : components)
            handles.push_back(Found<T>(component));
        return handles;
    }

    void Attach(std::shared_ptr<Component> component, Component::Cloner cloner);
    Component* FirstComponent(Matcher matches, Search search, bool includeInactive) const;
    std::vector<Component*> AllComponents(Matcher matches, Search search, bool includeInactive) const;
    void Visit(Search search, bool includeInactive, const std::function<bool(Component&)>& visit) const;

    static std::shared_ptr<SceneObject> CopyTree(const SceneObject& original, CloneMap& map);
    void ForEachInTree(const std::function<void(SceneObject&)>& visit);

    std::shared_ptr<SceneObject> DetachFromParent();
    void AttachTo(SceneObject* parent, Scene* scene, std::shared_ptr<SceneObject> self);
    void RefreshActive();
    void NotifyParentChanged();

    SceneManager* _manager;
    std::string _name;
    std::string _id;
    Engine::Transform _transform;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::shared_ptr<SceneObject>> _children;
    // Doomed children have left the order but stay owned here until the end of the frame, so that their
    // parent outlives them.
    std::vector<std::shared_ptr<SceneObject>> _doomedChildren;
    std::vector<std::shared_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _doomed = false;
};

} // namespace Engine
