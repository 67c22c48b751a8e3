#include "backend/ArkEndpoints.h"

#include "backend/Clock.h"
#include "backend/Database.h"
#include "backend/SaveTableStore.h"
#include "game/server/wire/ArkRecords.h"
#include "game/server/wire/ServerEndpoints.h"

#include <vector>

namespace Backend {
namespace {

namespace Wire = Quellmark::Server;

constexpr double SeasonDays = 3;
constexpr double WeekDays = 7;

// Seasons are stored by their start in milliseconds since 1970 UTC.
std::int64_t KeyOf(const Engine::DateTime& seasonStart)
{
    return seasonStart.ToUnixMilliseconds();
}

Engine::DateTime StartOfKey(std::int64_t key)
{
    return Engine::DateTime::FromUnixMilliseconds(key).WithKind(Engine::DateTimeKind::Utc);
}

std::string IsoOf(std::int64_t unixMilliseconds)
{
    return Engine::DateTime::FromUnixMilliseconds(unixMilliseconds).WithKind(Engine::DateTimeKind::Utc).ToIsoString();
}

struct Entry
{
    std::string GamerId;
    std::int32_t StageId = 0;
    std::int64_t Atk = 0;
    std::int32_t CardCount = 0;
    std::int32_t ProfileIcon = 0;
    std::int32_t ProfileBorder = 0;
    std::int32_t AppliedPassType = 0;
    std::int64_t ClearedAt = 0;
};

// A season's best clears, best first; the earlier of two equal stages first, so ranks are unique.
std::vector<Entry> Standings(Database& database, std::int64_t season)
{
    Statement select(database, "SELECT gamer_id, stage_id, atk, card_count, profile_icon, profile_border, "
                               "applied_pass_type, cleared_at FROM ark_records WHERE season = ? "
                               "ORDER BY stage_id DESC, cleared_at ASC, gamer_id ASC");
    select.Bind(1, season);
    std::vector<Entry> entries;
    while (select.Step())
        entries.push_back({
            .GamerId = select.Text(0),
            .StageId = static_cast<std::int32_t>(select.Integer(1)),
            .Atk = select.Integer(2),
            .CardCount = static_cast<std::int32_t>(select.Integer(3)),
            .ProfileIcon = static_cast<std::int32_t>(select.Integer(4)),
            .ProfileBorder = static_cast<std::int32_t>(select.Integer(5)),
            .AppliedPassType = static_cast<std::int32_t>(select.Integer(6)),
            .ClearedAt = select.Integer(7),
        });
    return entries;
}

// A row as others see it. The account's id stays out, as on the other boards; the nickname is text
// another player chose, and the client shows it with its tags off.
Wire::ArkRankingItem RowOf(Database& database, const Entry& entry, std::int32_t rank)
{
    Wire::ArkRankingItem row;
    Statement account(database, "SELECT nickname FROM accounts WHERE gamer_id = ?");
    account.Bind(1, entry.GamerId);
    if (account.Step())
        row.NickName = account.Text(0);
    if (row.NickName.empty())
        row.NickName = SaveTableStore::TextField(SaveTableStore::Read(database, entry.GamerId, "player"), "Nickname");
    row.ProfileBorder = entry.ProfileBorder;
    row.ProfileIcon = entry.ProfileIcon;
    row.AppliedPassType = entry.AppliedPassType;
    row.Atk = static_cast<std::int32_t>(entry.Atk);
    row.StageId = entry.StageId;
    row.CardCount = entry.CardCount;
    row.UpdatedAt = IsoOf(entry.ClearedAt);
    row.Rank = rank;
    return row;
}

// A season's board: its first rows, the caller's own rank (0 without a clear) and the count.
Wire::ArkRankingResponse BoardOf(Database& database, std::int64_t season, const std::string& gamerId)
{
    const auto standings = Standings(database, season);
    Wire::ArkRankingResponse board;
    board.RankingResult.emplace();
    board.MyRankInfo.emplace();
    board.TotalCount = static_cast<std::int32_t>(standings.size());
    for (std::size_t i = 0; i < standings.size(); ++i)
    {
        const auto rank = static_cast<std::int32_t>(i + 1);
        if (i < ArkEndpoints::MaxRows)
            board.RankingResult->push_back(RowOf(database, standings[i], rank));
        if (standings[i].GamerId == gamerId)
            board.MyRankInfo->Rank = rank;
    }
    return board;
}

// The latest season before `current` that the player cleared a stage in and has not reset.
std::optional<std::int64_t> PreviousSeasonOf(Database& database, const std::string& gamerId, std::int64_t current)
{
    Statement select(database, "SELECT MAX(season) FROM ark_records WHERE gamer_id = ? AND season < ?");
    select.Bind(1, gamerId).Bind(2, current);
    if (!select.Step() || select.Text(0).empty())
        return std::nullopt;
    const auto season = select.Integer(0);
    Statement reset(database, "SELECT 1 FROM ark_resets WHERE gamer_id = ? AND season = ?");
    reset.Bind(1, gamerId).Bind(2, season);
    if (reset.Step())
        return std::nullopt;
    return season;
}

std::optional<std::int32_t> BestStageOf(Database& database, const std::string& gamerId, std::int64_t season)
{
    Statement select(database, "SELECT stage_id FROM ark_records WHERE gamer_id = ? AND season = ?");
    select.Bind(1, gamerId).Bind(2, season);
    if (!select.Step())
        return std::nullopt;
    return static_cast<std::int32_t>(select.Integer(0));
}

void CheckClear(const Wire::ArkClearRequest& clear)
{
    if (clear.StageId < ArkEndpoints::FirstStageId || clear.StageId > ArkEndpoints::LastStageId)
        throw MalformedRequestError("An Ark stage id is 6001 to 6300");
    if (clear.Atk < 0 || clear.Atk > ArkEndpoints::MaxAtk)
        throw MalformedRequestError("The tech power is out of range");
    if (clear.CardCount < 0 || clear.CardCount > ArkEndpoints::MaxCardCount)
        throw MalformedRequestError("The card count is out of range");
}

} // namespace

ArkEndpoints::ArkEndpoints(Database& database, const IClock& clock)
    : _database(database)
    , _clock(clock)
{}

void ArkEndpoints::Register(IRoutes& routes)
{
    routes.Add(Wire::ServerEndpoints::ArkEnter, true, [this](const Request& r) { return Enter(r); });
    routes.AddOperation(Wire::ServerEndpoints::ArkClear, Wire::ServerEndpoints::OperationIdField,
                        [this](const Request& r) { return Clear(r); });
    routes.Add(Wire::ServerEndpoints::ArkGetRank, true, [this](const Request& r) { return GetRank(r); });
    routes.AddOperation(Wire::ServerEndpoints::ArkResetLastSeasonData, Wire::ServerEndpoints::OperationIdField,
                        [this](const Request& r) { return ResetLastSeasonData(r); });
}

Engine::DateTime ArkEndpoints::SeasonStartOf(const Engine::DateTime& utc)
{
    const auto day = utc.WithKind(Engine::DateTimeKind::Utc).Date();
    const auto back = (static_cast<int>(day.DayOfWeek()) - static_cast<int>(Engine::DayOfWeek::Friday) + 7) % 7;
    const auto friday = day.AddDays(-back);
    return utc < SeasonEndOf(friday) ? friday : friday.AddDays(WeekDays);
}

Engine::DateTime ArkEndpoints::SeasonEndOf(const Engine::DateTime& seasonStart)
{
    return seasonStart.AddDays(SeasonDays);
}

Reply ArkEndpoints::Enter(const Request& request)
{
    const auto start = SeasonStartOf(_clock.UtcNow());
    const auto season = KeyOf(start);
    return _database.InTransaction([&] {
        Wire::ArkEnterResponse answer;
        auto& data = answer.SeasonData.emplace();
        data.Id = "ark-" + start.ToString("yyyy-MM-dd");
        data.RankingStartDate = start.ToIsoString();
        data.RankingEndDate = SeasonEndOf(start).ToIsoString();
        // No module is banned yet: the season bans units from the game's own table.
        data.BannedModuleIds.emplace();
        data.BannedUnits.emplace();
        data.UserCount = static_cast<std::int32_t>(Standings(_database, season).size());
        answer.UserDataObject.emplace().ArkRankingGroupNum = 1;
        if (const auto previous = PreviousSeasonOf(_database, request.GamerId, season))
        {
            const auto previousStart = StartOfKey(*previous);
            answer.PrevSeasonStartTime = previousStart.ToIsoString();
            answer.PrevSeasonEndTime = SeasonEndOf(previousStart).ToIsoString();
            answer.PrevMaxClearedStage = BestStageOf(_database, request.GamerId, *previous);
            answer.PrevRankingInfo = BoardOf(_database, *previous, request.GamerId);
        }
        return Reply::Of(answer);
    });
}

// The best stage of the season stays, with the tech power, cards and looks it was cleared with; a
// lower or equal one changes nothing, and a clear between two seasons is not kept.
Reply ArkEndpoints::Clear(const Request& request)
{
    const auto clear = ReadBody<Wire::ArkClearRequest>(request);
    CheckClear(clear);
    const auto now = _clock.UtcNow();
    const auto start = SeasonStartOf(now);
    if (now < start)
        return Reply::Success();
    const auto season = KeyOf(start);
    _database.InTransaction([&] {
        if (const auto best = BestStageOf(_database, request.GamerId, season); best && *best >= clear.StageId)
            return;
        Statement keep(_database,
                       "INSERT INTO ark_records (gamer_id, season, stage_id, atk, card_count, profile_icon, "
                       "profile_border, applied_pass_type, cleared_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                       "ON CONFLICT (gamer_id, season) DO UPDATE SET stage_id = excluded.stage_id, "
                       "atk = excluded.atk, card_count = excluded.card_count, profile_icon = excluded.profile_icon, "
                       "profile_border = excluded.profile_border, applied_pass_type = excluded.applied_pass_type, "
                       "cleared_at = excluded.cleared_at");
        keep.Bind(1, request.GamerId)
            .Bind(2, season)
            .Bind(3, std::int64_t{clear.StageId})
            .Bind(4, clear.Atk)
            .Bind(5, std::int64_t{clear.CardCount})
            .Bind(6, std::int64_t{clear.ProfileIcon})
            .Bind(7, std::int64_t{clear.ProfileBorder})
            .Bind(8, std::int64_t{clear.AppliedPassType})
            .Bind(9, now.ToUnixMilliseconds())
            .Run();
    });
    return Reply::Success();
}

Reply ArkEndpoints::GetRank(const Request& request)
{
    const auto season = KeyOf(SeasonStartOf(_clock.UtcNow()));
    return _database.InTransaction([&] { return Reply::Of(BoardOf(_database, season, request.GamerId)); });
}

// Marks the previous season reset, so that the entry no longer offers its board: the season that the
// call names, the one the entry offered with it, else the latest one before the running season. With
// nothing to reset the call still succeeds, so a retry after a lost answer does too, and a retry that
// comes after a newer season has ended leaves that one for its own claim.
Reply ArkEndpoints::ResetLastSeasonData(const Request& request)
{
    const auto body = ReadBody<Wire::ArkResetLastSeasonDataRequest>(request);
    const auto season = KeyOf(SeasonStartOf(_clock.UtcNow()));
    std::optional<std::int64_t> named;
    if (!body.PrevSeasonStartTime.empty())
    {
        const auto start = Engine::DateTime::TryParseIso(body.PrevSeasonStartTime);
        if (!start)
            throw MalformedRequestError("The season's start is not a time");
        named = KeyOf(start->Kind() == Engine::DateTimeKind::Local ? start->ToUniversalTime() : *start);
    }
    _database.InTransaction([&] {
        if (named)
        {
            if (*named < season && BestStageOf(_database, request.GamerId, *named))
            {
                Statement reset(_database, "INSERT OR IGNORE INTO ark_resets (gamer_id, season) VALUES (?, ?)");
                reset.Bind(1, request.GamerId).Bind(2, *named).Run();
            }
        }
        else if (const auto previous = PreviousSeasonOf(_database, request.GamerId, season))
        {
            Statement reset(_database, "INSERT OR IGNORE INTO ark_resets (gamer_id, season) VALUES (?, ?)");
            reset.Bind(1, request.GamerId).Bind(2, *previous).Run();
        }
    });
    return Reply::Success();
}

} // namespace Backend
