/*
 * Holds the loaded tables and settles which version of each is registered at start-up.
 * RegisterBootTables tries the cached server copy first and then the asset as built, each after a
 * trial registration. A server version is read into the same asset object that holds the built
 * rows, so a JSON snapshot is taken beforehand and a failed override is undone from it.
 */
#include "game/data/configs/loading/ChartingCatalog.h"

#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/loading/ChartingCache.h"

#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "framework/data/ConfigsProvider.h"

#include <exception>

namespace Quellmark {

bool ChartingCatalog::Add(std::string_view addressableKey, std::shared_ptr<IConfigAsset> asset)
{
    if (!asset)
    {
        Engine::Log::Error("[Charting] '{}' 에셋이 null 입니다.", addressableKey);
        return false;
    }
    std::string tableName = ChartingTableNames::FromAddressableKey(addressableKey);
    // emplace would silently keep the first table on a clash; looking first lets the clash be
    // logged.
    if (_entries.find(tableName) != _entries.end())
    {
        Engine::Log::Error("[Charting] 테이블 이름 충돌: '{}' (key={})", tableName, addressableKey);
        return false;
    }
    _entries.emplace(std::move(tableName), Entry{std::move(asset), std::nullopt});
    return true;
}

void ChartingCatalog::RegisterBootTables(Tavrik::DataExtensions::IConfigsAdder& adder, ChartingCache& cache)
{
    for (auto entry = _entries.begin(); entry != _entries.end(); ++entry)
    {
        const std::string& tableName = entry->first;
        // The map's iterator shows the entry as const through second; value() gives the changeable
        // one.
        Entry& table = entry.value();
        // On false the asset holds its built rows again, or was never touched, so the steps below
        // work on the built version.
        if (TryRegisterCached(tableName, adder, cache))
            continue;
        std::string error;
        if (!TryValidateRegistration(*table.Asset, &error))
        {
            Engine::Log::Error(
                "[Charting] 빌트인 테이블 불량 — 건너뛰고 부트 계속(서버 차팅으로 복구 대기) table={}: {}", tableName,
                error);
            continue;
        }
        table.Asset->RegisterTo(adder);
    }
}

bool ChartingCatalog::TryValidateRegistration(const IConfigRegistrar& registrar, std::string* error)
{
    // A table that cannot be registered shows it by throwing. The scratch store ends with this
    // scope, taking along any rows added before the failure.
    try
    {
        Tavrik::DataExtensions::ConfigsProvider scratch;
        registrar.RegisterTo(scratch);
        return true;
    }
    catch (const std::exception& failure)
    {
        if (error)
            *error = failure.what();
        return false;
    }
}

bool ChartingCatalog::Contains(std::string_view tableName) const
{
    return _entries.find(std::string(tableName)) != _entries.end();
}

ChartingCatalog::Entry* ChartingCatalog::Find(std::string_view tableName)
{
    auto entry = _entries.find(std::string(tableName));
    return entry == _entries.end() ? nullptr : &entry.value();
}

void ChartingCatalog::PrepareForOverride(Entry& entry)
{
    // Taken only once. At a second override the asset may already hold server rows, and a new
    // snapshot would replace the built ones: after versions A and B, a restore must still lead
    // back to the built table.
    if (!entry.OriginalJson)
        entry.OriginalJson = entry.Asset->ToTableJson().ToText();
}

IConfigAsset* ChartingCatalog::TryApplyOverride(std::string_view tableName, std::string_view json)
{
    if (json.empty())
        return nullptr;
    Entry* entry = Find(tableName);
    if (!entry)
        return nullptr;
    PrepareForOverride(*entry);
    if (!TryOverwriteFromJson(json, *entry->Asset, tableName))
    {
        // The failed read may have stopped partway, so the asset cannot be assumed unchanged.
        TryOverwriteFromJson(*entry->OriginalJson, *entry->Asset, tableName);
        return nullptr;
    }
    // The catalog keeps ownership; the caller only borrows the pointer.
    return entry->Asset.get();
}

IConfigAsset* ChartingCatalog::TryRestoreOriginal(std::string_view tableName)
{
    Entry* entry = Find(tableName);
    if (!entry || !entry->OriginalJson)
        return nullptr;
    if (!TryOverwriteFromJson(*entry->OriginalJson, *entry->Asset, tableName))
        return nullptr;
    // The snapshot stays in the entry, so the table can be overridden and restored again.
    return entry->Asset.get();
}

bool ChartingCatalog::TryOverwriteFromJson(std::string_view json, IConfigAsset& asset, std::string_view)
{
    try
    {
        // Parsing finishes before ReadTableJson starts, so malformed text leaves the asset
        // untouched; a failure inside ReadTableJson may not.
        asset.ReadTableJson(Engine::JsonValue::Parse(json));
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool ChartingCatalog::TryRegisterCached(std::string_view tableName, Tavrik::DataExtensions::IConfigsAdder& adder,
                                        ChartingCache& cache)
{
    auto json = cache.TryLoadJson(tableName);
    if (!json)
        return false;
    IConfigAsset* asset = TryApplyOverride(tableName, *json);
    // JSON that reads well can still fail to register, so the real adder is reached only after the
    // trial.
    if (asset && TryValidateRegistration(*asset))
    {
        asset->RegisterTo(adder);
        return true;
    }
    // Dropping the copy and its hash keeps the next start from trying the same bad version again.
    cache.Delete(tableName);
    // Needed when the copy was read but did not register: the asset then still holds the server
    // rows. After a failed read TryApplyOverride has already put the built rows back.
    TryRestoreOriginal(tableName);
    return false;
}

} // namespace Quellmark
