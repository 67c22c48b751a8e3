#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/ui/UiRecords.h"

namespace Engine {
class SceneObject;
}

namespace Tavrik::UiService {

// Brings a presenter's screen object into memory and lets it go again, from one store of screen
// objects.
class IUiAssetLoader
{
public:
    virtual ~IUiAssetLoader() = default;

    // A new instance of the screen object that `config.Address` names, under `parent`; a failure ends
    // the task.
    virtual Engine::Task<Engine::Handle<Engine::SceneObject>>
    InstantiatePrefab(UiConfig config, Engine::Handle<Engine::SceneObject> parent, Engine::CancellationToken token) = 0;
    // Destroys an instance that InstantiatePrefab made and frees its place in the store.
    virtual void UnloadAsset(const Engine::Handle<Engine::SceneObject>& asset) = 0;
};

} // namespace Tavrik::UiService
