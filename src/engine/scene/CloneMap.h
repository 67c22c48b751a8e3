#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

#include <unordered_map>

namespace Engine {

// Which original became which copy while a hierarchy is cloned. A component's RemapReferences passes
// each handle it holds through Remap: a handle into the cloned hierarchy comes back pointing at the
// copy, any other handle comes back as it was.
class CloneMap final
{
public:
    template <typename T>
    Handle<T> Remap(const Handle<T>& original) const
    {
        auto object = original.WeakObject().lock();
        if (!object)
            return original;
        auto* copy = Find(object.get());
        if (!copy)
            return original;
        return Handle<T>::FromParts(copy->weak_from_this(), dynamic_cast<T*>(copy));
    }

    Object* Find(const Object* original) const
    {
        auto found = _copies.find(original);
        return found == _copies.end() ? nullptr : found->second;
    }
    void Add(const Object* original, Object* copy) { _copies[original] = copy; }

private:
    std::unordered_map<const Object*, Object*> _copies;
};

} // namespace Engine
