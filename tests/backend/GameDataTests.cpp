#include "backend/BackendFixture.h"

#include "backend/Database.h"

#include "game/server/wire/GameDataRecords.h"
#include "game/server/wire/ServerSaveTableKeys.h"

#include <fmt/format.h>

#include <future>
#include <optional>
#include <vector>

namespace {

namespace Wire = Quellmark::Server;
using Testing::BackendTest;
using Testing::Session;

using GameDataTest = BackendTest;

std::vector<std::string> Keys(const Engine::JsonValue& items)
{
    std::vector<std::string> keys;
    for (const Engine::JsonValue& item : items.AsArray())
        keys.push_back(item.Find("key")->AsString());
    return keys;
}

TEST_F(GameDataTest, ANewAccountLoadsNothingAndASaveComesBack)
{
    Session session = GuestLogin("device");
    Engine::JsonValue empty = LoadAll(session);
    ASSERT_TRUE(empty.IsArray());
    EXPECT_EQ(empty.Size(), 0u);

    SaveTable(session, "progress", R"({"highestWave":12,"clearedStageIds":[1,2]})");
    SaveTable(session, "newuserstate", R"({"isNewUser":false})");
    SaveTable(session, "currency", R"({"gold":5})");
    Engine::JsonValue loaded = LoadAll(session);
    EXPECT_EQ(Keys(loaded), (std::vector<std::string>{"currency", "progress", "newuserstate"}));
    const Engine::JsonValue& progress = loaded.AsArray()[1];
    EXPECT_EQ(*progress.Find("data"), Engine::JsonValue::Parse(R"({"highestWave":12,"clearedStageIds":[1,2]})"));
    EXPECT_EQ(progress.Find("lastSaveTime")->AsString(), "2026-12-28T16:00:00.0000000Z");
}

TEST_F(GameDataTest, ThirtySixSavesAtOnceAndTheirRepeatsAllLand)
{
    Session session = GuestLogin("device");
    auto saveAll = [&] {
        std::vector<std::future<void>> saves;
        for (std::string_view key : Wire::ServerSaveTableKeys::All)
            saves.push_back(std::async(std::launch::async, [&, key] {
                SaveTable(session, std::string(key), R"({"table":")" + std::string(key) + R"("})");
            }));
        for (auto& save : saves)
            save.get();
    };
    saveAll();
    saveAll();

    Engine::JsonValue loaded = LoadAll(session);
    ASSERT_EQ(loaded.Size(), 36u);
    for (std::size_t i = 0; i < 36; ++i)
    {
        EXPECT_EQ(loaded.AsArray()[i].Find("key")->AsString(), Wire::ServerSaveTableKeys::All[i]);
        EXPECT_EQ(loaded.AsArray()[i].Find("data")->Find("table")->AsString(), Wire::ServerSaveTableKeys::All[i]);
    }
}

TEST_F(GameDataTest, SavesSurviveARestart)
{
    Session session = GuestLogin("device");
    SaveTable(session, "player", R"({"nickname":"Bob"})");
    Restart();
    EXPECT_EQ(LoadAll(session).Size(), 1u);
}

TEST_F(GameDataTest, AnAccountReachesOnlyItsOwnTables)
{
    Session alice = GuestLogin("alice");
    Session bob = GuestLogin("bob");
    SaveTable(alice, "currency", R"({"gem":900})");
    SaveTable(bob, "currency", R"({"gem":1})");
    EXPECT_EQ(*LoadAll(alice).AsArray()[0].Find("data")->Find("gem"), Engine::JsonValue(900));
    EXPECT_EQ(*LoadAll(bob).AsArray()[0].Find("data")->Find("gem"), Engine::JsonValue(1));
}

TEST_F(GameDataTest, BadSavesAreRefusedAndChangeNothing)
{
    Session session = GuestLogin("device");
    SaveTable(session, "currency", R"({"gem":5})");
    const std::pair<std::string, std::string> bad[] = {
        {"wallet", R"({"gem":6})"}, // no such table
        {"currency", R"([1,2])"},   // not an object
        {"currency", R"({"gem":)"}, // not JSON
        {"", R"({"gem":6})"},
        {"currency", R"({"name":"\ud800"})"},       // a lone high surrogate
        {"currency", R"({"name":"a\udc00b"})"},     // a lone low surrogate
        {"currency", R"({"name":"\ud800\u0041"})"}, // a high one paired with no low one
    };
    for (const auto& [key, data] : bad)
    {
        auto answer = Call<Engine::JsonValue>("/v1/gameData/save", Wire::GameDataSaveRequest{key, data}, session.Token);
        EXPECT_EQ(answer.Code, 400) << key << " " << data;
        EXPECT_TRUE(answer.HasError);
    }
    auto wrongType =
        Post("/v1/gameData/save", Engine::JsonValue::Parse(R"({"key":"currency","data":{"gem":6}})"), session.Token);
    EXPECT_EQ(wrongType.Code, 400);
    EXPECT_EQ(*LoadAll(session).AsArray()[0].Find("data")->Find("gem"), Engine::JsonValue(5));
}

// Only the lone halves of a pair are refused: a pair and an escaped backslash before "u" are text.
TEST_F(GameDataTest, SurrogatePairsAndEscapedBackslashesComeBackAsTheyWent)
{
    Session session = GuestLogin("device");
    SaveTable(session, "currency", R"({"pair":"\ud83d\ude00","plain":"\\ud800"})");
    Engine::JsonValue tables = LoadAll(session);
    const Engine::JsonValue& data = *tables.AsArray()[0].Find("data");
    EXPECT_EQ(data.Find("pair")->AsString(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(data.Find("plain")->AsString(), "\\ud800");
}

TEST_F(GameDataTest, ABatchIsStoredWholeOrNotAtAll)
{
    Session session = GuestLogin("device");
    SaveTable(session, "currency", R"({"gold":5})");
    auto batch = [&](std::vector<Wire::GameDataSaveRequest> tables) {
        return Call<Engine::JsonValue>("/v1/gameData/saveBatch", Wire::GameDataSaveBatchRequest{std::move(tables)},
                                       session.Token);
    };
    // One bad table refuses the batch: the good one beside it is not written either.
    for (const auto& bad : {Wire::GameDataSaveRequest{"wallet", "{}"}, Wire::GameDataSaveRequest{"progress", "[1]"},
                            Wire::GameDataSaveRequest{"progress", "{"}})
    {
        auto refused = batch({{"currency", R"({"gold":163})"}, bad});
        EXPECT_EQ(refused.Code, 400) << bad.Key << " " << bad.Data;
    }
    EXPECT_EQ(batch({}).Code, 400);
    EXPECT_EQ(Keys(LoadAll(session)), std::vector<std::string>{"currency"});
    EXPECT_EQ(*LoadAll(session).AsArray()[0].Find("data"), Engine::JsonValue::Parse(R"({"gold":5})"));

    auto stored = batch({{"currency", R"({"gold":163})"}, {"progress", R"({"stageClaimedMilestoneWaves":{"1":[1]}})"}});
    EXPECT_EQ(stored.Code, 0);
    Engine::JsonValue loaded = LoadAll(session);
    EXPECT_EQ(Keys(loaded), (std::vector<std::string>{"currency", "progress"}));
    EXPECT_EQ(*loaded.AsArray()[0].Find("data"), Engine::JsonValue::Parse(R"({"gold":163})"));
    EXPECT_EQ(loaded.AsArray()[0].Find("lastSaveTime")->AsString(),
              loaded.AsArray()[1].Find("lastSaveTime")->AsString());
    EXPECT_EQ(Post("/v1/gameData/saveBatch", Engine::JsonValue::Parse(R"({"tables":[]})")).Code, 9997)
        << "a batch needs the session too";
}

TEST_F(GameDataTest, PreloadedTablesAwaitTheDevicesFirstLoginAndBadOnesAreRefused)
{
    _server->PreloadGuestTables("new-device", {{"progress", R"({"highestWave":42})"}, {"currency", R"({"gold":7})"}});
    Session session = GuestLogin("new-device");
    Engine::JsonValue loaded = LoadAll(session);
    EXPECT_EQ(Keys(loaded), (std::vector<std::string>{"currency", "progress"}));
    EXPECT_EQ(*loaded.AsArray()[1].Find("data"), Engine::JsonValue::Parse(R"({"highestWave":42})"));

    _server->PreloadGuestTables("new-device", {{"currency", R"({"gold":9})"}});
    Session again = GuestLogin("new-device");
    EXPECT_EQ(again.GamerId, session.GamerId) << "the same account, not a second one";
    EXPECT_EQ(*LoadAll(again).AsArray()[0].Find("data"), Engine::JsonValue::Parse(R"({"gold":9})"));

    EXPECT_THROW(_server->PreloadGuestTables("new-device", {{"nosuch", "{}"}}), Backend::ServerError);
    EXPECT_THROW(_server->PreloadGuestTables("new-device", {{"currency", "[1]"}}), Backend::ServerError);
    EXPECT_THROW(_server->PreloadGuestTables("new-device", {{"currency", "{"}}), Engine::FormatError);
}

// A load writes each stored record as it stands; a row edited by hand into something that is not JSON
// goes out as a string of its text, so the answer stays JSON.
TEST_F(GameDataTest, ARecordThatIsNotJsonGoesOutAsItsText)
{
    Session session = GuestLogin("device");
    const std::string record = R"({"a":[1,-2.5e3,true,false,null,{"b":"\u00e9\"\\\/\n"}],"c":{}})";
    SaveTable(session, "currency", record);
    SaveTable(session, "player", R"({"nickname":"Ann"})");
    for (const char* broken : {R"({"nickname":"Ann")", R"({"x":01})", R"({"x":"\q"})", R"({"x":1} {})"})
    {
        {
            Backend::Database database(_folder / "server" / "server.sqlite3");
            database.InTransaction([&] {
                Backend::Statement edit(database, "UPDATE save_tables SET data = ? WHERE table_key = 'player'");
                edit.Bind(1, std::string_view(broken)).Run();
            });
        }
        Engine::JsonValue tables = LoadAll(session);
        ASSERT_EQ(tables.Size(), 2u) << broken;
        EXPECT_EQ(*tables.AsArray()[0].Find("data"), Engine::JsonValue::Parse(record));
        EXPECT_EQ(*tables.AsArray()[1].Find("data"), Engine::JsonValue(broken));
    }
}

