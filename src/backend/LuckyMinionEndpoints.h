#pragma once

#include "backend/Exchange.h"

#include <cstdint>
#include <string>

namespace Backend {

class Database;
class IClock;

// The Lucky Minion event's wins: every jackpot and guaranteed reward a player reports is kept with its
// season, and each season's list is answered newest first, with the winner's nickname, the looks that
// the ranking boards know of the account and the time of the win.
class LuckyMinionEndpoints final
{
public:
    // The longest list a call answers.
    static constexpr std::int32_t MaxRecords = 100;
    static constexpr std::int32_t MaxLevel = 100000;
    static constexpr std::int32_t MaxSelectCount = 1000000;
    static constexpr std::size_t MaxItemIdLength = 64;

    LuckyMinionEndpoints(Database& database, const IClock& clock);

    void Register(IRoutes& routes);

private:
    Reply Record(const Request& request);
    Reply GetRank(const Request& request);
    Engine::JsonValue ListOf(std::int32_t season, std::int32_t count);

    Database& _database;
    const IClock& _clock;
};

} // namespace Backend
