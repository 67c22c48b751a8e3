#pragma once

#include "game/server/wire/AccountRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Backend {

class Database;

// The links between game accounts and Google or Apple accounts. A platform account is known by the
// digest of its sign-in secret, never by the secret itself; what the game sees of a link is its own
// public id and the e-mail. Callers are inside a transaction of the database.
namespace PlatformLinks {

// The platform types that sign in through a link: Google ("AOS") and Apple ("IOS").
bool IsLinkPlatform(std::string_view platformType);

// The gamer id that the platform account is linked to.
std::optional<std::string> FindGamerId(Database& database, std::string_view platformType,
                                       std::string_view platformData);
// True when the account already has a link of that platform type.
bool HasLinkOfType(Database& database, std::string_view gamerId, std::string_view platformType);

// Links the platform account to the game account, taking it from any account it was linked to.
void Link(Database& database, std::string_view gamerId, std::string_view platformType, std::string_view platformData,
          const std::optional<std::string>& email, std::int64_t nowUnixMilliseconds);
// Removes the account's link of that type with that public id; false when there is none.
bool Unlink(Database& database, std::string_view gamerId, std::string_view platformType, std::string_view linkId);
void TouchLogin(Database& database, std::string_view platformType, std::string_view platformData,
                std::int64_t nowUnixMilliseconds);

// True the first time it is asked for an account: the first link's reward is given once.
bool TakeFirstLinkReward(Database& database, std::string_view gamerId);

std::vector<Quellmark::Server::AccountLinkData> Of(Database& database, std::string_view gamerId);

} // namespace PlatformLinks
} // namespace Backend
