/*
 * Turns the key list into a bound config store: the asset loads are started together and awaited,
 * the results are gathered in a catalog under their addresses, and the catalog then fills a new
 * store with the cache's help. Binding comes last, so the store is already filled when it becomes
 * reachable through the installer.
 */
#include "game/data/configs/loading/ConfigInstaller.h"

#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/loading/ChartingCache.h"
#include "game/data/configs/loading/ChartingCatalog.h"

#include "engine/async/Combinators.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/MainInstaller.h"

#include <vector>

namespace Quellmark {

Engine::Task<ConfigInstallation> ConfigInstaller::InstallAsync(AssetLoader loadAsset,
                                                               std::shared_ptr<ChartingCache> cache)
{
    std::vector<Engine::Task<std::shared_ptr<IConfigAsset>>> loads;
    loads.reserve(AddressableKeys::AllConfigKeys.size());
    for (std::string_view address : AddressableKeys::AllConfigKeys)
        loads.push_back(loadAsset(std::string(address)));
    co_await Engine::WhenAll(loads);

    auto catalog = std::make_shared<ChartingCatalog>();
    // The loads were started in key order, so index i pairs each result with its own address,
    // whichever load finished first.
    for (std::size_t i = 0; i < loads.size(); ++i)
        catalog->Add(AddressableKeys::AllConfigKeys[i], loads[i].Result());

    auto store = std::make_shared<Tavrik::DataExtensions::ConfigsProvider>();
    catalog->RegisterBootTables(*store, *cache);

    // Both interfaces are bound to the same object, so tables added through one are in the store
    // read through the other.
    Tavrik::Services::MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(store);
    Tavrik::Services::MainInstaller::Bind<Tavrik::DataExtensions::IConfigsAdder>(store);
    co_return ConfigInstallation{std::move(store), std::move(catalog), std::move(cache)};
}

} // namespace Quellmark
