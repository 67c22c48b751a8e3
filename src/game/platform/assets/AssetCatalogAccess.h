/*
 * Keeps the catalog pointer given at construction and returns a copy of it on request, so a
 * caller's copy keeps the catalog alive even after this object is gone.
 */
#pragma once

#include "game/contracts/IAssetCatalogAccess.h"

namespace Quellmark {

// Hands out the catalog that start-up gathered.
class AssetCatalogAccess final : public IAssetCatalogAccess
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AssetCatalogAccess> Declared{"Quellmark", "AssetCatalogAccess"};

    explicit AssetCatalogAccess(std::shared_ptr<Engine::AssetCatalog> catalog)
        : _catalog(std::move(catalog))
    {}

    std::shared_ptr<Engine::AssetCatalog> Catalog() const override { return _catalog; }

private:
    std::shared_ptr<Engine::AssetCatalog> _catalog;
};

} // namespace Quellmark
