#pragma once

#include "framework/services/IDataService.h"
#include "game/data/contracts/IDataPersistGate.h"

#include <exception>

namespace Quellmark::Server {

// Holds device writes back while a batch is open: nested batches write once, through SaveAllData, when
// the outermost one ends. Reads, loads and replacements are never held back; only the write waits. A
// write that the device refuses (a full disk) raises to no caller: it is held back too, and the next
// batch end or flush tries it again.
class BatchingDataService final : public Tavrik::Services::IDataService, public IDataPersistGate
{
public:
    explicit BatchingDataService(Tavrik::Services::IDataService& inner);

    BatchScope BeginBatch() override;
    void Flush() override;
    int Depth() const { return _depth; }

    std::shared_ptr<void> GetDataByKey(Tavrik::Services::TypeKey type) const override;
    bool HasDataByKey(Tavrik::Services::TypeKey type) const override;
    void SaveDataByKey(Tavrik::Services::TypeKey type) override;
    void SaveAllData() override;
    std::shared_ptr<void> LoadDataByKey(Tavrik::Services::TypeKey type,
                                        const Tavrik::Services::RecordForm& form) override;
    void AddOrReplaceDataByKey(Tavrik::Services::TypeKey type, const Tavrik::Services::RecordForm& form,
                               std::shared_ptr<void> data) override;

private:
    void EndBatch() override;
    void HoldBack(const std::exception& failure);

    Tavrik::Services::IDataService& _inner;
    int _depth = 0;
    bool _dirty = false;
};

} // namespace Quellmark::Server
