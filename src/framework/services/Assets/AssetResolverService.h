#pragma once

#include "framework/services/Assets/CatalogAssetLoader.h"
#include "framework/services/Assets/IAssetResolverService.h"

namespace Tavrik::Services {

// The catalog loader with lists of catalog references by typed id on top: registering never loads,
// loading never registers. The registry and its lists belong to the service; the references are shared
// with whoever registered them.
class AssetResolverService final : public CatalogAssetLoader, public IAssetAdderService
{
public:
    static constexpr TypeDeclaration<AssetResolverService> Declared{"Tavrik.Services", "AssetResolverService"};

    explicit AssetResolverService(std::shared_ptr<Engine::AssetCatalog> catalog);

    // The registry; the lists in it are the live ones.
    const AssetRegistry& AssetMap() const { return _assetMap; }

    void AddDebugConfigs(std::shared_ptr<Engine::Sprite> errorSprite, std::shared_ptr<Engine::Template> errorCube,
                         std::shared_ptr<Engine::AudioClip> errorClip) override;

    using IAssetResolverService::LoadSceneAsync;
    using IAssetResolverService::UnloadSceneAsync;

protected:
    std::shared_ptr<void> FindIdDictionary(TypeKey assetType, TypeKey idType) const override;
    void StoreIdDictionary(TypeKey assetType, TypeKey idType, std::shared_ptr<void> dictionary) override;
    void RemoveIdDictionary(TypeKey assetType, TypeKey idType) override;
    FallbackAssets Fallbacks() const override { return {_errorSprite, _errorCube, _errorClip}; }

private:
    AssetRegistry _assetMap;
    std::shared_ptr<Engine::Sprite> _errorSprite;
    std::shared_ptr<Engine::Template> _errorCube;
    std::shared_ptr<Engine::AudioClip> _errorClip;
};

} // namespace Tavrik::Services
