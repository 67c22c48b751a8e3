/*
 * Reduces a callback's owner to an address, used for comparison, and a weak pointer, which tells
 * whether the owner still lives without keeping it alive.
 */
#include "engine/core/Lifetime.h"

#include "engine/core/Error.h"

namespace Engine {

LifetimeToken::LifetimeToken()
    : _state(std::make_shared<char>())
{}

OwnerRef::OwnerRef(const LifetimeToken& token)
    : _identity(&token)
    , _life(token.Watch())
{}

OwnerRef OwnerRef::FromWatch(const void* identity, std::weak_ptr<const void> life)
{
    OwnerRef ref;
    ref._identity = identity;
    ref._life = std::move(life);
    return ref;
}

OwnerRef OwnerRef::FromShared(std::shared_ptr<const void> owner)
{
    // Locking weak_from_this() gives null when no shared_ptr holds the object, as inside its
    // constructor.
    if (!owner)
        throw InvalidOperationError("A callback's owner must be held by a shared_ptr when the callback is made.");
    return FromWatch(owner.get(), owner);
}

void OwnerRef::ThrowNullOwner()
{
    throw ArgumentNullError("owner");
}

} // namespace Engine