// A push that names its device's write leaves a table that a later write of that device stored as it is,
// and answers as stored; a push without a write, or another device's, is stored as it comes.
TEST_F(GameDataTest, ALateWriteOfADeviceLeavesItsNewerTablesAsTheyAre)
{
    Session session = GuestLogin("device");
    auto batch = [&](std::vector<Wire::GameDataSaveRequest> tables, std::optional<std::string> writer,
                     std::optional<std::int64_t> sequence) {
        return Call<Engine::JsonValue>(
            "/v1/gameData/saveBatch",
            Wire::GameDataSaveBatchRequest{.Tables = std::move(tables), .WriterId = writer, .WriteSequence = sequence},
            session.Token);
    };
    auto table = [&](std::string_view key) {
        const Engine::JsonValue loaded = LoadAll(session);
        for (const Engine::JsonValue& item : loaded.AsArray())
            if (item.Find("key")->AsString() == key)
                return *item.Find("data");
        return Engine::JsonValue();
    };
    const std::string purchase = R"({"gold":0,"gem":600})";
    const std::string battle = R"({"gold":100,"gem":600})";

    // The purchase's push (write 1) arrives after the battle's (write 2): the battle's wallet stays, and
    // the purchase's history, which no later write held, is stored.
    EXPECT_EQ(batch({{"currency", battle}, {"player", R"({"exp":77})"}}, "A", 2).Code, 0);
    EXPECT_EQ(batch({{"currency", purchase}, {"purchasehistory", R"({"ids":["t1"]})"}}, "A", 1).Code, 0);
    EXPECT_EQ(table("currency").ToText(), Engine::JsonValue::Parse(battle).ToText());
    EXPECT_EQ(table("purchasehistory"), Engine::JsonValue::Parse(R"({"ids":["t1"]})"));
    // The same write sent again changes nothing either.
    EXPECT_EQ(batch({{"currency", purchase}}, "A", 2).Code, 0);
    EXPECT_EQ(table("currency").ToText(), Engine::JsonValue::Parse(battle).ToText());
    // One table's push is held to the same rule.
    auto save = [&](std::string data, std::optional<std::string> writer, std::optional<std::int64_t> sequence) {
        return Call<Engine::JsonValue>(
            "/v1/gameData/save",
            Wire::GameDataSaveRequest{
                .Key = "currency", .Data = std::move(data), .WriterId = writer, .WriteSequence = sequence},
            session.Token);
    };
    EXPECT_EQ(save(purchase, "A", 1).Code, 0);
    EXPECT_EQ(table("currency").ToText(), Engine::JsonValue::Parse(battle).ToText());

    // Another device's writes are not compared with this one's: its write 1 is stored.
    EXPECT_EQ(batch({{"currency", R"({"gold":7})"}}, "B", 1).Code, 0);
    EXPECT_EQ(table("currency"), Engine::JsonValue::Parse(R"({"gold":7})"));
    // A push without a write is stored as it comes; the device's own later write is then stored too.
    EXPECT_EQ(batch({{"currency", R"({"gold":8})"}}, std::nullopt, std::nullopt).Code, 0);
    EXPECT_EQ(table("currency"), Engine::JsonValue::Parse(R"({"gold":8})"));
    EXPECT_EQ(save(R"({"gold":9})", "A", 3).Code, 0);
    EXPECT_EQ(table("currency"), Engine::JsonValue::Parse(R"({"gold":9})"));

    // A write named in part, or out of bounds, is refused and changes nothing.
    const std::pair<std::optional<std::string>, std::optional<std::int64_t>> bad[] = {
        {"A", std::nullopt}, {std::nullopt, 4}, {"A", 0}, {"", 4}, {std::string(65, 'a'), 4}};
    for (const auto& [writer, sequence] : bad)
    {
        EXPECT_EQ(batch({{"currency", purchase}}, writer, sequence).Code, 400);
        EXPECT_EQ(save(purchase, writer, sequence).Code, 400);
    }
    Wire::GameDataSaveRequest inner{.Key = "currency", .Data = purchase, .WriterId = "A", .WriteSequence = 5};
    EXPECT_EQ(batch({inner}, std::nullopt, std::nullopt).Code, 400) << "a batch's tables go under its write";
    EXPECT_EQ(table("currency"), Engine::JsonValue::Parse(R"({"gold":9})"));
}

