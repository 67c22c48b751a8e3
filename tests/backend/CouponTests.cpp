/*
 * Checks what a coupon code gives, when it is refused and what a repeated use is told. Use posts a
 * code for a session, and StoredGems reads the wallet back to show that the server leaves it
 * alone: rewards are named in the answer for the device to grant. A repeat under the same use id
 * gets the successful answer again, while one under another id or none gets 3002, with the items
 * where they were kept. Restarts show that this rests on stored data, and two tests stop the
 * server and edit its database to stand for data of older servers.
 */
#include "backend/BackendFixture.h"
#include "backend/Database.h"

#include "game/server/wire/CouponRecords.h"
#include "game/server/wire/ServerEndpoints.h"

namespace {

namespace Wire = Quellmark::Server;
using Testing::BackendTest;
using Testing::Session;

class CouponTest : public BackendTest
{
protected:
    // Runs after the base constructor, so the content folder is there to write to. Against the
    // fixture's clock of 2026-12-28, LATER has not begun and GONE is over, while AB12CD and
    // BOXONLY have no dates and are in effect.
    CouponTest()
    {
        WriteContent("coupons.json", R"({"coupons": [
            {"code": "AB12CD", "rewards": [{"item_id": "gem", "item_count": 500}, {"item_id": "random_box_7", "item_count": 1}]},
            {"code": "BOXONLY", "rewards": [{"item_id": "random_box_7", "item_count": 2}]},
            {"code": "LATER", "rewards": [{"item_id": "gold", "item_count": 5}], "start_date": "2027-01-01T00:00:00Z"},
            {"code": "GONE", "rewards": [{"item_id": "gold", "item_count": 5}], "end_date": "2026-12-01T00:00:00Z"}
        ]})");
    }

    // Leaving out useId sends an empty one, which counts as a use without an id. A default Session
    // has an empty token and so stands for a caller who is not logged in.
    Wire::ServerResponse<Wire::CouponUseCouponResponse> Use(const Session& session, const std::string& code,
                                                            const std::string& useId = {})
    {
        return Call<Wire::CouponUseCouponResponse>(std::string(Wire::ServerEndpoints::UseCoupon),
                                                   Wire::CouponUseCouponRequest{code, useId}, session.Token);
    }

    // An account without a stored currency table counts as having 0 gems; a stored one must hold
    // "gem".
    std::int64_t StoredGems(const Session& session)
    {
        Engine::JsonValue tables = LoadAll(session);
        for (const auto& table : tables.AsArray())
            if (table.Find("key")->AsString() == "currency")
                return table.Find("data")->Find("gem")->AsInt64();
        return 0;
    }
};

TEST_F(CouponTest, ACodeGivesItsRewardsOncePerAccountAlsoAfterARestart)
{
    Session player = GuestLogin("device-a");
    // A known balance beforehand: if the server granted the 500 gems itself, 540 would be stored
    // instead of 40.
    SaveTable(player, "currency", R"({"gem": 40, "gold": 7})");

    auto used = Use(player, "AB12CD");
    ASSERT_TRUE(used.IsSuccess()) << used.Message;
    ASSERT_TRUE(used.Data);
    EXPECT_TRUE(used.Data->Success);
    ASSERT_TRUE(used.Data->ChangedItems);
    ASSERT_EQ(used.Data->ChangedItems->size(), 2u);
    EXPECT_EQ((*used.Data->ChangedItems)[1].ItemId, "random_box_7");
    EXPECT_EQ((*used.Data->ChangedItems)[0].ItemCount, 500) << "what it gives, for the device to grant";
    EXPECT_TRUE(used.Data->UpdatedUserCurrencyData.IsNull());
    EXPECT_EQ(StoredGems(player), 40) << "the stored wallet is the device's";

    // The first pass repeats the code on the running server, the second after a restart, where a
    // use remembered only in memory would be forgotten and granted again.
    for (bool restart : {false, true})
    {
        if (restart)
            Restart();
        auto again = Use(player, "AB12CD");
        EXPECT_TRUE(again.HasError);
        EXPECT_EQ(again.Code, 3002);
        EXPECT_EQ(again.Message, Wire::CouponUsedAlreadyMessage);
        ASSERT_TRUE(again.Data) << "the repeat names what the use gave";
        EXPECT_FALSE(again.Data->Success);
        EXPECT_TRUE(again.Data->UpdatedUserCurrencyData.IsNull()) << "no balances to take";
        ASSERT_TRUE(again.Data->ChangedItems);
        ASSERT_EQ(again.Data->ChangedItems->size(), 2u);
        EXPECT_EQ((*again.Data->ChangedItems)[0].ItemId, "gem");
        EXPECT_EQ((*again.Data->ChangedItems)[0].ItemCount, 500);
        EXPECT_EQ((*again.Data->ChangedItems)[1].ItemId, "random_box_7");
    }
    EXPECT_EQ(StoredGems(player), 40);

    Session other = GuestLogin("device-b");
    EXPECT_TRUE(Use(other, "AB12CD").IsSuccess()) << "another account still can";
}

