/*
 * Holds the table rows of the Horde mode as plain structs that a visitor can walk without knowing
 * their layout. A row gives its table name through TypeName and hands its columns, by name and
 * mutable reference, to the visitor in Describe. Stage and wave rows inherit shared columns and
 * call helpers of their base to put those among their own. Nothing is validated here: members
 * start at zero or empty and keep that until a visitor or other code sets them. HordeGrades reads
 * the tier reward rows to turn a rank into a grade, and the combat settings carry their own
 * fallback row.
 */
#pragma once

#include "game/data/configs/StageConfigs.h"
#include "game/data/types/EnemyTypes.h"
#include "game/data/types/MetaTypes.h"
#include "game/data/types/UnitTypes.h"

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

// A Horde season tier.
enum class HordeTier : std::int32_t
{
    Bronze = 0,
    Silver = 1,
    Gold = 2,
    Platinum = 3,
    Diamond = 4,
    Master = 5,
    GrandMaster = 6,
    Challenger = 7,
    // Lies well outside the run of 0 to 7, so a tier number cannot be used as an array index
    // without excluding this value first.
    None = 999,
};
// Lists the enumerators a second time, apart from the enumeration, so a tier added above has to be
// added here as well.
ENGINE_ENUM_NAMES(HordeTier, Bronze, Silver, Gold, Platinum, Diamond, Master, GrandMaster, Challenger, None)

// The mode's settings.
struct HordeSettingsConfig
{
    // A compile-time constant shared by all rows of the type; it takes no room in a row and
    // Describe does not pass it on.
    static constexpr std::string_view TypeName = "HordeSettingsConfig";
    std::int32_t UnlockCondition = 0;
    std::int32_t DailyChallengeCount = 0;
    std::int32_t ChallengePurchaseGemBase = 0;
    // Kept as text and handed on unparsed; it is empty until set, so code that turns it into a
    // date has to allow for that.
    std::string ThemeRotationBaseDateUtc;
    std::int32_t ClearProgress = 0;
    std::int32_t SeasonResetDayOfWeek = 0;
    std::int32_t PassId = 0;
    std::int32_t EntryPassXp = 0;

    // The visitor gets references to the members themselves, so the same call serves to read a row
    // or to fill it. The method is not const, which means a const row cannot be described. The
    // column names are literals: renaming a member does not rename its column, and a new member
    // stays unseen until it gets a line here.
    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("UnlockCondition", UnlockCondition);
        v("DailyChallengeCount", DailyChallengeCount);
        v("ChallengePurchaseGemBase", ChallengePurchaseGemBase);
        v("ThemeRotationBaseDateUtc", ThemeRotationBaseDateUtc);
        v("ClearProgress", ClearProgress);
        v("SeasonResetDayOfWeek", SeasonResetDayOfWeek);
        v("PassId", PassId);
        v("EntryPassXp", EntryPassXp);
    }
};

// One theme.
struct HordeThemeConfig
{
    static constexpr std::string_view TypeName = "HordeThemeConfig";
    std::int32_t ThemeId = 0;
    std::int32_t RotationOrder = 0;
    std::string NameKey;
    std::string IconAddress;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("ThemeId", ThemeId);
        v("RotationOrder", RotationOrder);
        v("NameKey", NameKey);
        v("IconAddress", IconAddress);
    }
};

// The reward slots of a theme and difficulty, claimed in the lobby by progress.
struct HordeWaveRewardConfig
{
    static constexpr std::string_view TypeName = "HordeWaveRewardConfig";
    std::int32_t ThemeId = 0;
    std::int32_t Difficulty = 0;
    std::int32_t SlotIndex = 0;
    std::int32_t RequiredProgress = 0;
    StageRewardType RewardType = {};
    std::int32_t RewardAmount = 0;
    std::int32_t RandomBoxId = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("ThemeId", ThemeId);
        v("Difficulty", Difficulty);
        v("SlotIndex", SlotIndex);
        v("RequiredProgress", RequiredProgress);
        v("RewardType", RewardType);
        v("RewardAmount", RewardAmount);
        v("RandomBoxId", RandomBoxId);
    }
};

// Rewards granted at the end of every run, per cleared wave.
struct HordeRunRewardConfig
{
    static constexpr std::string_view TypeName = "HordeRunRewardConfig";
    std::int32_t Difficulty = 0;
    std::int32_t SlotIndex = 0;
    StageRewardType RewardType = {};
    std::int32_t RewardAmountPerWave = 0;
    std::int32_t RandomBoxId = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Difficulty", Difficulty);
        v("SlotIndex", SlotIndex);
        v("RewardType", RewardType);
        v("RewardAmountPerWave", RewardAmountPerWave);
        v("RandomBoxId", RandomBoxId);
    }
};

// Season rewards per tier and grade.
struct HordeTierRewardConfig
{
    static constexpr std::string_view TypeName = "HordeTierRewardConfig";
    // An unset tier is Bronze, the enumerator of value 0, and not None, which is 999.
    HordeTier Tier = {};
    // GradeOfRank returns this value as it stands, not the row's position, so the numbers need not
    // run from 1.
    std::int32_t Grade = 0;
    std::int32_t RankingCutline = 0;
    // Plays no part in the rank bands of HordeGrades, which go by RankingCutline alone.
    std::int32_t MinClearPoint = 0;
    StageRewardType RewardType1 = {};
    std::int32_t RewardAmount1 = 0;
    StageRewardType RewardType2 = {};
    std::int32_t RewardAmount2 = 0;
    StageRewardType RewardType3 = {};
    std::int32_t RewardAmount3 = 0;
    std::int32_t RandomBoxId1 = 0;
    std::int32_t RandomBoxId2 = 0;
    std::int32_t RandomBoxId3 = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Tier", Tier);
        v("Grade", Grade);
        v("RankingCutline", RankingCutline);
        v("MinClearPoint", MinClearPoint);
        v("RewardType1", RewardType1);
        v("RewardAmount1", RewardAmount1);
        v("RewardType2", RewardType2);
        v("RewardAmount2", RewardAmount2);
        v("RewardType3", RewardType3);
        v("RewardAmount3", RewardAmount3);
        v("RandomBoxId1", RandomBoxId1);
        v("RandomBoxId2", RandomBoxId2);
        v("RandomBoxId3", RandomBoxId3);
    }
};

