// Checks the tables in content/configs against the row types of the game. The checks run over every
// table that has an asset class and every row the files hold, so they grow with the content.

#include "engine/core/Utf8.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/configs/HordeGrades.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/data/configs/loading/ChartingCatalog.h"
#include "game/data/types/CombatTypes.h"
#include "game/data/types/PassTypes.h"
#include "game/data/types/SkillResearchTypes.h"

#include "engine/core/JsonValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace Quellmark;
using Engine::JsonArray;
using Engine::JsonValue;

fs::path ContentFolder()
{
    const char* source = std::getenv("QUELLMARK_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content";
}

std::string ReadFile(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The tables that the bake makes from other sources rather than from a file of content/configs.
bool IsBaked(std::string_view tableName)
{
    return tableName == "LocalizationConfigs";
}

// The value of the data-address attribute on a picture's root element, or empty without one.
std::string SvgAddress(const std::string& svg)
{
    const auto root = svg.find("<svg");
    if (root == std::string::npos)
        return {};
    const auto rootEnd = svg.find('>', root);
    const auto attribute = svg.find("data-address=", root);
    if (attribute == std::string::npos || attribute > rootEnd)
        return {};
    const auto open = attribute + std::string_view("data-address=").size();
    const char quote = svg[open];
    const auto close = svg.find(quote, open + 1);
    return close == std::string::npos ? std::string() : svg.substr(open + 1, close - open - 1);
}

struct ContentTables
{
    std::map<std::string, JsonValue, std::less<>> Tables;
    std::set<std::string, std::less<>> TextKeys;
    std::set<std::string, std::less<>> AssetNames;

    ContentTables()
    {
        const fs::path content = ContentFolder();
        for (const auto& file : fs::directory_iterator(content / "configs"))
            // The UI configs asset lists the screens for the UI service; it holds no rows of the game.
            if (file.path().extension() == ".json" && file.path().stem() != "UiConfigs")
                Tables.emplace(file.path().stem().string(), JsonValue::Parse(ReadFile(file.path())));
        for (const auto& file : fs::directory_iterator(content / "texts"))
        {
            JsonValue texts = JsonValue::Parse(ReadFile(file.path()));
            for (const auto& member : texts.AsObject())
                TextKeys.insert(member.Name);
        }
        for (std::string_view folder : {"art", "audio"})
            for (const auto& file : fs::recursive_directory_iterator(content / folder))
                if (file.is_regular_file())
                {
                    AssetNames.insert(file.path().stem().string());
                    // A picture may carry an address of its own, by which the game asks for it.
                    if (file.path().extension() == ".svg")
                        if (const auto address = SvgAddress(ReadFile(file.path())); !address.empty())
                            AssetNames.insert(address);
                }
        if (fs::exists(content / "templates"))
            for (const auto& file : fs::recursive_directory_iterator(content / "templates"))
                if (file.path().extension() == ".xml")
                    AssetNames.insert(
                        file.path().lexically_relative(content / "templates").replace_extension().generic_string());
    }

    static const ContentTables& Get()
    {
        static const ContentTables tables;
        return tables;
    }

    const JsonArray& RowsOf(std::string_view tableName) const
    {
        static const JsonArray none;
        auto table = Tables.find(tableName);
        if (table == Tables.end() || !table->second.Find("_configs") || !table->second.Find("_configs")->IsArray())
            return none;
        return table->second.Find("_configs")->AsArray();
    }
};

TEST(ContentTablesTest, EveryTableHasAFileAndEveryFileATable)
{
    const auto& content = ContentTables::Get();
    const auto known = ConfigTables::Names();
    for (std::string_view name : known)
        if (!IsBaked(name))
            EXPECT_TRUE(content.Tables.contains(name)) << "content/configs has no " << name << ".json";
    for (const auto& [name, json] : content.Tables)
    {
        EXPECT_TRUE(std::find(known.begin(), known.end(), name) != known.end())
            << "content/configs/" << name << ".json is no table of the game";
        const std::string address = "Configs/" + name;
        EXPECT_TRUE(std::find(AddressableKeys::AllConfigKeys.begin(), AddressableKeys::AllConfigKeys.end(), address) !=
                    AddressableKeys::AllConfigKeys.end())
            << name << " is not loaded at start-up";
    }
}

TEST(ContentTablesTest, EveryTableOfTheLoadListHasAnAssetClass)
{
    for (std::string_view address : AddressableKeys::AllConfigKeys)
        EXPECT_NE(ConfigTables::CreateAsset(ChartingTableNames::FromAddressableKey(address)), nullptr) << address;
}

TEST(ContentTablesTest, EveryTableRegisters)
{
    for (const auto& [name, json] : ContentTables::Get().Tables)
    {
        auto asset = ConfigTables::AssetFromJson(name, &json);
        ASSERT_NE(asset, nullptr) << name << " does not read";
        std::string error;
        EXPECT_TRUE(ChartingCatalog::TryValidateRegistration(*asset, &error)) << name << ": " << error;
    }
}

// A member that the row type does not have would silently read as zero; one left out hides a field.
TEST(ContentTablesTest, EveryRowNamesExactlyTheFieldsOfItsType)
{
    for (const auto& [name, json] : ContentTables::Get().Tables)
    {
        auto asset = ConfigTables::AssetFromJson(name, &json);
        if (!asset)
            continue;
        JsonValue writtenTable = asset->ToTableJson();
        const auto& rows = ContentTables::Get().RowsOf(name);
        const auto& written = writtenTable.Find("_configs")->AsArray();
        ASSERT_EQ(rows.size(), written.size()) << name;
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            std::vector<std::string> members, fields;
            for (const auto& member : rows[i].AsObject())
                members.push_back(member.Name);
            for (const auto& field : written[i].AsObject())
                fields.push_back(field.Name);
            EXPECT_EQ(members, fields) << name << " row " << i;
        }
    }
}

TEST(ContentTablesTest, TablesAreWrittenOneRowALine)
{
    for (const auto& [name, json] : ContentTables::Get().Tables)
    {
        std::istringstream lines(ReadFile(ContentFolder() / "configs" / (name + ".json")));
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, R"({"_configs":[)") << name;
        std::size_t rows = 0;
        while (std::getline(lines, line) && line != "]}")
        {
            if (!line.empty() && line.back() == ',')
                line.pop_back();
            EXPECT_NO_THROW(JsonValue::Parse(line)) << name << ": " << line;
            ++rows;
        }
        EXPECT_EQ(line, "]}") << name;
        EXPECT_EQ(rows, ContentTables::Get().RowsOf(name).size()) << name;
    }
}

