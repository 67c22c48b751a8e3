#pragma once

#include "engine/async/Cancellation.h"
#include "engine/core/Lifetime.h"

#include <cstdint>
#include <memory>

namespace Engine {

// What scene objects and components share: an instance id that is never reused, a lifetime that ends
// when the object is destroyed at the end of a frame, and a token that is cancelled at that moment.
// Objects are reference-counted and reached through Handle, which tests false once the object is gone.
// A copy (for cloning) is a new object with an id of its own.
class Object : public std::enable_shared_from_this<Object>
{
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return _instanceId; }
    const LifetimeToken& Lifetime() const { return _lifetime; }
    // False once the object has been destroyed; a doomed object lives until the end of its frame.
    bool IsAlive() const { return _lifetime.IsAlive(); }
    // Cancelled when the object is destroyed.
    CancellationToken DestroyToken() const { return _destroySource.Token(); }

protected:
    Object();
    Object(const Object& other);

    // Ends the object's life: handles test false, callbacks it owns are skipped, its token fires.
    void EndLife();

private:
    std::uint64_t _instanceId;
    LifetimeToken _lifetime;
    CancellationSource _destroySource;
};

namespace Detail {
[[noreturn]] void ThrowDeadHandle();
}

} // namespace Engine