TEST_F(CouponTest, UnknownExpiredAndMalformedCodesAreRefused)
{
    Session player = GuestLogin("device-a");
    struct Case
    {
        std::string Code;
        std::int32_t Expected;
    };
    // 3000 is an unknown code and 3001 one outside its dates, on either side. Malformed codes get
    // 400 before any lookup: lower case is not folded to match AB12CD, and an empty code, a hyphen
    // or 21 characters are refused as well.
    for (const Case& c : {Case{"NOSUCH", 3000}, Case{"LATER", 3001}, Case{"GONE", 3001}, Case{"ab12cd", 400},
                          Case{"", 400}, Case{"AB-12", 400}, Case{std::string(21, 'A'), 400}})
    {
        SCOPED_TRACE(c.Code);
        auto refused = Use(player, c.Code);
        EXPECT_TRUE(refused.HasError);
        EXPECT_EQ(refused.Code, c.Expected);
    }
    // The code itself is good here, so the 400 comes from the id alone. It must not spend the
    // code, which the last line of this test uses with an id of exactly 64 characters.
    EXPECT_EQ(Use(player, "AB12CD", std::string(65, 'u')).Code, 400) << "a use id is bounded as an operation id is";
    // A refused code is not spent: once in effect it works.
    _clock->Set(1'798'848'000'000); // 2027-01-02
    EXPECT_TRUE(Use(player, "LATER").IsSuccess());
    EXPECT_EQ(Use({}, "AB12CD").Code, 9997) << "no session";
    EXPECT_TRUE(Use(player, "AB12CD", std::string(64, 'u')).IsSuccess());
}

// A use sent again under its use id, as after a lost answer, is answered as it was, after the wallet
// changed and across a restart; under another id or none it is refused as used.
TEST_F(CouponTest, AUseSentAgainUnderItsIdIsAnsweredAsItWasWithoutASecondGrant)
{
    Session player = GuestLogin("device-a");
    ASSERT_TRUE(Use(player, "AB12CD", "use-1").IsSuccess());
    // The wallet changes between the use and its repeat, so a repeat that wrote to it or restored
    // an earlier state would show in the 600 checked below.
    SaveTable(player, "currency", R"({"gem": 600})");
    for (bool restart : {false, true})
    {
        if (restart)
            Restart();
        auto again = Use(player, "AB12CD", "use-1");
        ASSERT_TRUE(again.IsSuccess()) << again.Message;
        ASSERT_TRUE(again.Data && again.Data->ChangedItems);
        EXPECT_TRUE(again.Data->Success);
        ASSERT_EQ(again.Data->ChangedItems->size(), 2u);
        EXPECT_EQ((*again.Data->ChangedItems)[0].ItemCount, 500);
        EXPECT_EQ((*again.Data->ChangedItems)[1].ItemId, "random_box_7");
        EXPECT_TRUE(again.Data->UpdatedUserCurrencyData.IsNull());
    }
    EXPECT_EQ(StoredGems(player), 600);
    // The account has used the code, so a different id or an empty one does not match the recorded
    // use and is refused.
    for (const std::string& other : {std::string("use-2"), std::string()})
        EXPECT_EQ(Use(player, "AB12CD", other).Code, 3002) << other;
    EXPECT_EQ(Use(GuestLogin("device-b"), "AB12CD", "use-1").Code, 0) << "another account's use is its own";
    // The code is already used, yet the answer is 400 and not 3002: the id is checked before the
    // use is looked up.
    EXPECT_EQ(Use(player, "AB12CD", std::string(65, 'a')).Code, 400) << "an id of more than 64 characters";

    // A use kept by a server that added the coupon's currencies to the stored wallet itself, before
    // answers were kept: sent again under its id, it names the rest of what it gave.
    _server.reset();
    {
        // The server was stopped first, and this block closes the database again before the
        // restart, so the two never have it open together.
        Backend::Database database(_folder / "server" / "server.sqlite3");
        // Only the kept answers go. The row in coupon_uses stays with its use id, so the repeat is
        // still recognised but has to be answered without the kept answer.
        database.InTransaction([&] { Backend::Statement(database, "DELETE FROM operations").Run(); });
    }
    Restart();
    player = GuestLogin("device-a");
    auto older = Use(player, "AB12CD", "use-1");
    ASSERT_TRUE(older.IsSuccess()) << older.Code;
    ASSERT_TRUE(older.Data && older.Data->ChangedItems);
    // Of 500 gems and one box only the box is named. Naming the gems would make the device grant
    // them a second time, as they are taken to be in the stored wallet already.
    ASSERT_EQ(older.Data->ChangedItems->size(), 1u);
    EXPECT_EQ((*older.Data->ChangedItems)[0].ItemId, "random_box_7");
}