// Every member whose name ends in Key holds a text key (a bare Key, GroupKey, EffectKey and EntitlementKey
// are ids, and a daily shop row's IconKey is the address of its icon), and
// every member that ends in Addressable or Address names an asset; empty means none.
TEST(ContentTablesTest, EveryTextKeyAndAddressExists)
{
    const auto& content = ContentTables::Get();
    auto endsWith = [](std::string_view text, std::string_view end) {
        return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
    };
    for (const auto& [name, json] : content.Tables)
        for (const auto& row : content.RowsOf(name))
            for (const auto& member : row.AsObject())
            {
                if (!member.Value.IsString() || member.Value.AsString().empty())
                    continue;
                const std::string& value = member.Value.AsString();
                if (endsWith(member.Name, "Key") && member.Name != "Key" && member.Name != "GroupKey" &&
                    member.Name != "EffectKey" && member.Name != "EntitlementKey" && member.Name != "IconKey")
                    EXPECT_TRUE(content.TextKeys.contains(value)) << name << "." << member.Name << ": " << value;
                // A list of addresses is written with "|" between them, as a stage's tiles are. A skin's
                // animation clip is a state of the skin preview's animator, checked below.
                if ((endsWith(member.Name, "Addressable") || endsWith(member.Name, "Address") ||
                     member.Name == "IconKey") &&
                    member.Name != "UiAnimClipAddress")
                    for (const auto& address :
                         Engine::Utf8::Split(value, "|", Engine::Utf8::SplitOptions::TrimAndRemoveEmpty))
                        EXPECT_TRUE(content.AssetNames.contains(address))
                            << name << "." << member.Name << ": " << address;
            }
}

// A field of one table that names a row of another, by that table's key field.
struct Reference
{
    std::string_view Table;
    std::string_view Field;
    std::string_view Target;
    std::string_view TargetKey;
};

