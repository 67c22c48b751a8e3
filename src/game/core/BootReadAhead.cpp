/*
 * Asks the asset catalog for early reads, and puts together the table loader and the encrypting
 * cache with which the configs are installed. The read-ahead hands nothing back and nobody waits
 * on it here. The install goes to the catalog by address for each table and turns the table's JSON
 * into a config asset.
 */
#include "game/core/BootReadAhead.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/JsonValue.h"
#include "game/core/GameBootstrapper.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/configs/loading/ChartingCache.h"
#include "game/data/configs/loading/ChartingCatalog.h"
#include "game/platform/audio/AudioIds.h"
#include "game/server/wire/ServerAesCipher.h"

namespace Quellmark::Core {
namespace {

// The catalog and the address come by value because a coroutine keeps such parameters in its frame
// while it is suspended; a reference could outlive what it names.
Engine::Task<std::shared_ptr<IConfigAsset>> LoadConfigAssetAsync(std::shared_ptr<Engine::AssetCatalog> catalog,
                                                                 std::string address)
{
    auto table = co_await catalog->LoadAsync<Engine::JsonValue>(address, std::nullopt);
    // A table that comes back empty gives a null asset, not an exception.
    if (!table)
        co_return nullptr;
    co_return ConfigTables::AssetFromJson(ChartingTableNames::FromAddressableKey(address), table.Get().get());
}

std::shared_ptr<ChartingCache> MakeChartingCache(const GameEnvironment& environment)
{
    // Derived once and copied into both functions, so that one can read what the other wrote
    // without the environment.
    const auto key = Server::ServerAesCipher::DeriveKey(environment.Passphrase);
    ChartingCache::Cipher cipher{
        [key](std::string_view text) { return Server::ServerAesCipher::Encrypt(text, key); },
        [key](std::string_view text) { return Server::ServerAesCipher::Decrypt(text, key); },
    };
    return std::make_shared<ChartingCache>(*environment.Folder, *environment.Preferences, std::move(cipher));
}

} // namespace

void ReadAheadOfTitle(Engine::AssetCatalog& catalog)
{
    for (const auto picture : GameBootstrapper::TitlePictures)
        catalog.ReadAhead(picture);
    catalog.ReadAhead(GameBootstrapper::UiConfigsAddress);
    for (const auto table : AddressableKeys::AllConfigKeys)
        catalog.ReadAhead(table);
    catalog.ReadAhead(AudioIds::Bgm_Title);
}

Engine::Task<ConfigInstallation> InstallConfigsAsync(std::shared_ptr<Engine::AssetCatalog> catalog,
                                                     const GameEnvironment& environment)
{
    // Not a coroutine: the environment is read while the cache is built, before the task is
    // returned.
    return ConfigInstaller::InstallAsync(
        [catalog](std::string address) { return LoadConfigAssetAsync(catalog, std::move(address)); },
        MakeChartingCache(environment));
}

} // namespace Quellmark::Core
