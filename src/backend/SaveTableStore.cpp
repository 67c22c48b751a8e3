/*
 * Keeps each player's save tables as JSON text, one row per player and table key, and reads single
 * fields out of that text. Read hands back the stored text or nothing, and IntegerField and
 * TextField take that result as it is, so a caller need not test for a missing table first. Each
 * field reader parses the text anew.
 */
#include "backend/SaveTableStore.h"

#include "backend/Database.h"
#include "engine/core/Error.h"
#include "engine/core/JsonValue.h"

#include <algorithm>
#include <climits>

namespace Backend::SaveTableStore {
namespace {

// The game writes its tables with camel-case names; one written by hand may keep the capital.
const Engine::JsonValue* FindField(const Engine::JsonValue& record, std::string_view key)
{
    if (!record.IsObject())
        return nullptr;
    std::string camel(key);
    if (!camel.empty() && camel[0] >= 'A' && camel[0] <= 'Z')
        camel[0] = static_cast<char>(camel[0] - 'A' + 'a');
    // The camel-case spelling wins when both are present: "Nickname" looks for "nickname" first.
    // The pointer leads into the record, so callers must keep the parsed record alive while they
    // use it.
    const Engine::JsonValue* field = record.Find(camel);
    return field ? field : record.Find(key);
}

std::optional<Engine::JsonValue> Parsed(const std::optional<std::string>& table)
{
    if (!table)
        return std::nullopt;
    try
    {
        return Engine::JsonValue::Parse(*table);
    }
    catch (const Engine::FormatError&)
    {
        // Saves are checked when they come in, so only an edit by hand gets here.
        return std::nullopt;
    }
}

} // namespace

std::optional<std::string> Read(Database& database, std::string_view gamerId, std::string_view key)
{
    Statement select(database, "SELECT data FROM save_tables WHERE gamer_id = ? AND table_key = ?");
    select.Bind(1, gamerId).Bind(2, key);
    if (!select.Step())
        return std::nullopt;
    return select.Text(0);
}

std::vector<StoredTable> ReadAll(Database& database, std::string_view gamerId)
{
    Statement select(database, "SELECT table_key, data, saved_at FROM save_tables WHERE gamer_id = ?");
    select.Bind(1, gamerId);
    std::vector<StoredTable> tables;
    while (select.Step())
        tables.push_back({select.Text(0), select.Text(1), select.Integer(2)});
    return tables;
}

void Write(Database& database, std::string_view gamerId, std::string_view key, std::string_view data,
           std::int64_t savedAtUnixMilliseconds)
{
    // The conflict clause makes a second write for the same player and key replace both the data
    // and its time, leaving one row.
    Statement upsert(database, "INSERT INTO save_tables (gamer_id, table_key, data, saved_at) VALUES (?, ?, ?, ?) "
                               "ON CONFLICT (gamer_id, table_key) DO UPDATE SET data = excluded.data, "
                               "saved_at = excluded.saved_at");
    upsert.Bind(1, gamerId).Bind(2, key).Bind(3, data).Bind(4, savedAtUnixMilliseconds).Run();
}

std::int32_t IntegerField(const std::optional<std::string>& table, std::string_view key)
{
    std::optional<Engine::JsonValue> record = Parsed(table);
    const Engine::JsonValue* field = record ? FindField(*record, key) : nullptr;
    // The clamp comes before the cast, so a large value cannot wrap: 3000000000 becomes 2147483647
    // and -5 becomes 0. A field that is not an integer also gives 0.
    if (field && field->IsInteger())
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(field->AsInt64(), 0, std::int64_t{INT32_MAX}));
    return 0;
}

std::string TextField(const std::optional<std::string>& table, std::string_view key)
{
    std::optional<Engine::JsonValue> record = Parsed(table);
    const Engine::JsonValue* field = record ? FindField(*record, key) : nullptr;
    return field && field->IsString() ? field->AsString() : std::string();
}

} // namespace Backend::SaveTableStore