constexpr Reference References[] = {
    {"UnitConfigs", "RequiredSkillId0", "SkillConfigs", "Id"},
    {"UnitConfigs", "RequiredSkillId1", "SkillConfigs", "Id"},
    {"UnitConfigs", "RequiredSkillId2", "SkillConfigs", "Id"},
    {"UnitConfigs", "RequiredSkillId3", "SkillConfigs", "Id"},
    {"UnitLevelEffectConfigs", "UnitId", "UnitConfigs", "Id"},
    {"UnitLevelEffectConfigs", "SubSkillId", "UnitSubSkillConfigs", "Id"},
    {"EnemyConfigs", "SkillId", "BossSkillConfigs", "Id"},
    {"EnemyConfigs", "SplitEnemyId", "EnemyConfigs", "Id"},
    {"BossSkillConfigs", "SpawnEnemyId", "EnemyConfigs", "Id"},
    {"BossSkillConfigs", "HatchEnemyId", "EnemyConfigs", "Id"},
    {"BountyConfigs", "EnemyConfigId", "EnemyConfigs", "Id"},
    {"WaveConfigs", "StageId", "StageConfigs", "Id"},
    {"StageConfigs", "RepeatFromWaveId", "WaveConfigs", "Id"},
    {"StageDialogueConfigs", "StageId", "StageConfigs", "Id"},
    {"StageRewardConfigs", "StageId", "StageConfigs", "Id"},
    {"StageBoxDropConfigs", "StageId", "StageConfigs", "Id"},
    {"StageBoxDropConfigs", "RandomBoxId", "RandomBoxConfigs", "Id"},
    {"WaveMilestoneRewardConfigs", "StageId", "StageConfigs", "Id"},
    {"WaveMilestoneRewardConfigs", "DisplayEnemyId", "EnemyConfigs", "Id"},
    {"WaveMilestoneRewardConfigs", "UnitConfigId", "UnitConfigs", "Id"},
    {"SkillResearchNodeConfigs", "PrerequisiteId", "SkillResearchNodeConfigs", "Id"},
    {"SkillResearchNodeConfigs", "TargetSkillId", "SkillConfigs", "Id"},
    {"RelicGachaConfigs", "Id", "RelicConfigs", "Id"},
    {"AncientWeaponUpgradeParamConfigs", "WeaponId", "AncientWeaponListConfigs", "Id"},
    {"AncientWeaponEffectConfigs", "WeaponId", "AncientWeaponListConfigs", "Id"},
    {"AncientWeaponListConfigs", "MatchedUnitId", "UnitConfigs", "Id"},
    {"TraitConfigs", "TargetUnitId", "UnitConfigs", "Id"},
    {"BunkerSkinSkillConfigs", "TargetSkillId", "SkillConfigs", "Id"},
    {"SkinSelectionGroupConfigs", "SkinShardSkinId", "SkinConfigs", "Id"},
    {"SkinSelectionBoxConfigs", "GroupId", "SkinSelectionGroupConfigs", "GroupId"},
};

TEST(ContentTablesTest, EveryIdThatARowNamesExists)
{
    const auto& content = ContentTables::Get();
    for (const auto& reference : References)
    {
        std::set<std::int64_t> targets;
        for (const auto& row : content.RowsOf(reference.Target))
            if (const JsonValue* key = row.Find(reference.TargetKey); key && key->IsInteger())
                targets.insert(key->AsInt64());
        for (const auto& row : content.RowsOf(reference.Table))
        {
            const JsonValue* id = row.Find(reference.Field);
            // 0 names nothing.
            if (!id || !id->IsInteger() || id->AsInt64() <= 0)
                continue;
            EXPECT_TRUE(targets.contains(id->AsInt64())) << reference.Table << "." << reference.Field << " "
                                                         << id->AsInt64() << " is no row of " << reference.Target;
        }
    }
}

// The zones that researched skills lay and the looks of the rear cone and the side strike go by keys of the
// battle's own, not by a row's address: without a template a zone has no pool, so laying it raises on every
// landing, and a look never shows. The pools load the two looks for the skills of one pattern each, so a
// research that gives the cone or the strikes to a skill of another pattern strikes unseen.
TEST(ContentTablesTest, TheResearchZonesAndLooksHaveTemplatesAndSkillsThatLoadThem)
{
    const auto& content = ContentTables::Get();
    for (const auto key : {AddressableKeys::ResearchBlackholeZonePrefab, AddressableKeys::ResearchFireFieldZonePrefab,
                           AddressableKeys::ResearchRearConeVfx, AddressableKeys::ResearchNearbyStrikeVfx})
        EXPECT_TRUE(content.AssetNames.contains(key)) << key;

    std::map<std::int64_t, std::int64_t> patterns;
    for (const auto& skill : content.RowsOf("SkillConfigs"))
        patterns[skill.Find("Id")->AsInt64()] = skill.Find("AttackPattern")->AsInt64();
    const std::map<std::int64_t, std::int64_t> loadingPattern{
        {static_cast<std::int64_t>(SkillResearchEffectParam::RearCone),
         static_cast<std::int64_t>(AttackPattern::MultiTargetProjectile)},
        {static_cast<std::int64_t>(SkillResearchEffectParam::NearbyStrike),
         static_cast<std::int64_t>(AttackPattern::FastProjectile)}};
    for (const auto& node : content.RowsOf("SkillResearchNodeConfigs"))
        if (const auto pattern = loadingPattern.find(node.Find("EffectParam")->AsInt64());
            pattern != loadingPattern.end())
            EXPECT_EQ(patterns[node.Find("TargetSkillId")->AsInt64()], pattern->second)
                << "research node " << node.Find("Id")->AsInt64();
}

