/*
 * Checks a backend server's operator mail and season reward mail through its wire endpoints: who
 * gets a mail, when it leaves the list and how often its rewards can be taken. A typical test
 * signs in with GuestLogin, fetches the list with Find, picks a mail by title with UuidOf and
 * passes that uuid to Receive or ReceiveAll. Time moves when a test advances _clock, so expiries
 * and the end of a season are reached at exact moments. Two tests also stop the server, cut its
 * database file back to an older schema version and restart it, to see that the upgrade rebuilds
 * the records of deliveries and receives.
 */
#include "backend/BackendFixture.h"
#include "backend/Database.h"

#include "game/server/wire/MailRecords.h"
#include "game/server/wire/RankingRecords.h"
#include "game/server/wire/ServerEndpoints.h"

namespace {

namespace Wire = Quellmark::Server;
using Testing::BackendTest;
using Testing::Session;

// One day in milliseconds, the unit _clock->Advance takes: 86,400,000.
constexpr std::int64_t Day = 24LL * 60 * 60 * 1000;

// Gives the mail tests one fixed set of operator mails and typed wrappers around the mail calls.
class MailTest : public BackendTest
{
protected:
    MailTest()
    {
        // The three mails differ on purpose: "welcome" has an expiry and rewards, "note" has
        // neither, and "later" starts months after the test clock's date. A new account therefore
        // sees two mails, and one once "welcome" has expired. Adding a mail here changes the list
        // sizes the tests expect.
        WriteContent("mail.json", R"({"mails": [
            {"id": "welcome", "title": "Welcome", "content": "Hello", "expire_days": 7,
             "rewards": [{"item_id": "gem", "item_count": 50}, {"item_id": "profile_frame_7", "item_count": 1}]},
            {"id": "note", "title": "Note", "content": "No gifts"},
            {"id": "later", "title": "Later", "content": "", "start_date": "2027-06-01T00:00:00Z"}
        ]})");
    }

    Wire::ServerResponse<Wire::MailListResponse> Find(const Session& session)
    {
        return Call<Wire::MailListResponse>(std::string(Wire::ServerEndpoints::PostFind),
                                            Engine::JsonValue(Engine::JsonObject{}), session.Token);
    }

    // Without an opId the request carries no operation id, and the server then recognises a repeat
    // by other means and only for a short time. The tests use both forms, so the default has to
    // stay empty.
    Wire::ServerResponse<Wire::MailReceiveResponse> Receive(const Session& session, std::string uuid,
                                                            std::optional<std::string> opId = std::nullopt)
    {
        return Call<Wire::MailReceiveResponse>(std::string(Wire::ServerEndpoints::PostReceive),
                                               Wire::PostReceiveRequest{std::move(uuid), std::move(opId)},
                                               session.Token);
    }

    Wire::ServerResponse<Wire::MailReceiveResponse> ReceiveAll(const Session& session, std::vector<std::string> uuids,
                                                               std::optional<std::string> opId = std::nullopt)
    {
        return Call<Wire::MailReceiveResponse>(std::string(Wire::ServerEndpoints::PostReceiveAll),
                                               Wire::PostReceiveAllRequest{std::move(uuids), std::move(opId)},
                                               session.Token);
    }

    // Returns the uuid of the first mail with this title, or an empty string when the list has
    // none, which the tests use to assert that a mail is gone. The list must be present, since it
    // is dereferenced unchecked; titles must be unique for the answer to be meaningful.
    static std::string UuidOf(const Wire::MailListResponse& list, const std::string& title)
    {
        for (const auto& mail : *list.UserMailData)
            if (mail.PostTitle == title)
                return mail.MailUuid;
        return {};
    }
};

TEST_F(MailTest, TheOperatorsMailReachesEachAccountOnceWithItsExpiryAndFixedWidthTimes)
{
    Session player = GuestLogin("device-a");
    auto list = Find(player);
    ASSERT_TRUE(list.IsSuccess()) << list.Message;
    ASSERT_EQ(list.Data->UserMailData->size(), 2u) << "the later mail is not in effect yet";
    // An extra fetch between the first list and the counted one, so a delivery made on each Find
    // would show up as more than two mails.
    Find(player);
    EXPECT_EQ(Find(player).Data->UserMailData->size(), 2u) << "delivered once";
    for (const auto& mail : *list.Data->UserMailData)
    {
        EXPECT_FALSE(mail.MailUuid.starts_with("local:"));
        EXPECT_EQ(mail.CreatedAt, "2026-12-28T16:00:00.0000000Z");
        EXPECT_FALSE(mail.IsRead);
    }
    const auto welcome = std::find_if(list.Data->UserMailData->begin(), list.Data->UserMailData->end(),
                                      [](const auto& mail) { return mail.PostTitle == "Welcome"; });
    // Seven expire_days after the delivery: 2026-12-28T16:00 plus 7 days is 2027-01-04T16:00.
    EXPECT_EQ(welcome->ExpiredTime, "2027-01-04T16:00:00.0000000Z");

    // Eight days lead to 2027-01-05T16:00, one day past the expiry of "welcome". "note" has no
    // expiry and is the one mail left.
    _clock->Advance(8 * Day);
    EXPECT_EQ(Find(player).Data->UserMailData->size(), 1u) << "the server drops expired mail";
}

