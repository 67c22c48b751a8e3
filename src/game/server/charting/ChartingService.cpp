/*
 * Syncs config tables in steps that share _pending: compare hashes, download what differs, return
 * unlisted tables to their built-in rows, then register the collected tables together. Applied
 * tables gather in _pending and reach the store in Reregister, so a sync that stops earlier leaves
 * the store alone. Because _pending belongs to the object, one sync has to end before the next
 * begins.
 */
#include "game/server/charting/ChartingService.h"

#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/loading/ChartingCache.h"
#include "game/data/configs/loading/ChartingCatalog.h"
#include "game/server/IServerService.h"
#include "game/server/wire/BalanceRecords.h"
#include "game/server/wire/ServerEndpoints.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "framework/data/ConfigsProvider.h"

#include <algorithm>
#include <exception>

namespace Quellmark {

ChartingService::ChartingService(std::shared_ptr<Server::IServerService> server,
                                 std::shared_ptr<Tavrik::DataExtensions::IConfigsAdder> configs,
                                 std::shared_ptr<ChartingCatalog> catalog, std::shared_ptr<ChartingCache> cache)
    : _server(std::move(server))
    , _configs(std::move(configs))
    , _catalog(std::move(catalog))
    , _cache(std::move(cache))
{
    if (!_server)
        throw Engine::ArgumentNullError("server");
    if (!_configs)
        throw Engine::ArgumentNullError("configs");
    if (!_catalog)
        throw Engine::ArgumentNullError("catalog");
    if (!_cache)
        throw Engine::ArgumentNullError("cache");
}

Engine::Task<> ChartingService::SyncAsync(Engine::CancellationToken cancellation)
{
    try
    {
        co_await SyncCoreAsync(cancellation);
    }
    catch (const Engine::CancelledError&)
    {
        // Cancellation skips the clear at the end; the one at the start of SyncCoreAsync drops
        // what is left over.
        throw;
    }
    catch (const std::exception&)
    {
        // The game runs on the tables it registered at start-up.
    }
    _pending.clear();
}

Engine::Task<> ChartingService::SyncCoreAsync(Engine::CancellationToken cancellation)
{
    _pending.clear();
    auto hashes = co_await _server->PostAsync<std::vector<Server::ServerBalanceHashItem>>(
        Server::ServerEndpoints::GetBalanceHash, Server::NoBody{}, cancellation);
    cancellation.ThrowIfCancellationRequested();
    // A failed listing has to stop here: read as an empty list, it would make RestoreRemovedTables
    // delete the cached copies.
    if (!hashes.IsSuccess())
        co_return;

    auto [listed, changed] = CollectTables(hashes.Data.value_or(std::vector<Server::ServerBalanceHashItem>{}));
    if (!changed.empty())
        co_await FetchAndApplyAsync(changed, cancellation);
    // Runs even when the download brought nothing. Tables that could not be fetched are still in
    // the list, so their older copies are kept.
    RestoreRemovedTables(listed);
    Reregister();
}

ChartingService::CollectedTables ChartingService::CollectTables(const std::vector<Server::ServerBalanceHashItem>& items)
{
    CollectedTables tables;
    for (const auto& item : items)
    {
        if (item.TableName.empty() || item.Hash.empty())
            continue;
        // Noted before the catalog test, so the cached copy of a table that is listed but unknown
        // to the catalog is not taken for a removed one.
        tables.Listed.push_back(item.TableName);
        // A name that the catalog does not hold goes no further, into no path and no request.
        if (!_catalog->Contains(item.TableName))
            continue;
        // With a cached hash "a1" and a listed "b2" the table goes to Changed; with "b2" on both
        // sides its stored JSON is applied without a download.
        if (_cache->GetHash(item.TableName) != item.Hash)
        {
            tables.Changed.push_back(item.TableName);
            continue;
        }
        auto json = _cache->TryLoadJson(item.TableName);
        IConfigAsset* asset = json ? _catalog->TryApplyOverride(item.TableName, *json) : nullptr;
        if (asset)
            AddPending(item.TableName, asset);
        else
        {
            // The hash matched, but the copy could not be loaded or applied, so it is deleted and
            // downloaded anew.
            _cache->Delete(item.TableName);
            tables.Changed.push_back(item.TableName);
        }
    }
    return tables;
}

Engine::Task<> ChartingService::FetchAndApplyAsync(std::vector<std::string> changed,
                                                   Engine::CancellationToken cancellation)
{
    Server::ServerV2GetBalanceDataRequest request;
    request.BalanceNames = std::move(changed);
    auto data = co_await _server->PostAsync<std::vector<Server::ServerBalanceDataItem>>(
        Server::ServerEndpoints::GetBalanceData, request, cancellation);
    cancellation.ThrowIfCancellationRequested();
    // Ends just this step; SyncCoreAsync goes on to register the tables whose copies were current.
    if (!data.IsSuccess() || !data.Data)
        co_return;
    for (const auto& item : *data.Data)
    {
        if (item.BalanceName.empty() || item.JsonData.empty() || !_catalog->Contains(item.BalanceName))
            continue;
        IConfigAsset* asset = _catalog->TryApplyOverride(item.BalanceName, item.JsonData);
        if (!asset)
            continue;
        // Saved after it applied, so JSON that the catalog turned down never enters the cache as
        // the current copy.
        _cache->Save(item.BalanceName, item.JsonData, item.Hash);
        AddPending(item.BalanceName, asset);
    }
}

void ChartingService::AddPending(std::string name, IConfigAsset* registrar)
{
    // A table that comes twice registers once, with what was applied last: two registrations of one
    // row type in the scratch store would fail the whole swap.
    auto same =
        std::find_if(_pending.begin(), _pending.end(), [&](const PendingTable& table) { return table.Name == name; });
    if (same != _pending.end())
        same->Registrar = registrar;
    else
        _pending.push_back(PendingTable{std::move(name), registrar});
}

void ChartingService::RestoreRemovedTables(const std::vector<std::string>& listed)
{
    for (const auto& name : _cache->GetCachedTableNames())
    {
        if (std::find(listed.begin(), listed.end(), name) != listed.end())
            continue;
        _cache->Delete(name);
        if (IConfigAsset* asset = _catalog->TryRestoreOriginal(name))
            AddPending(name, asset);
    }
}

void ChartingService::Reregister()
{
    if (_pending.empty())
        return;
    Tavrik::DataExtensions::ConfigsProvider scratch;
    int registered = 0;
    for (const auto& table : _pending)
    {
        std::string error;
        // Validated one by one, so a table that fails is left out without stopping the others.
        // Deleting its copy keeps the next sync from applying the same JSON out of the cache.
        if (!ChartingCatalog::TryValidateRegistration(*table.Registrar, &error))
        {
            Engine::Log::Error("[Charting] 테이블 등록 실패 — 캐시 삭제 후 원본 유지 table={}: {}", table.Name, error);
            _cache->Delete(table.Name);
            _catalog->TryRestoreOriginal(table.Name);
            continue;
        }
        table.Registrar->RegisterTo(scratch);
        ++registered;
    }
    // If no table registered, the store and its version stay as they are. Otherwise the valid ones
    // go in as one update: at version 7 with two of three valid, version 8 is made from those two.
    if (registered > 0)
        _configs->UpdateTo(_configs->Version() + 1, scratch.GetAllConfigs());
}

} // namespace Quellmark
