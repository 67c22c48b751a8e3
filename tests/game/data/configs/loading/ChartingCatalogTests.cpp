/*
 * Follows config tables from ChartingCatalog into a ConfigsProvider at boot, and through overrides
 * applied later. RegisterBootTables prefers a usable cached version, falls back to the built-in
 * one and leaves a table out if that is bad too. Overrides overwrite the catalog's own asset in
 * place, with the built-in text kept so that it can be put back. Log guards count the expected
 * errors, since bad tables are reported and do not stop the boot.
 */
#include "ChartingFixture.h"

#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/configs/loading/ChartingCatalog.h"

#include "engine/core/JsonValue.h"
#include "framework/data/ConfigsProvider.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using Engine::JsonValue;
using Tavrik::DataExtensions::ConfigsProvider;

// Two rows with different Ids: the row count alone tells this table from the one-row cached and
// override versions used below.
constexpr std::string_view BuiltInRelics = R"({"_configs":[{"Id":1,"BaseValue":5},{"Id":2,"BaseValue":6}]})";
constexpr std::string_view BuiltInPlayer = R"({"_configs":[{"MaxHp":100}]})";

std::shared_ptr<IConfigAsset> Table(std::string_view tableName, std::string_view json)
{
    auto parsed = JsonValue::Parse(json);
    return ConfigTables::AssetFromJson(tableName, &parsed);
}

// The table JSON of the asset that the text makes, with every member written.
JsonValue Written(std::string_view tableName, std::string_view json)
{
    return Table(tableName, json)->ToTableJson();
}

// Holds one list table and one single-row table, both good as built, with nothing cached yet. A
// test saves its cached versions first and then calls RegisterBootTables, which reads them.
struct CatalogFixture : Testing::ChartingFixture
{
    ChartingCatalog Catalog;
    ConfigsProvider Store;

    CatalogFixture()
    {
        Catalog.Add("Configs/RelicConfigs", Table("RelicConfigs", BuiltInRelics));
        Catalog.Add("Configs/PlayerConfigs", Table("PlayerConfigs", BuiltInPlayer));
    }
};

TEST(ChartingCatalogTest, AddRefusesMissingAssetsAndNameClashes)
{
    ChartingCatalog catalog;
    {
        // The guard lives only in this block, so its count covers a single Add.
        Testing::ExpectLogError missing("[Charting] 'Configs/UnitConfigs' 에셋이 null 입니다.");
        EXPECT_FALSE(catalog.Add("Configs/UnitConfigs", nullptr));
        EXPECT_EQ(missing.Count(), 1);
    }
    EXPECT_TRUE(catalog.Add("Configs/RelicConfigs", Table("RelicConfigs", BuiltInRelics)));
    {
        Testing::ExpectLogError clash("[Charting] 테이블 이름 충돌: 'RelicConfigs' (key=Other/RelicConfigs)");
        EXPECT_FALSE(catalog.Add("Other/RelicConfigs", Table("RelicConfigs", R"({"_configs":[]})")));
        EXPECT_EQ(clash.Count(), 1);
    }
    EXPECT_TRUE(catalog.Contains("RelicConfigs"));
    EXPECT_FALSE(catalog.Contains("UnitConfigs"));
    // Compared through Written because ToTableJson also writes the members that the short text
    // omits. Two rows here show that the refused empty table did not replace the first asset.
    EXPECT_EQ(catalog.All().at("RelicConfigs").Asset->ToTableJson(), Written("RelicConfigs", BuiltInRelics));
}

TEST(ChartingCatalogTest, ABadBuiltInTableIsLeftOutWholeAndBootGoesOn)
{
    Testing::ChartingFixture fixture;
    ChartingCatalog catalog;
    // Id 1 appears twice here and PlayerConfigs has no row at all, which makes two bad tables and
    // so two logged errors. BoardConfigs comes last and is good, so it shows that registration
    // carries on after a failure.
    catalog.Add("Configs/RelicConfigs", Table("RelicConfigs", R"({"_configs":[{"Id":1},{"Id":2},{"Id":1}]})"));
    catalog.Add("Configs/PlayerConfigs", Table("PlayerConfigs", R"({"_configs":[]})"));
    catalog.Add("Configs/BoardConfigs", Table("BoardConfigs", R"({"_configs":[{"EnemySpawnRadius":9}]})"));
    ConfigsProvider store;
    {
        Testing::ExpectLogError bad(
            "[Charting] 빌트인 테이블 불량 — 건너뛰고 부트 계속(서버 차팅으로 복구 대기) table=");
        catalog.RegisterBootTables(store, fixture.Cache);
        EXPECT_EQ(bad.Count(), 2);
    }
    // The whole table is missing, not just its repeated row: the list lookup throws for a table
    // that was never registered, while TryGetConfig reports it without throwing.
    EXPECT_THROW(store.GetConfigsList<RelicConfig>(), Engine::KeyNotFoundError);
    EXPECT_FALSE(store.TryGetConfig<PlayerConfig>());
    EXPECT_FLOAT_EQ(store.GetConfig<BoardConfig>().EnemySpawnRadius, 9);
}

TEST(ChartingCatalogTest, TheLogLineNamesTheTable)
{
    Testing::ChartingFixture fixture;
    ChartingCatalog catalog;
    catalog.Add("Configs/PlayerConfigs", Table("PlayerConfigs", R"({"_configs":[]})"));
    ConfigsProvider store;
    // The guard is given only a fragment, which ends in a colon and a space, so the table name
    // must be followed by further text.
    Testing::ExpectLogError bad("table=PlayerConfigs: ");
    catalog.RegisterBootTables(store, fixture.Cache);
    EXPECT_EQ(bad.Count(), 1);
}

