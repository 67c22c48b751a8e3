#pragma once

#include "framework/data/ConfigsAsset.h"
#include "framework/services/Assets/AssetReference.h"
#include "framework/services/TypeKey.h"

#include <tsl/ordered_map.h>

#include <memory>
#include <string>
#include <vector>

namespace Tavrik::Services {

namespace Detail {

[[noreturn]] void ThrowDuplicateAssetId(const std::string& id);

template <typename TId>
std::string IdText(const TId& id)
{
    if constexpr (std::is_convertible_v<const TId&, std::string_view>)
        return std::string(std::string_view(id));
    else
        return fmt::format("{}", id);
}

} // namespace Detail

template <typename TId = void, typename TAsset = void>
class AssetConfigsAsset;

// A data asset that lists assets of one type, with the folder they come from.
template <>
class AssetConfigsAsset<void, void>
{
public:
    virtual ~AssetConfigsAsset() = default;

    const std::string& AssetsFolderPath() const { return _assetsFolderPath; }
    void SetAssetsFolderPath(std::string path) { _assetsFolderPath = std::move(path); }

    // The type of the assets that the list refers to.
    virtual TypeKey AssetType() const = 0;

protected:
    AssetConfigsAsset() = default;

    std::string _assetsFolderPath;
};

// A stored list of id and asset pairs, with a dictionary of them rebuilt each time the asset is read
// back. Two pairs of one id fail the rebuild with DuplicateKeyError and keep the dictionary as it was.
template <typename TId, typename TAsset>
class AssetConfigsAssetBase : public AssetConfigsAsset<>, public DataExtensions::PairListAsset<TId, TAsset>
{
public:
    void OnAfterDeserialize() override
    {
        this->RebuildDictionary([](const TId& id) { Detail::ThrowDuplicateAssetId(Detail::IdText(id)); });
    }
};

// A list of catalog references by id, each of which loads an asset of type TAsset.
template <typename TId, typename TAsset>
class AssetConfigsAsset : public AssetConfigsAssetBase<TId, std::shared_ptr<AssetReference>>
{
public:
    TypeKey AssetType() const override { return TypeKey::Of<TAsset>(); }
};

} // namespace Tavrik::Services
