/*
 * Keeps the registry of id dictionaries, keyed first by asset type and then by id type, along with
 * the fallback assets and the wording of the resolver's errors and warnings. The dictionaries are
 * held as shared_ptr<void>, so the pair of type keys is the only record of what a pointer really
 * is, and whoever stores or casts one must use the matching pair. The message helpers take plain
 * text, which lets templates in headers call them whatever the id type.
 */
#include "framework/services/Assets/AssetResolverService.h"

namespace Tavrik::Services {

namespace {

constexpr std::string_view ServiceName = "AssetResolverService";

} // namespace

// Builds the text only; raising the error is left to the caller, whereas the Warn functions below
// log and return.
std::string Detail::MissingReferenceMessage(std::string_view assetType, const std::string& id, std::string_view idType)
{
    return fmt::format("The {} does not have the catalog reference config to load the necessary asset for the given {} "
                       "type with the given {} id of {} type",
                       ServiceName, assetType, id, idType);
}

std::string Detail::MissingListMessage(std::string_view assetType, std::string_view idType)
{
    return fmt::format("The {} does not have the '{}' asset list for the '{}' type to load. Use the AddAssets method "
                       "to add it.",
                       ServiceName, assetType, idType);
}

std::string Detail::MissingSceneMessage(const std::string& id, std::string_view idType)
{
    return fmt::format("The {} does not have the scene config to load with the given {} id of {} type. Use the "
                       "AddAssets method to add it.",
                       ServiceName, id, idType);
}

void Detail::WarnSceneNotRegistered(const std::string& id, std::string_view idType)
{
    Engine::Log::Warning("The {} does not have the config to unload the scene with the given {} id of {} type. Use "
                         "the {} method to add it.",
                         ServiceName, id, idType, "AddAssets");
}

void Detail::WarnListNotRegistered(std::string_view assetType, std::string_view idType)
{
    Engine::Log::Warning("The {} does not have the '{}' asset list for the '{}' type. Use the {} method to add it.",
                         ServiceName, assetType, idType, "AddAssets");
}

void Detail::WarnEmptyAsset(const std::string& id, std::string_view assetType)
{
    Engine::Log::Warning("The given id '{}' is loading an empty asset '{}' type", id, assetType);
}

// Ends the dictionary rebuild of an asset list when two pairs share an id. The id arrives already
// turned to text by IdText, so a number 7 gives "Key: 7". It has to throw on every path, being
// declared noreturn.
void Detail::ThrowDuplicateAssetId(const std::string& id)
{
    throw Engine::DuplicateKeyError(fmt::format("An item with the same key has already been added. Key: {}", id));
}

AssetResolverService::AssetResolverService(std::shared_ptr<Engine::AssetCatalog> catalog)
    : CatalogAssetLoader(std::move(catalog))
{}

// Replaces all three fallbacks together: a null argument clears the one set before, and Fallbacks
// hands out the new set from the next call on.
void AssetResolverService::AddDebugConfigs(std::shared_ptr<Engine::Sprite> errorSprite,
                                           std::shared_ptr<Engine::Template> errorCube,
                                           std::shared_ptr<Engine::AudioClip> errorClip)
{
    _errorSprite = std::move(errorSprite);
    _errorCube = std::move(errorCube);
    _errorClip = std::move(errorClip);
}

// Null means that either the asset type or the id type is unknown; the lookup uses find on both
// levels so that asking never adds an empty entry.
std::shared_ptr<void> AssetResolverService::FindIdDictionary(TypeKey assetType, TypeKey idType) const
{
    auto byAsset = _assetMap.find(assetType);
    if (byAsset == _assetMap.end())
        return nullptr;
    auto byId = byAsset->second.find(idType);
    return byId == byAsset->second.end() ? nullptr : byId->second;
}

void AssetResolverService::StoreIdDictionary(TypeKey assetType, TypeKey idType, std::shared_ptr<void> dictionary)
{
    // Creates the inner map on the first list of an asset type and replaces a dictionary already
    // stored under the same pair. Anyone still sharing the old one keeps it alive.
    _assetMap[assetType][idType] = std::move(dictionary);
}

void AssetResolverService::RemoveIdDictionary(TypeKey assetType, TypeKey idType)
{
    if (auto byAsset = _assetMap.find(assetType); byAsset != _assetMap.end())
        byAsset.value().erase(idType);
}

} // namespace Tavrik::Services