// Every sub-skill that a unit unlocks, and the unit's main skill, shows in a slot of the unit's info: without an
// icon of its own the slot falls back to the unit's face, and one slot can no longer be told from the next.
TEST(ContentTablesTest, EverySkillThatAUnitShowsHasItsOwnIcon)
{
    const auto& content = ContentTables::Get();
    std::map<std::int64_t, std::string> icons;
    for (const auto& row : content.RowsOf("UnitSubSkillConfigs"))
        icons[row.Find("Id")->AsInt64()] = row.Find("IconAddressable")->AsString();
    std::map<std::int64_t, std::set<std::string>> iconsOfUnit;
    for (const auto& row : content.RowsOf("UnitConfigs"))
    {
        const std::int64_t unit = row.Find("Id")->AsInt64();
        const std::string& main = row.Find("MainSkillIconAddressable")->AsString();
        EXPECT_FALSE(main.empty()) << "unit " << unit << " has no main-skill icon";
        EXPECT_NE(main, row.Find("IconAddressable")->AsString())
            << "unit " << unit << " shows its face as its main skill";
        if (!main.empty())
            iconsOfUnit[unit].insert(main);
    }
    for (const auto& row : content.RowsOf("UnitLevelEffectConfigs"))
    {
        const std::int64_t subSkill = row.Find("SubSkillId")->AsInt64();
        if (subSkill <= 0)
            continue;
        const std::string& icon = icons[subSkill];
        EXPECT_FALSE(icon.empty()) << "sub-skill " << subSkill << " has no icon";
        if (!icon.empty())
            EXPECT_TRUE(iconsOfUnit[row.Find("UnitId")->AsInt64()].insert(icon).second)
                << "unit " << row.Find("UnitId")->AsInt64() << " shows " << icon << " in two slots";
    }
}

// A part of a composite key that reaches the next multiplier would collide with another row's key.
struct KeyPart
{
    std::string_view Table;
    std::string_view Field;
    std::int64_t Below;
};

constexpr KeyPart KeyParts[] = {
    {"SkillUpgradeCostConfigs", "Level", 1000},
    {"WaveMilestoneRewardConfigs", "Wave", 1000},
    {"AncientWeaponUpgradeParamConfigs", "ParamOrder", 10},
    {"BeginnerPackageRewardConfigs", "Day", 10},
    {"BeginnerPackageRewardConfigs", "RewardType", 100},
    {"HordeWaveRewardConfigs", "Difficulty", 100},
    {"HordeWaveRewardConfigs", "SlotIndex", 100},
    {"HordeRunRewardConfigs", "SlotIndex", 100},
    {"HordeTierRewardConfigs", "Grade", 10},
    {"PassTierConfigs", "TierIndex", 1000},
    {"PassTrackConfigs", "TrackIndex", 1000},
    {"PassTierRewardConfigs", "TierIndex", 1000},
    {"PassTierRewardConfigs", "TrackIndex", 100},
    {"PassWavePointConfigs", "MinWave", 100000},
};

TEST(ContentTablesTest, CompositeKeyPartsStayBelowTheirMultiplier)
{
    for (const auto& part : KeyParts)
        for (const auto& row : ContentTables::Get().RowsOf(part.Table))
            if (const JsonValue* value = row.Find(part.Field))
            {
                EXPECT_GE(value->AsInt64(), 0) << part.Table << "." << part.Field;
                EXPECT_LT(value->AsInt64(), part.Below) << part.Table << "." << part.Field;
            }
}

// A membership's daily rewards are numbered in table order below its id times 100.
TEST(ContentTablesTest, MembershipsHaveFewerThanAHundredDailyRewards)
{
    std::map<std::int64_t, int> rewards;
    for (const auto& row : ContentTables::Get().RowsOf("MembershipDailyRewardConfigs"))
        EXPECT_LT(++rewards[row.Find("MembershipId")->AsInt64()], 100);
}

