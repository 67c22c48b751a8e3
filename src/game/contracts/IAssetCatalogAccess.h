#pragma once

#include "framework/services/TypeKey.h"

#include <memory>

namespace Engine {
class AssetCatalog;
}

namespace Quellmark {

// The game's one asset catalog, for the screens that load sprites by address while they run.
class IAssetCatalogAccess
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IAssetCatalogAccess> Declared{"Quellmark.Contracts",
                                                                                     "IAssetCatalogAccess"};

    virtual ~IAssetCatalogAccess() = default;

    virtual std::shared_ptr<Engine::AssetCatalog> Catalog() const = 0;
};

} // namespace Quellmark
