#pragma once

#include "framework/services/IDataService.h"
#include "game/contracts/GameForward.h"

namespace Quellmark::Server {

class EncryptedLocalDataService;
class ServerSaveTables;

// The record store that the game uses: after each save it tells the server sync that the record's
// save table changed. A record kept neither in a save table nor on the device is lost at the next
// start, which every save of one reports.
class ServerSyncDataService final : public Tavrik::Services::IDataService
{
public:
    ServerSyncDataService(Tavrik::Services::IDataService& inner, IServerSaveSyncService& sync,
                          const ServerSaveTables& tables, const EncryptedLocalDataService& local);

    std::shared_ptr<void> GetDataByKey(Tavrik::Services::TypeKey type) const override;
    bool HasDataByKey(Tavrik::Services::TypeKey type) const override;
    void SaveDataByKey(Tavrik::Services::TypeKey type) override;
    void SaveAllData() override;
    std::shared_ptr<void> LoadDataByKey(Tavrik::Services::TypeKey type,
                                        const Tavrik::Services::RecordForm& form) override;
    void AddOrReplaceDataByKey(Tavrik::Services::TypeKey type, const Tavrik::Services::RecordForm& form,
                               std::shared_ptr<void> data) override;

private:
    Tavrik::Services::IDataService& _inner;
    IServerSaveSyncService& _sync;
    const ServerSaveTables& _tables;
    const EncryptedLocalDataService& _local;
};

} // namespace Quellmark::Server