// The event shops count, limit and sell their goods by item id alone, so no two events share one.
TEST(ContentTablesTest, EachEventShopItemIdBelongsToOneEvent)
{
    std::map<std::int64_t, std::string> events;
    for (const auto& row : ContentTables::Get().RowsOf("EventShopConfigs"))
    {
        const auto [event, added] = events.emplace(row.Find("ItemID")->AsInt64(), row.Find("EventType")->AsString());
        EXPECT_TRUE(added || event->second == row.Find("EventType")->AsString())
            << "item id " << event->first << " of " << event->second;
    }
}

// Weapon parameters are looked up under WeaponId x 10 + ParamOrder, so that must be their Id.
TEST(ContentTablesTest, WeaponParameterIdsFollowTheirWeaponAndOrder)
{
    for (const auto& row : ContentTables::Get().RowsOf("AncientWeaponUpgradeParamConfigs"))
        EXPECT_EQ(row.Find("Id")->AsInt64(), row.Find("WeaponId")->AsInt64() * 10 + row.Find("ParamOrder")->AsInt64());
}

} // namespace

namespace {

// The relic gacha's first three picks ever are relics 13, 18 and 17, and every later pick a row of its
// table: each must be a relic, drawn with a positive weight.
TEST(ContentTablesTest, TheRelicGachaDrawsOnlyRelicsThatExist)
{
    const auto& content = ContentTables::Get();
    std::set<std::int64_t> relics;
    for (const auto& row : content.RowsOf("RelicConfigs"))
        relics.insert(row.Find("Id")->AsInt64());
    for (auto guaranteed : {13, 18, 17})
        EXPECT_TRUE(relics.contains(guaranteed)) << guaranteed;
    const auto& gacha = content.RowsOf("RelicGachaConfigs");
    EXPECT_FALSE(gacha.empty());
    for (const auto& row : gacha)
    {
        EXPECT_TRUE(relics.contains(row.Find("Id")->AsInt64())) << row.Find("Id")->AsInt64();
        EXPECT_GT(row.Find("Weight")->AsInt64(), 0) << row.Find("Id")->AsInt64();
    }
}

// A lobby tutorial's step that points at a target no screen marks waits for ever under its dim: every
// target of the lobby sequences and the Ark lobby's is marked by a template, or is a unit card, which the
// unit tab registers under "Unit_PoolCard_Unit" and the unit's id.
TEST(ContentTablesTest, EveryTargetOfTheLobbyTutorialsIsMarkedOnItsScreen)
{
    const auto& content = ContentTables::Get();
    std::set<std::string, std::less<>> marked;
    for (const auto& file : fs::recursive_directory_iterator(ContentFolder() / "templates"))
    {
        if (file.path().extension() != ".xml")
            continue;
        const std::string text = ReadFile(file.path());
        constexpr std::string_view Marker = "<TutorialTarget target=\"";
        for (auto at = text.find(Marker); at != std::string::npos; at = text.find(Marker, at + 1))
        {
            const auto start = at + Marker.size();
            marked.insert(text.substr(start, text.find('"', start) - start));
        }
    }
    for (const auto& row : content.RowsOf("UnitConfigs"))
        marked.insert("Unit_PoolCard_Unit" + std::to_string(row.Find("Id")->AsInt64()));

    std::set<std::string, std::less<>> sequences;
    for (const auto& row : content.RowsOf("TutorialSequenceConfigs"))
    {
        const std::string sequence = row.Find("SequenceId")->AsString();
        if (!sequence.starts_with("TutorialB_") && sequence != "TutorialC_Ark")
            continue;
        sequences.insert(sequence);
        std::vector<std::string> targets;
        if (const auto& target = row.Find("TargetId")->AsString(); !target.empty())
            targets.push_back(target);
        std::istringstream payload(row.Find("Payload")->AsString());
        for (std::string entry; std::getline(payload, entry, ';');)
        {
            const auto equals = entry.find('=');
            const auto key = entry.substr(0, equals);
            if (equals == std::string::npos || (key != "highlightIds" && key != "pointerId"))
                continue;
            std::istringstream ids(entry.substr(equals + 1));
            for (std::string id; std::getline(ids, id, ',');)
                targets.push_back(id);
        }
        for (const auto& target : targets)
            EXPECT_TRUE(marked.contains(target)) << sequence << " row " << row.Find("Id")->AsInt64() << " points at "
                                                 << target << ", which no screen marks";
    }
    EXPECT_EQ(sequences, (std::set<std::string, std::less<>>{"TutorialB_Gacha", "TutorialB_Unit", "TutorialC_Ark"}));
}

} // namespace

