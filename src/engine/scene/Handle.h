#pragma once

#include "engine/scene/Object.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Engine {

// The one way to hold a scene object, a component or a component's interface. It does not keep the
// object alive and tests false once the object has been destroyed; using an empty or dead handle throws
// InvalidOperationError. Two handles are equal when they reach the same object; every dead handle
// equals the empty one.
template <typename T>
class Handle final
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}

    template <typename U>
        requires std::derived_from<U, Object> && std::convertible_to<U*, T*>
    Handle(U* target)
        : _object(target ? target->weak_from_this() : std::weak_ptr<Object>())
        , _owner(target)
        , _target(target)
    {}

    template <typename U>
        requires std::convertible_to<U*, T*>
    Handle(const Handle<U>& other)
        : _object(other.WeakObject())
        , _owner(other.RawObject())
        , _target(other.Raw())
    {}

    // For the scene's look-ups, which know both the object and the interface it is reached through.
    static Handle FromParts(std::weak_ptr<Object> object, T* target)
    {
        Handle handle;
        handle._owner = object.lock().get();
        handle._object = std::move(object);
        handle._target = target;
        return handle;
    }

    // Scene objects live and die on the main thread alone: while the reference is not expired the
    // object is still in memory, so the test reads the counts without taking a reference of its own.
    bool IsAlive() const { return !_object.expired() && _owner->IsAlive(); }
    explicit operator bool() const { return IsAlive(); }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    T* Get() const { return &Checked(); }
    // The target while it lives, else null.
    T* TryGet() const { return IsAlive() ? _target : nullptr; }

    std::uint64_t InstanceId() const { return ObjectChecked().InstanceId(); }

    // A handle owns callbacks for its object (see Callback).
    OwnerRef ToOwnerRef() const
    {
        if (auto object = _object.lock(); object && object->IsAlive())
            return OwnerRef(object->Lifetime());
        return OwnerRef::FromWatch(this, {});
    }

    template <typename U>
    Handle<U> As() const
    {
        auto* target = IsAlive() ? dynamic_cast<U*>(_target) : nullptr;
        if (!target)
            return {};
        return Handle<U>::FromParts(_object, target);
    }

    const std::weak_ptr<Object>& WeakObject() const { return _object; }
    T* Raw() const { return _target; }
    const Object* RawObject() const { return _owner; }

    friend bool operator==(const Handle& a, const Handle& b)
    {
        const bool aliveA = a.IsAlive();
        const bool aliveB = b.IsAlive();
        return aliveA == aliveB && (!aliveA || a._target == b._target);
    }
    friend bool operator==(const Handle& a, std::nullptr_t) { return !a.IsAlive(); }

private:
    T& Checked() const
    {
        if (!IsAlive())
            Detail::ThrowDeadHandle();
        return *_target;
    }
    Object& ObjectChecked() const
    {
        auto object = _object.lock();
        if (!object || !object->IsAlive())
            Detail::ThrowDeadHandle();
        return *object;
    }

    std::weak_ptr<Object> _object;
    // The object that `_object` refers to, read only while that has not expired.
    const Object* _owner = nullptr;
    T* _target = nullptr;
};

} // namespace Engine
