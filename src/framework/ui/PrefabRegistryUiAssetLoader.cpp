/*
 * Clones registered templates on request and destroys the clones when they are unloaded. The table
 * is filled from the configs or by RegisterPrefab, and an address must be in it before it is asked
 * for. No step waits, so each returned task is already finished.
 */
#include "framework/ui/PrefabRegistryUiAssetLoader.h"

#include "engine/async/CompletionSource.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/UiConfigs.h"

namespace Tavrik::UiService {

PrefabRegistryUiAssetLoader::PrefabRegistryUiAssetLoader(const PrefabRegistryUiConfigs& configs)
{
    for (const auto& entry : configs.PrefabEntries())
        RegisterPrefab(entry.Address, entry.Prefab);
}

void PrefabRegistryUiAssetLoader::RegisterPrefab(std::string address, Engine::Handle<Engine::SceneObject> prefab)
{
    _prefabMap.insert_or_assign(std::move(address), std::move(prefab));
}

Engine::Task<Engine::Handle<Engine::SceneObject>>
PrefabRegistryUiAssetLoader::InstantiatePrefab(UiConfig config, Engine::Handle<Engine::SceneObject> parent,
                                               Engine::CancellationToken)
{
    Engine::CompletionSource<Engine::Handle<Engine::SceneObject>> result;
    auto found = _prefabMap.find(config.Address);
    if (found == _prefabMap.end())
    {
        // The error travels in the task, so the caller meets it on awaiting, not at the call.
        result.TrySetException(
            std::make_exception_ptr(Engine::KeyNotFoundError("Prefab not registered for address: " + config.Address)));
        return result.Task();
    }
    auto copy = Engine::SceneObject::Clone(found->second, parent, false);
    // The copy is handed over inactive; activating it is left to the caller.
    copy->SetActive(false);
    result.TrySetResult(copy);
    return result.Task();
}

void PrefabRegistryUiAssetLoader::UnloadAsset(const Engine::Handle<Engine::SceneObject>& asset)
{
    // Only the copy goes; its template stays in the table for the next request.
    if (asset)
        asset->Destroy();
}

} // namespace Tavrik::UiService
