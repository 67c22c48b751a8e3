#pragma once

#include "engine/async/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace Tavrik::DataExtensions {
class ConfigsProvider;
}

namespace Quellmark {

class ChartingCache;
class ChartingCatalog;
class IConfigAsset;

// What start-up keeps of the config tables: the store every service reads, and the catalog and cache
// through which the server's balance data replaces tables later.
struct ConfigInstallation
{
    std::shared_ptr<Tavrik::DataExtensions::ConfigsProvider> Store;
    std::shared_ptr<ChartingCatalog> Catalog;
    std::shared_ptr<ChartingCache> Cache;
};

// Loads every config table of the key list at once, registers each from the device's copy of its
// server version where that is usable and from the built-in table otherwise, and binds the store as
// IConfigsProvider and IConfigsAdder.
class ConfigInstaller final
{
public:
    // Loads one table's asset by address; null when it does not load.
    using AssetLoader = std::function<Engine::Task<std::shared_ptr<IConfigAsset>>(std::string address)>;

    static Engine::Task<ConfigInstallation> InstallAsync(AssetLoader loadAsset, std::shared_ptr<ChartingCache> cache);
};

} // namespace Quellmark
