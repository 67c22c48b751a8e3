/*
 * Creates root objects and finds objects by name, searching one root's whole tree before the next.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

// Tests the object before its children: with roots A (holding a child X) and X, the child is found
// first.
SceneObject* FindInTree(SceneObject& object, std::string_view name)
{
    if (object.Name() == name)
        return &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
    {
        if (auto* found = FindInTree(*object.Child(i), name))
            return found;
    }
    return nullptr;
}

} // namespace

Scene::Scene(SceneManager& manager, std::string name)
    : _manager(manager)
    , _name(std::move(name))
{}

Handle<SceneObject> Scene::Root(std::size_t index) const
{
    // Throws std::out_of_range for an index past the last root; RootInPlace does not check.
    return Handle<SceneObject>(_roots.at(index).get());
}

Handle<SceneObject> Scene::CreateObject(std::string name)
{
    auto object = std::make_shared<SceneObject>(_manager, std::move(name));
    object->AttachTo(nullptr, this, object);
    object->RefreshActive();
    return Handle<SceneObject>(object.get());
}

Handle<SceneObject> Scene::FindObject(std::string_view name) const
{
    for (std::size_t i = 0; i < _roots.size(); ++i)
    {
        // A copy of the pointer keeps the root in memory while its tree is searched.
        auto root = _roots[i];
        if (auto* found = FindInTree(*root, name))
            return Handle<SceneObject>(found);
    }
    return {};
}

} // namespace Engine
