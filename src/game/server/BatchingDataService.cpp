#include "game/server/BatchingDataService.h"

namespace Quellmark::Server {

BatchingDataService::BatchingDataService(Tavrik::Services::IDataService& inner)
    : _inner(inner)
{}

BatchScope BatchingDataService::BeginBatch()
{
    ++_depth;
    return BatchScope(this);
}

void BatchingDataService::EndBatch()
{
    if (_depth == 0)
        return;
    --_depth;
    if (_depth == 0 && _dirty)
        Flush();
}

void BatchingDataService::Flush()
{
    if (!_dirty)
        return;
    _dirty = false;
    _inner.SaveAllData();
}

std::shared_ptr<void> BatchingDataService::GetDataByKey(Tavrik::Services::TypeKey type) const
{
    return _inner.GetDataByKey(type);
}

bool BatchingDataService::HasDataByKey(Tavrik::Services::TypeKey type) const
{
    return _inner.HasDataByKey(type);
}

void BatchingDataService::SaveDataByKey(Tavrik::Services::TypeKey type)
{
    if (_depth > 0)
        _dirty = true;
    else
        _inner.SaveDataByKey(type);
}

void BatchingDataService::SaveAllData()
{
    if (_depth > 0)
        _dirty = true;
    else
        _inner.SaveAllData();
}

std::shared_ptr<void> BatchingDataService::LoadDataByKey(Tavrik::Services::TypeKey type,
                                                         const Tavrik::Services::RecordForm& form)
{
    return _inner.LoadDataByKey(type, form);
}

void BatchingDataService::AddOrReplaceDataByKey(Tavrik::Services::TypeKey type,
                                                const Tavrik::Services::RecordForm& form, std::shared_ptr<void> data)
{
    _inner.AddOrReplaceDataByKey(type, form, std::move(data));
}

} // namespace Quellmark::Server
