/*
 * Checks how table JSON becomes config rows and how those rows are registered in a
 * ConfigsProvider. The usual path is a table name given to ConfigTables, which creates the asset;
 * the asset reads the JSON and RegisterTo puts its rows into the store, where the test looks them
 * up. Tables differ in that last step: some key their rows by a field, some by position, some
 * register a single row or one catalog object. Further tests cover reading and writing assets on
 * their own, and enum values given as text.
 */
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/AudioConfigs.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/configs/EffectConfigs.h"
#include "game/data/configs/HapticConfigs.h"
#include "game/data/configs/LocalizationConfigs.h"
#include "game/data/configs/RelicConfigs.h"

#include "engine/core/Error.h"
#include "framework/data/ConfigsProvider.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using Engine::JsonValue;
using Tavrik::DataExtensions::ConfigsProvider;

// Creates the asset for a table name and fills it from JSON text. EXPECT is used because the
// ASSERT macros need a function that returns void. Callers that register straight from the
// returned temporary drop their pointer at the end of that statement, so their later lookups also
// show that the store does not rely on the caller keeping the asset.
std::shared_ptr<IConfigAsset> TableFrom(std::string_view tableName, std::string_view json)
{
    auto asset = ConfigTables::CreateAsset(tableName);
    EXPECT_NE(asset, nullptr) << tableName;
    asset->ReadTableJson(JsonValue::Parse(json));
    return asset;
}

TEST(ConfigAssetTest, RowsStartFromZeroAndUnnamedMembersStayAsTheyWere)
{
    KeyedConfigAsset<RelicConfig> asset;
    // The second row leaves out BaseValue and gets 0, not the 5 of the row before it, so rows do
    // not share state while being read. The unknown member Bogus is passed over without an error.
    asset.ReadTableJson(JsonValue::Parse(R"({"_configs":[{"Id":3,"BaseValue":5,"Bogus":1},{"Id":4}]})"));
    ASSERT_EQ(asset.Configs()->size(), 2u);
    EXPECT_EQ((*asset.Configs())[0].BaseValue, 5);
    EXPECT_EQ((*asset.Configs())[1].BaseValue, 0);
    EXPECT_EQ((*asset.Configs())[1].NameKey, "");

    // A JSON object that does not name the list leaves it alone.
    asset.ReadTableJson(JsonValue::Parse("{}"));
    EXPECT_EQ(asset.Configs()->size(), 2u);
}

TEST(ConfigAssetTest, TextOfTheWrongShapeLeavesTheAssetAsItWas)
{
    KeyedConfigAsset<RelicConfig> asset;
    asset.ReadTableJson(JsonValue::Parse(R"({"_configs":[{"Id":3}]})"));
    // The three texts fail at different depths: an array where the table object belongs, a string
    // in a numeric member, and an object in place of the list. In each case the row with Id 3 read
    // earlier has to survive, so a reader may not clear or replace the old rows before the new
    // ones have been read in full.
    for (std::string_view bad : {R"([1,2])", R"({"_configs":[{"Id":"three"}]})", R"({"_configs":{"Id":1}})"})
    {
        EXPECT_THROW(asset.ReadTableJson(JsonValue::Parse(bad)), Engine::FormatError) << bad;
        ASSERT_EQ(asset.Configs()->size(), 1u);
        EXPECT_EQ((*asset.Configs())[0].Id, 3);
    }
}

TEST(ConfigAssetTest, WritesTheTableJsonItReads)
{
    auto asset = TableFrom("RelicConfigs", R"({"_configs":[{"Id":1,"Name":"All","BaseValue":1.5,"IsPercent":true}]})");
    auto again = ConfigTables::CreateAsset("RelicConfigs");
    // The second asset is filled from what the first one wrote. Comparing the two outputs checks
    // the round trip without depending on how the source text was laid out.
    again->ReadTableJson(asset->ToTableJson());
    EXPECT_EQ(again->ToTableJson(), asset->ToTableJson());
    EXPECT_EQ(asset->AssetTypeName(), "RelicConfigAsset");
}

