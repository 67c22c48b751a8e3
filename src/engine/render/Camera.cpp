/*
 * Works out what a camera shows, from its object's position and either the size of its target or
 * the window area last set, and looks up the main camera's component.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

OrthographicView Camera::View() const
{
    const PixelRect viewport = _target ? PixelRect{0, 0, _target->Width(), _target->Height()} : _windowViewport;
    return {Owner().Transform().Position().XY(), _orthographicSize, viewport};
}

Camera* Camera::Main()
{
    const Handle<SceneObject> object = SceneManager::Current().MainCamera();
    if (!object)
        return nullptr;
    return object->GetComponent<Camera>().TryGet();
}

} // namespace Engine
