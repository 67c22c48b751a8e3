#include "game/server/BatchingDataService.h"

#include "engine/core/Log.h"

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

// A device that refuses the write (a full disk) keeps the records in memory and the write held back, for
// the next batch end or flush to try again: a batch ends in a scope's destructor, and the pause flushes
// before its push to the server, neither of which a refused device write may stop.
void BatchingDataService::Flush()
{
    if (!_dirty)
        return;
    try
    {
        _inner.SaveAllData();
        _dirty = false;
    }
    catch (const std::exception& failure)
    {
        HoldBack(failure);
    }
}

std::shared_ptr<void> BatchingDataService::GetDataByKey(Tavrik::Services::TypeKey type) const
{
    return _inner.GetDataByKey(type);
}

bool BatchingDataService::HasDataByKey(Tavrik::Services::TypeKey type) const
{
    return _inner.HasDataByKey(type);
}

// A save outside a batch that the device refuses is held back as a batch's would be: the settings are
// saved from a tap, a screen's close or a coroutine that nothing above would catch, and what a save
// writes beside them (the language's server table) must not be cut off.
void BatchingDataService::SaveDataByKey(Tavrik::Services::TypeKey type)
{
    if (_depth > 0)
    {
        _dirty = true;
        return;
    }
    try
    {
        _inner.SaveDataByKey(type);
    }
    catch (const std::exception& failure)
    {
        HoldBack(failure);
    }
}

void BatchingDataService::SaveAllData()
{
    if (_depth > 0)
    {
        _dirty = true;
        return;
    }
    try
    {
        _inner.SaveAllData();
    }
    catch (const std::exception& failure)
    {
        HoldBack(failure);
    }
}

void BatchingDataService::HoldBack(const std::exception& failure)
{
    Engine::Log::Warning("[Data] 기기 저장 실패 - 다음 저장에 다시 시도: {}", failure.what());
    _dirty = true;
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
