/*
 * Gives each account its mailbox, filled lazily: nothing runs on a timer, and new mail is made
 * when a request looks at the box. Checking, listing, reading and receiving first call Bring,
 * which delivers operator mail in effect, settles ended seasons for their leaders and drops
 * expired rows, in the same transaction as the request's own work. What was delivered and what was
 * received are recorded in tables of their own, so the mail rows can go without a reward coming
 * twice. Receiving checks the whole request before it marks anything, and deleting works on the
 * rows as they are, without Bring.
 */
#include "backend/MailEndpoints.h"

#include "backend/Clock.h"
#include "backend/Database.h"
#include "backend/RankingEndpoints.h"
#include "backend/Secrets.h"
#include "backend/ServerContent.h"
#include "engine/core/Log.h"
#include "game/data/configs/PassConfigs.h"
#include "game/server/wire/MailRecords.h"
#include "game/server/wire/ServerEndpoints.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

namespace Backend {
namespace {

namespace Wire = Quellmark::Server;

// 86,400,000. The type is 64-bit so that the product with a day count fits: 30 days are already
// 2,592,000,000, too much for 32 bits.
constexpr std::int64_t DayMilliseconds = 24LL * 60 * 60 * 1000;
// These prefixes are part of the key in delivered_mails and keep an operator's mail id apart from
// a season's. Changing one makes the mail delivered under it look new, and accounts would get it
// again.
constexpr std::string_view OperatorSource = "operator:";
constexpr std::string_view SeasonSource = "season:";
// Start of the reward's item id; the frame's number follows, so FrameId 12 gives
// "profile_frame_12".
constexpr std::string_view FramePrefix = "profile_frame_";

// Shape of the season reward table's JSON: one object whose "_configs" array holds the rows.
struct SeasonRewardRows
{
    std::vector<Quellmark::SeasonRankingRewardConfig> Configs;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("_configs", Configs);
    }
};

// The season reward mail in the account's language, Korean where the account names none of the five.
struct SeasonMailText
{
    std::string_view Title;
    // A fmt pattern, unlike the title: {0} is the season, {1} the stage and {2} the place.
    std::string_view Content;
};

// Built on the first call and shared afterwards. The numbered placeholders let each language put
// season, stage and place in its own order. The patterns are parsed only at run time, so a
// placeholder above {2} would compile and then throw while a season is being settled. The "ko"
// entry has to stay, since it is looked up without a check as the fallback.
const std::map<std::string_view, SeasonMailText>& SeasonMailTexts()
{
    static const std::map<std::string_view, SeasonMailText> texts{
        {"ko", {"시즌 랭킹 보상", "{0} 시즌 {1}번 스테이지 랭킹 {2}위 보상입니다."}},
        {"en", {"Season Ranking Reward", "Your reward for place {2} on stage {1} in season {0}."}},
        {"ja", {"シーズンランキング報酬", "{0}シーズン ステージ{1}のランキング{2}位の報酬です。"}},
        {"zh-TW", {"賽季排名獎勵", "{0} 賽季第 {1} 關排名第 {2} 名的獎勵。"}},
        {"de", {"Saisonranglisten-Belohnung", "Deine Belohnung für Platz {2} auf Etappe {1} in der Saison {0}."}},
    };
    return texts;
}

// Brings a local time to UTC, so that it can be compared with the clock's UTC time. Text that does
// not parse gives no instant.
std::optional<Engine::DateTime> ReadInstant(std::string_view text)
{
    std::optional<Engine::DateTime> instant = Engine::DateTime::TryParseIso(text);
    if (instant && instant->Kind() == Engine::DateTimeKind::Local)
        return instant->ToUniversalTime();
    return instant;
}

// The start belongs to the period and the end does not: a mail from 10:00 to 12:00 is in effect at
// 10:00 sharp and no longer at 12:00 sharp. A bound that gives no instant leaves its side open.
bool IsInEffect(const MailDefinition& mail, const Engine::DateTime& now)
{
    if (auto start = ReadInstant(mail.StartDate); start && now < *start)
        return false;
    if (auto end = ReadInstant(mail.EndDate); end && !(now < *end))
        return false;
    return true;
}

// One fixed-width UTC form for every time a mail carries.
std::string TimeText(std::int64_t unixMilliseconds)
{
    return Engine::DateTime::FromUnixMilliseconds(unixMilliseconds).ToIsoString();
}

// Reads back the JSON text that InsertMail writes into the rewards column.
std::vector<Wire::ServerRewardItem> ReadRewards(const std::string& json)
{
    std::vector<Wire::ServerRewardItem> rewards;
    Engine::FromJson(Engine::JsonValue::Parse(json), rewards);
    return rewards;
}

// The source names the mail within the account and, with the gamer id, decides whether it was
// delivered before. An expiresAtMs of 0 means that the mail does not expire. Call it inside a
// transaction, so that the delivery record and the mail are written together.
void InsertMail(Database& database, std::string_view gamerId, std::string_view source, std::string_view title,
                std::string_view content, const std::vector<Wire::ServerRewardItem>& rewards, std::int64_t nowMs,
                std::int64_t expiresAtMs)
{
    // A mail is delivered to an account once: the record outlives the row, so mail that expired or was
    // deleted does not come back.
    Statement delivered(database, "SELECT 1 FROM delivered_mails WHERE gamer_id = ? AND source = ?");
    delivered.Bind(1, gamerId).Bind(2, source);
    if (delivered.Step())
        return;
    Statement record(database, "INSERT INTO delivered_mails (gamer_id, source, delivered_at) VALUES (?, ?, ?)");
    record.Bind(1, gamerId).Bind(2, source).Bind(3, nowMs).Run();
    Statement insert(database, "INSERT OR IGNORE INTO mails (mail_uuid, gamer_id, source, title, content, rewards, "
                               "created_at, expires_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, Secrets::NewMailUuid())
        .Bind(2, gamerId)
        .Bind(3, source)
        .Bind(4, title)
        .Bind(5, content)
        .Bind(6, Engine::ToJsonText(Engine::ToJson(rewards)))
        .Bind(7, nowMs)
        .Bind(8, expiresAtMs)
        .Run();
}

// A mail as the client gets it, with the raw times beside it that the server still has to
// calculate with; Data carries them only as text.
struct StoredMail
{
    Wire::MailData Data;
    // 0 for mail that does not expire.
    std::int64_t ExpiresAt = 0;
    // Has a meaning only while Data.Received is set.
    std::int64_t ReceivedAt = 0;
};

// Reads the row that the statement stands on, by position, so the indexes must match the order of
// MailColumns. The expiry and receive times are left unset in the answer where the mail has none.
StoredMail MailOf(const Statement& row)
{
    StoredMail mail;
    mail.Data.MailUuid = row.Text(0);
    mail.Data.PostTitle = row.Text(1);
    mail.Data.PostContent = row.Text(2);
    mail.Data.RewardItems = ReadRewards(row.Text(3));
    mail.Data.CreatedAt = TimeText(row.Integer(4));
    mail.ExpiresAt = row.Integer(5);
    if (mail.ExpiresAt > 0)
        mail.Data.ExpiredTime = TimeText(mail.ExpiresAt);
    mail.Data.IsRead = row.Integer(6) != 0;
    mail.Data.Received = row.Integer(7) != 0;
    mail.ReceivedAt = row.Integer(8);
    if (mail.Data.Received)
        mail.Data.ReceivedTime = TimeText(mail.ReceivedAt);
    return mail;
}

// Shared by the queries whose rows go to MailOf. A new column belongs at the end, or the indexes
// there shift.
constexpr std::string_view MailColumns =
    "mail_uuid, title, content, rewards, created_at, expires_at, is_read, received, received_at";

// Does not look at expiry itself: its callers run Bring earlier in the same transaction, which has
// removed expired rows by then.
std::vector<Wire::MailData> MailList(Database& database, std::string_view gamerId)
{
    // Mail that arrived in one step keeps the order it was made in: the operator file's.
    Statement select(database, fmt::format("SELECT {} FROM mails WHERE gamer_id = ? ORDER BY created_at DESC, "
                                           "rowid",
                                           MailColumns));
    select.Bind(1, gamerId);
    std::vector<Wire::MailData> list;
    while (select.Step())
        list.push_back(MailOf(select).Data);
    return list;
}

// The account is part of the condition, so another account's mail id finds nothing, just like an
// id that does not exist.
std::optional<StoredMail> FindMail(Database& database, std::string_view gamerId, std::string_view uuid)
{
    Statement select(database, fmt::format("SELECT {} FROM mails WHERE gamer_id = ? AND mail_uuid = ?", MailColumns));
    select.Bind(1, gamerId).Bind(2, uuid);
    if (!select.Step())
        return std::nullopt;
    return MailOf(select);
}

// Checks the length alone, not the form; an id of the wrong form simply finds no mail later.
void CheckUuid(std::string_view uuid)
{
    if (uuid.empty() || uuid.size() > MailEndpoints::MaxUuidLength)
        throw MalformedRequestError("A mail id is missing or too long");
}

// An empty list passes. ReceiveAll then refuses it as nothing to receive, while DeleteAll succeeds
// without doing anything.
void CheckUuids(const std::vector<std::string>& uuids)
{
    if (uuids.size() > MailEndpoints::MaxUuidsPerCall)
        throw MalformedRequestError("Too many mail ids in one call");
    for (const std::string& uuid : uuids)
        CheckUuid(uuid);
}

Reply UnknownMail()
{
    return Reply::Refusal(ResultCode::NotFound, "There is no such mail.");
}

// Sends an empty receive response along with the refusal, so the answer names no items to grant.
Reply ReceivedAlready()
{
    return Reply::Refusal(ResultCode::Refused, std::string(Wire::MailReceivedAlreadyMessage),
                          Engine::ToJson(Wire::MailReceiveResponse{}));
}

// The account's receive of a mail is recorded for as long as the account, apart from the mail's row,
// which expiry or a delete removes: a device that kept the receive pending is told it landed.
bool WasReceived(Database& database, std::string_view gamerId, std::string_view uuid)
{
    Statement select(database, "SELECT 1 FROM received_mails WHERE gamer_id = ? AND mail_uuid = ?");
    select.Bind(1, gamerId).Bind(2, uuid);
    return select.Step();
}

} // namespace

MailEndpoints::MailEndpoints(Database& database, const ServerContent& content, const IClock& clock)
    : _database(database)
    , _content(content)
    , _clock(clock)
{}

// The handlers capture this object, so it must live as long as the routes can call them. The two
// receives are registered as operations under the operation id field because their answer makes
// the device grant items; the other calls can be repeated without giving anything twice.
void MailEndpoints::Register(IRoutes& routes)
{
    routes.Add(Wire::ServerEndpoints::PostHasUnreadMail, true,
               [this](const Request& request) { return HasUnreadMail(request); });
    routes.Add(Wire::ServerEndpoints::PostFind, true, [this](const Request& request) { return Find(request); });
    routes.Add(Wire::ServerEndpoints::PostRead, true, [this](const Request& request) { return Read(request); });
    routes.AddOperation(Wire::ServerEndpoints::PostReceive, Wire::ServerEndpoints::OperationIdField,
                        [this](const Request& request) { return Receive(request); });
    routes.AddOperation(Wire::ServerEndpoints::PostReceiveAll, Wire::ServerEndpoints::OperationIdField,
                        [this](const Request& request) { return ReceiveAll(request); });
    routes.Add(Wire::ServerEndpoints::PostDelete, true, [this](const Request& request) { return Delete(request); });
    routes.Add(Wire::ServerEndpoints::PostDeleteAll, true,
               [this](const Request& request) { return DeleteAll(request); });
}

// Brings the mailbox up to date and must run inside the caller's transaction. Calling it often is
// harmless, since delivered mail and settled seasons are skipped by their records.
void MailEndpoints::Bring(std::string_view gamerId, std::int64_t nowMs)
{
    const Engine::DateTime now = Engine::DateTime::FromUnixMilliseconds(nowMs);
    for (const MailDefinition& mail : _content.Mails())
    {
        // Without an id the source would be the bare prefix, the same for each such mail, and only
        // the first would be delivered.
        if (mail.Id.empty() || !IsInEffect(mail, now))
            continue;
        // The days count from the delivery, not from the mail's start date, so an account that
        // comes late still gets the full time: 7 days give nowMs + 604,800,000. Zero or fewer days
        // mean no expiry.
        const std::int64_t expires = mail.ExpireDays > 0 ? nowMs + mail.ExpireDays * DayMilliseconds : 0;
        InsertMail(_database, gamerId, fmt::format("{}{}", OperatorSource, mail.Id), mail.Title, mail.Content,
                   mail.Rewards, nowMs, expires);
    }
    SettleEndedSeasons(nowMs);
    // Covers the expired mail of every account, not just the one asking. The first condition
    // spares the 0 of mail that does not expire.
    Statement drop(_database, "DELETE FROM mails WHERE expires_at > 0 AND expires_at <= ?");
    drop.Bind(1, nowMs).Run();
}

// A season is settled once, with the reward table as it stands then; a season without the table
// stays unsettled until the table is there.
void MailEndpoints::SettleEndedSeasons(std::int64_t nowMs)
{
    // Ended seasons are found by comparing names with the current one, so season names must sort
    // in the order of time.
    const std::string current = RankingEndpoints::SeasonOf(Engine::DateTime::FromUnixMilliseconds(nowMs));
    std::vector<std::string> ended;
    {
        // The names are collected first and the statement ends with this block, before the loop
        // below writes to settled_seasons, which the query reads.
        Statement select(_database, "SELECT DISTINCT season FROM stage_records WHERE season < ? AND season NOT IN "
                                    "(SELECT season FROM settled_seasons) ORDER BY season");
        select.Bind(1, current);
        while (select.Step())
            ended.push_back(select.Text(0));
    }
    // The usual case; it spares parsing the reward table on each call.
    if (ended.empty())
        return;
    std::optional<SeasonRewardRows> rewardTable;
    for (const BalanceTable& balance : _content.BalanceTables())
        if (balance.Name == SeasonRewardTable)
            try
            {
                Engine::FromJson(Engine::JsonValue::Parse(balance.Json), rewardTable.emplace());
            }
            catch (const Engine::FormatError& error)
            {
                // Returning before any season is marked leaves them to be tried again on a later
                // call.
                Engine::Log::Warning("[Server] {} cannot be read ({}); no season is settled.", SeasonRewardTable,
                                     error.what());
                return;
            }
    if (!rewardTable)
        return;
    const auto& rows = rewardTable->Configs;

    for (const std::string& season : ended)
    {
        // The table has a row for each stage and tier, so the set reduces it to one pass per
        // stage.
        std::set<std::int32_t> stages;
        for (const auto& row : rows)
            stages.insert(row.StageId);
        for (std::int32_t stage : stages)
        {
            const auto leaders = RankingEndpoints::SeasonLeaders(_database, stage, season, RewardedPlaces);
            for (std::size_t place = 1; place <= leaders.size(); ++place)
            {
                // Places 1 to 3 have tiers of their own and the rest share tier 4: place 2 gives
                // tier 2, place 57 gives tier 4.
                const std::int32_t tier = std::min<std::int32_t>(static_cast<std::int32_t>(place), 4);
                const auto row = std::find_if(rows.begin(), rows.end(),
                                              [&](const auto& r) { return r.StageId == stage && r.RankTier == tier; });
                // A tier without a row, or with a frame number below 1, gives no mail; the other
                // places go on.
                if (row == rows.end() || row->FrameId < 1)
                    continue;
                const std::string& gamerId = leaders[place - 1];
                Statement language(_database, "SELECT language FROM accounts WHERE gamer_id = ?");
                language.Bind(1, gamerId);
                const std::string code = language.Step() ? language.Text(0) : std::string();
                const auto& texts = SeasonMailTexts();
                const auto text = texts.contains(code) ? texts.at(code) : texts.at("ko");
                // The stage is part of the source, so an account that placed on two stages gets a
                // mail for each. For stage 12 and place 3 the English text reads "Your reward for
                // place 3 on stage 12 in season" and the season's name. The final 0 keeps the mail
                // from expiring.
                InsertMail(_database, gamerId, fmt::format("{}{}:{}", SeasonSource, season, stage), text.Title,
                           fmt::format(fmt::runtime(text.Content), season, stage, place),
                           {{fmt::format("{}{}", FramePrefix, row->FrameId), 1}}, nowMs, 0);
            }
        }
        // Marked even when no place earned a mail, and in the same transaction as the mails.
        Statement settled(_database, "INSERT INTO settled_seasons (season, settled_at) VALUES (?, ?)");
        settled.Bind(1, season).Bind(2, nowMs).Run();
    }
}

// Bring runs first, so mail that is only now due already counts as unread and expired mail no
// longer does.
Reply MailEndpoints::HasUnreadMail(const Request& request)
{
    const std::int64_t nowMs = _clock.UtcNow().ToUnixMilliseconds();
    return _database.InTransaction([&] {
        Bring(request.GamerId, nowMs);
        Statement unread(_database, "SELECT 1 FROM mails WHERE gamer_id = ? AND is_read = 0 LIMIT 1");
        unread.Bind(1, request.GamerId);
        return Reply::Of(Wire::HasUnreadMailResponse{unread.Step()});
    });
}

// Although it answers a list, this call writes: Bring may add and remove rows before the list is
// read.
Reply MailEndpoints::Find(const Request& request)
{
    const std::int64_t nowMs = _clock.UtcNow().ToUnixMilliseconds();
    return _database.InTransaction([&] {
        Bring(request.GamerId, nowMs);
        return Reply::Of(Wire::MailListResponse{MailList(_database, request.GamerId)});
    });
}

Reply MailEndpoints::Read(const Request& request)
{
    auto body = ReadBody<Wire::PostReadRequest>(request);
    CheckUuid(body.MailUuid);
    const std::int64_t nowMs = _clock.UtcNow().ToUnixMilliseconds();
    return _database.InTransaction([&]() -> Reply {
        Bring(request.GamerId, nowMs);
        if (!FindMail(_database, request.GamerId, body.MailUuid))
            return UnknownMail();
        Statement read(_database, "UPDATE mails SET is_read = 1 WHERE gamer_id = ? AND mail_uuid = ?");
        read.Bind(1, request.GamerId).Bind(2, body.MailUuid).Run();
        // Read again so that the answer shows the mail as read. The row was found above in this
        // same transaction, so the result can be dereferenced.
        return Reply::Of(FindMail(_database, request.GamerId, body.MailUuid)->Data);
    });
}

// Wraps the one id in a list and hands it to ReceiveAll, so both calls follow the same rules and
// answer in the same form. The operation id goes along, because ReceiveAll decides by it how a
// repeat is treated.
Reply MailEndpoints::Receive(const Request& request)
{
    auto body = ReadBody<Wire::PostReceiveRequest>(request);
    CheckUuid(body.MailUuid);
    return ReceiveAll(Request{request.Path,
                              Engine::ToJson(Wire::PostReceiveAllRequest{{body.MailUuid}, body.OpId}).AsObject(),
                              request.AppVersion, request.GamerId});
}

// The answer names the rewards that the mail gives, which the device grants; the stored wallet is the
// device's alone. A receive with an operation id is answered once by the operation store, and a mail
// received already is refused to any other. Without an id, as an older client sends it, the same call
// again soon after is answered with the same items, and later it is refused.
Reply MailEndpoints::ReceiveAll(const Request& request)
{
    auto body = ReadBody<Wire::PostReceiveAllRequest>(request);
    CheckUuids(body.MailUuidList);
    const std::int64_t nowMs = _clock.UtcNow().ToUnixMilliseconds();
    return _database.InTransaction([&]() -> Reply {
        Bring(request.GamerId, nowMs);
        const bool operation = body.OpId && !body.OpId->empty();
        std::vector<StoredMail> taken;
        std::set<std::string> seen;
        // This loop only checks and collects. A mail that is unknown or refused ends the call
        // before the second loop marks anything, so a request is received as a whole or not at
        // all.
        for (const std::string& uuid : body.MailUuidList)
        {
            // An id listed twice counts once, or its items would be answered twice.
            if (!seen.insert(uuid).second)
                continue;
            auto mail = FindMail(_database, request.GamerId, uuid);
            if (!mail)
                return WasReceived(_database, request.GamerId, uuid) ? ReceivedAlready() : UnknownMail();
            if (!mail->Data.HasRewardAttachment())
                continue;
            // The window runs from the first receive, since a repeat does not renew received_at. A
            // repeat exactly at its end is still answered; one millisecond later it is refused.
            if (mail->Data.Received && (operation || nowMs - mail->ReceivedAt > ReceiveRepeatWindowMilliseconds))
                return ReceivedAlready();
            taken.push_back(std::move(*mail));
        }
        // Reached with an empty list or when none of the mails has a reward.
        if (taken.empty())
            return Reply::Refusal(ResultCode::Refused, "There is nothing to receive.");

        Wire::MailReceiveResponse answer;
        // Makes the list present even if the filter below leaves it empty.
        answer.ChangedItems.emplace();
        for (const StoredMail& mail : taken)
        {
            // Items without an id or with a count below 1 are left out. The same item in two mails
            // is listed twice rather than summed.
            for (const Wire::ServerRewardItem& item : *mail.Data.RewardItems)
                if (!item.ItemId.empty() && item.ItemCount > 0)
                    answer.ChangedItems->push_back(item);
            // A repeat within the window only names its items again; the row keeps its first
            // receive time.
            if (mail.Data.Received)
                continue;
            Statement receive(_database, "UPDATE mails SET received = 1, is_read = 1, received_at = ? "
                                         "WHERE gamer_id = ? AND mail_uuid = ?");
            receive.Bind(1, nowMs).Bind(2, request.GamerId).Bind(3, mail.Data.MailUuid).Run();
            Statement mark(_database, "INSERT OR IGNORE INTO received_mails (gamer_id, mail_uuid, received_at) "
                                      "VALUES (?, ?, ?)");
            mark.Bind(1, request.GamerId).Bind(2, mail.Data.MailUuid).Bind(3, nowMs).Run();
        }
        // Read after the updates, so the list shows these mails as received and read.
        answer.UserMailData = MailList(_database, request.GamerId);
        return Reply::Of(answer);
    });
}

// Rewards not yet received go with the mail, and the delivery record keeps it from being delivered
// again.
Reply MailEndpoints::Delete(const Request& request)
{
    auto body = ReadBody<Wire::PostDeleteRequest>(request);
    CheckUuid(body.MailUuid);
    return _database.InTransaction([&]() -> Reply {
        if (!FindMail(_database, request.GamerId, body.MailUuid))
            return UnknownMail();
        Statement remove(_database, "DELETE FROM mails WHERE gamer_id = ? AND mail_uuid = ?");
        remove.Bind(1, request.GamerId).Bind(2, body.MailUuid).Run();
        return Reply::Success();
    });
}

// Unlike Delete, ids that match no mail are passed over, so sending the same list again also
// succeeds.
Reply MailEndpoints::DeleteAll(const Request& request)
{
    auto body = ReadBody<Wire::PostDeleteAllRequest>(request);
    CheckUuids(body.MailUuidList);
    return _database.InTransaction([&] {
        for (const std::string& uuid : body.MailUuidList)
        {
            Statement remove(_database, "DELETE FROM mails WHERE gamer_id = ? AND mail_uuid = ?");
            remove.Bind(1, request.GamerId).Bind(2, uuid).Run();
        }
        return Reply::Success();
    });
}

} // namespace Backend
