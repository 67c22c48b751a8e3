#pragma once

#include "backend/Exchange.h"

#include <cstdint>
#include <string>

namespace Backend {

class Database;
class IClock;
class RunBounds;
class ServerContent;

// The Horde mode's weekly ranked seasons. A week starts at 00:00 UTC on Friday and is named by that
// date. Players are grouped by their tier, Bronze (0) to Challenger (7); a newcomer is Bronze. Within its
// tier a player ranks by its best score of the week. When a player first calls in a new week, every week
// before it that has scores is settled at once by the game's tier reward rows: each player who scored
// gets the best grade of its tier that its rank reaches (the grade's band runs from its cut-line to the
// next grade's) and whose least score, when it has one, the week's score meets, kept as a settlement to
// claim. A score that meets no grade's least score is settled without one, as the tier's lowest grade.
// A player moves one tier up for the tier's best grade and one down for its lowest. The server grants
// nothing itself. A score above what a run can make by the game's own scoring is refused.
class HordeEndpoints final
{
public:
    static constexpr std::size_t MaxRows = 100;
    static constexpr std::int32_t TopTier = 7;
    static constexpr std::int32_t DefaultGrade = 4;
    static constexpr std::size_t PodiumRows = 3;

    HordeEndpoints(Database& database, const IClock& clock, const ServerContent& content, const RunBounds& bounds);

    void Register(IRoutes& routes);

    // The "yyyy-MM-dd" of the Friday that starts the week of the instant.
    static std::string WeekOf(const Engine::DateTime& utc);

private:
    Reply Enter(const Request& request);
    Reply StageClear(const Request& request);
    Reply GetRank(const Request& request);
    Reply ClaimSeasonReward(const Request& request);
    void SettleWeeksBefore(const std::string& week);
    void SettleWeek(const std::string& week);

    Database& _database;
    const IClock& _clock;
    const ServerContent& _content;
    const RunBounds& _bounds;
};

} // namespace Backend
