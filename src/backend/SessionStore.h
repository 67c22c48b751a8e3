#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Backend {

class Database;

// Sessions: each account holds one token, kept as its digest; issuing a new one replaces the last.
// Callers are inside a transaction of the database.
namespace SessionStore {

// The account whose current token this is; none for an unknown or replaced token.
std::optional<std::string> GamerIdOfToken(Database& database, std::string_view token);

// Returns the new token, which is stored only as its digest.
std::string IssueToken(Database& database, std::string_view gamerId);

} // namespace SessionStore
} // namespace Backend
