#pragma once

#include "framework/services/IDataService.h"

#include <tsl/ordered_map.h>

namespace Engine {
class IPreferences;
}

namespace Tavrik::Services {

// The record store over the device's preferences: records are held in memory, one per record type,
// and each is written as plain JSON under its type's simple name ("WalletData"). Records are never
// removed. Every SaveData flushes the preferences; SaveAllData flushes once, after the last record.
class DataService : public IDataService
{
public:
    static constexpr TypeDeclaration<DataService> Declared{"Tavrik.Services", "DataService"};

    struct Entry
    {
        std::shared_ptr<void> Record;
        const RecordForm* Form;
    };
    using EntryMap = tsl::ordered_map<TypeKey, Entry>;

    explicit DataService(Engine::IPreferences& preferences);

    const EntryMap& DataEntries() const { return _data; }

    std::shared_ptr<void> GetDataByKey(TypeKey type) const final;
    bool HasDataByKey(TypeKey type) const final;
    void SaveDataByKey(TypeKey type) final;
    void SaveAllData() final;
    std::shared_ptr<void> LoadDataByKey(TypeKey type, const RecordForm& form) final;
    void AddOrReplaceDataByKey(TypeKey type, const RecordForm& form, std::shared_ptr<void> data) final;

protected:
    // Called after a record has been written, with its key, the record and its type. It runs while
    // SaveAllData walks the records, so it must not add or replace any.
    virtual void OnDataSaved(std::string_view key, const std::shared_ptr<void>& data, TypeKey type);

private:
    const Entry& Held(TypeKey type) const;
    void Write(TypeKey type, const Entry& entry);

    Engine::IPreferences& _preferences;
    EntryMap _data;
};

} // namespace Tavrik::Services