TEST(ConfigAssetTest, KeyedTablesRegisterEvenWhenEmptyAndFailWholeOnARepeatedId)
{
    ConfigsProvider store;
    // An empty table still makes its type known: the list can be fetched and has no rows, while
    // asking for an id throws.
    TableFrom("RelicConfigs", R"({"_configs":[]})")->RegisterTo(store);
    EXPECT_EQ(store.GetConfigsList<RelicConfig>().size(), 0u);
    EXPECT_THROW(store.GetConfig<RelicConfig>(1), Engine::KeyNotFoundError);

    ConfigsProvider other;
    // Id 1 comes twice, and the valid rows before the repeat are not kept. Fetching the list then
    // throws as for a type that was never registered, where an empty table would have returned a
    // list of size 0.
    EXPECT_THROW(TableFrom("RelicConfigs", R"({"_configs":[{"Id":1},{"Id":2},{"Id":1}]})")->RegisterTo(other),
                 Engine::DuplicateKeyError);
    EXPECT_THROW(other.GetConfigsList<RelicConfig>(), Engine::KeyNotFoundError);
}

TEST(ConfigAssetTest, AMissingListFailsExceptForTablesThatMayBeAbsent)
{
    ConfigsProvider store;
    // For an ordinary keyed table a null list is an error, although an empty one is accepted.
    EXPECT_THROW(TableFrom("RelicConfigs", R"({"_configs":null})")->RegisterTo(store), Engine::ArgumentNullError);

    // These two tables treat null and empty alike and register nothing at all, so the store stays
    // without any entry for them. Code that reads them has to cope with the type being absent.
    for (std::string_view json : {R"({"_configs":null})", R"({"_configs":[]})"})
    {
        ConfigsProvider absent;
        TableFrom("RelicGachaConfigs", json)->RegisterTo(absent);
        TableFrom("AncientWeaponListConfigs", json)->RegisterTo(absent);
        EXPECT_TRUE(absent.GetAllConfigs().empty()) << json;
    }
}

TEST(ConfigAssetTest, SingletonsTakeTheFirstRowAndNeedOne)
{
    ConfigsProvider store;
    // Of the two rows the first, with MaxHp 100, is registered and the second is dropped without
    // an error. The lookup then takes no id.
    TableFrom("PlayerConfigs", R"({"_configs":[{"MaxHp":100},{"MaxHp":7}]})")->RegisterTo(store);
    EXPECT_EQ(store.GetConfig<PlayerConfig>().MaxHp, 100);
    EXPECT_EQ(store.GetConfigsList<PlayerConfig>().size(), 1u);

    ConfigsProvider empty;
    // With no row to take, registration throws, and the store is left without the config.
    EXPECT_THROW(TableFrom("PlayerConfigs", R"({"_configs":[]})")->RegisterTo(empty), Engine::InvalidOperationError);
    EXPECT_FALSE(empty.TryGetConfig<PlayerConfig>());
}

TEST(ConfigAssetTest, OtherKeysAndPositions)
{
    ConfigsProvider store;
    // Haptic rows are keyed by position and not by their Id text, so the repeated "A" is no
    // duplicate: it is found at 0 and again at 2.
    TableFrom("HapticConfigs", R"({"_configs":[{"Id":"A"},{"Id":"B"},{"Id":"A"}]})")->RegisterTo(store);
    EXPECT_EQ(store.GetConfig<HapticConfig>(0).Id, "A");
    EXPECT_EQ(store.GetConfig<HapticConfig>(2).Id, "A");

    // Here the key is the Quality value. The first row is found under 2, not under its position 0,
    // and the gap at 1 finds nothing.
    TableFrom("EffectQualityConfigs", R"({"_configs":[{"Quality":2,"SpawnHitFlash":true},{"Quality":0}]})")
        ->RegisterTo(store);
    EXPECT_TRUE(store.GetConfig<EffectQualityConfig>(2).SpawnHitFlash);
    EXPECT_FALSE(store.TryGetConfig<EffectQualityConfig>(1));
}

