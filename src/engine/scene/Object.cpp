/*
 * Numbers objects from one shared counter, starting at 1, and lets a life end once.
 */
#include "engine/scene/Object.h"

#include "engine/core/Error.h"

namespace Engine {
namespace {

std::uint64_t nextInstanceId = 1;

} // namespace

Object::Object()
    : _instanceId(nextInstanceId++)
{}

Object::Object(const Object&)
    : Object()
{}

Object::~Object() = default;

void Object::EndLife()
{
    if (!IsAlive())
        return;
    // Ended first, so that code run by the cancellation already finds the object dead.
    _lifetime.End();
    _destroySource.Cancel();
}

void Detail::ThrowDeadHandle()
{
    throw InvalidOperationError("The object is empty or has been destroyed.");
}

} // namespace Engine
