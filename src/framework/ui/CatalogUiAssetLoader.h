#pragma once

#include "framework/ui/IUiAssetLoader.h"

#include <memory>

namespace Engine {
class AssetCatalog;
}

namespace Tavrik::UiService {

// Builds screen objects from the asset catalog's templates; the catalog keeps the templates loaded
// while their instances live.
class CatalogUiAssetLoader final : public IUiAssetLoader
{
public:
    explicit CatalogUiAssetLoader(std::shared_ptr<Engine::AssetCatalog> catalog);

    // Waits frame by frame, with the token; a load that is cancelled releases its instance when it
    // arrives. An address without a template ends the task with KeyNotFoundError.
    Engine::Task<Engine::Handle<Engine::SceneObject>> InstantiatePrefab(UiConfig config,
                                                                        Engine::Handle<Engine::SceneObject> parent,
                                                                        Engine::CancellationToken token) override;
    void UnloadAsset(const Engine::Handle<Engine::SceneObject>& asset) override;

private:
    std::shared_ptr<Engine::AssetCatalog> _catalog;
};

} // namespace Tavrik::UiService