TEST(ConfigAssetTest, CatalogsAreTheSingleConfigOfTheirOwnType)
{
    ConfigsProvider store;
    // Three rows leave one entry: the empty Id is skipped, and the second "hit" replaces the
    // first, so the volume is 0.8 and not 0.5.
    TableFrom("AudioConfigs", R"({"_configs":[{"Id":"hit","Volume":0.5},{"Id":""},{"Id":"hit","Volume":0.8}]})")
        ->RegisterTo(store);
    auto audio = store.GetConfig<std::shared_ptr<AudioCatalog>>();
    EXPECT_EQ(audio->Count(), 1u);
    EXPECT_FLOAT_EQ(audio->TryGet("hit")->Volume, 0.8f);
    EXPECT_FALSE(audio->TryGet("miss"));

    // Localization settles repeats the other way round from audio: the first "a.b" stays and
    // "later" is ignored. Keys that are empty or start with # are left out, which leaves "a.b" and
    // "c" in table order.
    TableFrom("LocalizationConfigs", R"({"_configs":[{"Key":"a.b","Ko":"가","En":"A"},{"Key":"#comment","En":"x"},
        {"Key":"","En":"y"},{"Key":"a.b","En":"later"},{"Key":"c","Ko":"","En":"C"}]})")
        ->RegisterTo(store);
    auto texts = store.GetConfig<std::shared_ptr<LocalizationCatalog>>();
    EXPECT_EQ(texts->Keys(), (std::vector<std::string>{"a.b", "c"}));
    EXPECT_FALSE(texts->TryGet("#comment"));
    EXPECT_FALSE(texts->TryGet(""));
    auto first = *texts->TryGet("a.b");
    // English stands in whenever the wanted language has no text. That covers an undefined
    // language value, the empty Korean text of "c" and the Japanese text that the row never named.
    EXPECT_EQ(TextIn(first, Language::Ko), "가");
    EXPECT_EQ(TextIn(first, static_cast<Language>(7)), "A");
    EXPECT_EQ(TextIn(*texts->TryGet("c"), Language::Ko), "C");
    EXPECT_EQ(TextIn(first, Language::Ja), "A");
}

TEST(ConfigAssetTest, UnknownTablesHaveNoAsset)
{
    EXPECT_EQ(ConfigTables::CreateAsset("NoSuchConfigs"), nullptr);
    auto json = JsonValue::Parse(R"({"_configs":[{"Id":"x"}]})");
    // AssetFromJson answers with null where ReadTableJson would throw: a text Id in a numeric
    // member and absent JSON both end this way. Callers have to test the pointer before they
    // register the asset.
    EXPECT_EQ(ConfigTables::AssetFromJson("RelicConfigs", &json), nullptr);
    EXPECT_EQ(ConfigTables::AssetFromJson("RelicConfigs", nullptr), nullptr);
}

TEST(ArkConfigTest, StagePresetsHaveAnAssetButNoTable)
{
    // The asset is built directly because CreateAsset does not know this table name. Its lists are
    // kept as the text they came in, so "101|102" is not split while reading and an empty list is
    // still an accepted value.
    KeyedConfigAsset<ArkStagePresetConfig> presets;
    presets.ReadTableJson(
        JsonValue::Parse(R"({"_configs":[{"Id":7,"EnemyIds":"101|102","EnemyCounts":"5","SpawnIntervals":""}]})"));
    ASSERT_EQ(presets.Configs()->size(), 1u);
    EXPECT_EQ((*presets.Configs())[0].EnemyIds, "101|102");
    EXPECT_EQ((*presets.Configs())[0].EnemyCounts, "5");
    EXPECT_EQ(presets.AssetTypeName(), "ArkStagePresetConfigAsset");
    EXPECT_EQ(ConfigTables::CreateAsset("ArkStagePresetConfigs"), nullptr);
}

