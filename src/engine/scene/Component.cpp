/*
 * Switches and dooms a component, leaving hook calls and queues to the scene manager reached
 * through its object.
 */
#include "engine/scene/Component.h"

#include "engine/scene/DoomCount.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

// Only settings are copied: the copy has no object and starts neither awoken, started, running nor
// doomed.
Component::Component(const Component& other)
    : Object(other)
    , _enabled(other._enabled)
    , _renderNode(other._renderNode)
    , _layoutRole(other._layoutRole)
{}

Component::~Component() = default;

SceneObject& Component::Owner() const
{
    if (!_object)
        Detail::ThrowDeadHandle();
    return *_object;
}

Handle<SceneObject> Component::OwnerHandle() const
{
    return Handle<SceneObject>(_object);
}

const std::string& Component::Name() const
{
    return Owner().Name();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    // The flag changes first, because the manager's Enable returns at once while it is still off.
    _enabled = enabled;
    if (!enabled)
        Detail::CountSwitchOff();
    if (!_object || !IsAlive())
        return;
    auto& manager = *_object->_manager;
    if (enabled)
        manager.Enable(*this);
    else
        manager.Disable(*this);
}

void Component::Destroy()
{
    // The mark keeps a second call from queueing the component twice.
    if (_doomed || !_object || !IsAlive())
        return;
    _doomed = true;
    Detail::CountDoom();
    _object->_manager->Doom(*this);
}

bool Component::IsDoomed() const
{
    return _doomed || (_object && _object->IsDoomed());
}

void Component::RemapReferences(const CloneMap&)
{}

} // namespace Engine
