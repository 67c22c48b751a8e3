/*
 * Runs ConfigInstaller from the key list to the bound services, with a loader that serves JSON
 * from a map. Each address is requested, the assets found go into the catalog, cached versions
 * take precedence in the store, and the store is then bound in MainInstaller under two interfaces.
 * A separate test pins the address helpers and the key list itself.
 */
#include "ChartingFixture.h"

#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/configs/loading/ChartingCatalog.h"
#include "game/data/configs/loading/ConfigInstaller.h"

#include "engine/core/JsonValue.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace Quellmark;
using Tavrik::Services::MainInstaller;

// Shared between the test and the loader coroutines, so that the test can inspect the requests
// afterwards.
struct Loads
{
    // Table text by address; an address without an entry loads as null.
    std::map<std::string, std::string> Json;
    std::set<std::string> Requested;
};

// Both parameters are taken by value, so the coroutine frame owns them even if it outlives the
// caller's arguments.
Engine::Task<std::shared_ptr<IConfigAsset>> LoadFrom(std::shared_ptr<Loads> loads, std::string address)
{
    // Recorded before the lookup, so that addresses without an asset count as requested too.
    loads->Requested.insert(address);
    auto found = loads->Json.find(address);
    if (found == loads->Json.end())
        co_return nullptr;
    auto json = Engine::JsonValue::Parse(found->second);
    co_return ConfigTables::AssetFromJson(ChartingTableNames::FromAddressableKey(address), &json);
}

class ConfigInstallerTest : public ::testing::Test
{
protected:
    // The bindings are reached through static calls and outlive a test, so they are cleared even
    // when an assertion ends it early.
    ~ConfigInstallerTest() override { MainInstaller::Clean(); }
};

TEST_F(ConfigInstallerTest, LoadsTheKeyListRegistersAndBindsTheStore)
{
    auto fixture = std::make_shared<Testing::ChartingFixture>();
    auto loads = std::make_shared<Loads>();
    loads->Json["Configs/PlayerConfigs"] = R"({"_configs":[{"MaxHp":100}]})";
    loads->Json["Configs/BoardConfigs"] = R"({"_configs":[{"EnemySpawnRadius":9}]})";
    fixture->Cache.Save("BoardConfigs", R"({"_configs":[{"EnemySpawnRadius":4}]})", "h");
    // This pointer refers to the cache but shares ownership of the whole fixture, so the folder
    // and preferences that the cache uses live as long as it does.
    std::shared_ptr<ChartingCache> cache(fixture, &fixture->Cache);

    Testing::ExpectLogError missing("에셋이 null 입니다.");
    auto install = ConfigInstaller::InstallAsync(
        [loads](std::string address) { return LoadFrom(loads, std::move(address)); }, cache);
    // The loader never waits, so the task is expected to be complete as soon as InstallAsync
    // returns.
    ASSERT_TRUE(install.IsSucceeded());
    auto installation = install.Result();

    EXPECT_EQ(loads->Requested.size(), AddressableKeys::AllConfigKeys.size());
    EXPECT_FALSE(loads->Requested.contains(std::string(AddressableKeys::ArkStagePresetConfigs)));
    // Each key without an asset logs one error and the install still succeeds: of 123 keys two
    // have JSON, which leaves 121 errors.
    EXPECT_EQ(missing.Count(), static_cast<int>(AddressableKeys::AllConfigKeys.size()) - 2);
    EXPECT_EQ(installation.Catalog->All().size(), 2u);
    // Sorting by name would put BoardConfigs first, so the catalog does not list its tables
    // alphabetically.
    EXPECT_EQ(installation.Catalog->All().begin()->first, "PlayerConfigs");

    auto provider = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>();
    EXPECT_EQ(provider.get(), installation.Store.get());
    EXPECT_EQ(MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsAdder>().get(), installation.Store.get());
    EXPECT_EQ(provider->GetConfig<PlayerConfig>().MaxHp, 100);
    // The cached 4 wins over the loaded 9.
    EXPECT_FLOAT_EQ(provider->GetConfig<BoardConfig>().EnemySpawnRadius, 4);
}

TEST(AddressableKeysTest, TableNamesAndAddressBuilders)
{
    EXPECT_EQ(ChartingTableNames::FromAddressableKey("Configs/UnitConfigs"), "UnitConfigs");
    EXPECT_EQ(ChartingTableNames::FromAddressableKey("UnitConfigs"), "UnitConfigs");
    EXPECT_EQ(ChartingTableNames::FromAddressableKey(""), "");
    // The name is what follows the last slash, and here nothing does.
    EXPECT_EQ(ChartingTableNames::FromAddressableKey("a/b/"), "");
    EXPECT_EQ(AddressableKeys::SkillGradeFrame(1), "UI_minion_level frame_common");
    EXPECT_EQ(AddressableKeys::SkillGradeFrame(6), "UI_minion_level frame_unique");
    // Grade 6 still has a frame; a grade past it gives an empty address and does not throw.
    EXPECT_EQ(AddressableKeys::SkillGradeFrame(7), "");
    EXPECT_EQ(AddressableKeys::SkillCellBackground(3), "Sprites/UI/SkillCellBackground_3");
    EXPECT_EQ(AddressableKeys::GroundZone("Fire"), "Prefabs/GroundZone_Fire");

    std::set<std::string_view> unique(AddressableKeys::AllConfigKeys.begin(), AddressableKeys::AllConfigKeys.end());
    // The set drops duplicates, so adding or removing a distinct key changes this number.
    EXPECT_EQ(unique.size(), 123u);
    EXPECT_EQ(AddressableKeys::AllConfigKeys.front(), "Configs/SkillConfigs");
    EXPECT_EQ(AddressableKeys::AllConfigKeys.back(), "Configs/TraitGradeWeightConfigs");
}

} // namespace
