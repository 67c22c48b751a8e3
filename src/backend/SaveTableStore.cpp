#include "backend/SaveTableStore.h"

#include "backend/Database.h"

namespace Backend::SaveTableStore {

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
    Statement upsert(database, "INSERT INTO save_tables (gamer_id, table_key, data, saved_at) VALUES (?, ?, ?, ?) "
                               "ON CONFLICT (gamer_id, table_key) DO UPDATE SET data = excluded.data, "
                               "saved_at = excluded.saved_at");
    upsert.Bind(1, gamerId).Bind(2, key).Bind(3, data).Bind(4, savedAtUnixMilliseconds).Run();
}

} // namespace Backend::SaveTableStore
