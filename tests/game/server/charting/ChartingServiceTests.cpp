/*
 * Tests how balance tables are brought up to date from the server. A sync fetches the list of
 * hashes, compares it with those kept in the cache, downloads the tables that differ, and swaps
 * the new rows into the config store in one step. The cache keeps a sealed copy of a table with
 * its hash and is read at boot, so tests have to fill it before Boot and script the answers before
 * Sync. Most check three things afterwards: the rows in the store, the copy in the cache, and the
 * store's version, which shows whether a swap took place.
 */
#include "game/server/charting/ChartingService.h"

#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/configs/loading/ChartingCache.h"
#include "game/data/configs/loading/ChartingCatalog.h"
#include "game/server/IServerService.h"
#include "game/server/ScriptedServer.h"
#include "game/server/wire/ServerEndpoints.h"

#include "engine/core/Error.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "framework/data/ConfigsProvider.h"
#include "support/LogGuard.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using namespace Quellmark;
using Engine::JsonValue;
using Quellmark::Server::UntypedServerResponse;
using Tavrik::DataExtensions::ConfigsProvider;

using ScriptedServerService = Testing::ScriptedServer;

// A readable mark in place of a cipher, so tests can see whether a copy went through sealing.
std::string Sealed(std::string_view text)
{
    return "sealed:" + std::string(text);
}

std::string Unsealed(std::string_view text)
{
    // The mark is 7 characters long, so "sealed:{}" gives "{}". Text without the mark gives an
    // empty string, and text shorter than the mark does too, as substr just takes what is there.
    return text.substr(0, 7) == "sealed:" ? std::string(text.substr(7)) : std::string();
}

constexpr std::string_view BuiltInRelics = R"({"_configs":[{"Id":1,"BaseValue":5}]})";
// Differs from the built-in rows in two ways: relic 1 has 7 instead of 5, and relic 2 exists only
// here. Looking up relic 2 therefore tells which set is in use.
constexpr std::string_view ServerRelics = R"({"_configs":[{"Id":1,"BaseValue":7},{"Id":2,"BaseValue":8}]})";

// The list names a table by "tableName", while the data answer below uses "balance_name"; the two
// must not be mixed up.
JsonValue HashList(std::initializer_list<std::pair<std::string_view, std::string_view>> items)
{
    JsonValue list = JsonValue::MakeArray();
    for (const auto& [name, hash] : items)
    {
        JsonValue item = JsonValue::MakeObject();
        item["tableName"] = JsonValue(name);
        item["hash"] = JsonValue(hash);
        list.Add(std::move(item));
    }
    return list;
}

JsonValue DataItem(std::string_view name, std::string_view json, std::string_view hash)
{
    JsonValue item = JsonValue::MakeObject();
    item["balance_name"] = JsonValue(name);
    item["hash"] = JsonValue(hash);
    // The rows travel as a string of JSON text inside the item, not as a nested object, so they
    // can be broken while the answer around them is fine.
    item["jsonData"] = JsonValue(json);
    return item;
}

class ChartingServiceTest : public testing::Test
{
protected:
    Testing::TempFolder _temp;
    // Declared after _temp because its path comes from it, and so also destroyed before the folder
    // is removed.
    Engine::DataFolder _folder{_temp.Path() / "data"};
    Engine::MemoryPreferences _preferences;
    std::shared_ptr<ChartingCache> _cache =
        std::make_shared<ChartingCache>(_folder, _preferences, ChartingCache::Cipher{&Sealed, &Unsealed});
    std::shared_ptr<ChartingCatalog> _catalog = std::make_shared<ChartingCatalog>();
    std::shared_ptr<ConfigsProvider> _store = std::make_shared<ConfigsProvider>();
    std::shared_ptr<ScriptedServerService> _server = std::make_shared<ScriptedServerService>();

