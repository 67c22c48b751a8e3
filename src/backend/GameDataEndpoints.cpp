#include "backend/GameDataEndpoints.h"

#include "backend/Clock.h"
#include "backend/Database.h"
#include "backend/SaveTableStore.h"
#include "game/server/wire/GameDataRecords.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/server/wire/ServerSaveTableKeys.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace Backend {
namespace {

namespace Wire = Quellmark::Server;

std::size_t OrderOf(const StoredTable& table)
{
    return Wire::ServerSaveTableKeys::OrderOf(table.Key).value_or(Wire::ServerSaveTableKeys::All.size() + 1);
}

Engine::JsonValue StoredRecord(const std::string& data)
{
    try
    {
        return Engine::JsonValue::Parse(data);
    }
    catch (const Engine::FormatError&)
    {
        // Saves are checked when they come in; a row edited by hand goes out as the text it holds.
        return Engine::JsonValue(data);
    }
}

bool IsHighSurrogate(unsigned unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(unsigned unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The "\uXXXX" escape at `at`, when there is one.
std::optional<unsigned> EscapedUnit(std::string_view json, std::size_t at)
{
    if (at + 6 > json.size() || json[at] != '\\' || json[at + 1] != 'u')
        return std::nullopt;
    unsigned unit = 0;
    auto [end, error] = std::from_chars(json.data() + at + 2, json.data() + at + 6, unit, 16);
    if (error != std::errc() || end != json.data() + at + 6)
        return std::nullopt;
    return unit;
}

// True when a string of the JSON text escapes half of a surrogate pair alone. Such a string has no
// Unicode form: stored, it would come back changed.
bool HoldsLoneSurrogate(std::string_view json)
{
    for (std::size_t at = 0; at < json.size(); ++at)
    {
        if (json[at] != '\\')
            continue;
        std::optional<unsigned> unit = EscapedUnit(json, at);
        if (!unit)
        {
            ++at;
            continue;
        }
        if (IsLowSurrogate(*unit))
            return true;
        if (IsHighSurrogate(*unit))
        {
            std::optional<unsigned> low = EscapedUnit(json, at + 6);
            if (!low || !IsLowSurrogate(*low))
                return true;
            at += 6;
        }
        at += 5;
    }
    return false;
}

// A push names a save table and holds one JSON object. Throws MalformedRequestError.
void CheckPush(const Wire::GameDataSaveRequest& push)
{
    if (!Wire::ServerSaveTableKeys::OrderOf(push.Key))
        throw MalformedRequestError("There is no save table of that name");
    try
    {
        if (!Engine::JsonValue::Parse(push.Data).IsObject())
            throw MalformedRequestError("A save table holds one JSON object");
    }
    catch (const Engine::FormatError&)
    {
        throw MalformedRequestError("The save table's record is not valid JSON");
    }
    if (HoldsLoneSurrogate(push.Data))
        throw MalformedRequestError("The save table's record holds a lone surrogate");
}

} // namespace

GameDataEndpoints::GameDataEndpoints(Database& database, const IClock& clock)
    : _database(database)
    , _clock(clock)
{}

void GameDataEndpoints::Register(IRoutes& routes)
{
    routes.Add(Wire::ServerEndpoints::LoadAll, true, [this](const Request& request) { return LoadAll(request); });
    routes.Add(Wire::ServerEndpoints::Save, true, [this](const Request& request) { return Save(request); });
    routes.Add(Wire::ServerEndpoints::SaveBatch, true, [this](const Request& request) { return SaveBatch(request); });
}

Reply GameDataEndpoints::LoadAll(const Request& request)
{
    std::vector<StoredTable> tables =
        _database.InTransaction([&] { return SaveTableStore::ReadAll(_database, request.GamerId); });
    // Keys are unique per account, so the order is total.
    std::sort(tables.begin(), tables.end(), [](const StoredTable& a, const StoredTable& b) {
        return OrderOf(a) != OrderOf(b) ? OrderOf(a) < OrderOf(b) : a.Key < b.Key;
    });

    std::vector<Wire::GameDataItem> items;
    items.reserve(tables.size());
    for (const StoredTable& table : tables)
        items.push_back({table.Key, StoredRecord(table.Data),
                         Engine::DateTime::FromUnixMilliseconds(table.SavedAtUnixMilliseconds).ToIsoString()});
    return Reply::Of(items);
}

Reply GameDataEndpoints::Save(const Request& request)
{
    auto body = ReadBody<Wire::GameDataSaveRequest>(request);
    CheckPush(body);
    std::int64_t now = _clock.UtcNow().ToUnixMilliseconds();
    _database.InTransaction([&] { SaveTableStore::Write(_database, request.GamerId, body.Key, body.Data, now); });
    return Reply::Success();
}

// Every table of the batch is checked before any is written, and all are written in one transaction, so a
// grant and the record of what was granted reach the disk together or not at all.
Reply GameDataEndpoints::SaveBatch(const Request& request)
{
    auto body = ReadBody<Wire::GameDataSaveBatchRequest>(request);
    if (body.Tables.empty())
        throw MalformedRequestError("A batch holds at least one save table");
    for (const Wire::GameDataSaveRequest& push : body.Tables)
        CheckPush(push);
    std::int64_t now = _clock.UtcNow().ToUnixMilliseconds();
    _database.InTransaction([&] {
        for (const Wire::GameDataSaveRequest& push : body.Tables)
            SaveTableStore::Write(_database, request.GamerId, push.Key, push.Data, now);
    });
    return Reply::Success();
}

} // namespace Backend
