/*
 * Builds the table of server calls that the fault tests send, each with its endpoint, the field
 * that carries its id, a Prepare step and functions that make its request bodies. Prepare brings
 * the world and its accounts to the state the call needs, by writing content files, moving the
 * clock or posting earlier calls. What a body needs from the server's answers, the mail ids or the
 * season's start, Prepare leaves in the account's Context, so it has to run before Body.
 * PayingCalls builds the table once and hands out the same one to every caller.
 */
#include "backend/faults/PayingCalls.h"

#include "game/server/wire/ServerEndpoints.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Testing::ServerFaults {
namespace {

namespace Endpoints = Quellmark::Server::ServerEndpoints;

// Milliseconds, as the world's clock is set and advanced: an hour is 3,600,000 and a day
// 86,400,000.
constexpr std::int64_t Hour = 60LL * 60 * 1000;
constexpr std::int64_t Day = 24 * Hour;
// Friday 2026-12-25 00:00 UTC, the start of an Ark season.
constexpr std::int64_t ArkSeasonStart = 1'798'156'800'000;

Engine::JsonValue Json(std::string_view text)
{
    return Engine::JsonValue::Parse(text);
}

// A missing or non-string value gives an empty string, so a body made without its Prepare is sent
// with an empty field instead of failing here.
std::string Text(const Account& account, std::string_view name)
{
    const Engine::JsonValue* value = account.Context.Find(name);
    return value && value->IsString() ? value->AsString() : std::string();
}

// Delivers the mail of the server's file to each account and keeps the ids of its mail, oldest first.
void DeliverMail(CallWorld& world, std::vector<Account>& accounts)
{
    world.WriteContent("mail.json", R"({"mails": [
        {"id": "gift", "title": "Gift", "content": "For you",
         "rewards": [{"item_id": "gem", "item_count": 10}, {"item_id": "profile_frame_2", "item_count": 1}],
         "expire_days": 7},
        {"id": "gold", "title": "Gold", "content": "For you", "rewards": [{"item_id": "gold", "item_count": 100}],
         "expire_days": 0}]})");
    for (Account& account : accounts)
    {
        auto found = world.Post(std::string(Endpoints::PostFind), {}, account.Login.Token);
        ASSERT_TRUE(found.IsSuccess()) << found.Message;
        Engine::JsonValue ids = Engine::JsonValue::MakeArray();
        // The receiving calls name a mail by the mail_uuid of this answer, not by the "gift" or
        // "gold" of the file, so the ids have to be fetched for each account.
        for (const Engine::JsonValue& mail : found.Data->Find("userMailData")->AsArray())
            ids.Add(*mail.Find("mail_uuid"));
        ASSERT_EQ(ids.Size(), 2u);
        // mail_receive sends the first of these ids, mail_receive_all the whole array.
        account.Context["mails"] = ids;
    }
}

// Only the stage varies, so a taken and a refused clear differ in nothing else: 6020 and 6030 are
// sent as good ones, 6301 as the one to be refused.
Engine::JsonValue ArkClearOf(std::int64_t stageId)
{
    Engine::JsonValue clear =
        Json(R"({"atk": 55, "card_count": 12, "profile_icon": 3, "profile_border": 5, "applied_pass_type": 0})");
    clear["stage_id"] = Engine::JsonValue(stageId);
    return clear;
}

// As with the Ark, only the score varies: 105,000 and 107,000 are to be taken, 99,000,000 is not.
Engine::JsonValue HordeScoreOf(std::int64_t score)
{
    Engine::JsonValue clear = Json(R"({"atk": 40, "profile_icon": 2, "profile_border": 1, "equip_body": 0,
                                       "equip_weapon": 0, "applied_pass_type": 0})");
    clear["score"] = Engine::JsonValue(score);
    return clear;
}

// Sends back the season's start just as the server named it on entry; the Prepare of the two
// season claims stores it under "season".
Engine::JsonValue SeasonStartOf(const Account& account)
{
    Engine::JsonValue claim = Engine::JsonValue::MakeObject();
    claim["prevSeasonStartTime"] = Engine::JsonValue(Text(account, "season"));
    return claim;
}