// A Horde tier's grade bands name their first ranks: the best grade starts at rank 1 and each next band further down.
TEST(ContentTablesTest, EachHordeTiersGradeBandsStartAtRankOneAndFallGradeByGrade)
{
    std::map<std::int64_t, std::map<std::int64_t, std::int64_t>> cutlines;
    for (const auto& row : ContentTables::Get().RowsOf("HordeTierRewardConfigs"))
        cutlines[row.Find("Tier")->AsInt64()][row.Find("Grade")->AsInt64()] = row.Find("RankingCutline")->AsInt64();
    ASSERT_FALSE(cutlines.empty());
    for (const auto& [tier, grades] : cutlines)
    {
        EXPECT_EQ(grades.begin()->second, 1) << "tier " << tier;
        for (auto next = std::next(grades.begin()); next != grades.end(); ++next)
            EXPECT_GT(next->second, std::prev(next)->second) << "tier " << tier << " grade " << next->first;
        // The offline stand-in and a server without the table grade by the same bands.
        std::vector<std::int32_t> firstRanks;
        for (const auto& [grade, cutline] : grades)
            firstRanks.push_back(static_cast<std::int32_t>(cutline));
        EXPECT_EQ(firstRanks,
                  std::vector<std::int32_t>(HordeGrades::DefaultCutlines.begin(), HordeGrades::DefaultCutlines.end()))
            << "tier " << tier;
    }
}

// A Horde tier's minimum score asks for waves cleared at a difficulty: a run given up at once scores the
// difficulty's points alone, which never reach it, and the tiers above ask for no less.
TEST(ContentTablesTest, EachHordeTiersMinimumAsksForClearedWavesAtADifficulty)
{
    const auto combat = ContentTables::Get().RowsOf("HordeCombatSettingsConfigs");
    ASSERT_EQ(combat.size(), 1u);
    const auto difficultyPoints = combat.front().Find("ScoreDifficultyCoeff")->AsInt64();
    const auto wavePoints = combat.front().Find("ScoreWaveClearCoeff")->AsInt64();
    const auto totalWaves = combat.front().Find("TotalWaves")->AsInt64();
    std::int64_t hardest = 0;
    for (const auto& row : ContentTables::Get().RowsOf("HordeStageConfigs"))
        hardest = std::max(hardest, row.Find("Difficulty")->AsInt64());

    std::map<std::int64_t, std::set<std::int64_t>> minimums;
    for (const auto& row : ContentTables::Get().RowsOf("HordeTierRewardConfigs"))
        minimums[row.Find("Tier")->AsInt64()].insert(row.Find("MinClearPoint")->AsInt64());
    ASSERT_EQ(minimums.size(), 8u);
    std::int64_t below = 0;
    for (const auto& [tier, values] : minimums)
    {
        ASSERT_EQ(values.size(), 1u) << "every grade of tier " << tier << " asks for the same score";
        const auto minimum = *values.begin();
        const auto difficulty = minimum / difficultyPoints;
        const auto waves = (minimum % difficultyPoints + wavePoints - 1) / wavePoints;
        EXPECT_GE(difficulty, 1) << "tier " << tier;
        EXPECT_LE(difficulty, hardest) << "tier " << tier;
        EXPECT_GE(waves, 5) << "tier " << tier << ": a give-up at difficulty " << difficulty << " scores "
                            << difficulty * difficultyPoints << " against " << minimum;
        EXPECT_LT(waves, totalWaves) << "tier " << tier;
        EXPECT_GE(minimum, below) << "tier " << tier;
        below = minimum;
    }
}

// A Horde theme's waves up to its first chief are fought by any deck: their stream, elites and chief all walk,
// so that a deck without air reach is not walled in the first waves (the flyers join from wave 6), and every
// difficulty's first waves send the same kinds.
TEST(ContentTablesTest, EachHordeThemesWavesUpToItsFirstChiefWalk)
{
    std::set<std::int64_t> flyers;
    for (const auto& row : ContentTables::Get().RowsOf("EnemyConfigs"))
        if (row.Find("IsAir")->AsBool())
            flyers.insert(row.Find("Id")->AsInt64());
    ASSERT_FALSE(flyers.empty());
    int early = 0;
    for (const auto& row : ContentTables::Get().RowsOf("HordeWaveConfigs"))
    {
        if (row.Find("WaveIndex")->AsInt64() > 5)
            continue;
        ++early;
        for (const char* field : {"EnemyIds", "EliteEnemyIds", "BossEnemyIds"})
            for (const auto& id :
                 Engine::Utf8::Split(row.Find(field)->AsString(), "|", Engine::Utf8::SplitOptions::TrimAndRemoveEmpty))
                EXPECT_FALSE(flyers.contains(std::strtoll(std::string(id).c_str(), nullptr, 10)))
                    << "wave " << row.Find("Id")->AsInt64() << "." << field << ": " << id;
    }
    EXPECT_EQ(early, 5 * 5 * 5) << "five waves of five difficulties of five themes";
}