// The record of a delivery outlives the mail, so an operator mail that expired or was deleted never
// comes back new with a fresh expiry and its rewards unclaimed, also in a database from before the record.
TEST_F(MailTest, AnExpiredOrDeletedOperatorMailDoesNotComeBack)
{
    Session player = GuestLogin("device-a");
    ASSERT_EQ(Find(player).Data->UserMailData->size(), 2u);
    _clock->Advance(8 * Day);
    // The first fetch after the expiry may drop the mail; the second one, checked below, would
    // show it again if the missing row alone led to a new delivery.
    Find(player);
    auto afterExpiry = Find(player);
    ASSERT_EQ(afterExpiry.Data->UserMailData->size(), 1u);
    EXPECT_TRUE(UuidOf(*afterExpiry.Data, "Welcome").empty()) << "the expired mail is not delivered again";

    auto deleted = Post(std::string(Wire::ServerEndpoints::PostDelete),
                        Engine::ToJson(Wire::PostDeleteRequest{UuidOf(*afterExpiry.Data, "Note")}), player.Token);
    ASSERT_TRUE(deleted.IsSuccess()) << deleted.Message;
    EXPECT_TRUE(Find(player).Data->UserMailData->empty()) << "the deleted mail is not delivered again";

    // This account first fetches its mail after the clock has moved, so its "welcome" runs seven
    // days from now and is still listed at the end of the test.
    Session older = GuestLogin("device-b");
    const std::string note = UuidOf(*Find(older).Data, "Note");
    // The server has to let go of the database before the test edits the file directly. The inner
    // block then closes the test's own connection before Restart opens the file again.
    _server.reset();
    {
        Backend::Database database(_folder / "server" / "server.sqlite3");
        database.InTransaction([&] {
            // Dropping the table and lowering user_version together make the file look like one
            // from before the delivery record. On opening it the server has to create the table
            // and fill it from the mails still stored, so "note" must not be deleted until after
            // the restart.
            Backend::Statement(database, "DROP TABLE delivered_mails").Run();
            Backend::Statement(database, "PRAGMA user_version = 7").Run();
        });
    }
    Restart();
    older = GuestLogin("device-b");
    Post(std::string(Wire::ServerEndpoints::PostDelete), Engine::ToJson(Wire::PostDeleteRequest{note}), older.Token);
    auto list = Find(older);
    // The one mail is "welcome". If the upgrade had not recorded the old delivery of "note", it
    // would be delivered anew and the count would be 2.
    EXPECT_EQ(list.Data->UserMailData->size(), 1u);
    EXPECT_TRUE(UuidOf(*list.Data, "Note").empty()) << "a mail delivered before the record is not delivered again";
}