TEST(ChartingCatalogTest, AUsableCachedVersionIsRegisteredInsteadOfTheBuiltInOne)
{
    CatalogFixture fixture;
    // Id 9 occurs in no built-in row, so finding it in the store proves that the cached text was
    // used.
    fixture.Cache.Save("RelicConfigs", R"({"_configs":[{"Id":9,"BaseValue":1}]})", "h");
    fixture.Catalog.RegisterBootTables(fixture.Store, fixture.Cache);

    auto relics = fixture.Store.GetConfigsList<RelicConfig>();
    ASSERT_EQ(relics.size(), 1u);
    EXPECT_EQ(relics[0].Id, 9);
    EXPECT_EQ(fixture.Store.GetConfig<PlayerConfig>().MaxHp, 100);
    // The built-in version is kept for a later restore.
    EXPECT_EQ(JsonValue::Parse(*fixture.Catalog.All().at("RelicConfigs").OriginalJson),
              Written("RelicConfigs", BuiltInRelics));
    // No cached version replaced this table, so there is no original to keep.
    EXPECT_FALSE(fixture.Catalog.All().at("PlayerConfigs").OriginalJson);
}

TEST(ChartingCatalogTest, ADamagedOrBadCachedVersionFallsBackToTheBuiltInOne)
{
    // The three texts fail at different stages: the first is not JSON, the second has a string
    // where Id needs a number, and the third reads well but repeats Id 1, which makes the table
    // bad as in the built-in case.
    for (std::string_view cached : {"not json", R"({"_configs":[{"Id":"x"}]})", R"({"_configs":[{"Id":1},{"Id":1}]})"})
    {
        CatalogFixture fixture;
        fixture.Cache.Save("RelicConfigs", cached, "h");
        fixture.Cache.Save("PlayerConfigs", R"({"_configs":[]})", "h");
        // The catalog has no BoardConfigs, so the folder also holds an undecipherable file for a
        // table that this boot does not register.
        fixture.WriteRaw("BoardConfigs", "damaged");
        fixture.Catalog.RegisterBootTables(fixture.Store, fixture.Cache);

        EXPECT_EQ(fixture.Store.GetConfigsList<RelicConfig>().size(), 2u) << cached;
        EXPECT_EQ(fixture.Store.GetConfig<PlayerConfig>().MaxHp, 100) << cached;
        // A rejected version is deleted together with its hash, so that the cache no longer claims
        // to hold it.
        EXPECT_FALSE(fixture.HasFile("RelicConfigs"));
        EXPECT_FALSE(fixture.HasFile("PlayerConfigs"));
        EXPECT_EQ(fixture.Cache.GetHash("RelicConfigs"), "");
        // The store alone would not show this: the catalog's asset must also read as built after
        // the failed attempt.
        EXPECT_EQ(fixture.Catalog.All().at("RelicConfigs").Asset->ToTableJson(),
                  Written("RelicConfigs", BuiltInRelics));
    }
}

TEST(ChartingCatalogTest, OverridesApplyAndRestore)
{
    CatalogFixture fixture;
    auto& catalog = fixture.Catalog;
    EXPECT_EQ(catalog.TryApplyOverride("RelicConfigs", ""), nullptr);
    EXPECT_EQ(catalog.TryApplyOverride("UnitConfigs", "{}"), nullptr);
    // Neither call above applied anything, so there is nothing to restore and the result is null.
    EXPECT_EQ(catalog.TryRestoreOriginal("RelicConfigs"), nullptr);

    // An empty object overwrites nothing and still counts as applied.
    EXPECT_NE(catalog.TryApplyOverride("RelicConfigs", "{}"), nullptr);
    EXPECT_EQ(catalog.All().at("RelicConfigs").Asset->ToTableJson(), Written("RelicConfigs", BuiltInRelics));

    // The override replaces the row list and does not merge into it: two built-in rows become the
    // single row with Id 7.
    IConfigAsset* applied = catalog.TryApplyOverride("RelicConfigs", R"({"_configs":[{"Id":7}]})");
    ASSERT_NE(applied, nullptr);
    JsonValue table = applied->ToTableJson();
    const JsonValue& rows = *table.Find("_configs");
    ASSERT_EQ(rows.Size(), 1u);
    EXPECT_EQ(rows.AsArray()[0].Find("Id")->AsInt64(), 7);
    // Text that does not read puts the asset back as built, not as last applied.
    EXPECT_EQ(catalog.TryApplyOverride("RelicConfigs", R"({"_configs":5})"), nullptr);
    EXPECT_EQ(catalog.All().at("RelicConfigs").Asset->ToTableJson(), Written("RelicConfigs", BuiltInRelics));

    // The asset is back as built at this point, so a new override gives the restore a visible
    // change to undo.
    catalog.TryApplyOverride("RelicConfigs", R"({"_configs":[{"Id":7}]})");
    ASSERT_NE(catalog.TryRestoreOriginal("RelicConfigs"), nullptr);
    EXPECT_EQ(catalog.All().at("RelicConfigs").Asset->ToTableJson(), Written("RelicConfigs", BuiltInRelics));
}

} // namespace
