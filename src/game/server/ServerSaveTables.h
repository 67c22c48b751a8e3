#pragma once

#include "engine/core/JsonValue.h"
#include "engine/core/Record.h"
#include "framework/services/IDataService.h"
#include "game/data/contracts/DataServiceExtensions.h"

#include <tsl/ordered_map.h>

#include <string>
#include <vector>

namespace Quellmark::Server {

// The JSON form of a save table on the server: member names in camel case (leading capitals lowered),
// absent values left out, unknown members ignored, names read without regard to case, instants kept
// as text. The wallet declares its lower-case server names itself, so the same form serves it.
namespace ServerSaveJson {

inline constexpr Engine::JsonNaming Naming = Engine::JsonNaming::CamelCaseAnyCaseRead;

template <typename T>
std::string Serialize(const T& value)
{
    return Engine::ToJsonText(value, Naming);
}

} // namespace ServerSaveJson

// One save table: its key on the server, its record type, and how its record goes to and from JSON.
// The store it is handed is the one below the server sync, so loading or resetting a record never
// marks a table.
class ServerSaveTable final
{
public:
    using InjectFunction = void (*)(Tavrik::Services::IDataService&, const Engine::JsonValue&);

    // A table of record type T; `inject` replaces the default reading of the server's value.
    template <typename T>
    static ServerSaveTable For(std::string key, InjectFunction inject = nullptr);

    const std::string& Key() const { return _key; }
    Tavrik::Services::TypeKey DataType() const { return _type; }

    // The held record (loaded first if needed) as save JSON. Throws when it cannot be written.
    std::string ToJson(Tavrik::Services::IDataService& dataService) const { return _toJson(dataService); }
    // Puts the server's record into the store and saves it; null or absent changes nothing. Throws
    // FormatError for a value that is not the record.
    void Inject(Tavrik::Services::IDataService& dataService, const Engine::JsonValue& value) const
    {
        _inject(dataService, value);
    }
    // A fresh default record, put into the store and saved.
    void Reset(Tavrik::Services::IDataService& dataService) const { _reset(dataService); }

private:
    std::string _key;
    Tavrik::Services::TypeKey _type;
    std::string (*_toJson)(Tavrik::Services::IDataService&) = nullptr;
    InjectFunction _inject = nullptr;
    void (*_reset)(Tavrik::Services::IDataService&) = nullptr;
};

// The player's save tables in the order of uploads, and the new-user marker that commits a first
// upload. The marker is in neither lookup.
class ServerSaveTables final
{
public:
    ServerSaveTables(std::vector<ServerSaveTable> all, ServerSaveTable commitMarker);

    const std::vector<ServerSaveTable>& All() const { return _all; }
    const ServerSaveTable& CommitMarker() const { return _commitMarker; }
    const std::vector<ServerSaveTable>& AllIncludingMarker() const { return _allIncludingMarker; }

    bool IsSyncable(Tavrik::Services::TypeKey type) const { return TryGetByType(type) != nullptr; }
    const ServerSaveTable* TryGetByType(Tavrik::Services::TypeKey type) const;
    // Exact, case-sensitive; nothing for an empty key.
    const ServerSaveTable* TryGetByKey(std::string_view key) const;

private:
    std::vector<ServerSaveTable> _all;
    ServerSaveTable _commitMarker;
    std::vector<ServerSaveTable> _allIncludingMarker;
    tsl::ordered_map<Tavrik::Services::TypeKey, std::size_t> _byType;
    tsl::ordered_map<std::string, std::size_t> _byKey;
};

template <typename T>
ServerSaveTable ServerSaveTable::For(std::string key, InjectFunction inject)
{
    ServerSaveTable table;
    table._key = std::move(key);
    table._type = Tavrik::Services::TypeKey::Of<T>();
    table._toJson = [](Tavrik::Services::IDataService& data) {
        return ServerSaveJson::Serialize(*DataServiceExtensions::GetOrLoadData<T>(data));
    };
    table._inject = [](Tavrik::Services::IDataService& data, const Engine::JsonValue& value) {
        if (value.IsNull())
            return;
        auto record = std::make_shared<T>();
        Engine::FromJson(value, *record, ServerSaveJson::Naming);
        data.AddOrReplaceData(record);
        data.SaveData<T>();
    };
    if (inject)
        table._inject = inject;
    table._reset = [](Tavrik::Services::IDataService& data) {
        data.AddOrReplaceData(std::make_shared<T>());
        data.SaveData<T>();
    };
    return table;
}

} // namespace Quellmark::Server