TEST(ConfigAssetTest, EveryNumberedRewardSlotReadsAsItsOwnCount)
{
    // Numbered slots are easy to get wrong: an amount read as a reward kind, or a middle slot left out,
    // which reading passes over silently and which the table then loses.
    struct Case
    {
        std::string_view Table;
        std::string_view Row;
    };
    // Values are chosen to show a mix-up. In the ranking row the four types are 3 to 6, the
    // amounts 11 to 14 and the box ids 21 to 24, so a slot read into its neighbour, or an amount
    // read as a type, gives a different number. The stage row gives its reward type by name and
    // has a negative amount.
    for (const Case& c : std::initializer_list<Case>{
             {"ArkStageConfigs", R"({"Id":6001,"RewardType1":"ArkGem","RewardAmount1":250,"RewardAmount2":-3})"},
             {"ArkOptionConfigs", R"({"Id":1,"SlotUnlockCost1":100,"SlotUnlockCost2":500,"SlotUnlockCost3":1000,)"
                                  R"("SlotUnlockCost4":1500,"RankUnlockCost2":500,"RankUnlockCost3":1000})"},
             {"ArkRankingRewardConfigs", R"({"Id":1,"RewardType1":3,"RewardType2":4,"RewardType3":5,"RewardType4":6,)"
                                         R"("RewardAmount1":11,"RewardAmount2":12,"RewardAmount3":13,)"
                                         R"("RewardAmount4":14,"RandomBoxId1":21,"RandomBoxId2":22,)"
                                         R"("RandomBoxId3":23,"RandomBoxId4":24})"},
             {"HordeTierRewardConfigs", R"({"Tier":2,"Grade":1,"RewardType1":3,"RewardAmount1":1500,)"
                                        R"("RewardType2":4,"RewardAmount2":20,"RewardType3":5,"RewardAmount3":7,)"
                                        R"("RandomBoxId1":31,"RandomBoxId2":32,"RandomBoxId3":33})"},
         })
    {
        auto asset = TableFrom(c.Table, std::string(R"({"_configs":[)") + std::string(c.Row) + "]}");
        // Kept as a named value because written refers to a row inside it.
        const JsonValue table = asset->ToTableJson();
        const JsonValue& written = table.Find("_configs")->AsArray().at(0);
        const JsonValue given = JsonValue::Parse(c.Row);
        // The loop runs over the members of the given row, so members that are written with
        // default values and were not given are not compared. A missing one stops the test before
        // the pointer is used.
        for (const auto& [member, value] : given.AsObject())
        {
            const JsonValue* read = written.Find(member);
            ASSERT_NE(read, nullptr) << c.Table << "." << member;
            // A kind given by name is written back as its number, so the text "ArkGem" is compared
            // with the enum value and not with itself.
            if (value.IsString())
                EXPECT_EQ(read->AsInt64(), static_cast<std::int64_t>(StageRewardType::ArkGem)) << member;
            else
                EXPECT_EQ(read->AsInt64(), value.AsInt64()) << c.Table << "." << member;
        }
    }
}

TEST(ArkConfigTest, CardEffectTypesReadByNameOrNumberAcrossTheGaps)
{
    struct Case
    {
        std::string_view Text;
        std::optional<ArkCardEffectType> Expected;
    };
    // Config text may hold either form, so both the names and the numbers are part of the data
    // format: renumbering a member would change what "106" or "1200" means in existing tables. A
    // name that lacks its last letter does not match, since there is no partial matching.
    for (const Case& c : std::initializer_list<Case>{
             {"CommonIncreaseDamage", ArkCardEffectType::CommonIncreaseDamage},
             {"0", ArkCardEffectType::CommonIncreaseDamage},
             {"UnitGrantSubSkill", ArkCardEffectType::UnitGrantSubSkill},
             {"106", ArkCardEffectType::BunkerEnableSteampack},
             {"KeycatScaleClawDamage", ArkCardEffectType::KeycatScaleClawDamage},
             {"1200", ArkCardEffectType::KeycatScaleClawDamage},
             {"CommonIncreaseDamag", std::nullopt},
         })
        EXPECT_EQ(Engine::TryParseEnum<ArkCardEffectType>(c.Text), c.Expected) << c.Text;

    // An undefined number still reads, so that its effect path can pass it by.
    EXPECT_EQ(Engine::TryParseEnum<ArkCardEffectType>("7"), static_cast<ArkCardEffectType>(7));
    EXPECT_EQ(Engine::EnumToString(ArkCardEffectType::MindControlAddMindDominateAttackSpeed),
              "MindControlAddMindDominateAttackSpeed");
}

TEST(VfxScaleConfigAssetTest, LaterEntriesWinAndEmptyKeysAreSkipped)
{
    VfxScaleConfigAsset asset;
    // This asset has its own reader and its own list name, "_entries". The second "A" replaces 1.5
    // with 0.8 and the empty key is dropped, so one scale remains of three entries.
    asset.ReadJson(JsonValue::Parse(
        R"({"_entries":[{"EffectKey":"A","Scale":1.5},{"EffectKey":"","Scale":2},{"EffectKey":"A","Scale":0.8}]})"));
    auto scales = asset.ToDictionary();
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_FLOAT_EQ(scales.at("A"), 0.8f);
}

} // namespace