// A body under the device's write of that number.
Engine::JsonValue Numbered(Engine::JsonValue body, std::int64_t sequence)
{
    // The writer is the same in every numbered body, so the server sees them as one device's
    // writes and the sequence alone sets their order.
    body["writerId"] = Engine::JsonValue("writer-of-the-device");
    body["writeSequence"] = Engine::JsonValue(sequence);
    return body;
}

Engine::JsonValue SaveBatchOf(std::string_view gem, std::string_view level)
{
    // The data of a table is itself JSON text inside a JSON string, hence the escaped quotes; the
    // doubled braces are fmt's way to write one. With "3120" and "3", the currency's data reads
    // {"gem": 3120, "gold": 500} and the player's {"Level": 3}. Both arguments go in unquoted, so
    // they must be the text of a number.
    return Json(fmt::format(R"({{"tables": [{{"key": "currency", "data": "{{\"gem\": {}, \"gold\": 500}}"}},
                                            {{"key": "shop", "data": "{{\"Bought\": [7]}}"}},
                                            {{"key": "player", "data": "{{\"Level\": {}}}"}}]}})",
                            gem, level));
}

Engine::JsonValue LuckyMinionWinOf(std::int64_t level)
{
    Engine::JsonValue win = Json(R"({"select_count": 200, "season_number": 3, "applied_pass_type": 0,
                                     "rewardItem": {"item_id": "gem", "item_count": 3000}})");
    win["level"] = Engine::JsonValue(level);
    return win;
}

