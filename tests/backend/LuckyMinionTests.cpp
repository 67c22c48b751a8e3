/*
 * Sends wins and list requests to a test server and checks what it keeps, refuses and lists. The
 * fixture's helpers build a typed request, send it under a session's token and flatten the
 * answered rows into short strings for comparison. Tests move the shared _clock by hand, which
 * gives wins distinct times where their order matters. They restart the server to see what
 * outlives it, and log in again before they use a session after that.
 */
#include "backend/BackendFixture.h"
#include "backend/Database.h"
#include "backend/LuckyMinionEndpoints.h"

#include "game/server/wire/LuckyMinionRecords.h"
#include "game/server/wire/ServerEndpoints.h"

namespace {

namespace Wire = Quellmark::Server;
using Testing::BackendTest;
using Testing::Session;
using Records = std::vector<Wire::LuckyminionRecordData>;

constexpr std::int64_t Minute = 60LL * 1000;

class LuckyMinionTest : public BackendTest
{
protected:
    // Level is fixed at 12, so a win is accepted only for a session whose saved player is at level
    // 12 or above. An empty id sends a win without one, and each such win is kept, even when all
    // its values repeat.
    Wire::ServerResponse<Records> Win(const Session& session, std::int32_t season, std::string item, std::int32_t spins,
                                      std::string id = {})
    {
        Wire::LuckyminionRecordRequest record;
        record.Level = 12;
        record.SelectCount = spins;
        record.SeasonNumber = season;
        record.RewardItem = Wire::ServerRewardItem{.ItemId = std::move(item), .ItemCount = 3000};
        record.RecordId = std::move(id);
        return Call<Records>(std::string(Wire::ServerEndpoints::LuckyminionRecord), record, session.Token);
    }
    Wire::ServerResponse<Records> List(const Session& session, std::int32_t season, std::int32_t count)
    {
        return Call<Records>(std::string(Wire::ServerEndpoints::LuckyminionGetRank),
                             Wire::LuckyminionGetRankRequest{.SeasonNumber = season, .Count = count}, session.Token);
    }
    // One string per row, in the answered order: nickname, spins and item, as in "Ann 150 Gem". A
    // row without a reward shows "-", so it fails a comparison instead of being read through an
    // empty value.
    static std::vector<std::string> Rows(const Records& records)
    {
        std::vector<std::string> rows;
        for (const auto& row : records)
            rows.push_back(row.NickName + " " + std::to_string(row.SelectCount) + " " +
                           (row.RewardItem ? row.RewardItem->ItemId : "-"));
        return rows;
    }
};

TEST_F(LuckyMinionTest, WinsAreKeptBySeasonAndListedNewestFirstAcrossARestart)
{
    Session ann = GuestLogin("device-a");
    SaveTable(ann, "player", R"({"nickname": "Ann", "level": 12})");
    Session bob = GuestLogin("device-b");
    // The markup in the nickname must come back unchanged in the listed row.
    SaveTable(bob, "player", R"({"nickname": "<b>Bob</b>", "level": 12})");

    auto first = Win(ann, 1, "Gem", 150);
    ASSERT_TRUE(first.IsSuccess()) << first.Message;
    ASSERT_TRUE(first.Data);
    EXPECT_EQ(Rows(*first.Data), std::vector<std::string>{"Ann 150 Gem"});
    _clock->Advance(Minute);
    ASSERT_TRUE(Win(bob, 1, "random_box_2", 200).IsSuccess());
    _clock->Advance(Minute);
    // The newest win of all belongs to season 2, so a list that ignored the season would show it
    // first in season 1.
    ASSERT_TRUE(Win(ann, 2, "Gold", 7).IsSuccess());

    Restart();
    ann = GuestLogin("device-a");
    auto season = List(ann, 1, 10);
    ASSERT_TRUE(season.IsSuccess()) << season.Message;
    EXPECT_EQ(Rows(*season.Data), (std::vector<std::string>{"<b>Bob</b> 200 random_box_2", "Ann 150 Gem"}));
    const auto& newest = season.Data->front();
    EXPECT_EQ(newest.Level, 12);
    EXPECT_EQ(newest.RewardItem->ItemCount, 3000);
    // Win sets no profile icon and the saved player names none, so the row reads 0.
    EXPECT_EQ(newest.ProfileIcon, 0);
    // Comparing the two times with each other, one clock step apart, keeps the check free of the
    // clock's starting time.
    EXPECT_EQ(Engine::DateTime::ParseIso(newest.CreatedAt) - Engine::DateTime::ParseIso(season.Data->back().CreatedAt),
              Engine::TimeSpan::FromMinutes(1));

    // A smaller count keeps the newest rows. A count of 0 or a season without wins still answers
    // with a list, an empty one, and a count above the number of wins returns what there is.
    EXPECT_EQ(Rows(*List(ann, 1, 1).Data), std::vector<std::string>{"<b>Bob</b> 200 random_box_2"});
    EXPECT_TRUE(List(ann, 1, 0).Data->empty());
    EXPECT_TRUE(List(ann, 3, 10).Data->empty());
    EXPECT_EQ(List(ann, 2, 1000).Data->size(), 1u);
}

TEST_F(LuckyMinionTest, AWinAndTheListAnswerAtMostTheHundredNewest)
{
    Session ann = GuestLogin("device-a");
    SaveTable(ann, "player", R"({"nickname": "Ann", "level": 12})");
    constexpr std::int32_t Wins = 105;
    Wire::ServerResponse<Records> last;
    for (std::int32_t spins = 1; spins <= Wins; ++spins)
    {
        // The spin count doubles as a serial number, so a row's SelectCount tells which win it is.
        last = Win(ann, 1, "Gem", spins);
        _clock->Advance(Minute);
    }
    ASSERT_TRUE(last.IsSuccess()) << last.Message;
    ASSERT_EQ(last.Data->size(), 100u);
    EXPECT_EQ(last.Data->front().SelectCount, Wins);
    // Of wins 1 to 105 the newest 100 are 105 down to 6, and 105 - 99 = 6.
    EXPECT_EQ(last.Data->back().SelectCount, Wins - 99);
    for (std::int32_t asked : {101, 150, 5000})
    {
        const auto list = List(ann, 1, asked);
        ASSERT_EQ(list.Data->size(), 100u) << asked;
        EXPECT_EQ(list.Data->back().SelectCount, Wins - 99) << asked;
    }
    EXPECT_EQ(List(ann, 1, 7).Data->size(), 7u);
    EXPECT_TRUE(List(ann, 1, -3).Data->empty());
}

// A game cut off before it learnt that its win landed sends the same win again at its next start.
TEST_F(LuckyMinionTest, AWinSentAgainUnderItsIdIsKeptOnceAndAnsweredWithTheList)
{
    Session ann = GuestLogin("device-a");
    Session bob = GuestLogin("device-b");
    SaveTable(ann, "player", R"({"nickname": "Ann", "level": 12})");
    SaveTable(bob, "player", R"({"nickname": "Bob", "level": 12})");
    ASSERT_TRUE(Win(ann, 1, "Gem", 150, "win-1").IsSuccess());
    auto again = Win(ann, 1, "Gem", 150, "win-1");
    ASSERT_TRUE(again.IsSuccess()) << again.Message;
    EXPECT_EQ(again.Data->size(), 1u);
    // Ids are told apart by account, so Bob's win is kept beside Ann's.
    ASSERT_TRUE(Win(bob, 1, "Gem", 150, "win-1").IsSuccess()) << "another account's win of the same id";
    ASSERT_TRUE(Win(ann, 1, "Gem", 150).IsSuccess());
    ASSERT_TRUE(Win(ann, 1, "Gem", 150).IsSuccess()) << "a win without an id is kept each time";
    Restart();
    ann = GuestLogin("device-a");
    ASSERT_TRUE(Win(ann, 1, "Gem", 150, "win-1").IsSuccess());
    // Four wins are kept: Ann's and Bob's "win-1" and Ann's two without an id. The repeat after
    // the restart adds none.
    EXPECT_EQ(List(ann, 1, 10).Data->size(), 4u);
    EXPECT_EQ(Win(ann, 1, "Gem", 150, std::string(65, 'x')).Code, 400);
}

// A win that a server kept before it answered wins once, by its id alone, is still kept once when sent
// again, and answered with the list as it stands.
TEST_F(LuckyMinionTest, AWinKeptByAnOlderServerSentAgainIsNotKeptTwice)
{
    Session ann = GuestLogin("device-a");
    SaveTable(ann, "player", R"({"nickname": "Ann", "level": 12})");
    ASSERT_TRUE(Win(ann, 1, "Gem", 150).IsSuccess());
    // The server is shut down before the test opens its database file directly. The inner block
    // then closes that connection before Restart.
    _server.reset();
    {
        Backend::Database database(_folder / "server" / "server.sqlite3");
        database.InTransaction([&] {
            // Only the id is stored, with no answer beside it, so the repeat must be answered from
            // the current list.
            Backend::Statement(database, "INSERT INTO luckyminion_record_ids (gamer_id, record_id) VALUES (?, ?)")
                .Bind(1, ann.GamerId)
                .Bind(2, "win-before")
                .Run();
        });
    }
    Restart();
    ann = GuestLogin("device-a");
    auto again = Win(ann, 1, "Gem", 150, "win-before");
    ASSERT_TRUE(again.IsSuccess()) << again.Message;
    EXPECT_EQ(Rows(*again.Data), (std::vector<std::string>{"Ann 150 Gem"}));
    EXPECT_EQ(List(ann, 1, 10).Data->size(), 1u);
}

TEST_F(LuckyMinionTest, ARecordThatDoesNotFitIsRefusedAndKeepsNothing)
{
    Session ann = GuestLogin("device-a");
    EXPECT_EQ(Win(ann, 1, "", 10).Code, 400);
    EXPECT_EQ(Win(ann, 1, std::string(65, 'x'), 10).Code, 400);
    EXPECT_EQ(Win(ann, 1, "Gem", 0).Code, 400);
    EXPECT_EQ(Win(ann, -1, "Gem", 10).Code, 400);
    // Posted as raw JSON because Win always fills in a reward.
    auto noReward = Post(std::string(Wire::ServerEndpoints::LuckyminionRecord),
                         Engine::JsonValue::Parse(R"({"level": 1, "select_count": 3, "season_number": 1})"), ann.Token);
    EXPECT_EQ(noReward.Code, 400);
    EXPECT_TRUE(List(ann, 1, 10).Data->empty());
    // Both calls need a session.
    EXPECT_EQ(List(Session{}, 1, 10).Code, 9997);
}

// A win is at most at the level that the player's own save holds, 1 for a player who saved none.
TEST_F(LuckyMinionTest, AWinAboveThePlayersSavedLevelIsRefused)
{
    Session ann = GuestLogin("device-a");
    // Win cannot vary the level, so this builds its own request and returns just the answer's
    // code, 0 when the win is taken.
    auto atLevel = [&](std::int32_t level) {
        Wire::LuckyminionRecordRequest record;
        record.Level = level;
        record.SelectCount = 10;
        record.SeasonNumber = 1;
        record.RewardItem = Wire::ServerRewardItem{.ItemId = "Gem", .ItemCount = 5};
        return Call<Records>(std::string(Wire::ServerEndpoints::LuckyminionRecord), record, ann.Token).Code;
    };
    EXPECT_EQ(atLevel(2), 400);
    EXPECT_EQ(atLevel(1), 0);
    SaveTable(ann, "player", R"({"nickname": "Ann", "level": 12})");
    EXPECT_EQ(atLevel(13), 400);
    EXPECT_EQ(atLevel(100'000), 400);
    EXPECT_EQ(atLevel(12), 0);
    // The accepted wins are the one at level 1, before the save, and the one at level 12, after
    // it.
    EXPECT_EQ(List(ann, 1, 10).Data->size(), 2u);
}

} // namespace