// A push of an earlier start that reaches the server after the device's next load is dropped whole: the
// device goes on from the save that the load found, without it.
TEST_F(GameDataTest, AWriteOfADeviceBelowItsLastLoadIsDroppedWhole)
{
    Session session = GuestLogin("device");
    auto batch = [&](std::string writer, std::int64_t sequence) {
        return Call<Engine::JsonValue>(
            "/v1/gameData/saveBatch",
            Wire::GameDataSaveBatchRequest{.Tables = {{"currency", R"({"gold":100})"}, {"player", R"({"exp":77})"}},
                                           .WriterId = std::move(writer),
                                           .WriteSequence = sequence},
            session.Token);
    };
    auto load = [&](std::string writer, std::int64_t sequence) {
        return Call<Engine::JsonValue>(
            "/v1/gameData/loadAll", Wire::GameDataLoadRequest{.WriterId = std::move(writer), .WriteSequence = sequence},
            session.Token);
    };
    EXPECT_EQ(load("A", 5).Code, 0);
    EXPECT_EQ(batch("A", 4).Code, 0) << "answered as stored, or the device would send it again";
    EXPECT_EQ(LoadAll(session).Size(), 0u);
    // Another device's load does not hold this one's writes back, nor does an older load of this one.
    EXPECT_EQ(load("B", 9).Code, 0);
    EXPECT_EQ(load("A", 3).Code, 0);
    EXPECT_EQ(batch("A", 6).Code, 0);
    EXPECT_EQ(Keys(LoadAll(session)), (std::vector<std::string>{"currency", "player"}));
    EXPECT_EQ(load("A", 0).Code, 400);
}

