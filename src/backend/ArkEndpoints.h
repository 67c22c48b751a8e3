#pragma once

#include "backend/Exchange.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Backend {

class Database;
class IClock;

// The Ark mode's weekly seasons. A season runs from Friday 00:00 UTC to Monday 00:00 UTC and is known by
// its start; from Monday on, the entry answers the next season, which has not begun. A player ranks in a
// season by the best stage it cleared there, the earlier clear first between equal stages. The latest
// earlier season that a player cleared a stage in is its previous season, offered with its final board
// until the player resets it. The server grants nothing itself.
class ArkEndpoints final
{
public:
    static constexpr std::size_t MaxRows = 100;
    static constexpr std::int32_t FirstStageId = 6001;
    static constexpr std::int32_t LastStageId = 6300;
    static constexpr std::int64_t MaxAtk = 2'000'000'000;
    static constexpr std::int32_t MaxCardCount = 1'000'000;

    ArkEndpoints(Database& database, const IClock& clock);

    void Register(IRoutes& routes);

    // The start of the season that the instant belongs to, or of the next one between two seasons.
    static Engine::DateTime SeasonStartOf(const Engine::DateTime& utc);
    static Engine::DateTime SeasonEndOf(const Engine::DateTime& seasonStart);

private:
    Reply Enter(const Request& request);
    Reply Clear(const Request& request);
    Reply GetRank(const Request& request);
    Reply ResetLastSeasonData(const Request& request);

    Database& _database;
    const IClock& _clock;
};

} // namespace Backend