TEST_F(MailTest, AReceiveGrantsOnceMarksTheMailAndAnswersItsItemsAndTheWholeList)
{
    Session player = GuestLogin("device-a");
    // A stored wallet with 10 gems gives the server something it could have changed. The reply
    // leaves the currency data null and names the 50 gems as a changed item instead.
    SaveTable(player, "currency", R"({"gem": 10})");
    auto list = Find(player);
    const std::string welcome = UuidOf(*list.Data, "Welcome");
    const std::string note = UuidOf(*list.Data, "Note");

    auto received = Receive(player, welcome);
    ASSERT_TRUE(received.IsSuccess()) << received.Message;
    EXPECT_TRUE(received.Data->UpdatedUserCurrencyData.IsNull()) << "the stored wallet is the device's";
    // The size is asserted before the items are indexed. They come in the order of the mail's
    // rewards: the gems first, then the frame.
    ASSERT_EQ(received.Data->ChangedItems->size(), 2u);
    EXPECT_EQ((*received.Data->ChangedItems)[0].ItemCount, 50);
    EXPECT_EQ((*received.Data->ChangedItems)[1].ItemId, "profile_frame_7");
    EXPECT_EQ(received.Data->UserMailData->size(), 2u);
    // Either entry may be the received one, because the test does not rely on the order of the
    // list.
    EXPECT_TRUE((*received.Data->UserMailData)[0].Received || (*received.Data->UserMailData)[1].Received);

    auto again = Receive(player, welcome);
    ASSERT_TRUE(again.IsSuccess()) << "a receive without an id sent again soon is answered as it was";
    EXPECT_EQ(again.Data->ChangedItems->size(), 2u);

    // Eleven minutes is past the time in which a repeat without an id still gets the first answer,
    // so the same call now meets a mail that is already received.
    _clock->Advance(11 * 60 * 1000);
    EXPECT_EQ(Receive(player, welcome).Code, 403) << "later a received mail is refused";
    EXPECT_EQ(ReceiveAll(player, {welcome, note}).Code, 403) << "nothing left to receive";

    // A mail received long ago refuses the whole call; the mail beside it stays to be received.
    WriteContent("mail.json", R"({"mails": [{"id": "gift", "title": "Gift", "content": "",
                                              "rewards": [{"item_id": "gem", "item_count": 5}]}]})");
    // The new content takes effect without a restart: the next Find delivers "gift". "welcome" is
    // no longer in the content, yet the copy already delivered to this account still counts as
    // received.
    const std::string gift = UuidOf(*Find(player).Data, "Gift");
    ASSERT_FALSE(gift.empty());
    EXPECT_EQ(ReceiveAll(player, {gift, welcome}).Code, 403);
    // Succeeds only if the refused call before it granted nothing, since a gift marked by that
    // call would now answer 403.
    auto giftAlone = ReceiveAll(player, {gift});
    ASSERT_TRUE(giftAlone.IsSuccess()) << giftAlone.Message;
    EXPECT_EQ(giftAlone.Data->ChangedItems->size(), 1u);
    EXPECT_EQ(Receive(player, "not-a-mail").Code, 404);
    EXPECT_TRUE(Receive(player, welcome).HasError);

    Session other = GuestLogin("device-b");
    EXPECT_EQ(Receive(other, welcome).Code, 404) << "another account cannot reach the mail";
}

// A receive with an operation id is answered once: its repeat gets the first answer whatever became of
// the mail, and a mail received already is refused at once to any other id, however soon.
TEST_F(MailTest, AReceiveByItsOperationIdIsAnsweredOnceAndAMailReceivedIsRefusedToAnotherId)
{
    Session player = GuestLogin("device-a");
    const std::string welcome = UuidOf(*Find(player).Data, "Welcome");
    auto received = Receive(player, welcome, "op-1");
    ASSERT_TRUE(received.IsSuccess()) << received.Message;
    EXPECT_EQ(received.Data->ChangedItems->size(), 2u);

    // No time has passed, so the short grace for repeats without an id would still apply here. A
    // differing operation id must not benefit from it, in a receive-all or in a single receive.
    auto other = ReceiveAll(player, {welcome}, "op-2");
    EXPECT_EQ(other.Code, 403);
    EXPECT_EQ(other.Message, Wire::MailReceivedAlreadyMessage);
    EXPECT_EQ(Receive(player, welcome, "op-1b").Code, 403);

    // The mail has expired by now, so the answer below has to come from what was stored under
    // "op-1" and not from the mail itself.
    _clock->Advance(8 * Day);
    auto again = Receive(player, welcome, "op-1");
    ASSERT_TRUE(again.IsSuccess()) << "after the mail expired too";
    EXPECT_EQ(again.Data->ChangedItems->size(), 2u);
    EXPECT_EQ(ReceiveAll(player, {welcome}, "op-1").Code, 400) << "the id of a receive is not a receive-all's";
}

