/*
 * Ranks players by their best score of the week and turns each finished week into grades, tier
 * moves and claimable settlements, all kept in database tables. No timer ends a week: Enter,
 * StageClear and GetRank each first settle, within their own transaction, the earlier weeks still
 * open, and only then read tiers or scores. A clear feeds horde_scores; settling reads those rows
 * and writes horde_settlements, horde_tiers and, last for each week, horde_settled_weeks. Claiming
 * settles nothing and just marks a settlement that one of the other calls has made.
 */
#include "backend/HordeEndpoints.h"

#include "backend/Clock.h"
#include "backend/Database.h"
#include "backend/RunBounds.h"
#include "backend/SaveTableStore.h"
#include "backend/ServerContent.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Error.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/data/configs/HordeGrades.h"
#include "game/server/wire/HordeRecords.h"
#include "game/server/wire/ServerEndpoints.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <vector>

namespace Backend {
namespace {

namespace Wire = Quellmark::Server;
namespace HordeGrades = Quellmark::HordeGrades;
using Quellmark::HordeTierRewardConfig;

// The highest value accepted, itself included; CheckClear refuses anything above it before it can
// be stored and shown in the ranking rows.
constexpr std::int64_t MaxAtk = 1'000'000'000;

// One line of Standings. The rank is not a field: it is the entry's index in that list plus 1.
struct Entry
{
    std::string GamerId;
    std::int64_t Score = 0;
    std::int64_t ScoredAt = 0;
};

std::string TierName(std::int32_t tier)
{
    return Engine::EnumToString(static_cast<Quellmark::HordeTier>(tier));
}

// The tier as of the last settled week. An account gets its row in horde_tiers when a week it
// scored in is settled, so no row means tier 0. Call it after SettleWeeksBefore, or it gives the
// tier from before the move.
std::int32_t TierOf(Database& database, const std::string& gamerId)
{
    Statement select(database, "SELECT tier FROM horde_tiers WHERE gamer_id = ?");
    select.Bind(1, gamerId);
    return select.Step() ? static_cast<std::int32_t>(select.Integer(0)) : 0;
}

// The week's scores of one tier, best first; the earlier of two equal scores first, so ranks are unique.
std::vector<Entry> Standings(Database& database, const std::string& week, std::int32_t tier)
{
    // The id as last sort key makes the order total: two equal scores of the same millisecond come
    // out in the same order each time, so the rank shown and the rank settled agree.
    Statement select(database, "SELECT gamer_id, score, scored_at FROM horde_scores WHERE week = ? AND tier = ? "
                               "ORDER BY score DESC, scored_at ASC, gamer_id ASC");
    select.Bind(1, week).Bind(2, std::int64_t{tier});
    std::vector<Entry> entries;
    while (select.Step())
        entries.push_back({select.Text(0), select.Integer(1), select.Integer(2)});
    return entries;
}

// A row as others see it. The account's id stays out, as on the stage ranking; the nickname is text
// another player chose, and the client shows it with its tags off.
Wire::HordeRankingItem RowOf(Database& database, const std::string& week, const Entry& entry, std::int32_t rank,
                             std::int32_t tier, const std::vector<HordeTierRewardConfig>& grades)
{
    Wire::HordeRankingItem row;
    row.Score = entry.Score;
    row.Rank = rank;
    row.Tier = tier;
    row.TierName = TierName(tier);
    // Graded by rank alone, while SettleGrade also asks for the grade's least score. A row can
    // therefore show a better grade than the one its player is settled with.
    row.Grade = HordeGrades::GradeOfRank(grades, rank);
    // One group for each tier, counted from 1, so tier 0 is group 1; TierInfoOf numbers its group
    // the same way.
    row.RankingGroup = tier + 1;
    Statement account(database, "SELECT nickname FROM accounts WHERE gamer_id = ?");
    account.Bind(1, entry.GamerId);
    if (account.Step())
        row.NickName = account.Text(0);
    // An account without a row or with an empty nickname falls back to the name in its saved
    // player table.
    if (row.NickName.empty())
        row.NickName = SaveTableStore::TextField(SaveTableStore::Read(database, entry.GamerId, "player"), "Nickname");
    // The looks come from the score row of the week asked for, so the podium of a past week shows
    // its players as they were when they made that score.
    Statement looks(database, "SELECT atk, profile_icon, profile_border, equip_body, equip_weapon, applied_pass_type "
                              "FROM horde_scores WHERE gamer_id = ? AND week = ?");
    looks.Bind(1, entry.GamerId).Bind(2, week);
    if (looks.Step())
    {
        row.Atk = looks.Integer(0);
        row.ProfileIcon = static_cast<std::int32_t>(looks.Integer(1));
        row.ProfileBorder = static_cast<std::int32_t>(looks.Integer(2));
        row.EquipBody = static_cast<std::int32_t>(looks.Integer(3));
        row.EquipWeapon = static_cast<std::int32_t>(looks.Integer(4));
        row.AppliedPassType = static_cast<std::int32_t>(looks.Integer(5));
    }
    return row;
}

// The grade here is the one reached in the last settled week, not the standing in the current one.
// An account never settled gets tier 0, DefaultGrade and group 1.
Wire::HordeTierInfo TierInfoOf(Database& database, const std::string& gamerId)
{
    Statement select(database, "SELECT tier, grade FROM horde_tiers WHERE gamer_id = ?");
    select.Bind(1, gamerId);
    const bool known = select.Step();
    const auto tier = known ? static_cast<std::int32_t>(select.Integer(0)) : 0;
    const auto grade = known ? static_cast<std::int32_t>(select.Integer(1)) : HordeEndpoints::DefaultGrade;
    return {.Tier = tier, .TierName = TierName(tier), .Grade = grade, .GroupNum = tier + 1};
}

// The game's tier reward rows, as the game reads them; a row that does not read is passed over.
std::vector<HordeTierRewardConfig> TierRewardRows(const ServerContent& content)
{
    std::vector<HordeTierRewardConfig> rows;
    for (const Engine::JsonValue& json : content.ConfigRows("HordeTierRewardConfigs"))
    {
        HordeTierRewardConfig row{};
        try
        {
            Engine::FromJson(json, row);
        }
        catch (const Engine::FormatError&)
        {
            // Only a format error is passed over; any other exception leaves the function. A tier
            // that loses all its rows this way is settled by rank alone, with the warning in
            // SettleWeek.
            continue;
        }
        rows.push_back(row);
    }
    return rows;
}

// The grade rows of one tier, best grade first, as the ranking shows them.
std::vector<HordeTierRewardConfig> GradesOf(const std::vector<HordeTierRewardConfig>& rows, std::int32_t tier)
{
    std::vector<HordeTierRewardConfig> grades;
    for (const HordeTierRewardConfig& row : rows)
        if (static_cast<std::int32_t>(row.Tier) == tier)
            grades.push_back(row);
    // SettleGrade depends on this order: it takes the front as the best grade and the back as the
    // lowest, and a step forward as a step down.
    std::sort(grades.begin(), grades.end(), [](const auto& a, const auto& b) { return a.Grade < b.Grade; });
    return grades;
}

// What SettleGrade decides for one player. SettleWeek writes the grade and the move for everyone
// who scored, but a settlement only when Paid is set.
struct Settled
{
    std::int32_t Grade = 0;
    // The grade has its row and is met, so the week is settled into a claim of its rewards.
    bool Paid = false;
    // Tiers up (1), down (-1) or none.
    std::int32_t Move = 0;
};

// The best grade whose band the rank lies in or above and whose least score, when it is 1 or more, the
// score meets. A score that meets none is the lowest grade's, with nothing to pay. A tier without rows
// grades by rank alone and pays nothing, since the game has no reward for it.
Settled SettleGrade(const std::vector<HordeTierRewardConfig>& grades, std::int32_t rank, std::int64_t score)
{
    if (grades.empty())
    {
        const auto grade = HordeGrades::GradeOfRank(grades, rank);
        // The tier still moves without rows: grade 1 goes up, DefaultGrade (4) goes down, and the
        // grades between stay.
        return {grade, false, grade == 1 ? 1 : grade == HordeEndpoints::DefaultGrade ? -1 : 0};
    }
    // Starts at the grade the rank earns and steps down until the score is enough. With least
    // scores of 5000, 3000, 1000 and 0, a rank in the second band with a score of 2000 fails 3000,
    // meets 1000 and is paid as the third grade, without a move.
    for (std::size_t i = HordeGrades::BandOfRank(grades, rank); i < grades.size(); ++i)
        if (grades[i].MinClearPoint < 1 || score >= grades[i].MinClearPoint)
        {
            const auto grade = grades[i].Grade;
            // The front is tested first, so in a tier with a single grade row a score that meets
            // it moves up, while one that misses it falls through to the move down below.
            return {grade, true, grade == grades.front().Grade ? 1 : grade == grades.back().Grade ? -1 : 0};
        }
    return {grades.back().Grade, false, -1};
}

// Holds the limits that need no game content; StageClear checks the upper limit of the score
// itself, against the run bounds.
void CheckClear(const Wire::InfinityStageClearRequest& clear)
{
    if (clear.Score < 0)
        throw MalformedRequestError("A score is 0 or more");
    if (clear.Atk < 0 || clear.Atk > MaxAtk)
        throw MalformedRequestError("The skill level is out of range");
}

} // namespace

HordeEndpoints::HordeEndpoints(Database& database, const IClock& clock, const ServerContent& content,
                               const RunBounds& bounds)
    : _database(database)
    , _clock(clock)
    , _content(content)
    , _bounds(bounds)
{}

// The handlers hold `this`, so this object has to outlive any call the routes can still make.
// StageClear and ClaimSeasonReward, which record something for the player, are added as operations
// with an operation id field.
void HordeEndpoints::Register(IRoutes& routes)
{
    routes.Add(Wire::ServerEndpoints::InfinityRankingEnter, true, [this](const Request& r) { return Enter(r); });
    routes.AddOperation(Wire::ServerEndpoints::InfinityStageClear, Wire::ServerEndpoints::OperationIdField,
                        [this](const Request& r) { return StageClear(r); });
    routes.Add(Wire::ServerEndpoints::InfinityRankingGetRank, true, [this](const Request& r) { return GetRank(r); });
    routes.AddOperation(Wire::ServerEndpoints::InfinityRankingClaimSeasonReward,
                        Wire::ServerEndpoints::OperationIdField,
                        [this](const Request& r) { return ClaimSeasonReward(r); });
}

std::string HordeEndpoints::WeekOf(const Engine::DateTime& utc)
{
    const auto day = utc.Date();
    // Days since the last Friday. The 7 added keeps the remainder from going negative: a Friday
    // gives (0 + 7) % 7 = 0 and stays, a Thursday gives (-1 + 7) % 7 = 6 days back.
    const auto back = (static_cast<int>(day.DayOfWeek()) - static_cast<int>(Engine::DayOfWeek::Friday) + 7) % 7;
    // Year first and zero-padded, so comparing the names as text compares the dates. The `week <
    // ?`, ORDER BY week and MIN(week) of the queries rest on that.
    return day.AddDays(-back).ToString("yyyy-MM-dd");
}

// Run it inside the caller's transaction, so that a week's settlements, tier moves and settled
// mark are stored together. The week passed in is itself left open, as only smaller names are
// selected.
void HordeEndpoints::SettleWeeksBefore(const std::string& week)
{
    Statement weeks(_database, "SELECT DISTINCT week FROM horde_scores WHERE week < ? AND week NOT IN "
                               "(SELECT week FROM horde_settled_weeks) ORDER BY week");
    weeks.Bind(1, week);
    // The names are collected before any week is settled, since SettleWeek writes to
    // horde_settled_weeks, which this query reads.
    std::vector<std::string> open;
    while (weeks.Step())
        open.push_back(weeks.Text(0));
    // Oldest first matters: each week overwrites the player's row in horde_tiers, so the newest
    // week has to come last for its result to stand.
    for (const auto& earlier : open)
        SettleWeek(earlier);
}

void HordeEndpoints::SettleWeek(const std::string& week)
{
    const std::vector<HordeTierRewardConfig> rows = TierRewardRows(_content);
    for (std::int32_t tier = 0; tier <= TopTier; ++tier)
    {
        // Grouped by the tier stored with the score, which settling does not change. A player
        // moved from tier 0 to 1 in this loop is therefore not met again when it reaches tier 1.
        const auto standings = Standings(_database, week, tier);
        const auto grades = GradesOf(rows, tier);
        if (!standings.empty() && grades.empty())
            Engine::Log::Warning("[Server] HordeTierRewardConfigs has no rows of the tier {}; its week {} is "
                                 "settled without rewards.",
                                 TierName(tier), week);
        for (std::size_t i = 0; i < standings.size(); ++i)
        {
            const auto rank = static_cast<std::int32_t>(i + 1);
            const Settled settled = SettleGrade(grades, rank, standings[i].Score);
            if (settled.Paid)
            {
                // A row that clashes with a stored one is skipped rather than replaced, so an
                // existing settlement keeps its claimed mark.
                Statement settle(_database, "INSERT OR IGNORE INTO horde_settlements "
                                            "(gamer_id, week, tier, grade, score, rank) VALUES (?, ?, ?, ?, ?, ?)");
                settle.Bind(1, standings[i].GamerId)
                    .Bind(2, week)
                    .Bind(3, std::int64_t{tier})
                    .Bind(4, std::int64_t{settled.Grade})
                    .Bind(5, standings[i].Score)
                    .Bind(6, std::int64_t{rank})
                    .Run();
            }
            // The move counts from the tier the score was made in. The ends hold: tier 7 moving up
            // stays 7, and tier 0 moving down stays 0.
            const auto next = std::clamp(tier + settled.Move, 0, TopTier);
            Statement move(_database,
                           "INSERT INTO horde_tiers (gamer_id, tier, grade) VALUES (?, ?, ?) "
                           "ON CONFLICT (gamer_id) DO UPDATE SET tier = excluded.tier, grade = excluded.grade");
            move.Bind(1, standings[i].GamerId).Bind(2, std::int64_t{next}).Bind(3, std::int64_t{settled.Grade}).Run();
        }
    }
    // The mark takes the week out of the SettleWeeksBefore query, so later calls do not settle it
    // again.
    Statement done(_database, "INSERT OR IGNORE INTO horde_settled_weeks (week) VALUES (?)");
    done.Bind(1, week).Run();
}

// The week's entry settles what came before it and offers the oldest unclaimed settlement.
Reply HordeEndpoints::Enter(const Request& request)
{
    (void)ReadBody<Wire::InfinityRankingEnterRequest>(request);
    const auto now = _clock.UtcNow();
    const auto week = WeekOf(now);
    return _database.InTransaction([&] {
        // Comes first so that the tier info below already shows the move, and a settlement made
        // just now can be offered in this same answer.
        SettleWeeksBefore(week);
        Wire::InfinityRankingEnterResponse answer;
        answer.TierInfo = TierInfoOf(_database, request.GamerId);
        // Offering does not claim: the same settlement comes back at each entry until
        // ClaimSeasonReward marks it, and only then the next week's.
        Statement pending(_database, "SELECT week, tier, grade, score, rank FROM horde_settlements "
                                     "WHERE gamer_id = ? AND claimed = 0 ORDER BY week LIMIT 1");
        pending.Bind(1, request.GamerId);
        if (pending.Step())
        {
            const auto settledWeek = pending.Text(0);
            Wire::HordePrevTierInfo settlement;
            settlement.Tier = static_cast<std::int32_t>(pending.Integer(1));
            settlement.TierName = TierName(settlement.Tier);
            settlement.Grade = static_cast<std::int32_t>(pending.Integer(2));
            settlement.PrevSeasonScore = pending.Integer(3);
            settlement.PrevMyRank = static_cast<std::int32_t>(pending.Integer(4));
            // Uses the tier of the settlement, not that of TierInfo, which may already have moved
            // on.
            const auto standings = Standings(_database, settledWeek, settlement.Tier);
            const auto grades = GradesOf(TierRewardRows(_content), settlement.Tier);
            settlement.PrevRankList.emplace();
            // The week's rows carry their score as that week's, which the settlement's standings show.
            for (std::size_t i = 0; i < standings.size() && i < PodiumRows; ++i)
            {
                settlement.PrevRankList->push_back(RowOf(_database, settledWeek, standings[i],
                                                         static_cast<std::int32_t>(i + 1), settlement.Tier, grades));
                settlement.PrevRankList->back().PrevSeasonScore = standings[i].Score;
            }
            // Searches the whole standings, because the player may rank below the podium; one who
            // is on it appears in both places.
            for (std::size_t i = 0; i < standings.size(); ++i)
                if (standings[i].GamerId == request.GamerId)
                {
                    settlement.MyInfo = RowOf(_database, settledWeek, standings[i], static_cast<std::int32_t>(i + 1),
                                              settlement.Tier, grades);
                    settlement.MyInfo->PrevSeasonScore = standings[i].Score;
                    // Replaces the grade RowOf took from the rank with the one settled, which is
                    // lower when the score missed a grade's least score.
                    settlement.MyInfo->Grade = settlement.Grade;
                }
            // The week's name read back as midnight UTC of its Friday. The end, 7 days on, is the
            // instant the next week starts. A claim that sends this start time back is led by
            // WeekOf to the same week.
            const auto start = Engine::DateTime::TryParseExact(settledWeek, "yyyy-MM-dd", Engine::DateTimeKind::Utc);
            if (start)
            {
                answer.PrevSeasonStartTime = start->ToIsoString();
                answer.PrevSeasonEndTime = start->AddDays(7).ToIsoString();
            }
            answer.PrevSeasonSettlement = std::move(settlement);
        }
        return Reply::Of(answer);
    });
}

// The best score of the week stays, with the looks it was made in; a lower one changes nothing.
Reply HordeEndpoints::StageClear(const Request& request)
{
    auto clear = ReadBody<Wire::InfinityStageClearRequest>(request);
    CheckClear(clear);
    // The limit itself is still accepted. All checks run before the transaction, so a refused
    // clear neither settles a week nor stores a score.
    if (clear.Score > _bounds.MaxHordeScore())
        throw MalformedRequestError("The score is beyond what a run can make");
    // One reading of the clock gives both the week and the score's time, so the two agree even at
    // the turn of the week.
    const auto now = _clock.UtcNow();
    const auto week = WeekOf(now);
    _database.InTransaction([&] {
        // Has to precede TierOf: otherwise the first score of a new week would be stored under the
        // tier held before last week's move.
        SettleWeeksBefore(week);
        const auto tier = TierOf(_database, request.GamerId);
        Statement best(_database, "SELECT score FROM horde_scores WHERE gamer_id = ? AND week = ?");
        best.Bind(1, request.GamerId).Bind(2, week);
        // An equal score is not stored either, so the earlier time stays and keeps its place among
        // ties. The return leaves only the lambda; the call still answers with success.
        if (best.Step() && best.Integer(0) >= clear.Score)
            return;
        // On a conflict the tier is not updated: the row stays in the tier of the week's first
        // stored score. The time is, so a better score ranks among equals by when it was made
        // itself.
        Statement keep(
            _database,
            "INSERT INTO horde_scores (gamer_id, week, tier, score, atk, profile_icon, profile_border, "
            "equip_body, equip_weapon, applied_pass_type, scored_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT (gamer_id, week) DO UPDATE SET score = excluded.score, atk = excluded.atk, "
            "profile_icon = excluded.profile_icon, profile_border = excluded.profile_border, "
            "equip_body = excluded.equip_body, equip_weapon = excluded.equip_weapon, "
            "applied_pass_type = excluded.applied_pass_type, scored_at = excluded.scored_at");
        keep.Bind(1, request.GamerId)
            .Bind(2, week)
            .Bind(3, std::int64_t{tier})
            .Bind(4, clear.Score)
            .Bind(5, clear.Atk)
            .Bind(6, std::int64_t{clear.ProfileIcon})
            .Bind(7, std::int64_t{clear.ProfileBorder})
            .Bind(8, std::int64_t{clear.EquipBody})
            .Bind(9, std::int64_t{clear.EquipWeapon})
            .Bind(10, std::int64_t{clear.AppliedPassType})
            .Bind(11, now.ToUnixMilliseconds())
            .Run();
    });
    return Reply::Success();
}

Reply HordeEndpoints::GetRank(const Request& request)
{
    const auto week = WeekOf(_clock.UtcNow());
    return _database.InTransaction([&] {
        SettleWeeksBefore(week);
        const auto tier = TierOf(_database, request.GamerId);
        Wire::InfinityRankingGetRankResponse answer;
        answer.HasTier = true;
        answer.TierInfo = TierInfoOf(_database, request.GamerId);
        answer.Ranking.emplace();
        answer.MyDailyScores.emplace();
        const auto standings = Standings(_database, week, tier);
        const auto grades = GradesOf(TierRewardRows(_content), tier);
        for (std::size_t i = 0; i < standings.size(); ++i)
        {
            const auto rank = static_cast<std::int32_t>(i + 1);
            // Caps the rows sent, and with them the queries RowOf makes for each. The loop still
            // runs to the end, so a player ranked 250th gets a rank and score without a row in the
            // list.
            if (i < MaxRows)
                answer.Ranking->push_back(RowOf(_database, week, standings[i], rank, tier, grades));
            if (standings[i].GamerId == request.GamerId)
            {
                answer.MyRank = rank;
                answer.MyScore = standings[i].Score;
            }
        }
        return Reply::Of(answer);
    });
}

// Marks the settlement of the week that the claim names claimed; the same claim again finds it claimed
// and succeeds without touching another week, so a retry after a lost answer leaves the next settlement
// for its own claim. A week without a settlement of the account is refused. A claim that names no week
// takes the oldest unclaimed settlement; with none left it still succeeds.
Reply HordeEndpoints::ClaimSeasonReward(const Request& request)
{
    const auto body = ReadBody<Wire::InfinityRankingClaimSeasonRewardRequest>(request);
    if (body.PrevSeasonStartTime.empty())
    {
        _database.InTransaction([&] {
            // With nothing left to claim, MIN gives NULL, and a comparison with NULL matches no
            // row, so the update changes nothing.
            Statement claim(_database, "UPDATE horde_settlements SET claimed = 1 WHERE gamer_id = ? AND week = "
                                       "(SELECT MIN(week) FROM horde_settlements WHERE gamer_id = ? AND claimed = 0)");
            claim.Bind(1, request.GamerId).Bind(2, request.GamerId).Run();
        });
        return Reply::Success();
    }
    const auto start = Engine::DateTime::TryParseIso(body.PrevSeasonStartTime);
    if (!start)
        throw MalformedRequestError("The week's start is not a time");
    // A time of kind Local is turned into UTC first, as it could otherwise fall in the wrong week:
    // Friday 02:00 three hours ahead of UTC is still Thursday 23:00 UTC, in the week before. Any
    // instant within a week names it, not just its start.
    const auto week = WeekOf(start->Kind() == Engine::DateTimeKind::Local ? start->ToUniversalTime() : *start);
    return _database.InTransaction([&] {
        Statement claim(_database, "UPDATE horde_settlements SET claimed = 1 WHERE gamer_id = ? AND week = ?");
        claim.Bind(1, request.GamerId).Bind(2, week).Run();
        Statement settled(_database, "SELECT 1 FROM horde_settlements WHERE gamer_id = ? AND week = ?");
        settled.Bind(1, request.GamerId).Bind(2, week);
        return settled.Step() ? Reply::Success()
                              : Reply::Refusal(ResultCode::NotFound, "There is no settlement of that week.");
    });
}

} // namespace Backend
