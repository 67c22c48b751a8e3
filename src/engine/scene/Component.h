#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>

namespace Engine {

class CloneMap;
class SceneObject;
class SceneManager;

// A piece of behaviour on a scene object. Override the hooks you need; each runs only while the
// component is enabled and its object is active in the hierarchy:
// - Awake once, on the first activation, inside the call that activates (or adds) it, followed at once
//   by OnEnable; Awake runs even when the component itself is switched off;
// - Start once, before the component's first FixedUpdate or Update;
// - FixedUpdate at each fixed step, Update each frame, LateUpdate after every update of the frame;
// - OnDisable when it is switched off or its object goes inactive or is destroyed;
// - OnParentChanged when its object, or one above it, moves to another parent;
// - OnDestroy at the end of the frame in which it or its object was destroyed (if it ever woke).
// A failure that escapes a hook is logged and the others go on. The scene stops calling FixedUpdate,
// Update or LateUpdate on a component once the base's own empty hook has run for it, so a class pays
// nothing for the per-frame hooks it does not override.
//
// A component that holds handles to objects inside its own hierarchy overrides RemapReferences, so
// that a clone points at its own copies. Components are copied with their copy constructor when their
// object is cloned; one without a copy constructor cannot be cloned.
class Component : public Object
{
public:
    ~Component() override;

    // The object this component sits on; throws once the component has been destroyed.
    SceneObject& Owner() const;
    Handle<SceneObject> OwnerHandle() const;
    const std::string& Name() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and alive.
    bool IsActiveAndEnabled() const { return _running; }

    // Removes the component at the end of the frame.
    void Destroy();
    // True from Destroy (of the component or of its object or one above it) until the end of the frame.
    bool IsDoomed() const;

    // True for what the scene renderer's walk looks for (renderers, cameras, sorting groups), so that
    // the walk tells them from the rest without a type test of every component.
    bool IsRenderNode() const { return _renderNode; }
    // What the UI layout reads the component as (0 for nothing it reads), set by the layout's own bases,
    // so that its walk tells its parts apart without a type test of every component.
    unsigned char LayoutRole() const { return _layoutRole; }

protected:
    Component() = default;
    Component(const Component& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base hooks mark themselves as left to the base; an override must not call them.
    virtual void FixedUpdate() { _baseHooks |= BaseFixedUpdate; }
    virtual void Update() { _baseHooks |= BaseUpdate; }
    virtual void LateUpdate() { _baseHooks |= BaseLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnParentChanged() {}
    virtual void OnDestroy() {}
    virtual void RemapReferences(const CloneMap& map);

    void SetLayoutRole(unsigned char role) { _layoutRole = role; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class RenderComponent;
    using Cloner = std::shared_ptr<Component> (*)(const Component&);

    // The per-frame hooks that this component's class leaves to the base, found at their first call.
    enum BaseHook : unsigned char
    {
        BaseFixedUpdate = 1,
        BaseUpdate = 2,
        BaseLateUpdate = 4,
    };

    SceneObject* _object = nullptr;
    Cloner _cloner = nullptr;
    std::size_t _registryIndex = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _running = false;
    bool _started = false;
    bool _doomed = false;
    bool _renderNode = false;
    unsigned char _layoutRole = 0;
    unsigned char _baseHooks = 0;
};

} // namespace Engine