// A device that kept a receive pending may come back after the mail expired or was deleted: the server
// still answers that the account received it, also for a receive made in a database from before the mark,
// and a mail it never received is unknown.
TEST_F(MailTest, AReceivedMailStaysReceivedAfterItsRowIsGone)
{
    Session player = GuestLogin("device-a");
    auto list = Find(player);
    const std::string welcome = UuidOf(*list.Data, "Welcome");
    const std::string note = UuidOf(*list.Data, "Note");
    Session older = GuestLogin("device-b");
    const std::string olderWelcome = UuidOf(*Find(older).Data, "Welcome");
    // This account fetches its mail but does not receive it. It is the counterpart that shows an
    // expired mail is answered as received only where it really was.
    Session idle = GuestLogin("device-c");
    const std::string idleWelcome = UuidOf(*Find(idle).Data, "Welcome");
    ASSERT_TRUE(Receive(player, welcome).IsSuccess());
    ASSERT_TRUE(Receive(older, olderWelcome).IsSuccess());

    _server.reset();
    {
        Backend::Database database(_folder / "server" / "server.sqlite3");
        database.InTransaction([&] {
            // Removes the mark of one account only, so the two accounts test different paths:
            // "player" keeps the mark its receive wrote, while the mark of "older" has to be
            // rebuilt by the upgrade from version 8.
            Backend::Statement(database, "DELETE FROM received_mails WHERE mail_uuid = ?").Bind(1, olderWelcome).Run();
            Backend::Statement(database, "PRAGMA user_version = 8").Run();
        });
    }
    Restart();
    player = GuestLogin("device-a");
    older = GuestLogin("device-b");
    idle = GuestLogin("device-c");

    // The clock moves only after the restart, because the upgrade can rebuild the mark only while
    // the mail's row still exists. Eight days also put the first receives far beyond the time for
    // repeats.
    _clock->Advance(8 * Day);
    ASSERT_TRUE(UuidOf(*Find(player).Data, "Welcome").empty()) << "the expired mail is gone from the list";
    // The sessions are held by pointer, so the loop uses the ones renewed after the restart
    // without copying them.
    for (auto [session, uuid] : {std::pair{&player, welcome}, std::pair{&older, olderWelcome}})
    {
        const auto again = ReceiveAll(*session, {uuid});
        EXPECT_EQ(again.Code, 403);
        EXPECT_EQ(again.Message, Wire::MailReceivedAlreadyMessage);
    }
    EXPECT_EQ(Receive(idle, idleWelcome).Code, 404) << "a mail expired before its receive is unknown";
    EXPECT_EQ(Receive(GuestLogin("device-d"), welcome).Code, 404) << "another account's mark is not its own";
    ASSERT_TRUE(Post(std::string(Wire::ServerEndpoints::PostDelete), Engine::ToJson(Wire::PostDeleteRequest{note}),
                     player.Token)
                    .IsSuccess());
    EXPECT_EQ(Receive(player, note).Code, 404) << "a deleted mail that was never received is unknown";
}

TEST_F(MailTest, AnEndedSeasonMailsItsFramesToPlacesOneToTenOnce)
{
    // A reward row names the first place of its band: RankTier 1 covers place 1 alone, and
    // RankTier 4 covers places 4 to 10. Places 2 and 3 fall in neither row and get nothing.
    WriteContent("balance/SeasonRankingRewardConfigs.json",
                 R"({"_configs":[{"Id":1,"StageId":1,"RankTier":1,"FrameId":4,"CurrencyId":""},)"
                 R"({"Id":2,"StageId":1,"RankTier":4,"FrameId":7,"CurrencyId":""}]})");
    // Twelve players, the last four of them with runs that reached no wave.
    std::vector<Session> players;
    for (int i = 0; i < 12; ++i)
    {
        players.push_back(GuestLogin("device-" + std::to_string(i)));
        Wire::StageClearRequest clear;
        clear.StageId = 1;
        // Players 0 to 7 reach waves 20 down to 13, so player i takes place i + 1 without ties.
        // Players 8 to 11 report wave 0, which is accepted as a run but gives no place, although
        // places 9 and 10 would be free.
        clear.WaveReached = i < 8 ? 20 - i : 0;
        clear.RunId = "run" + std::to_string(i);
        ASSERT_TRUE(Call<Engine::JsonValue>(std::string(Wire::ServerEndpoints::StageClear), clear, players.back().Token)
                        .IsSuccess());
    }
    EXPECT_EQ(Find(players[0]).Data->UserMailData->size(), 2u) << "the season has not ended";

    _clock->Advance(4 * Day); // into January
    // Finds the season mail by its first reward. The "welcome" mail also holds a profile frame,
    // but as its second reward behind the gems, so it does not match; swapping its rewards would
    // break this lookup.
    const auto frameOf = [&](int player) {
        const auto list = Find(players[static_cast<std::size_t>(player)]);
        for (const auto& mail : *list.Data->UserMailData)
            if (mail.RewardItems && !mail.RewardItems->empty() &&
                mail.RewardItems->front().ItemId.starts_with("profile_frame_"))
                return mail.RewardItems->front().ItemId;
        return std::string();
    };
    EXPECT_EQ(frameOf(0), "profile_frame_4");
    EXPECT_EQ(frameOf(1), "") << "place 2 has no frame in this table";
    EXPECT_EQ(frameOf(6), "profile_frame_7") << "place 7 is in the 4-10 band";
    EXPECT_EQ(frameOf(7), "profile_frame_7");
    EXPECT_EQ(frameOf(8), "") << "a player of no wave has no place to reward";
    EXPECT_EQ(frameOf(9), "");
    Restart();
    std::size_t count = 0;
    const auto list = Find(players[0]);
    // Counted by title after a restart, so a settlement remembered only in the running server's
    // memory would show up here as a second mail.
    for (const auto& mail : *list.Data->UserMailData)
        count += mail.PostTitle == "시즌 랭킹 보상" ? 1 : 0;
    EXPECT_EQ(count, 1u) << "a season is settled once";
}

} // namespace
