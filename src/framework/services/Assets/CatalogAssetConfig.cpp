/*
 * Builds a catalog entry, deriving the file type from its path, and works out a scene's name from
 * its address.
 */
#include "framework/services/Assets/CatalogAssetConfig.h"

#include "framework/services/Assets/AssetTypeNames.h"

#include "engine/core/Error.h"

#include <fmt/format.h>

namespace Tavrik::Services {

CatalogAssetConfig::CatalogAssetConfig(std::int32_t id, std::string address, std::string path, TypeKey assetType,
                                       std::shared_ptr<const std::vector<std::string>> labels)
    : Id(id)
    , Address(std::move(address))
    , Path(std::move(path))
    , AssetType(assetType)
    , _labels(std::move(labels))
{
    // Labels() dereferences this pointer unchecked, so a null is refused here.
    if (!_labels)
        throw Engine::ArgumentNullError("labels");
    // The last dot counts: "Art/icon.small.png" gives "png".
    auto dot = Path.rfind('.');
    AssetFileType = dot == std::string::npos ? Path : Path.substr(dot + 1);
}

std::string CatalogAssetConfig::GetSceneName() const
{
    const TypeKey sceneType = TypeKey::Of<Engine::Scene>();
    if (AssetType != sceneType)
        throw Engine::InvalidOperationError(
            fmt::format("This CatalogAssetConfig is not of a {} config type. It is of {} type.", sceneType.FullName(),
                        AssetType.SimpleName()));
    auto slash = Address.rfind('/');
    std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    auto dot = Address.rfind('.');
    // A dot before the last slash belongs to a folder and is ignored. "Scenes/Level1.unity" gives
    // "Level1", and "v1.2/Boot" has its dot at 2 and its start at 5, so it gives "Boot".
    std::size_t end = dot == std::string::npos || dot < start ? Address.size() : dot;
    return Address.substr(start, end - start);
}

} // namespace Tavrik::Services
