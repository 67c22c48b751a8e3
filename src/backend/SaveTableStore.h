#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Backend {

class Database;

struct StoredTable
{
    std::string Key;
    std::string Data;
    std::int64_t SavedAtUnixMilliseconds = 0;
};

// The rows of the players' save tables. Callers are inside a transaction of the database.
namespace SaveTableStore {

std::optional<std::string> Read(Database& database, std::string_view gamerId, std::string_view key);
std::vector<StoredTable> ReadAll(Database& database, std::string_view gamerId);
// Replaces the table's record, or adds it.
void Write(Database& database, std::string_view gamerId, std::string_view key, std::string_view data,
           std::int64_t savedAtUnixMilliseconds);
// A whole number of a stored record, by its field's name with or without its first capital, clamped to
// 0 and the largest 32-bit number; 0 for a record or field that is not there.
std::int32_t IntegerField(const std::optional<std::string>& table, std::string_view key);
// A text of a stored record, read the same way; empty when it is not there.
std::string TextField(const std::optional<std::string>& table, std::string_view key);

} // namespace SaveTableStore
} // namespace Backend