// The designated fields must keep the order in which PayingCall declares them, and a field left
// out takes its default. The ASSERTs inside a Prepare leave only that function, so whoever runs it
// has to look for a fatal failure before sending the call.
std::vector<PayingCall> MakeCalls()
{
    std::vector<PayingCall> calls;

    calls.push_back({
        .Name = "coupon",
        .Path = std::string(Endpoints::UseCoupon),
        .IdField = std::string(Endpoints::CouponUseIdField),
        .Prepare =
            [](CallWorld& world, std::vector<Account>&) {
                // The file holds FAULTS1 alone, which makes NOSUCH1 a code the server cannot find.
                // Its two rewards, a currency and a profile frame, are of different kinds.
                world.WriteContent("coupons.json", R"({"coupons": [{"code": "FAULTS1", "rewards": [
                    {"item_id": "gem", "item_count": 50}, {"item_id": "profile_frame_3", "item_count": 1}]}]})");
            },
        .Body = [](const Account&) { return Json(R"({"coupon_number": "FAULTS1"})"); },
        .NotTakenBody = [](const Account&) { return Json(R"({"coupon_number": "NOSUCH1"})"); },
        .NotTakenCode = 3000,
        .AnotherIdCode = 3002,
    });

    calls.push_back({
        .Name = "mail_receive",
        .Path = std::string(Endpoints::PostReceive),
        .IdField = std::string(Endpoints::OperationIdField),
        .Prepare = DeliverMail,
        .Body =
            [](const Account& account) {
                Engine::JsonValue body = Engine::JsonValue::MakeObject();
                body["mail_uuid"] = account.Context.Find("mails")->AsArray().at(0);
                return body;
            },
        .NotTakenBody = [](const Account&) { return Json(R"({"mail_uuid": "no-such-mail"})"); },
        .NotTakenCode = 404,
        .AnotherIdCode = 403,
    });

    calls.push_back({
        .Name = "mail_receive_all",
        .Path = std::string(Endpoints::PostReceiveAll),
        .IdField = std::string(Endpoints::OperationIdField),
        .Prepare = DeliverMail,
        .Body =
            [](const Account& account) {
                Engine::JsonValue body = Engine::JsonValue::MakeObject();
                // One call takes both mails, so the rewards of several mails hang on a single
                // operation.
                body["mail_uuid_list"] = *account.Context.Find("mails");
                return body;
            },
        .NotTakenBody = [](const Account&) { return Json(R"({"mail_uuid_list": ["no-such-mail"]})"); },
        .NotTakenCode = 404,
        .AnotherIdCode = 403,
    });

    calls.push_back({
        .Name = "nickname",
        .Path = std::string(Endpoints::UpdateNickName),
        .IdField = std::string(Endpoints::OperationIdField),
        // The first change is free; the one under test costs its price.
        .Prepare =
            [](CallWorld& world, std::vector<Account>& accounts) {
                for (Account& account : accounts)
                {
                    // Both names are built from the account's Device, so accounts with different
                    // devices do not compete for one name, and "First" and "Then" make the second
                    // call a real change.
                    Engine::JsonValue first = Engine::JsonValue::MakeObject();
                    first["nick_name"] = Engine::JsonValue("First" + account.Device);
                    ASSERT_TRUE(
                        world.Post(std::string(Endpoints::UpdateNickName), first, account.Login.Token).IsSuccess());
                }
            },
        .Body =
            [](const Account& account) {
                Engine::JsonValue body = Engine::JsonValue::MakeObject();
                body["nick_name"] = Engine::JsonValue("Then" + account.Device);
                return body;
            },
        .NotTakenBody = [](const Account&) { return Json(R"({"nick_name": "with space"})"); },
        .NotTakenCode = 2005,
        .AnotherIdCode = 2000,
    });

    calls.push_back({
        .Name = "link",
        .Path = std::string(Endpoints::LinkOtherPlatformAccount),
        .IdField = std::string(Endpoints::OperationIdField),
        .Prepare = [](CallWorld&, std::vector<Account>&) {},
        .Body =
            [](const Account& account) {
                // The platform data differs by Device too, so each account links an identity of
                // its own.
                Engine::JsonValue body = Json(R"({"platform_type": "AOS"})");
                body["platform_data"] = Engine::JsonValue("google-secret-" + account.Device);
                return body;
            },
        .NotTakenBody = [](const Account&) { return Json(R"({"platform_type": "STEAM", "platform_data": "x"})"); },
        .NotTakenCode = 403,
        .AnotherIdCode = 0,
    });

    calls.push_back({
        .Name = "horde_score",
        .Path = std::string(Endpoints::InfinityStageClear),
        .IdField = std::string(Endpoints::OperationIdField),
        .Prepare = [](CallWorld&, std::vector<Account>&) {},
        .Body = [](const Account&) { return HordeScoreOf(105'000); },
        .NotTakenBody = [](const Account&) { return HordeScoreOf(99'000'000); },
        .NotTakenCode = 400,
        .AnotherIdCode = 0,
    });

    calls.push_back({
        .Name = "horde_settlement",
        .Path = std::string(Endpoints::InfinityRankingClaimSeasonReward),
        .IdField = std::string(Endpoints::OperationIdField),
        // A week scored, then the week after it scored too, so that a claim that took the wrong week shows.
        .Prepare =
            [](CallWorld& world, std::vector<Account>& accounts) {
                const std::string clear(Endpoints::InfinityStageClear);
                for (Account& account : accounts)
                    ASSERT_TRUE(world.Post(clear, HordeScoreOf(105'000), account.Login.Token).IsSuccess());
                // The clock is the world's and not an account's, so all accounts post before it
                // moves. The 80 hours, 3 days and 8 hours, have to cross the end of the scored
                // week, or both scores would fall into one. The 105,000 and 107,000 tell the two
                // weeks apart.
                world.AdvanceClock(80 * Hour);
                for (Account& account : accounts)
                    ASSERT_TRUE(world.Post(clear, HordeScoreOf(107'000), account.Login.Token).IsSuccess());
                world.AdvanceClock(7 * Day);
                for (Account& account : accounts)
                {
                    auto entry = world.Post(std::string(Endpoints::InfinityRankingEnter), {}, account.Login.Token);
                    ASSERT_TRUE(entry.IsSuccess()) << entry.Message;
                    account.Context["season"] = *entry.Data->Find("prevSeasonStartTime");
                }
            },
        .Body = SeasonStartOf,
        .NotTakenBody = [](const Account&) { return Json(R"({"prevSeasonStartTime": "2026-12-11T00:00:00Z"})"); },
        .NotTakenCode = 404,
        .AnotherIdCode = 0,
    });

    // The clock is set outright, so the call does not depend on where the world's clock stood: 10
    // hours into the season is Friday 10:00 UTC, or 1,798,192,800,000.
    calls.push_back({
        .Name = "ark_clear",
        .Path = std::string(Endpoints::ArkClear),
        .IdField = std::string(Endpoints::OperationIdField),
        .Prepare = [](CallWorld& world, std::vector<Account>&) { world.SetClock(ArkSeasonStart + 10 * Hour); },
        .Body = [](const Account&) { return ArkClearOf(6020); },
        .NotTakenBody = [](const Account&) { return ArkClearOf(6301); },
        .NotTakenCode = 400,
        .AnotherIdCode = 0,
    });

    calls.push_back({
        .Name = "ark_season_claim",
        .Path = std::string(Endpoints::ArkResetLastSeasonData),
        .IdField = std::string(Endpoints::OperationIdField),
        // A season cleared, then the next one ended too, so that a reset of the wrong season shows.
        .Prepare =
            [](CallWorld& world, std::vector<Account>& accounts) {
                world.SetClock(ArkSeasonStart + 10 * Hour);
                for (Account& account : accounts)
                    ASSERT_TRUE(world.Post(std::string(Endpoints::ArkClear), ArkClearOf(6020), account.Login.Token)
                                    .IsSuccess());
                // Seven days on from Friday 10:00 is the same hour of the next season, 2027-01-01
                // 10:00 UTC, so the season just cleared becomes the previous one.
                world.AdvanceClock(7 * Day);
                for (Account& account : accounts)
                {
                    auto entry = world.Post(std::string(Endpoints::ArkEnter), {}, account.Login.Token);
                    ASSERT_TRUE(entry.IsSuccess()) << entry.Message;
                    ASSERT_TRUE(entry.Data->Find("prevSeasonStartTime"));
                    account.Context["season"] = *entry.Data->Find("prevSeasonStartTime");
                    // A clear in the new season, on another stage than the first: 6030 here
                    // against 6020 there, so what belongs to each season can be told apart. It
                    // comes after the entry that names the previous season's start.
                    ASSERT_TRUE(world.Post(std::string(Endpoints::ArkClear), ArkClearOf(6030), account.Login.Token)
                                    .IsSuccess());
                }
            },
        .Body = SeasonStartOf,
        .NotTakenBody = {},
        .NotTakenCode = 0,
        .AnotherIdCode = 0,
        .AnotherIdKeepsMore = false,
    });

    // The reward is the same in both bodies; level 1 is to be taken and level 900 refused.
    calls.push_back({
        .Name = "lucky_minion_win",
        .Path = std::string(Endpoints::LuckyminionRecord),
        .IdField = "record_id",
        .Prepare = [](CallWorld&, std::vector<Account>&) {},
        .Body = [](const Account&) { return LuckyMinionWinOf(1); },
        .NotTakenBody = [](const Account&) { return LuckyMinionWinOf(900); },
        .NotTakenCode = 400,
        .AnotherIdCode = 0,
        .AnotherIdKeepsMore = true,
    });

    // The device's own calls (a Horde reward slot, an Ark upgrade, the Lucky Minion's shop and quests,
    // a stage's end) reach the server as the save writes that carry what they paid and their marks.
    calls.push_back({
        .Name = "save",
        .Path = std::string(Endpoints::Save),
        .IdField = {},
        .Prepare = [](CallWorld&, std::vector<Account>&) {},
        .Body = [](const Account&) { return Json(R"({"key": "currency", "data": "{\"gem\": 3120, \"gold\": 500}"})"); },
        .NotTakenBody = [](const Account&) { return Json(R"({"key": "nosuchtable", "data": "{}"})"); },
        .NotTakenCode = 400,
    });

    calls.push_back({
        .Name = "save_batch",
        .Path = std::string(Endpoints::SaveBatch),
        .IdField = {},
        .Prepare = [](CallWorld&, std::vector<Account>&) {},
        .Body =
            [](const Account&) {
                return Json(R"({"tables": [{"key": "currency", "data": "{\"gem\": 3120, \"gold\": 500}"},
                                           {"key": "shop", "data": "{\"PendingCoupon\": null, \"Bought\": [7]}"},
                                           {"key": "player", "data": "{\"Level\": 3}"}]})");
            },
        .NotTakenBody =
            [](const Account&) {
                // The faulty table comes second: the currency is well formed, while the player's
                // data is an array instead of an object. A server that stored table by table would
                // leave a gem count of 1 behind, so the order lets a half-applied batch show.
                return Json(R"({"tables": [{"key": "currency", "data": "{\"gem\": 1}"},
                                           {"key": "player", "data": "[3]"}]})");
            },
        .NotTakenCode = 400,
    });

    // The same writes as the game sends them now, under the device's write numbers: the start's load
    // numbered 3 and an earlier push of the same tables numbered 5 came before.
    auto prepareNumbered = [](CallWorld& world, std::vector<Account>& accounts) {
        // Only the first account is prepared, so a numbered call is to be sent from that one; at()
        // throws if there is none.
        const std::string& token = accounts.at(0).Login.Token;
        auto loaded = world.Post(std::string(Endpoints::LoadAll), Numbered(Engine::JsonValue::MakeObject(), 3), token);
        ASSERT_TRUE(loaded.IsSuccess()) << loaded.Message;
        auto pushed = world.Post(std::string(Endpoints::SaveBatch), Numbered(SaveBatchOf("3000", "2"), 5), token);
        ASSERT_TRUE(pushed.IsSuccess()) << pushed.Message;
    };
    // Prepare used the numbers 3 and 5, the call takes 7, and the later load and push take 8 and
    // 9, so each is newer than what came before. The gem count rises with them, 3000, 3120, then
    // 3240, which shows whose write stands at the end.
    calls.push_back({
        .Name = "save_numbered",
        .Path = std::string(Endpoints::Save),
        .IdField = {},
        .Prepare = prepareNumbered,
        .Body =
            [](const Account&) {
                return Numbered(Json(R"({"key": "currency", "data": "{\"gem\": 3120, \"gold\": 500}"})"), 7);
            },
        .NotTakenBody =
            [](const Account&) {
                // Carries a sequence but no writerId, so it is built by hand and not by Numbered.
                Engine::JsonValue body = Json(R"({"key": "currency", "data": "{\"gem\": 1}"})");
                body["writeSequence"] = Engine::JsonValue(7);
                return body;
            },
        .NotTakenCode = 400,
        .LaterLoad = [](const Account&) { return Numbered(Engine::JsonValue::MakeObject(), 8); },
        .LaterPush =
            [](const Account&) {
                return Numbered(Json(R"({"key": "currency", "data": "{\"gem\": 3240, \"gold\": 500}"})"), 9);
            },
    });
    // The batch follows the same numbers, with the player's level going 2, 3, 4 beside the gems.
    // Its refused body has the very tables of the good one and differs only in its sequence, 0
    // instead of 7.
    calls.push_back({
        .Name = "save_batch_numbered",
        .Path = std::string(Endpoints::SaveBatch),
        .IdField = {},
        .Prepare = prepareNumbered,
        .Body = [](const Account&) { return Numbered(SaveBatchOf("3120", "3"), 7); },
        .NotTakenBody = [](const Account&) { return Numbered(SaveBatchOf("3120", "3"), 0); },
        .NotTakenCode = 400,
        .LaterLoad = [](const Account&) { return Numbered(Engine::JsonValue::MakeObject(), 8); },
        .LaterPush = [](const Account&) { return Numbered(SaveBatchOf("3240", "4"), 9); },
    });

    return calls;
}

} // namespace

// Built on the first call, whichever thread makes it, and kept until the program ends, so
// references to its entries stay valid. Being built on demand, it does not hang on the order in
// which the globals of different sources are initialized.
const std::vector<PayingCall>& PayingCalls()
{
    static const std::vector<PayingCall> calls = MakeCalls();
    return calls;
}

} // namespace Testing::ServerFaults