// A start whose numbers the device could not keep writes under an id of its own, and the next start loads
// under another: a late write of the first that arrives after that load is dropped whole, as the writes of
// every writer but the one whose load the account took last; a push without a write is stored as it comes.
TEST_F(GameDataTest, AWriteOfAnyWriterButTheOneThatLoadedLastIsDroppedWhole)
{
    Session session = GuestLogin("device");
    auto batch = [&](std::string writer, std::int64_t sequence, int gold) {
        return Call<Engine::JsonValue>(
            "/v1/gameData/saveBatch",
            Wire::GameDataSaveBatchRequest{.Tables = {{"currency", fmt::format(R"({{"gold":{}}})", gold)},
                                                      {"player", fmt::format(R"({{"exp":{}}})", gold)}},
                                           .WriterId = std::move(writer),
                                           .WriteSequence = sequence},
            session.Token);
    };
    auto load = [&](std::string writer, std::int64_t sequence) {
        return Call<Engine::JsonValue>(
            "/v1/gameData/loadAll", Wire::GameDataLoadRequest{.WriterId = std::move(writer), .WriteSequence = sequence},
            session.Token);
    };
    auto gold = [&] { return LoadAll(session).AsArray()[0].Find("data")->Find("gold")->AsInt64(); };

    EXPECT_EQ(load("first", 1).Code, 0);
    EXPECT_EQ(batch("first", 2, 100).Code, 0);
    EXPECT_EQ(load("second", 1).Code, 0);
    EXPECT_EQ(batch("second", 2, 40).Code, 0);
    EXPECT_EQ(batch("first", 3, 100).Code, 0) << "answered as stored, or the device would send it again";
    EXPECT_EQ(gold(), 40);
    EXPECT_EQ(Call<Engine::JsonValue>("/v1/gameData/saveBatch",
                                      Wire::GameDataSaveBatchRequest{.Tables = {{"currency", R"({"gold":7})"}}},
                                      session.Token)
                  .Code,
              0);
    EXPECT_EQ(gold(), 7);
    // The first writer loads again: its writes are stored once more, and the second's are not.
    EXPECT_EQ(load("first", 4).Code, 0);
    EXPECT_EQ(batch("second", 3, 40).Code, 0);
    EXPECT_EQ(batch("first", 5, 9).Code, 0);
    EXPECT_EQ(gold(), 9);
}

