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
#include <span>
#include <string_view>

namespace Backend {
namespace {

namespace Wire = Quellmark::Server;

std::size_t OrderOf(const StoredTable& table)
{
    return Wire::ServerSaveTableKeys::OrderOf(table.Key).value_or(Wire::ServerSaveTableKeys::All.size() + 1);
}

// Thrown inside a store's transaction to roll it back.
struct SaveTooLarge
{};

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

GameDataEndpoints::GameDataEndpoints(Database& database, const IClock& clock, std::size_t maxSaveBytes)
    : _database(database)
    , _clock(clock)
    , _maxSaveBytes(maxSaveBytes)
{}

void GameDataEndpoints::Register(IRoutes& routes)
{
    routes.Add(Wire::ServerEndpoints::LoadAll, true, [this](const Request& request) { return LoadAll(request); });
    routes.Add(Wire::ServerEndpoints::Save, true, [this](const Request& request) { return Save(request); });
    routes.Add(Wire::ServerEndpoints::SaveBatch, true, [this](const Request& request) { return SaveBatch(request); });
}

Reply GameDataEndpoints::LoadAll(const Request& request)
{
    struct Row
    {
        StoredTable Table;
        bool IsJson = false;
    };
    std::vector<Row> rows = _database.InTransaction([&] {
        // Saves are checked when they come in; a row edited by hand that is not JSON goes out as the text it holds.
        Statement select(_database,
                         "SELECT table_key, data, saved_at, json_valid(data) FROM save_tables WHERE gamer_id = ?");
        select.Bind(1, request.GamerId);
        std::vector<Row> read;
        while (select.Step())
            read.push_back({{select.Text(0), select.Text(1), select.Integer(2)}, select.Integer(3) != 0});
        return read;
    });
    // Keys are unique per account, so the order is total.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return OrderOf(a.Table) != OrderOf(b.Table) ? OrderOf(a.Table) < OrderOf(b.Table) : a.Table.Key < b.Table.Key;
    });

    // Written as text, each record as it is stored, and each let go once it is written: as values, a
    // whole save would take many times its size.
    Reply reply = Reply::Success();
    reply.DataText = "[";
    for (Row& row : rows)
    {
        if (reply.DataText.size() > 1)
            reply.DataText += ',';
        reply.DataText += R"({"key":)" + Engine::JsonValue(row.Table.Key).ToText() + R"(,"data":)";
        reply.DataText += row.IsJson ? row.Table.Data : Engine::JsonValue(row.Table.Data).ToText();
        reply.DataText +=
            R"(,"lastSaveTime":)" +
            Engine::JsonValue(Engine::DateTime::FromUnixMilliseconds(row.Table.SavedAtUnixMilliseconds).ToIsoString())
                .ToText() +
            "}";
        row.Table.Data = {};
    }
    reply.DataText += "]";
    return reply;
}

Reply GameDataEndpoints::Save(const Request& request)
{
    auto body = ReadBody<Wire::GameDataSaveRequest>(request);
    CheckPush(body);
    std::int64_t now = _clock.UtcNow().ToUnixMilliseconds();
    return Store(request.GamerId, {&body, 1}, now);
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
    return Store(request.GamerId, body.Tables, now);
}

// The tables are written in one transaction, which is rolled back when the account's tables would then
// hold more than a whole save may.
Reply GameDataEndpoints::Store(const std::string& gamerId, std::span<const Wire::GameDataSaveRequest> pushes,
                               std::int64_t now)
{
    try
    {
        _database.InTransaction([&] {
            for (const Wire::GameDataSaveRequest& push : pushes)
                SaveTableStore::Write(_database, gamerId, push.Key, push.Data, now);
            Statement size(_database, "SELECT COALESCE(SUM(LENGTH(CAST(data AS BLOB))), 0) FROM save_tables "
                                      "WHERE gamer_id = ?");
            size.Bind(1, gamerId);
            if (size.Step() && static_cast<std::uint64_t>(size.Integer(0)) > _maxSaveBytes)
                throw SaveTooLarge{};
        });
    }
    catch (const SaveTooLarge&)
    {
        return Reply::Refusal(ResultCode::TooLarge,
                              "The account's save tables would be larger than a whole save may be.");
    }
    return Reply::Success();
}

} // namespace Backend