    // Fills the catalog with two built-in tables and then registers them, taking a cached copy
    // where there is one. A copy saved after this is not in the store until a sync applies it.
    void Boot()
    {
        for (auto [name, json] : {std::pair<std::string_view, std::string_view>{"RelicConfigs", BuiltInRelics},
                                  {"PlayerConfigs", R"({"_configs":[{"MaxHp":100}]})"}})
        {
            auto parsed = JsonValue::Parse(json);
            _catalog->Add("Configs/" + std::string(name), ConfigTables::AssetFromJson(name, &parsed));
        }
        // Last, because it registers what the catalog holds at this moment.
        _catalog->RegisterBootTables(*_store, *_cache);
    }

    void Sync()
    {
        auto service = std::make_shared<ChartingService>(_server, _store, _catalog, _cache);
        auto sync = service->SyncAsync({});
        // A sync counts as succeeded even when the server's answers fail; the tests below look at
        // the store and the cache to see what it did.
        ASSERT_TRUE(sync.IsSucceeded());
    }

    void AnswerHashes(JsonValue list)
    {
        // Until this is called, the request for the hashes is answered with a failure, which one
        // test below relies on.
        _server->Answers[std::string(Server::ServerEndpoints::GetBalanceHash)] =
            ScriptedServerService::Success(std::move(list));
    }
    void AnswerData(JsonValue items)
    {
        _server->Answers[std::string(Server::ServerEndpoints::GetBalanceData)] =
            ScriptedServerService::Success(std::move(items));
    }

    // Throws for an id that is not in the store, which the test of the dropped table uses to prove
    // that a row is gone.
    float RelicValue(std::int32_t id) const { return _store->GetConfig<RelicConfig>(id).BaseValue; }
    std::vector<JsonValue> DataRequests() const
    {
        std::vector<JsonValue> requests;
        for (const auto& [endpoint, body] : _server->Requests)
            if (endpoint == Server::ServerEndpoints::GetBalanceData)
                requests.push_back(body);
        return requests;
    }
};

TEST_F(ChartingServiceTest, AChangedTableIsDownloadedCachedAndSwappedIn)
{
    _cache->Save("RelicConfigs", BuiltInRelics, "A");
    Boot();
    AnswerHashes(HashList({{"RelicConfigs", "B"}}));
    JsonValue items = JsonValue::MakeArray();
    // The hash here is "B2" while the list said "B", to show which of the two is stored.
    items.Add(DataItem("RelicConfigs", ServerRelics, "B2"));
    AnswerData(std::move(items));
    Sync();

    auto requests = DataRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].ToText(), R"({"balanceNames":["RelicConfigs"]})");
    EXPECT_EQ(_cache->TryLoadJson("RelicConfigs"), ServerRelics);
    // The hash that came with the data is the one kept, so it belongs to the rows in the cache.
    EXPECT_EQ(_preferences.GetString("charting.hash.RelicConfigs"), "B2");
    EXPECT_FLOAT_EQ(RelicValue(2), 8);
    // One swap since boot; registering the boot tables leaves the version at 0.
    EXPECT_EQ(_store->Version(), 1u);
}

TEST_F(ChartingServiceTest, AnUnchangedHashIsAppliedFromTheCacheWithoutADownload)
{
    _cache->Save("RelicConfigs", ServerRelics, "B");
    Boot();
    AnswerHashes(HashList({{"RelicConfigs", "B"}}));
    Sync();
    EXPECT_TRUE(DataRequests().empty());
    EXPECT_FLOAT_EQ(RelicValue(2), 8);
    // The rows were already loaded from the cache at boot, yet the sync still applies them and
    // counts a swap.
    EXPECT_EQ(_store->Version(), 1u);
}

