#include "backend/LuckyMinionEndpoints.h"

#include "backend/Clock.h"
#include "backend/Database.h"
#include "backend/SaveTableStore.h"
#include "game/server/wire/LuckyMinionRecords.h"
#include "game/server/wire/ServerEndpoints.h"

#include <algorithm>
#include <vector>

namespace Backend {
namespace {

namespace Wire = Quellmark::Server;

// The win's own id, which the operation store answers once: a win sent again gets the list that its first
// sending was answered with.
constexpr std::string_view RecordIdField = "record_id";

void CheckRecord(const Wire::LuckyminionRecordRequest& record)
{
    if (record.Level < 0 || record.Level > LuckyMinionEndpoints::MaxLevel)
        throw MalformedRequestError("The level is out of range");
    if (record.SelectCount < 1 || record.SelectCount > LuckyMinionEndpoints::MaxSelectCount)
        throw MalformedRequestError("The spin count is out of range");
    if (record.SeasonNumber < 0)
        throw MalformedRequestError("The season is out of range");
    if (record.AppliedPassType < 0)
        throw MalformedRequestError("The pass kind is out of range");
    if (!record.RewardItem || record.RewardItem->ItemId.empty() ||
        record.RewardItem->ItemId.size() > LuckyMinionEndpoints::MaxItemIdLength || record.RewardItem->ItemCount < 0)
        throw MalformedRequestError("The reward is missing or out of range");
    if (record.RecordId.size() > LuckyMinionEndpoints::MaxRecordIdLength)
        throw MalformedRequestError("The win's id is too long");
}

// Whether the account sent the win of this id before; remembers it when not.
bool IsKeptAlready(Database& database, const std::string& gamerId, const std::string& recordId)
{
    Statement seen(database, "SELECT 1 FROM luckyminion_record_ids WHERE gamer_id = ? AND record_id = ?");
    seen.Bind(1, gamerId).Bind(2, recordId);
    if (seen.Step())
        return true;
    Statement keep(database, "INSERT INTO luckyminion_record_ids (gamer_id, record_id) VALUES (?, ?)");
    keep.Bind(1, gamerId).Bind(2, recordId).Run();
    return false;
}

// The name others see: the account's, else the saved player table's. It is text another player chose,
// and the client shows it with its tags off.
std::string NicknameOf(Database& database, const std::string& gamerId)
{
    Statement account(database, "SELECT nickname FROM accounts WHERE gamer_id = ?");
    account.Bind(1, gamerId);
    std::string name = account.Step() ? account.Text(0) : std::string();
    if (name.empty())
        name = SaveTableStore::TextField(SaveTableStore::Read(database, gamerId, "player"), "Nickname");
    return name;
}

} // namespace

LuckyMinionEndpoints::LuckyMinionEndpoints(Database& database, const IClock& clock)
    : _database(database)
    , _clock(clock)
{}

void LuckyMinionEndpoints::Register(IRoutes& routes)
{
    routes.AddOperation(Wire::ServerEndpoints::LuckyminionRecord, RecordIdField,
                        [this](const Request& r) { return Record(r); });
    routes.Add(Wire::ServerEndpoints::LuckyminionGetRank, true, [this](const Request& r) { return GetRank(r); });
}

// Keeps the win and answers the season's list as it now stands. A win that carries an id is kept once: sent
// again by a game that was cut off before it knew the first one had landed, it gets its first answer from
// the operation store; a win kept before the store answered it is only answered here.
Reply LuckyMinionEndpoints::Record(const Request& request)
{
    const auto record = ReadBody<Wire::LuckyminionRecordRequest>(request);
    CheckRecord(record);
    const auto now = _clock.UtcNow().ToUnixMilliseconds();
    return _database.InTransaction([&] {
        // A win is the player's at the level that the player's own save holds, a fresh save's 1 at least.
        const std::int32_t level =
            SaveTableStore::IntegerField(SaveTableStore::Read(_database, request.GamerId, "player"), "Level");
        if (record.Level > std::max(level, 1))
            throw MalformedRequestError("The level is above the player's own");
        if (!record.RecordId.empty() && IsKeptAlready(_database, request.GamerId, record.RecordId))
            return Reply::Success(ListOf(record.SeasonNumber, MaxListCount));
        Statement keep(_database,
                       "INSERT INTO luckyminion_records (season, gamer_id, level, applied_pass_type, select_count, "
                       "item_id, item_count, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        keep.Bind(1, std::int64_t{record.SeasonNumber})
            .Bind(2, request.GamerId)
            .Bind(3, std::int64_t{record.Level})
            .Bind(4, std::int64_t{record.AppliedPassType})
            .Bind(5, std::int64_t{record.SelectCount})
            .Bind(6, record.RewardItem->ItemId)
            .Bind(7, std::int64_t{record.RewardItem->ItemCount})
            .Bind(8, now)
            .Run();
        return Reply::Success(ListOf(record.SeasonNumber, MaxListCount));
    });
}

Reply LuckyMinionEndpoints::GetRank(const Request& request)
{
    const auto asked = ReadBody<Wire::LuckyminionGetRankRequest>(request);
    if (asked.SeasonNumber < 0)
        throw MalformedRequestError("The season is out of range");
    const auto count = std::clamp(asked.Count, 0, MaxListCount);
    return _database.InTransaction([&] { return Reply::Success(ListOf(asked.SeasonNumber, count)); });
}

Engine::JsonValue LuckyMinionEndpoints::ListOf(std::int32_t season, std::int32_t count)
{
    Statement select(_database, "SELECT gamer_id, level, applied_pass_type, select_count, item_id, item_count, "
                                "created_at FROM luckyminion_records WHERE season = ? ORDER BY created_at DESC, "
                                "id DESC LIMIT ?");
    select.Bind(1, std::int64_t{season}).Bind(2, std::int64_t{count});
    std::vector<Wire::LuckyminionRecordData> rows;
    while (select.Step())
    {
        const auto gamerId = select.Text(0);
        Wire::LuckyminionRecordData row;
        row.Level = static_cast<std::int32_t>(select.Integer(1));
        row.AppliedPassType = static_cast<std::int32_t>(select.Integer(2));
        row.SelectCount = static_cast<std::int32_t>(select.Integer(3));
        row.RewardItem =
            Wire::ServerRewardItem{.ItemId = select.Text(4), .ItemCount = static_cast<std::int32_t>(select.Integer(5))};
        row.CreatedAt = Engine::DateTime::FromUnixMilliseconds(select.Integer(6)).ToIsoString();
        row.NickName = NicknameOf(_database, gamerId);
        Statement looks(_database, "SELECT profile_icon, profile_border FROM ranking_profiles WHERE gamer_id = ?");
        looks.Bind(1, gamerId);
        if (looks.Step())
        {
            row.ProfileIcon = static_cast<std::int32_t>(looks.Integer(0));
            row.ProfileBorder = static_cast<std::int32_t>(looks.Integer(1));
        }
        rows.push_back(std::move(row));
    }
    return Engine::ToJson(rows);
}

} // namespace Backend
