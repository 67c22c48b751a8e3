#pragma once

#include "backend/Exchange.h"

#include <cstdint>
#include <string>

namespace Backend {

class Database;
class IClock;

// The Lucky Minion event's wins: every jackpot and guaranteed reward a player reports is kept with its
// season, and each season's list is answered newest first, with the winner's nickname, the looks that
// the ranking boards know of the account and the time of the win. A report is answered with the
// season's newest hundred as the list now stands, a request for the list with as many of its newest as
// it asks, up to a hundred: a long season is never read whole under the database's lock. A win at a
// level above the one that the player's saved profile holds is refused.
class LuckyMinionEndpoints final
{
public:
    static constexpr std::int32_t MaxLevel = 100000;
    static constexpr std::int32_t MaxSelectCount = 1000000;
    static constexpr std::size_t MaxItemIdLength = 64;
    static constexpr std::size_t MaxRecordIdLength = 64;
    // The most wins a list answers.
    static constexpr std::int32_t MaxListCount = 100;

    LuckyMinionEndpoints(Database& database, const IClock& clock);

    void Register(IRoutes& routes);

private:
    Reply Record(const Request& request);
    Reply GetRank(const Request& request);
    // The season's newest `count` wins.
    Engine::JsonValue ListOf(std::int32_t season, std::int32_t count);

    Database& _database;
    const IClock& _clock;
};

} // namespace Backend