// The Ark ranking's rewards show a medal in place of the range of a row that starts at ranks 1 to 3, so such
// a row holds its one rank alone; the rows follow one another without a gap.
TEST(ContentTablesTest, EachArkRankingRewardOfAMedalHoldsOneRank)
{
    std::int64_t next = 1;
    int medals = 0;
    for (const auto& row : ContentTables::Get().RowsOf("ArkRankingRewardConfigs"))
    {
        const auto start = row.Find("StartRanking")->AsInt64();
        const auto end = row.Find("EndRanking")->AsInt64();
        EXPECT_EQ(start, next) << "row " << row.Find("Id")->AsInt64();
        if (start <= 3)
        {
            ++medals;
            EXPECT_EQ(end, start) << "row " << row.Find("Id")->AsInt64();
        }
        // An end below 1 is open; no row may follow it.
        next = end < 1 ? -1 : end + 1;
    }
    EXPECT_EQ(medals, 3);
}

// Every Ark upgrade raises both numbers that its popup shows, the tech power and the bunker's health, over
// the level before, so that no upgrade reads "10 → 10".
TEST(ContentTablesTest, EachArkUpgradeLevelRaisesTechPowerAndBunkerHealth)
{
    std::int64_t power = 0;
    std::int64_t health = 0;
    for (const auto& row : ContentTables::Get().RowsOf("ArkAtkConfigs"))
    {
        const auto level = row.Find("Id")->AsInt64();
        EXPECT_GT(row.Find("TechPower")->AsInt64(), power) << "level " << level;
        EXPECT_GT(row.Find("BunkerHp")->AsInt64(), health) << "level " << level;
        power = row.Find("TechPower")->AsInt64();
        health = row.Find("BunkerHp")->AsInt64();
    }
    EXPECT_GT(power, 0);
}

// A relic not yet found reads, in its detail as in the grid, the one copy that makes it the relic: the upgrade
// row of level 0, which no upgrade uses.
TEST(ContentTablesTest, ARelicNotYetFoundAsksForItsOneCopy)
{
    int found = 0;
    for (const auto& row : ContentTables::Get().RowsOf("RelicUpgradeConfigs"))
        if (row.Find("Id")->AsInt64() == 0)
        {
            ++found;
            EXPECT_EQ(row.Find("RequiredCopies")->AsInt64(), 1);
            EXPECT_EQ(row.Find("GoldCost")->AsInt64(), 0);
        }
    EXPECT_EQ(found, 1);
}

// A matched weapon's parameters give their unit something from level 0, so its description never reads a
// bonus of 0, and the fan of stars grows in its whole steps of 15 degrees, so each level widens it.
TEST(ContentTablesTest, MatchedWeaponParametersShowAChangeAtEveryLevel)
{
    std::set<std::int64_t> matched;
    for (const auto& row : ContentTables::Get().RowsOf("AncientWeaponListConfigs"))
        if (row.Find("MatchedUnitId")->AsInt64() > 0)
            matched.insert(row.Find("Id")->AsInt64());
    ASSERT_FALSE(matched.empty());
    int rows = 0;
    for (const auto& row : ContentTables::Get().RowsOf("AncientWeaponUpgradeParamConfigs"))
    {
        if (!matched.contains(row.Find("WeaponId")->AsInt64()))
            continue;
        ++rows;
        const auto id = row.Find("Id")->AsInt64();
        EXPECT_GT(row.Find("BaseValue")->AsDouble(), 0.0) << "row " << id;
        EXPECT_GT(row.Find("PerLevelDelta")->AsDouble(), 0.0) << "row " << id;
        if (row.Find("EffectKey")->AsString() == "ShurikenSpreadBonusDeg")
            for (const char* field : {"BaseValue", "PerLevelDelta"})
                EXPECT_EQ(std::fmod(row.Find(field)->AsDouble(), 15.0), 0.0) << "row " << id << " " << field;
    }
    EXPECT_GT(rows, 0);
}