// A database of the schema before devices named their writes gains the table when the server opens it.
TEST_F(GameDataTest, AnOlderDatabaseGainsTheWritesTable)
{
    Session session = GuestLogin("device");
    {
        Backend::Database database(_folder / "server" / "server.sqlite3");
        database.InTransaction([&] {
            Backend::Statement(database, "DROP TABLE save_write_sequences").Run();
            Backend::Statement(database, "DROP TABLE save_write_loads").Run();
        });
        Backend::Statement(database, "PRAGMA user_version = 12").Run();
    }
    Restart();
    auto save = [&](std::string data, std::int64_t sequence) {
        return Call<Engine::JsonValue>(
            "/v1/gameData/save",
            Wire::GameDataSaveRequest{
                .Key = "currency", .Data = std::move(data), .WriterId = "A", .WriteSequence = sequence},
            session.Token);
    };
    EXPECT_EQ(save(R"({"gold":2})", 2).Code, 0);
    EXPECT_EQ(save(R"({"gold":1})", 1).Code, 0);
    EXPECT_EQ(Call<Engine::JsonValue>("/v1/gameData/loadAll",
                                      Wire::GameDataLoadRequest{.WriterId = "A", .WriteSequence = 3}, session.Token)
                  .Code,
              0);
    EXPECT_EQ(*LoadAll(session).AsArray()[0].Find("data"), Engine::JsonValue::Parse(R"({"gold":2})"));
    Backend::Database database(_folder / "server" / "server.sqlite3");
    Backend::Statement version(database, "PRAGMA user_version");
    ASSERT_TRUE(version.Step());
    EXPECT_EQ(version.Integer(0), 14);
}

} // namespace
