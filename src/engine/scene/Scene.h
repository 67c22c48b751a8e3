#pragma once

#include "engine/scene/Handle.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneManager;
class SceneObject;

// A loaded scene: a name and its ordered root objects.
class Scene final
{
public:
    Scene(SceneManager& manager, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    std::size_t RootCount() const { return _roots.size(); }
    Handle<SceneObject> Root(std::size_t index) const;
    // The root itself, for a walk that destroys nothing; one destroyed in this frame is still listed
    // until its end (it is no longer alive).
    SceneObject& RootInPlace(std::size_t index) const { return *_roots[index]; }
    Handle<SceneObject> CreateObject(std::string name);
    // The first object of that name, depth-first from the first root, inactive ones too.
    Handle<SceneObject> FindObject(std::string_view name) const;

private:
    friend class SceneObject;
    friend class SceneManager;

    SceneManager& _manager;
    std::string _name;
    std::vector<std::shared_ptr<SceneObject>> _roots;
};

} // namespace Engine
