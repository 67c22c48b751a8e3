#pragma once

#include "backend/Exchange.h"

#include <cstdint>
#include <string>

namespace Backend {

class Database;
class IClock;
class RunBounds;

// The Horde mode's weekly ranked seasons. A week starts at 00:00 UTC on Friday and is named by that
// date. Players are grouped by their tier, Bronze (0) to Challenger (7); a newcomer is Bronze. Within its
// tier a player ranks by its best score of the week. When a player first calls in a new week, every week
// before it that has scores is settled at once: each player who scored gets the grade of its rank in its
// tier (1 to 5: grade 1, 6 to 20: 2, 21 to 50: 3, the rest: 4), kept as a settlement to claim, and moves
// one tier up for a grade 1 and one down for a grade 4. The server grants nothing itself. A score above
// what a run can make by the game's own scoring is refused.
class HordeEndpoints final
{
public:
    static constexpr std::size_t MaxRows = 100;
    static constexpr std::int32_t TopTier = 7;
    static constexpr std::int32_t DefaultGrade = 4;
    static constexpr std::size_t PodiumRows = 3;

    HordeEndpoints(Database& database, const IClock& clock, const RunBounds& bounds);

    void Register(IRoutes& routes);

    // The "yyyy-MM-dd" of the Friday that starts the week of the instant.
    static std::string WeekOf(const Engine::DateTime& utc);
    static std::int32_t GradeOfRank(std::int32_t rank);

private:
    Reply Enter(const Request& request);
    Reply StageClear(const Request& request);
    Reply GetRank(const Request& request);
    Reply ClaimSeasonReward(const Request& request);
    void SettleWeeksBefore(const std::string& week);
    void SettleWeek(const std::string& week);

    Database& _database;
    const IClock& _clock;
    const RunBounds& _bounds;
};

} // namespace Backend
