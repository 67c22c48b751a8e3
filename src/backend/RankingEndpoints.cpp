/*
 * Records finished stage runs and works the ranking boards out of them on demand; no rank or sum
 * is stored. StageClear checks a report, then writes the run and the player's look in one
 * transaction. GetStageRanking reads the runs back, summed per player or reduced to each player's
 * best, sorts them in memory and fills in the rows with RowOf. SeasonLeaders uses the same query
 * and order as the season board, so the two agree on who is ahead.
 */
#include "backend/RankingEndpoints.h"

#include "backend/Clock.h"
#include "backend/Database.h"
#include "backend/RunBounds.h"
#include "backend/SaveTableStore.h"
#include "game/server/wire/RankingRecords.h"
#include "game/server/wire/ServerEndpoints.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

namespace Backend {
namespace {

namespace Wire = Quellmark::Server;

constexpr std::string_view SeasonBoard = "SEASON";
constexpr std::string_view TotalBoard = "TOTAL";
constexpr std::string_view BestBoard = "BEST";
constexpr std::size_t MaxRunIdLength = 64;

// One player's place on a board. The wave-sum boards put the sum in Score and leave stage and wave
// at 0; the best board fills both and repeats the wave as Score.
struct Standing
{
    std::string GamerId;
    std::int64_t Score = 0;
    std::int32_t BestStageId = 0;
    std::int32_t BestWave = 0;
    // When the player got there; the earlier of two equal standings ranks first.
    std::int64_t ReachedAt = 0;
};

// Spelled-out ranges do not depend on the locale, and they are well defined for negative char
// values, which std::isalnum is not.
bool IsRunIdCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// Checks only what needs no game content; StageClear looks up the stage itself afterwards. Wave 0
// passes, since a run may end before its first wave. The empty run id needs its own test because
// std::all_of is true for an empty range.
void CheckStageClear(const Wire::StageClearRequest& clear)
{
    if (clear.StageId < 1 || clear.StageId > RankingEndpoints::MaxStageId)
        throw MalformedRequestError("The stage id is out of range");
    if (clear.WaveReached < 0 || clear.WaveReached > RankingEndpoints::MaxWave)
        throw MalformedRequestError("The wave is out of range");
    if (clear.RunId.empty() || clear.RunId.size() > MaxRunIdLength ||
        !std::all_of(clear.RunId.begin(), clear.RunId.end(), IsRunIdCharacter))
        throw MalformedRequestError("The run id is missing or not an id");
}

// Every player's furthest stage, and the furthest wave on it.
std::map<std::string, Standing> BestStandings(Database& database)
{
    Statement select(database, "SELECT gamer_id, stage_id, MAX(wave_reached), MIN(recorded_at) FROM stage_records "
                               "GROUP BY gamer_id, stage_id");
    std::map<std::string, Standing> best;
    while (select.Step())
    {
        Standing candidate{select.Text(0), 0, static_cast<std::int32_t>(select.Integer(1)),
                           static_cast<std::int32_t>(select.Integer(2)), select.Integer(3)};
        candidate.Score = candidate.BestWave;
        // try_emplace keeps an entry that is already there, and the tuples compare the stage
        // before the wave. If stage 5 wave 12 is held, a row of stage 7 wave 3 replaces it and
        // Score becomes 3.
        auto [found, added] = best.try_emplace(candidate.GamerId, candidate);
        if (!added && std::tie(candidate.BestStageId, candidate.BestWave) >
                          std::tie(found->second.BestStageId, found->second.BestWave))
            found->second = candidate;
    }
    return best;
}

// The wave sums of a stage, in the season given or, with none, ever.
std::vector<Standing> WaveSumStandings(Database& database, std::int32_t stageId,
                                       const std::optional<std::string>& season)
{
    Statement select(database, "SELECT gamer_id, SUM(wave_reached), MAX(recorded_at) FROM stage_records "
                               "WHERE stage_id = ? AND (? = 0 OR season = ?) GROUP BY gamer_id");
    // The second parameter is a switch: 0 makes the condition true for every season, so the third
    // no longer matters; 1 lets through only the season given.
    select.Bind(1, std::int64_t{stageId}).Bind(2, std::int64_t{season ? 1 : 0}).Bind(3, season.value_or(""));
    std::vector<Standing> standings;
    while (select.Step())
        standings.push_back({select.Text(0), select.Integer(1), 0, 0, select.Integer(2)});
    // Score alone has a and b swapped, so sums descend while time and id ascend. Sums of 30 at
    // time 200, 30 at time 100 and 42 at time 300 come out as 42, then the 30 of time 100, then
    // the other. The id settles full ties, so the order is the same on each call.
    std::sort(standings.begin(), standings.end(), [](const Standing& a, const Standing& b) {
        return std::tie(b.Score, a.ReachedAt, a.GamerId) < std::tie(a.Score, b.ReachedAt, b.GamerId);
    });
    return standings;
}

std::vector<Standing> SortedBest(const std::map<std::string, Standing>& best)
{
    std::vector<Standing> standings;
    for (const auto& [gamerId, standing] : best)
        standings.push_back(standing);
    std::sort(standings.begin(), standings.end(), [](const Standing& a, const Standing& b) {
        return std::tie(b.BestStageId, b.BestWave, a.ReachedAt, a.GamerId) <
               std::tie(a.BestStageId, a.BestWave, b.ReachedAt, b.GamerId);
    });
    return standings;
}

// A row as others see it. The account's id stays out: it is all that the development login asks for,
// and the game never reads it.
Wire::RankingItemDto RowOf(Database& database, const Standing& standing, const std::map<std::string, Standing>& best)
{
    Wire::RankingItemDto row;
    row.Score = standing.Score;
    // Stage and wave come from the map even on a wave-sum board, whose standings hold zeros there.
    if (auto found = best.find(standing.GamerId); found != best.end())
    {
        row.BestStageId = found->second.BestStageId;
        row.BestWave = found->second.BestWave;
    }
    Statement account(database, "SELECT nickname FROM accounts WHERE gamer_id = ?");
    account.Bind(1, standing.GamerId);
    if (account.Step())
        row.NickName = account.Text(0);
    // The saved nickname is only a fallback for an empty account nickname. Without a saved table
    // the name stays empty and the level is 0.
    const std::optional<std::string> player = SaveTableStore::Read(database, standing.GamerId, "player");
    if (row.NickName.empty())
        row.NickName = SaveTableStore::TextField(player, "Nickname");
    row.UserLevel = SaveTableStore::IntegerField(player, "Level");
    Statement looks(database, "SELECT profile_icon, profile_border, equip_body, equip_weapon FROM ranking_profiles "
                              "WHERE gamer_id = ?");
    looks.Bind(1, standing.GamerId);
    if (looks.Step())
    {
        row.ProfileIcon = static_cast<std::int32_t>(looks.Integer(0));
        row.ProfileBorder = static_cast<std::int32_t>(looks.Integer(1));
        row.EquipBody = static_cast<std::int32_t>(looks.Integer(2));
        row.EquipWeapon = static_cast<std::int32_t>(looks.Integer(3));
    }
    return row;
}

Engine::DateTime SeasonStart(const Engine::DateTime& utc)
{
    return Engine::DateTime::FromParts(utc.Year(), utc.Month(), 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc);
}

} // namespace

RankingEndpoints::RankingEndpoints(Database& database, const IClock& clock, const RunBounds& bounds)
    : _database(database)
    , _clock(clock)
    , _bounds(bounds)
{}

// The handlers capture this, so the object has to outlive the routes it registers with.
void RankingEndpoints::Register(IRoutes& routes)
{
    routes.Add(Wire::ServerEndpoints::StageClear, true, [this](const Request& request) { return StageClear(request); });
    routes.Add(Wire::ServerEndpoints::GetStageRanking, true,
               [this](const Request& request) { return GetStageRanking(request); });
    routes.Add(Wire::ServerEndpoints::GetStageRankingSeasonMeta, true,
               [this](const Request& request) { return GetSeasonMeta(request); });
}

// The zero padding gives each month one spelling, such as "2031-03". The text is stored with each
// run and matched by equality, so a changed format would cut stored runs off from their season.
std::string RankingEndpoints::SeasonOf(const Engine::DateTime& utc)
{
    return fmt::format("{:04}-{:02}", utc.Year(), utc.Month());
}

std::vector<std::string> RankingEndpoints::SeasonLeaders(Database& database, std::int32_t stageId,
                                                         const std::string& season, std::size_t count)
{
    std::vector<std::string> leaders;
    // Standings come highest first, so the first one without waves ends the list. Sums of 12, 5
    // and 0 with a count of 3 give two leaders; a count of 0 gives none.
    for (const Standing& standing : WaveSumStandings(database, stageId, season))
    {
        // Runs that all ended before their first wave earn no place: the order is by waves summed.
        if (leaders.size() == count || standing.Score <= 0)
            break;
        leaders.push_back(standing.GamerId);
    }
    return leaders;
}

// A run sent again under the same id, after an answer that was lost, counts once.
Reply RankingEndpoints::StageClear(const Request& request)
{
    auto clear = ReadBody<Wire::StageClearRequest>(request);
    CheckStageClear(clear);
    // Stage 99 lies inside the general range, so it passes the first check and is answered here
    // with a refusal instead of an exception.
    if (clear.StageId == TutorialStageId)
        return Reply::Refusal(ResultCode::Refused, "The tutorial stage is not ranked.");
    const std::optional<std::int32_t> waves = _bounds.StageWaves(clear.StageId);
    if (!waves)
        throw MalformedRequestError("The game has no such stage");
    // This limit belongs to the one stage and is inclusive: with 20 waves, 20 is accepted and 21
    // is not.
    if (clear.WaveReached > *waves)
        throw MalformedRequestError("The wave lies beyond the stage's last");
    // Read once, so that the season and the time stored with a run cannot fall on different sides
    // of a month's end.
    Engine::DateTime now = _clock.UtcNow();
    _database.InTransaction([&] {
        Statement record(_database, "INSERT OR IGNORE INTO stage_records "
                                    "(gamer_id, run_id, stage_id, wave_reached, season, recorded_at) "
                                    "VALUES (?, ?, ?, ?, ?, ?)");
        record.Bind(1, request.GamerId)
            .Bind(2, clear.RunId)
            .Bind(3, std::int64_t{clear.StageId})
            .Bind(4, std::int64_t{clear.WaveReached})
            .Bind(5, SeasonOf(now))
            .Bind(6, now.ToUnixMilliseconds())
            .Run();
        // This runs even when the insert above was ignored, so a repeated report still updates the
        // look. The latest report replaces the earlier values.
        Statement looks(_database, "INSERT INTO ranking_profiles "
                                   "(gamer_id, profile_icon, profile_border, equip_body, equip_weapon) "
                                   "VALUES (?, ?, ?, ?, ?) ON CONFLICT (gamer_id) DO UPDATE SET "
                                   "profile_icon = excluded.profile_icon, profile_border = excluded.profile_border, "
                                   "equip_body = excluded.equip_body, equip_weapon = excluded.equip_weapon");
        looks.Bind(1, request.GamerId)
            .Bind(2, std::int64_t{clear.ProfileIcon})
            .Bind(3, std::int64_t{clear.ProfileBorder})
            .Bind(4, std::int64_t{clear.EquipBody})
            .Bind(5, std::int64_t{clear.EquipWeapon})
            .Run();
    });
    return Reply::Success();
}

Reply RankingEndpoints::GetStageRanking(const Request& request)
{
    auto asked = ReadBody<Wire::RankingGetStageRankingRequest>(request);
    const std::string_view board = asked.RankType;
    if (board != SeasonBoard && board != TotalBoard && board != BestBoard)
        throw MalformedRequestError("There is no such board");
    // The best board spans all stages and ignores the id. On the other boards, an id in range that
    // has no runs gives an empty board, not an error.
    if (board != BestBoard && (asked.StageId < 1 || asked.StageId > MaxStageId))
        throw MalformedRequestError("The stage id is out of range");
    const std::string season = SeasonOf(_clock.UtcNow());

    // One transaction for all the reads keeps rows, ranks and best stages consistent with each
    // other.
    return _database.InTransaction([&] {
        const std::map<std::string, Standing> best = BestStandings(_database);
        std::vector<Standing> standings =
            board == BestBoard
                ? SortedBest(best)
                : WaveSumStandings(_database, asked.StageId,
                                   board == SeasonBoard ? std::optional<std::string>(season) : std::nullopt);
        Wire::RankingResponseDto answer;
        answer.RankingData.emplace();
        // The loop goes on past the listed rows to find the caller: at index 149 the caller gets
        // rank 150 beside 100 listed rows. RowOf queries the database several times, so it is
        // called only for listed players and the caller.
        for (std::size_t i = 0; i < standings.size(); ++i)
        {
            if (i < MaxRows)
                answer.RankingData->push_back(RowOf(_database, standings[i], best));
            if (standings[i].GamerId == request.GamerId)
            {
                answer.MyRanking = static_cast<std::int32_t>(i + 1);
                answer.MyRankingInfo = RowOf(_database, standings[i], best);
            }
        }
        return Reply::Of(answer);
    });
}

Reply RankingEndpoints::GetSeasonMeta(const Request&)
{
    Engine::DateTime start = SeasonStart(_clock.UtcNow());
    Wire::RankingSeasonMetaResponseDto meta;
    meta.IsSettling = false;
    meta.SeasonStartAt = start.ToIsoString();
    // The end is the first instant of the next season; a December start gives 1 January of the
    // following year.
    meta.SeasonEndAt = start.AddMonths(1).ToIsoString();
    meta.NextSettleAt = meta.SeasonEndAt;
    return Reply::Of(meta);
}

} // namespace Backend
