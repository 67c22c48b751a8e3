#pragma once

#include "framework/ui/IUiAssetLoader.h"

#include <string>
#include <unordered_map>

namespace Tavrik::UiService {

class PrefabRegistryUiConfigs;

// Builds screen objects by copying template objects kept in a table by address.
class PrefabRegistryUiAssetLoader final : public IUiAssetLoader
{
public:
    PrefabRegistryUiAssetLoader() = default;
    // Registers the asset's entries in order.
    explicit PrefabRegistryUiAssetLoader(const PrefabRegistryUiConfigs& configs);

    // Replaces an earlier template at the address.
    void RegisterPrefab(std::string address, Engine::Handle<Engine::SceneObject> prefab);

    // An inactive copy at once; KeyNotFoundError for an address without a template.
    Engine::Task<Engine::Handle<Engine::SceneObject>> InstantiatePrefab(UiConfig config,
                                                                        Engine::Handle<Engine::SceneObject> parent,
                                                                        Engine::CancellationToken token) override;
    void UnloadAsset(const Engine::Handle<Engine::SceneObject>& asset) override;

private:
    std::unordered_map<std::string, Engine::Handle<Engine::SceneObject>> _prefabMap;
};

} // namespace Tavrik::UiService
