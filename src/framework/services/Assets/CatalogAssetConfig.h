#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Tavrik::Services {

// One entry of the asset catalog as asset lists describe it: its id, its catalog address, its path
// among the project's content with that path's extension, the type of the asset and its labels.
class CatalogAssetConfig
{
public:
    // `labels` is shared, not copied: Labels is a read-only view over it. Throws ArgumentNullError when
    // it is missing.
    CatalogAssetConfig(std::int32_t id, std::string address, std::string path, TypeKey assetType,
                       std::shared_ptr<const std::vector<std::string>> labels);

    std::int32_t Id;
    std::string Address;
    std::string Path;
    // The extension of Path without its dot; all of Path when it has none.
    std::string AssetFileType;
    TypeKey AssetType;
    std::span<const std::string> Labels() const { return *_labels; }

    // The address without its folders and its extension. Throws InvalidOperationError unless the
    // asset is a scene.
    std::string GetSceneName() const;

private:
    std::shared_ptr<const std::vector<std::string>> _labels;
};

// Compares catalog entries by their id alone.
class CatalogAssetConfigComparer final
{
public:
    bool Equals(const CatalogAssetConfig& x, const CatalogAssetConfig& y) const { return x.Id == y.Id; }
    std::int32_t GetHashCode(const CatalogAssetConfig& config) const { return config.Id; }

    bool operator()(const CatalogAssetConfig& x, const CatalogAssetConfig& y) const { return Equals(x, y); }
    std::size_t operator()(const CatalogAssetConfig& config) const
    {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(GetHashCode(config)));
    }
};

} // namespace Tavrik::Services