TEST_F(ChartingServiceTest, ATableTheServerNoLongerListsGoesBackToItsBuiltInRows)
{
    _cache->Save("RelicConfigs", ServerRelics, "B");
    // Neither this name nor the next is in the catalog. The server lists only this one, which is
    // what decides their different fates.
    _cache->Save("UnknownConfigs", "{}", "X");
    _cache->Save("StrayConfigs", "{}", "Y");
    Boot();
    // Makes sure the server's rows were really in use before the sync takes them away.
    EXPECT_FLOAT_EQ(RelicValue(2), 8);
    // Listed but unknown to the catalog: ignored, but its stray copy counts as listed and stays.
    AnswerHashes(HashList({{"UnknownConfigs", "X"}}));
    Sync();

    EXPECT_FALSE(_cache->TryLoadJson("RelicConfigs"));
    EXPECT_FALSE(_preferences.HasKey("charting.hash.RelicConfigs"));
    EXPECT_FALSE(_cache->TryLoadJson("StrayConfigs"));
    EXPECT_TRUE(_cache->TryLoadJson("UnknownConfigs"));
    // Relic 2 is gone and relic 1 is back at 5, so the table was replaced as a whole and not
    // merged.
    EXPECT_THROW(RelicValue(2), Engine::KeyNotFoundError);
    EXPECT_FLOAT_EQ(RelicValue(1), 5);
    EXPECT_EQ(_store->Version(), 1u);
}

TEST_F(ChartingServiceTest, AFailedHashAnswerChangesNothing)
{
    _cache->Save("RelicConfigs", ServerRelics, "B");
    Boot();
    // No hashes were scripted, so the first request fails. That must not be taken for an empty
    // list, which would throw away the cached tables as in the test above.
    Sync();
    EXPECT_TRUE(_cache->TryLoadJson("RelicConfigs"));
    EXPECT_FLOAT_EQ(RelicValue(2), 8);
    EXPECT_EQ(_store->Version(), 0u);
}

TEST_F(ChartingServiceTest, AFailedDataAnswerKeepsTheOldCopyForTheNextSync)
{
    _cache->Save("RelicConfigs", ServerRelics, "A");
    Boot();
    AnswerHashes(HashList({{"RelicConfigs", "B"}}));
    Sync();
    EXPECT_EQ(DataRequests().size(), 1u);
    // The old hash stays with the old rows, so the next sync sees a difference again and asks once
    // more. Storing "B" here would hide the missing update.
    EXPECT_EQ(_cache->GetHash("RelicConfigs"), "A");
    EXPECT_FLOAT_EQ(RelicValue(2), 8);
    EXPECT_EQ(_store->Version(), 0u);
}

TEST_F(ChartingServiceTest, HashesDifferingInCaseCountAsChanged)
{
    _cache->Save("RelicConfigs", ServerRelics, "abc");
    Boot();
    AnswerHashes(HashList({{"RelicConfigs", "ABC"}}));
    Sync();
    // "abc" and "ABC" differ, so the table is asked for; the comparison is exact and does not fold
    // case.
    EXPECT_EQ(DataRequests().size(), 1u);
}

TEST_F(ChartingServiceTest, ServerDataThatDoesNotRegisterKeepsThePreviousRows)
{
    Boot();
    AnswerHashes(HashList({{"RelicConfigs", "B"}, {"PlayerConfigs", "P"}}));
    JsonValue items = JsonValue::MakeArray();
    // Three ways to be unusable: an id that comes twice, a table of settings without its one row,
    // and a name the catalog does not know.
    items.Add(DataItem("RelicConfigs", R"({"_configs":[{"Id":3},{"Id":3}]})", "B"));
    items.Add(DataItem("PlayerConfigs", R"({"_configs":[]})", "P"));
    items.Add(DataItem("NoSuchConfigs", "{}", "N"));
    AnswerData(std::move(items));
    {
        // Has to be in place before the sync, as it catches the errors logged while it lives.
        Testing::ExpectLogError failed("[Charting] 테이블 등록 실패 — 캐시 삭제 후 원본 유지 table=");
        Sync();
        // Two and not three: the unknown table is left out without this error.
        EXPECT_EQ(failed.Count(), 2);
    }
    EXPECT_FLOAT_EQ(RelicValue(1), 5);
    EXPECT_EQ(_store->GetConfig<PlayerConfig>().MaxHp, 100);
    // The bad copies are removed from the cache, so the next boot does not load them.
    EXPECT_FALSE(_cache->TryLoadJson("RelicConfigs"));
    EXPECT_FALSE(_cache->TryLoadJson("PlayerConfigs"));
    EXPECT_FALSE(_cache->TryLoadJson("NoSuchConfigs"));
    // Nothing usable was left, so no swap took place at all.
    EXPECT_EQ(_store->Version(), 0u);
}

