#pragma once

#include "game/contracts/GameForward.h"
#include "game/server/charting/IChartingService.h"

#include <memory>
#include <string>
#include <vector>

namespace Tavrik::DataExtensions {
class IConfigsAdder;
}

namespace Quellmark {

class ChartingCache;
class ChartingCatalog;
class IConfigAsset;

namespace Server {
struct ServerBalanceHashItem;
} // namespace Server

// Replaces config tables with the server's balance data. The server lists a hash for each table it
// replaces; a table whose hash differs from the device's copy is downloaded, one whose hash matches is
// taken from the copy, and a copy that the server no longer lists is deleted and its table returned
// to the built-in rows. Every table that changed is swapped into the store in one step, so readers
// never see half of a sync; a table that does not register keeps the rows it had.
class ChartingService final : public IChartingService, public std::enable_shared_from_this<ChartingService>
{
public:
    // Throws ArgumentNullError naming the missing one.
    ChartingService(std::shared_ptr<Server::IServerService> server,
                    std::shared_ptr<Tavrik::DataExtensions::IConfigsAdder> configs,
                    std::shared_ptr<ChartingCatalog> catalog, std::shared_ptr<ChartingCache> cache);

    Engine::Task<> SyncAsync(Engine::CancellationToken cancellation) override;

    // A table ready to be registered again.
    struct PendingTable
    {
        std::string Name;
        IConfigAsset* Registrar = nullptr;
    };

private:
    struct CollectedTables
    {
        // Every table the server lists, known or not.
        std::vector<std::string> Listed;
        // The known tables to download.
        std::vector<std::string> Changed;
    };

    Engine::Task<> SyncCoreAsync(Engine::CancellationToken cancellation);
    // Lists the server's tables, queues those whose copy is current and names those to download.
    CollectedTables CollectTables(const std::vector<Server::ServerBalanceHashItem>& items);
    Engine::Task<> FetchAndApplyAsync(std::vector<std::string> changed, Engine::CancellationToken cancellation);
    void AddPending(std::string name, IConfigAsset* registrar);
    void RestoreRemovedTables(const std::vector<std::string>& listed);
    void Reregister();

    std::shared_ptr<Server::IServerService> _server;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsAdder> _configs;
    std::shared_ptr<ChartingCatalog> _catalog;
    std::shared_ptr<ChartingCache> _cache;
    std::vector<PendingTable> _pending;
};

} // namespace Quellmark