// Single row of run settings and the score.
struct HordeCombatSettingsConfig
{
    static constexpr std::string_view TypeName = "HordeCombatSettingsConfig";
    // Zero is only the member's initial value. A row made with empty braces has no waves and no
    // score coefficients; the usable fallback comes from Defaults.
    std::int32_t StartMineralDefault = 0;
    std::int32_t ScoreDifficultyCoeff = 0;
    std::int32_t ScoreWaveClearCoeff = 0;
    std::int32_t ScoreBossKillCoeff = 0;
    std::int32_t ScoreEliteKillCoeff = 0;
    std::int32_t ScoreNormalKillCoeff = 0;
    std::int32_t CritRateCapPercent = 0;
    std::int32_t TotalWaves = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("StartMineralDefault", StartMineralDefault);
        v("ScoreDifficultyCoeff", ScoreDifficultyCoeff);
        v("ScoreWaveClearCoeff", ScoreWaveClearCoeff);
        v("ScoreBossKillCoeff", ScoreBossKillCoeff);
        v("ScoreEliteKillCoeff", ScoreEliteKillCoeff);
        v("ScoreNormalKillCoeff", ScoreNormalKillCoeff);
        v("CritRateCapPercent", CritRateCapPercent);
        v("TotalWaves", TotalWaves);
    }

    // The settings that hold when the table has no row, for the game and its server alike.
    static HordeCombatSettingsConfig Defaults()
    {
        // Starts from zeros and then sets all eight members; a setting added to the struct stays 0
        // in the fallback unless it is assigned here too.
        HordeCombatSettingsConfig settings;
        settings.StartMineralDefault = 50;
        // Taken as multipliers, the 20 waves at 500 come to 10000, a tenth of one difficulty step.
        settings.ScoreDifficultyCoeff = 100000;
        settings.ScoreWaveClearCoeff = 500;
        settings.ScoreBossKillCoeff = 50;
        settings.ScoreEliteKillCoeff = 10;
        settings.ScoreNormalKillCoeff = 1;
        settings.CritRateCapPercent = 100;
        settings.TotalWaves = 20;
        return settings;
    }
};

// One stage, a theme at one difficulty, with the factors of its enemies.
struct HordeStageConfig : EnemyScaleFactors
{
    static constexpr std::string_view TypeName = "HordeStageConfig";
    std::int32_t Id = 0;
    std::int32_t ThemeId = 0;
    std::int32_t Difficulty = 0;
    std::int32_t StartMineral = 0;
    float CameraOrthographicSize = 0;
    float SpawnRadiusOverride = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("ThemeId", ThemeId);
        v("Difficulty", Difficulty);
        // Puts the inherited factors between Difficulty and StartMineral, so a visitor that
        // depends on column order meets them there.
        DescribeScaleFactors(v);
        v("StartMineral", StartMineral);
        v("CameraOrthographicSize", CameraOrthographicSize);
        v("SpawnRadiusOverride", SpawnRadiusOverride);
    }
};

// One wave of a stage: its spawns and its elites.
struct HordeWaveConfig : WaveSpawnValues
{
    static constexpr std::string_view TypeName = "HordeWaveConfig";
    // Ids and counts are two separate texts, passed on unsplit; pairing them up is left to the
    // code that reads the row.
    std::string EliteEnemyIds;
    std::string EliteEnemyCounts;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        // The inherited columns are described in three parts so that the elite columns can stand
        // between the bosses and the spawn pattern. Moving a call changes the order in which a
        // visitor sees the columns.
        DescribeStream(v);
        DescribeBosses(v);
        v("EliteEnemyIds", EliteEnemyIds);
        v("EliteEnemyCounts", EliteEnemyCounts);
        DescribeSpawnPattern(v);
    }
};

// One level of one in-run upgrade.
struct HordeUpgradeConfig
{
    static constexpr std::string_view TypeName = "HordeUpgradeConfig";
    std::int32_t Id = 0;
    HordeUpgradeType Type = {};
    std::int32_t Level = 0;
    UpgradeCurrencyType CostCurrency = {};
    std::int32_t Cost = 0;
    // A fraction is possible here, while the cost is a whole number.
    float EffectValue = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Type", Type);
        v("Level", Level);
        v("CostCurrency", CostCurrency);
        v("Cost", Cost);
        v("EffectValue", EffectValue);
    }
};

// In-run drops per enemy grade; the last row of a grade counts.
struct HordeEnemyDropConfig
{
    static constexpr std::string_view TypeName = "HordeEnemyDropConfig";
    std::int32_t Id = 0;
    HordeEnemyGrade Grade = {};
    float MineralDropRate = 0;
    float GasDropRate = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Grade", Grade);
        v("MineralDropRate", MineralDropRate);
        v("GasDropRate", GasDropRate);
    }
};

} // namespace Quellmark
