/*
 * Forwards record operations to the inner store and, on the two save paths, marks save tables
 * dirty for the server sync. Loading or replacing a record marks nothing, so a change reaches the
 * sync when it is saved.
 */
#include "game/server/ServerSyncDataService.h"

#include "engine/core/Log.h"
#include "game/server/EncryptedLocalDataService.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/ServerSaveTables.h"

namespace Quellmark::Server {

using Tavrik::Services::RecordForm;
using Tavrik::Services::TypeKey;

ServerSyncDataService::ServerSyncDataService(Tavrik::Services::IDataService& inner, IServerSaveSyncService& sync,
                                             const ServerSaveTables& tables, const EncryptedLocalDataService& local)
    : _inner(inner)
    , _sync(sync)
    , _tables(tables)
    , _local(local)
{}

std::shared_ptr<void> ServerSyncDataService::GetDataByKey(TypeKey type) const
{
    return _inner.GetDataByKey(type);
}

bool ServerSyncDataService::HasDataByKey(TypeKey type) const
{
    return _inner.HasDataByKey(type);
}

void ServerSyncDataService::SaveDataByKey(TypeKey type)
{
    _inner.SaveDataByKey(type);
    _sync.MarkDirty(type);
    // Tested after the save and the mark, so an unregistered type is still saved in the inner
    // store and the message is the sole effect. The commit marker has its own test because it is
    // accepted even where IsSyncable denies it.
    if (!_tables.IsSyncable(type) && type != _tables.CommitMarker().DataType() && !_local.IsLocallyPersisted(type))
        Engine::Log::Error(
            "[ServerSyncDataService] SaveData<{}> 호출됐지만 영속화 경로에 미등록이라 재시작 시 유실된다. "
            "ServerSaveTables.All(서버 동기화) 또는 EncryptedLocalDataService.LocalEncryptedTypes(기기 "
            "종속 설정)에 등록할 것.",
            type.SimpleName());
}

void ServerSyncDataService::SaveAllData()
{
    _inner.SaveAllData();
    // Marks the listed tables whether or not their records changed; the registration check of
    // SaveDataByKey is not made here.
    for (const ServerSaveTable& table : _tables.All())
        _sync.MarkDirty(table.DataType());
}

std::shared_ptr<void> ServerSyncDataService::LoadDataByKey(TypeKey type, const RecordForm& form)
{
    return _inner.LoadDataByKey(type, form);
}

void ServerSyncDataService::AddOrReplaceDataByKey(TypeKey type, const RecordForm& form, std::shared_ptr<void> data)
{
    _inner.AddOrReplaceDataByKey(type, form, std::move(data));
}

} // namespace Quellmark::Server