TEST_F(ChartingServiceTest, DataThatIsNoTableJsonIsSkippedAndAnEmptyObjectApplies)
{
    Boot();
    AnswerHashes(HashList({{"RelicConfigs", "B"}, {"PlayerConfigs", "P"}}));
    JsonValue items = JsonValue::MakeArray();
    // Text that cannot be parsed is dropped before it reaches the cache, so there is nothing to
    // remove later.
    items.Add(DataItem("RelicConfigs", "not json", "B"));
    items.Add(DataItem("PlayerConfigs", "{}", "P"));
    AnswerData(std::move(items));
    Sync();
    EXPECT_FALSE(_cache->TryLoadJson("RelicConfigs"));
    EXPECT_EQ(_cache->TryLoadJson("PlayerConfigs"), "{}");
    // "{}" has no list of rows and is accepted with the value still at 100, unlike the empty list
    // in the test above, which is an error.
    EXPECT_EQ(_store->GetConfig<PlayerConfig>().MaxHp, 100);
    EXPECT_EQ(_store->Version(), 1u);
}

// One table that comes twice in the answer must not spoil the swap of the others.
TEST_F(ChartingServiceTest, ATableThatComesTwiceRegistersOnceWithItsLastVersion)
{
    Boot();
    AnswerHashes(HashList({{"RelicConfigs", "B"}, {"PlayerConfigs", "P"}}));
    JsonValue items = JsonValue::MakeArray();
    items.Add(DataItem("RelicConfigs", R"({"_configs":[{"Id":1,"BaseValue":6}]})", "B"));
    items.Add(DataItem("PlayerConfigs", R"({"_configs":[{"MaxHp":250}]})", "P"));
    // The same table again with other rows. Relic 2 is only in this one, so finding it below shows
    // that the last version won.
    items.Add(DataItem("RelicConfigs", ServerRelics, "B"));
    AnswerData(std::move(items));
    Sync();
    EXPECT_FLOAT_EQ(RelicValue(2), 8);
    // The table between the two copies is swapped in as well, and both count as one swap.
    EXPECT_EQ(_store->GetConfig<PlayerConfig>().MaxHp, 250);
    EXPECT_EQ(_store->Version(), 1u);
}

TEST_F(ChartingServiceTest, NamesFromTheServerNeverBecomePathsOrRequests)
{
    // Placed where the name "../outside" would lead from a folder below, and sealed so that it
    // could pass for a cached copy.
    _folder.WriteAtomically("outside", "sealed:{}");
    Boot();
    AnswerHashes(HashList({{"../outside", "X"}, {"RelicConfigs", "B"}}));
    JsonValue items = JsonValue::MakeArray();
    // Data under the same name that was never asked for; it must not be written either.
    items.Add(DataItem("../outside", ServerRelics, "X"));
    AnswerData(std::move(items));
    Sync();
    ASSERT_EQ(DataRequests().size(), 1u);
    // The name was dropped before the request was built, while the known table beside it is still
    // asked for.
    EXPECT_EQ(DataRequests()[0].ToText(), R"({"balanceNames":["RelicConfigs"]})");
    EXPECT_EQ(*_folder.Read("outside"), "sealed:{}");
}

TEST_F(ChartingServiceTest, CancellationIsPassedOnAndAMissingPartIsRefused)
{
    Boot();
    Engine::CancellationSource source;
    source.Cancel();
    auto service = std::make_shared<ChartingService>(_server, _store, _catalog, _cache);
    // The task ends cancelled and not failed or succeeded, so the caller can tell a stop from a
    // sync that found nothing.
    EXPECT_TRUE(service->SyncAsync(source.Token()).IsCancelled());

    // The first and the last part are tried here; a null is refused at construction, before any
    // sync can run.
    EXPECT_THROW(ChartingService(nullptr, _store, _catalog, _cache), Engine::ArgumentNullError);
    EXPECT_THROW(ChartingService(_server, _store, _catalog, nullptr), Engine::ArgumentNullError);
}

} // namespace
