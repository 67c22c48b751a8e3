#pragma once

#include "backend/Exchange.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Backend {

class Database;
class IClock;
class RunBounds;

// The stage ranking: the record of every finished stage run, and the season, total and best boards
// made from them. A season is a calendar month of UTC. The season and total boards of a stage rank
// the players by the sum of the waves they reached on it in the season or ever; the best board ranks
// them by the furthest stage and then the furthest wave they reached on any stage. A run is kept only
// for a stage that the game has, and only up to that stage's last wave.
class RankingEndpoints final
{
public:
    // The rows of a board that an answer lists; the caller's own rank is counted over all of them.
    static constexpr std::size_t MaxRows = 100;
    static constexpr std::int32_t TutorialStageId = 99;
    static constexpr std::int32_t MaxStageId = 10'000;
    static constexpr std::int32_t MaxWave = 100'000;

    RankingEndpoints(Database& database, const IClock& clock, const RunBounds& bounds);

    void Register(IRoutes& routes);

    // The season that an instant falls in, written "yyyy-MM".
    static std::string SeasonOf(const Engine::DateTime& utc);
    // The accounts of a stage's season board that reached a wave, in rank order, at most `count`. Inside a
    // transaction.
    static std::vector<std::string> SeasonLeaders(Database& database, std::int32_t stageId, const std::string& season,
                                                  std::size_t count);

private:
    Reply StageClear(const Request& request);
    Reply GetStageRanking(const Request& request);
    Reply GetSeasonMeta(const Request& request);

    Database& _database;
    const IClock& _clock;
    const RunBounds& _bounds;
};

} // namespace Backend
