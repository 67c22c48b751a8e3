/*
 * Keeps the tree of scene objects: who owns whom, in which order, and whether each is active. An
 * object sits in one owning list, its parent's children or the roots of a scene, and moves between
 * lists by taking its shared pointer out of one and pushing it into another. Creating, cloning and
 * reparenting all end in RefreshActive, which compares the object with its parent and wakes,
 * enables or disables components through the manager. Destroy only unlinks the object and hands it
 * to the manager, which ends it later. Hooks may change the tree while it is being walked, so the
 * walks that call them go by index and hold what they visit.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Error.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/DoomCount.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace Engine {
namespace {

SceneObject::ChildrenChangedHook childrenChanged = nullptr;

// Call this once the parent's list is in its new state, because the hook may read the children
// straight away. Roots pass a null parent, so a change among the roots of a scene is not reported.
void NotifyChildrenChanged(SceneObject* parent)
{
    if (parent && childrenChanged)
        childrenChanged(*parent);
}

// Both counters are plain integers shared by all managers and take no lock, so they belong to one
// thread.
std::uint64_t doomCount = 0;
std::uint64_t switchOffCount = 0;

} // namespace

std::uint64_t DoomCount()
{
    return doomCount;
}

// The count only goes up: a reader that kept 7 and now sees 8 knows that something was doomed in
// between.
void Detail::CountDoom()
{
    ++doomCount;
}

std::uint64_t SwitchOffCount()
{
    return switchOffCount;
}

void Detail::CountSwitchOff()
{
    ++switchOffCount;
}

namespace {

bool Erase(std::vector<std::shared_ptr<SceneObject>>& list, const SceneObject* object,
           std::shared_ptr<SceneObject>* taken = nullptr)
{
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.get() == object; });
    if (found == list.end())
        return false;
    // The pointer is moved out before the erase, since the list may hold the last reference and
    // erasing it would destroy the object. When nothing is found, `taken` stays as it was.
    if (taken)
        *taken = std::move(*found);
    list.erase(found);
    return true;
}

} // namespace

// A new object has neither parent nor scene and counts as inactive until AttachTo and
// RefreshActive have run.
SceneObject::SceneObject(SceneManager& manager, std::string name)
    : _manager(&manager)
    , _name(std::move(name))
    , _transform(*this)
{}

SceneObject::~SceneObject()
{
    // A component kept alive by a waiting task must not reach back into freed memory.
    for (auto& component : _components)
        component->_object = nullptr;
}

Handle<SceneObject> SceneObject::Create(std::string name, const Handle<SceneObject>& parent)
{
    // An empty handle means that no parent is wanted, so Get is called only when the handle holds
    // a pointer.
    SceneObject* parentObject = parent.Raw() ? parent.Get() : nullptr;
    auto& manager = parentObject ? *parentObject->_manager : SceneManager::Current();
    auto object = std::make_shared<SceneObject>(manager, std::move(name));
    // The shared pointer is passed as a copy, so the local one still holds the object for the two
    // lines below.
    object->AttachTo(parentObject, parentObject ? nullptr : &manager.BootScene(), object);
    // This has to follow AttachTo: without a parent or a scene the object would work out as
    // inactive.
    object->RefreshActive();
    return Handle<SceneObject>(object.get());
}

// Works in strict stages: copy the tree, remap references, register components, attach, place,
// then activate. A copy that fails in CopyTree throws before anything is registered or attached,
// so the tree in use is untouched. A copy without a parent goes to the boot scene, even if the
// original lives in another one.
Handle<SceneObject> SceneObject::Clone(const Handle<SceneObject>& original, const Handle<SceneObject>& parent,
                                       bool keepWorldPlacement)
{
    auto& source = *original;
    SceneObject* parentObject = parent.Raw() ? parent.Get() : nullptr;
    CloneMap map;
    auto copy = CopyTree(source, map);
    // Remapping waits for the whole tree, because a component may refer to an object or component
    // that is copied after it.
    copy->ForEachInTree([&](SceneObject& object) {
        for (auto& component : object._components)
            component->RemapReferences(map);
    });
    copy->ForEachInTree([&](SceneObject& object) {
        for (auto& component : object._components)
            object._manager->Register(*component);
    });
    copy->AttachTo(parentObject, parentObject ? nullptr : &source._manager->BootScene(), copy);
    // Placed before RefreshActive, so that the hooks which run on waking already see the final
    // position.
    if (keepWorldPlacement)
        copy->_transform.SetWorldPlacement(source._transform.Position(), source._transform.Rotation(),
                                           source._transform.LossyScale());
    copy->RefreshActive();
    return Handle<SceneObject>(copy.get());
}

// Builds the copy by hand instead of through Attach and AttachTo, which would register and wake
// components and report children of a half-built tree. Doomed children have left `_children` and
// so are not copied. The active-in-hierarchy flag is not copied either; it stays false until Clone
// refreshes it.
std::shared_ptr<SceneObject> SceneObject::CopyTree(const SceneObject& original, CloneMap& map)
{
    auto copy = std::make_shared<SceneObject>(*original._manager, original._name);
    copy->_id = original._id;
    copy->_activeSelf = original._activeSelf;
    copy->_transform.CopyLocalFrom(original._transform);
    map.Add(&original, copy.get());
    for (const auto& component : original._components)
    {
        if (!component->IsAlive())
            continue;
        // The cloner is set when the component is attached and returns null for a type without a
        // copy constructor; one such component makes the whole clone fail.
        auto componentCopy = component->_cloner ? component->_cloner(*component) : nullptr;
        if (!componentCopy)
            throw InvalidOperationError("A component of '" + original._name + "' cannot be copied.");
        componentCopy->_object = copy.get();
        componentCopy->_cloner = component->_cloner;
        map.Add(component.get(), componentCopy.get());
        copy->_components.push_back(std::move(componentCopy));
    }
    for (const auto& child : original._children)
    {
        auto childCopy = CopyTree(*child, map);
        childCopy->_parent = copy.get();
        childCopy->_transform.MarkChanged();
        copy->_children.push_back(std::move(childCopy));
    }
    return copy;
}

// Visits the object before its children. The index and the held pointer let a visitor add or
// remove children without invalidating the loop or freeing the child being visited.
void SceneObject::ForEachInTree(const std::function<void(SceneObject&)>& visit)
{
    visit(*this);
    for (std::size_t i = 0; i < _children.size(); ++i)
    {
        auto child = _children[i];
        child->ForEachInTree(visit);
    }
}

// Only a root carries a scene pointer, so the walk goes to the top; reading `_scene` on a child
// would give null.
Scene* SceneObject::OwningScene() const
{
    const auto* object = this;
    while (object->_parent)
        object = object->_parent;
    return object->_scene;
}

Handle<SceneObject> SceneObject::Parent() const
{
    return Handle<SceneObject>(_parent);
}

void SceneObject::SetParent(const Handle<SceneObject>& parent, bool keepWorldPlacement)
{
    SceneObject* newParent = parent.Raw() ? parent.Get() : nullptr;
    // Naming the current parent again changes nothing, not even the sibling order, so a root that
    // is given no parent stays where it is.
    if (IsDoomed() || newParent == _parent)
        return;
    // IsChildOf does not count the object itself, hence the separate test. Letting a cycle through
    // would make every walk up the parents endless.
    if (newParent == this || (newParent && newParent->IsChildOf(*this)))
        throw InvalidOperationError("An object cannot become a child of itself or of one of its children.");

    // World values and the scene are read before detaching, because both are found through the old
    // parent.
    const auto position = _transform.Position();
    const auto rotation = _transform.Rotation();
    const auto scale = _transform.LossyScale();
    Scene* scene = OwningScene();
    auto self = DetachFromParent();
    // Between these two calls `self` may be the only owner of the object.
    AttachTo(newParent, newParent ? nullptr : (scene ? scene : &_manager->BootScene()), std::move(self));
    if (keepWorldPlacement)
        _transform.SetWorldPlacement(position, rotation, scale);
    RefreshActive();
    NotifyParentChanged();
}

Handle<SceneObject> SceneObject::Child(std::size_t index) const
{
    if (index >= _children.size())
        throw IndexOutOfRangeError("Transform child out of bounds");
    return Handle<SceneObject>(_children[index].get());
}

std::size_t SceneObject::SiblingIndex() const
{
    // An object with neither parent nor scene searches its own children, where it cannot be, and
    // so gets 0. A doomed child has left the list and gets 0 as well.
    const auto& siblings = _parent ? _parent->_children : (_scene ? _scene->_roots : _children);
    for (std::size_t i = 0; i < siblings.size(); ++i)
    {
        if (siblings[i].get() == this)
            return i;
    }
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index)
{
    auto* siblings = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
    if (!siblings || IsDoomed())
        return;
    std::shared_ptr<SceneObject> self;
    if (!Erase(*siblings, this, &self))
        return;
    // The limit is taken after the removal: with four siblings and an index of 9, three remain, so
    // the object goes in at 3 and is last again.
    index = std::min(index, siblings->size());
    siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    NotifyChildrenChanged(_parent);
}

// Takes the first child that matches at each step and never goes back: if two children are named
// "a" and only the second has a "b", "a/b" finds nothing. An empty path gives an empty handle, and
// "a/" gives the same as "a".
Handle<SceneObject> SceneObject::FindChild(std::string_view path) const
{
    const SceneObject* object = this;
    while (object && !path.empty())
    {
        const auto slash = path.find('/');
        const auto name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : object->_children)
        {
            if (child->_name == name)
            {
                next = child.get();
                break;
            }
        }
        object = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return object && object != this ? Handle<SceneObject>(const_cast<SceneObject*>(object)) : Handle<SceneObject>();
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const
{
    for (const auto* object = _parent; object; object = object->_parent)
    {
        if (object == &ancestor)
            return true;
    }
    return false;
}

void SceneObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    RefreshActive();
    // The parent is told even if the object stays inactive in the hierarchy because of a parent
    // that is switched off.
    NotifyChildrenChanged(_parent);
}

Handle<Component> SceneObject::ComponentAt(std::size_t index) const
{
    if (index >= _components.size())
        throw IndexOutOfRangeError("Component index out of bounds");
    return Handle<Component>(_components[index].get());
}

// A second call does nothing. `_parent` is kept, so IsDoomed and OwningScene still work from a
// doomed child, while a doomed root loses its scene.
void SceneObject::Destroy()
{
    if (_doomed || !IsAlive())
        return;
    _doomed = true;
    Detail::CountDoom();
    std::shared_ptr<SceneObject> self;
    if (_parent)
    {
        Erase(_parent->_children, this, &self);
        // Copied rather than moved, so the parent and the manager both hold the child.
        _parent->_doomedChildren.push_back(self);
        NotifyChildrenChanged(_parent);
    }
    else if (_scene)
    {
        Erase(_scene->_roots, this, &self);
        _scene = nullptr;
    }
    // Covers an object that was in no list, such as one that never got a parent or scene.
    if (!self)
        self = std::static_pointer_cast<SceneObject>(shared_from_this());
    _manager->Doom(std::move(self));
}

// Destroy marks only the top of a tree, so a descendant learns of its doom by looking upwards.
bool SceneObject::IsDoomed() const
{
    for (const auto* object = this; object; object = object->_parent)
    {
        if (object->_doomed)
            return true;
    }
    return false;
}

// There is one hook for the whole program: setting another replaces it, and null turns the reports
// off.
void SceneObject::SetChildrenChangedHook(ChildrenChangedHook hook)
{
    childrenChanged = hook;
}

// The whole tree moves, not just this object. No refresh is needed, as a root in either scene has
// the same active state. A root without a scene, such as a doomed one, is left alone.
void SceneObject::KeepAcrossLoads()
{
    auto* root = this;
    while (root->_parent)
        root = root->_parent;
    auto& boot = _manager->BootScene();
    if (!root->_scene || root->_scene == &boot)
        return;
    std::shared_ptr<SceneObject> self;
    Erase(root->_scene->_roots, root, &self);
    root->_scene = &boot;
    boot._roots.push_back(std::move(self));
}

void SceneObject::Attach(std::shared_ptr<Component> component, Component::Cloner cloner)
{
    if (!IsAlive())
        Detail::ThrowDeadHandle();
    component->_object = this;
    component->_cloner = cloner;
    auto& added = *component;
    _components.push_back(std::move(component));
    // The component is linked and in the list before any hook runs, so its own hooks can already
    // find it through the object. On an inactive object Wake and Enable wait for RefreshActive.
    _manager->Register(added);
    if (_activeInHierarchy)
    {
        _manager->Wake(added);
        _manager->Enable(added);
    }
}

Component* SceneObject::FirstComponent(Matcher matches, Search search, bool includeInactive) const
{
    Component* found = nullptr;
    Visit(search, includeInactive, [&](Component& component) {
        if (!matches(component))
            return true;
        found = &component;
        return false;
    });
    return found;
}

std::vector<Component*> SceneObject::AllComponents(Matcher matches, Search search, bool includeInactive) const
{
    std::vector<Component*> found;
    Visit(search, includeInactive, [&](Component& component) {
        if (matches(component))
            found.push_back(&component);
        return true;
    });
    return found;
}

// The visitor returns false to end the whole search. It must not add or remove components or
// children, since the loops run directly over the lists.
void SceneObject::Visit(Search search, bool includeInactive, const std::function<bool(Component&)>& visit) const
{
    auto visitOwn = [&](const SceneObject& object) {
        // Skipping an inactive object returns true, so the search goes on past it.
        if (!includeInactive && !object._activeInHierarchy)
            return true;
        for (const auto& component : object._components)
        {
            if (component->IsAlive() && !visit(*component))
                return false;
        }
        return true;
    };
    switch (search)
    {
    case Search::Self: visitOwn(*this); return;
    // Starts with the object itself and goes outwards, so the nearest match comes first.
    case Search::Parents:
        for (const auto* object = this; object; object = object->_parent)
        {
            if (!visitOwn(*object))
                return;
        }
        return;
    case Search::Children:
    {
        std::function<bool(const SceneObject&)> walk = [&](const SceneObject& object) {
            if (!visitOwn(object))
                return false;
            for (const auto& child : object._children)
            {
                if (!walk(*child))
                    return false;
            }
            return true;
        };
        walk(*this);
        return;
    }
    }
}

// Leaves the object without parent or scene, so the caller must keep the result and pass it to
// AttachTo. The result is null if the object was in no list.
std::shared_ptr<SceneObject> SceneObject::DetachFromParent()
{
    std::shared_ptr<SceneObject> self;
    if (_parent)
    {
        Erase(_parent->_children, this, &self);
        NotifyChildrenChanged(_parent);
    }
    else if (_scene)
        Erase(_scene->_roots, this, &self);
    _parent = nullptr;
    _scene = nullptr;
    _transform.MarkChanged();
    return self;
}

// Appends the object as the last child or root. It does not update the active state; callers do
// that once placement is done.
void SceneObject::AttachTo(SceneObject* parent, Scene* scene, std::shared_ptr<SceneObject> self)
{
    _parent = parent;
    _scene = parent ? nullptr : scene;
    _transform.MarkChanged();
    if (parent)
    {
        parent->_children.push_back(std::move(self));
        NotifyChildrenChanged(parent);
    }
    else if (scene)
        scene->_roots.push_back(std::move(self));
}

void SceneObject::RefreshActive()
{
    const bool parentActive = _parent ? _parent->_activeInHierarchy : _scene != nullptr;
    const bool active = _activeSelf && parentActive;
    // Descendants depend on nothing above but this flag, so if it is unchanged the whole subtree
    // can be left alone.
    if (active == _activeInHierarchy)
        return;
    // Set before the hooks run, so that a hook which switches the object again compares with the
    // new state.
    _activeInHierarchy = active;
    // A hook may switch this object again; the walk stops when it no longer matches what it is doing.
    for (std::size_t i = 0; i < _components.size() && _activeInHierarchy == active; ++i)
    {
        auto component = _components[i];
        if (active)
        {
            _manager->Wake(*component);
            _manager->Enable(*component);
        }
        else
        {
            _manager->Disable(*component);
        }
    }
    // Each child reads the flag as it is now, so the result is right even if a hook has reversed
    // it meanwhile.
    for (std::size_t i = 0; i < _children.size(); ++i)
    {
        auto child = _children[i];
        child->RefreshActive();
    }
}

// Reaches the whole subtree, not only the moved object, and does not look at whether an object is
// active.
void SceneObject::NotifyParentChanged()
{
    ForEachInTree([](SceneObject& object) {
        for (std::size_t i = 0; i < object._components.size(); ++i)
        {
            auto component = object._components[i];
            object._manager->Call(*component, &Component::OnParentChanged, "OnParentChanged");
        }
    });
}

} // namespace Engine
