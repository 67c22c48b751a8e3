#pragma once

#include "engine/core/Record.h"
#include "framework/services/TypeKey.h"

#include <memory>
#include <string>
#include <string_view>

namespace Tavrik::Services {

// How the store makes, writes and reads one record type without knowing it: a record class with a
// default record and the JSON form of engine/core/Record.h.
struct RecordForm
{
    std::shared_ptr<void> (*Make)();
    std::string (*Write)(const void* record);
    std::shared_ptr<void> (*Read)(std::string_view text);
};

template <typename T>
const RecordForm& RecordFormOf()
{
    static const RecordForm form{
        [] { return std::static_pointer_cast<void>(std::make_shared<T>()); },
        [](const void* record) { return Engine::ToJsonText(*static_cast<const T*>(record)); },
        [](std::string_view text) {
            return std::static_pointer_cast<void>(std::make_shared<T>(Engine::ParseRecord<T>(text)));
        },
    };
    return form;
}

// Reading the typed record store: at most one record per record type, handed out as the very object
// that the store holds, so that callers change it in place and then save it.
class IDataProvider
{
public:
    static constexpr TypeDeclaration<IDataProvider> Declared{"Tavrik.Services", "IDataProvider"};

    virtual ~IDataProvider() = default;

    // The held record of type T; KeyNotFoundError when none is held.
    template <typename T>
    std::shared_ptr<T> GetData() const
    {
        return std::static_pointer_cast<T>(GetDataByKey(TypeKey::Of<T>()));
    }

    template <typename T>
    bool HasData() const
    {
        return HasDataByKey(TypeKey::Of<T>());
    }

    virtual std::shared_ptr<void> GetDataByKey(TypeKey type) const = 0;
    virtual bool HasDataByKey(TypeKey type) const = 0;
};

// The rest of the record store. Records are keyed by the type they were added or loaded under, not by
// the class of the object.
class IDataService : public IDataProvider
{
public:
    static constexpr TypeDeclaration<IDataService> Declared{"Tavrik.Services", "IDataService"};

    // Stores the held record of type T as it is now; an implementation may defer the write.
    template <typename T>
    void SaveData()
    {
        SaveDataByKey(TypeKey::Of<T>());
    }

    virtual void SaveAllData() = 0;

    // The stored record of type T, or a new default one when nothing is stored; from then on it is the
    // held record.
    template <typename T>
    std::shared_ptr<T> LoadData()
    {
        return std::static_pointer_cast<T>(LoadDataByKey(TypeKey::Of<T>(), RecordFormOf<T>()));
    }

    // Makes `data` the held record of type T; stores nothing.
    template <typename T>
    void AddOrReplaceData(std::shared_ptr<T> data)
    {
        AddOrReplaceDataByKey(TypeKey::Of<T>(), RecordFormOf<T>(), std::move(data));
    }

    virtual void SaveDataByKey(TypeKey type) = 0;
    virtual std::shared_ptr<void> LoadDataByKey(TypeKey type, const RecordForm& form) = 0;
    virtual void AddOrReplaceDataByKey(TypeKey type, const RecordForm& form, std::shared_ptr<void> data) = 0;
};

} // namespace Tavrik::Services
