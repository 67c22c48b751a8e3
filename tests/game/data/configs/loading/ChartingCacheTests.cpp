/*
 * Exercises ChartingCache on a temporary data folder, memory preferences and a cipher that only
 * prefixes its text. The enciphered table goes to a file under Charting/ and its hash to a
 * preference key, so the tests check both stores beside the cache's own answers.
 */
#include "ChartingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Quellmark::ChartingCache;

TEST(ChartingCacheTest, KeepsEachTableEncipheredWithItsHash)
{
    Testing::ChartingFixture fixture;
    auto& cache = fixture.Cache;
    cache.Save("UnitConfigs", R"({"_configs":[]})", "h1");
    // A save without a hash still writes the preference key, which the HasKey check below relies
    // on.
    cache.Save("WaveConfigs", R"({"_configs":[{"Id":1}]})", std::nullopt);

    EXPECT_EQ(cache.TryLoadJson("UnitConfigs"), R"({"_configs":[]})");
    EXPECT_EQ(fixture.Preferences.GetString("charting.hash.UnitConfigs"), "h1");
    EXPECT_TRUE(fixture.Preferences.HasKey("charting.hash.WaveConfigs"));
    EXPECT_EQ(cache.GetHash("WaveConfigs"), "");
    EXPECT_EQ(*fixture.Folder.Read("Charting/UnitConfigs"), R"(sealed:{"_configs":[]})");

    // Sorted first, so that the test does not depend on the order in which the folder lists its
    // files.
    auto names = cache.GetCachedTableNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"UnitConfigs", "WaveConfigs"}));

    cache.Delete("UnitConfigs");
    EXPECT_FALSE(fixture.HasFile("UnitConfigs"));
    EXPECT_FALSE(fixture.Preferences.HasKey("charting.hash.UnitConfigs"));
    EXPECT_FALSE(cache.TryLoadJson("UnitConfigs"));
}

TEST(ChartingCacheTest, ACopyThatDoesNotDecipherIsAbsent)
{
    Testing::ChartingFixture fixture;
    // "garbage" lacks the mark and "sealed:" has nothing after it, so Decrypt returns an empty
    // string for both, which the cache must report as no table.
    fixture.WriteRaw("UnitConfigs", "garbage");
    fixture.WriteRaw("WaveConfigs", "sealed:");
    EXPECT_FALSE(fixture.Cache.TryLoadJson("UnitConfigs"));
    EXPECT_FALSE(fixture.Cache.TryLoadJson("WaveConfigs"));
    EXPECT_FALSE(fixture.Cache.TryLoadJson("StageConfigs"));
    // This cache is built without cipher functions, so listing names must work from the files
    // alone.
    EXPECT_TRUE(ChartingCache(fixture.Folder, fixture.Preferences, {}).GetCachedTableNames().size() == 2);
}

TEST(ChartingCacheTest, ANameThatIsNoPlainFileNameNeverBecomesAPath)
{
    Testing::ChartingFixture fixture;
    // The file lies one level above Charting/ and would decipher, so "../secret" would load or
    // delete it if names were joined unchecked.
    fixture.Folder.WriteAtomically("secret", "sealed:{}");
    for (std::string_view name : {"../secret", "..", ".", "", "a/b", "a\\b", "/etc/passwd"})
    {
        EXPECT_FALSE(fixture.Cache.GetFilePath(name)) << name;
        EXPECT_FALSE(fixture.Cache.TryLoadJson(name)) << name;
        fixture.Cache.Save(name, "{}", "h");
        fixture.Cache.Delete(name);
    }
    EXPECT_TRUE(fixture.Folder.Exists("secret"));
    EXPECT_TRUE(fixture.Cache.GetCachedTableNames().empty());
}

TEST(ChartingCacheTest, AMissingFolderListsNothing)
{
    Testing::ChartingFixture fixture;
    EXPECT_TRUE(fixture.Cache.GetCachedTableNames().empty());
}

} // namespace