// The Horde's pass grows by the Horde's entries alone: a pass of mission points would take every daily milestone's
// points too and pay its free track at each weekly reset, Horde played or not.
TEST(ContentTablesTest, TheHordePassCountsTheHordesEntryPoints)
{
    const auto settings = ContentTables::Get().RowsOf("HordeSettingsConfigs");
    ASSERT_EQ(settings.size(), 1u);
    const auto hordePass = settings.front().Find("PassId")->AsInt64();
    int found = 0;
    for (const auto& row : ContentTables::Get().RowsOf("PassConfigs"))
        if (row.Find("PassId")->AsInt64() == hordePass)
        {
            ++found;
            EXPECT_EQ(row.Find("ProgressType")->AsInt64(), static_cast<std::int64_t>(PassProgressType::EntryPoint));
        }
    EXPECT_EQ(found, 1);
}

// A pass that counts the best waves counts what the player has already done, so a season reset would let
// its tiers be claimed again at once: such a pass never resets. The newbie pass counts the training's
// mission points and never resets either.
TEST(ContentTablesTest, WaveSumPassesAndTheNewbiePassArePermanent)
{
    int waveSums = 0;
    bool newbie = false;
    for (const auto& row : ContentTables::Get().RowsOf("PassConfigs"))
    {
        const auto passId = row.Find("PassId")->AsInt64();
        const auto progress = row.Find("ProgressType")->AsInt64();
        const auto reset = row.Find("ResetType")->AsInt64();
        if (progress == static_cast<std::int64_t>(PassProgressType::WaveSum))
        {
            ++waveSums;
            EXPECT_EQ(reset, static_cast<std::int64_t>(PassResetType::Permanent)) << passId;
        }
        if (passId == 100)
        {
            newbie = true;
            EXPECT_EQ(progress, static_cast<std::int64_t>(PassProgressType::MissionPoint));
            EXPECT_EQ(reset, static_cast<std::int64_t>(PassResetType::Permanent));
        }
    }
    EXPECT_GE(waveSums, 1);
    EXPECT_TRUE(newbie);
}

// The Ark pass grows by the season's highest Ark stage, and its paid track 2, which opens the module
// selection package, is sold in the store as a pass product.
TEST(ContentTablesTest, TheArkPassCountsTheArkStagesAndSellsItsPaidTrack)
{
    constexpr std::int64_t arkPass = 200;
    int passes = 0;
    for (const auto& row : ContentTables::Get().RowsOf("PassConfigs"))
        if (row.Find("PassId")->AsInt64() == arkPass)
        {
            ++passes;
            EXPECT_EQ(row.Find("ProgressType")->AsInt64(),
                      static_cast<std::int64_t>(PassProgressType::ArkStageProgress));
        }
    EXPECT_EQ(passes, 1);
    std::string paidProduct;
    for (const auto& row : ContentTables::Get().RowsOf("PassTrackConfigs"))
        if (row.Find("PassId")->AsInt64() == arkPass && row.Find("TrackIndex")->AsInt64() == 2)
        {
            EXPECT_EQ(row.Find("UnlockMethod")->AsInt64(), static_cast<std::int64_t>(PassUnlockMethod::Iap));
            paidProduct = row.Find("IapProductId")->AsString();
        }
    ASSERT_FALSE(paidProduct.empty());
    const auto products = ContentTables::Get().RowsOf("IapProductConfigs");
    EXPECT_TRUE(std::ranges::any_of(products, [&paidProduct](const auto& row) {
        return row.Find("ProductId")->AsString() == paidProduct &&
               row.Find("Kind")->AsInt64() == static_cast<std::int64_t>(IapProductKind::Pass);
    }));
}

// A skin's animation clip names a state of the skin preview's animator, which plays it in every skin popup,
// and of the ranking rows' bunker.
TEST(ContentTablesTest, EverySkinsAnimationClipIsAStateOfTheSkinPreview)
{
    const std::string preview = ReadFile(ContentFolder() / "templates" / "lobby" / "skins" / "SkinPreview.xml");
    const std::string ranking = ReadFile(ContentFolder() / "templates" / "kit" / "RankingSkin.xml");
    int clips = 0;
    for (const auto& row : ContentTables::Get().RowsOf("SkinConfigs"))
    {
        const auto* clip = row.Find("UiAnimClipAddress");
        if (!clip || !clip->IsString() || clip->AsString().empty())
            continue;
        ++clips;
        const auto state = "state=\"" + clip->AsString() + "\"";
        EXPECT_NE(preview.find(state), std::string::npos) << clip->AsString();
        EXPECT_NE(ranking.find(state), std::string::npos) << clip->AsString();
    }
    EXPECT_GT(clips, 0);
}
