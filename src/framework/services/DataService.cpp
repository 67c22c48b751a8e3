/*
 * Holds one record per type key in memory and moves records between there and the preferences as
 * text. Loading or adding puts a record and its form in the map; saving looks the record up there
 * and lets that form write it, so a type must be loaded or added before it can be saved.
 */
#include "framework/services/DataService.h"

#include "engine/core/Error.h"
#include "engine/device/Preferences.h"

#include <fmt/format.h>

namespace Tavrik::Services {

DataService::DataService(Engine::IPreferences& preferences)
    : _preferences(preferences)
{}

std::shared_ptr<void> DataService::GetDataByKey(TypeKey type) const
{
    return Held(type).Record;
}

bool DataService::HasDataByKey(TypeKey type) const
{
    return _data.contains(type);
}

void DataService::SaveDataByKey(TypeKey type)
{
    Write(type, Held(type));
    _preferences.Save();
}

void DataService::SaveAllData()
{
    for (const auto& [type, entry] : _data)
        Write(type, entry);
    _preferences.Save();
}

std::shared_ptr<void> DataService::LoadDataByKey(TypeKey type, const RecordForm& form)
{
    const std::string text = _preferences.GetString(type.SimpleName(), "");
    auto record = text.empty() ? form.Make() : form.Read(text);
    // Done only after the form has returned, so a Read that throws leaves the earlier record held.
    AddOrReplaceDataByKey(type, form, record);
    return record;
}

void DataService::AddOrReplaceDataByKey(TypeKey type, const RecordForm& form, std::shared_ptr<void> data)
{
    // The form is kept by address and must outlive the service, as the static ones from
    // RecordFormOf do. Replacing a record keeps its place in the order that SaveAllData follows.
    _data.insert_or_assign(type, Entry{std::move(data), &form});
}

void DataService::OnDataSaved(std::string_view, const std::shared_ptr<void>&, TypeKey)
{}

const DataService::Entry& DataService::Held(TypeKey type) const
{
    auto found = _data.find(type);
    if (found == _data.end())
        throw Engine::KeyNotFoundError(fmt::format("No record of type {0} is held.", type.FullName()));
    return found->second;
}

void DataService::Write(TypeKey type, const Entry& entry)
{
    const std::string_view key = type.SimpleName();
    // A record added as empty is written as JSON's null rather than read through a null pointer.
    _preferences.SetString(key, entry.Record ? entry.Form->Write(entry.Record.get()) : std::string("null"));
    OnDataSaved(key, entry.Record, type);
}

} // namespace Tavrik::Services