// A device that lost the answer sends the code again later: the server answers what the use gave, after
// the code ended and after the operator changed or removed it, and a use recorded by an older server
// (which kept no rewards) is still answered as used.
TEST_F(CouponTest, ARepeatOfAUsedCodeNamesWhatItsUseGaveAfterTheCodeEndedOrChanged)
{
    Session player = GuestLogin("device-a");
    Session older = GuestLogin("device-b");
    ASSERT_TRUE(Use(player, "AB12CD", "use-1").IsSuccess());
    ASSERT_TRUE(Use(player, "BOXONLY").IsSuccess());
    ASSERT_TRUE(Use(older, "BOXONLY").IsSuccess());

    _server.reset();
    {
        Backend::Database database(_folder / "server" / "server.sqlite3");
        // Takes the schema back to one without rewards, use ids and kept answers. The version
        // number goes back with it, so that the next start sees an old database and brings it up
        // to date; the uses themselves remain.
        database.InTransaction([&] {
            Backend::Statement(database, "ALTER TABLE coupon_uses DROP COLUMN rewards").Run();
            Backend::Statement(database, "ALTER TABLE coupon_uses DROP COLUMN use_id").Run();
            Backend::Statement(database, "DROP TABLE operations").Run();
            Backend::Statement(database, "PRAGMA user_version = 9").Run();
        });
    }
    // AB12CD now gives something else and has ended, and BOXONLY is gone. Judged by this file
    // alone they would answer 3001 and 3000, so the 3002 expected below shows that the account's
    // own use is looked up first.
    WriteContent("coupons.json", R"({"coupons": [
        {"code": "AB12CD", "rewards": [{"item_id": "gold", "item_count": 1}], "end_date": "2026-12-01T00:00:00Z"}
    ]})");
    Restart();
    player = GuestLogin("device-a");
    older = GuestLogin("device-b");

    struct Case
    {
        Session* Who;
        std::string Code;
        std::size_t Items;
    };
    for (const Case& c : {Case{&player, "AB12CD", 0}, Case{&player, "BOXONLY", 0}, Case{&older, "BOXONLY", 0}})
    {
        SCOPED_TRACE(c.Code);
        auto again = Use(*c.Who, c.Code, "use-1");
        EXPECT_EQ(again.Code, 3002) << "used, not ended or unknown; an older server kept no use id";
        ASSERT_TRUE(again.Data);
        // The list is present but empty, which a client can tell from an answer without a list.
        ASSERT_TRUE(again.Data->ChangedItems);
        EXPECT_EQ(again.Data->ChangedItems->size(), c.Items) << "an older server kept no rewards";
    }

    // A use under this server keeps its items, whatever the file says afterwards.
    WriteContent("coupons.json", R"({"coupons": [
        {"code": "FRESH", "rewards": [{"item_id": "random_box_7", "item_count": 3}]}
    ]})");
    Restart();
    player = GuestLogin("device-a");
    ASSERT_TRUE(Use(player, "FRESH").IsSuccess());
    // With no coupons left in the file, the three boxes named below can come only from what was
    // recorded at the use.
    WriteContent("coupons.json", R"({"coupons": []})");
    Restart();
    player = GuestLogin("device-a");
    auto again = Use(player, "FRESH");
    EXPECT_EQ(again.Code, 3002);
    ASSERT_TRUE(again.Data && again.Data->ChangedItems);
    ASSERT_EQ(again.Data->ChangedItems->size(), 1u);
    EXPECT_EQ((*again.Data->ChangedItems)[0].ItemId, "random_box_7");
    EXPECT_EQ((*again.Data->ChangedItems)[0].ItemCount, 3);
    // This account has no use on record, so for it the removed code is simply unknown.
    EXPECT_EQ(Use(GuestLogin("device-c"), "FRESH").Code, 3000) << "another account is not told of it";
}

} // namespace
