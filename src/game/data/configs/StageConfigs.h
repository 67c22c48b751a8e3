#pragma once

#include "game/data/configs/EnemyConfigs.h"
#include "game/data/types/EnemyTypes.h"
#include "game/data/types/MetaTypes.h"

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {

// When a stage banner line is shown.
enum class StageDialogueType : std::int32_t
{
    Uncleared = 0,
    Cleared = 1,
    NextNotReady = 2,
};
ENGINE_ENUM_NAMES(StageDialogueType, Uncleared, Cleared, NextNotReady)

// The factors a stage or a wave applies to its enemies' hit points, damage and speed.
struct EnemyScaleFactors
{
    float HpMultiplier = 0;
    float DamageMultiplier = 0;
    float SpeedMultiplier = 0;

    template <typename Visitor>
    void DescribeScaleFactors(Visitor& v)
    {
        v("HpMultiplier", HpMultiplier);
        v("DamageMultiplier", DamageMultiplier);
        v("SpeedMultiplier", SpeedMultiplier);
    }
};

// What every wave row says of its spawns, in a stage run or a mode's: its stage and index, the enemy
// stream (EnemyIds and SpawnWeights are lists separated by "|"), its length, its enemies' factors, where
// they appear and the boss schedule (BossSpawnTimes and BossEnemyIds, "|" lists too).
struct WaveSpawnValues : EnemyScaleFactors
{
    std::int32_t Id = 0;
    std::int32_t StageId = 0;
    std::int32_t WaveIndex = 0;
    std::string EnemyIds;
    std::string SpawnWeights;
    std::int32_t EnemyCount = 0;
    float SpawnInterval = 0;
    float WaveDuration = 0;
    SpawnPatternType SpawnPattern = {};
    bool IsBossWave = false;
    std::string BossSpawnTimes;
    std::string BossEnemyIds;

    // The values in the stage wave row's order.
    template <typename Visitor>
    void DescribeWaveSpawn(Visitor& v)
    {
        DescribeStream(v);
        DescribeSpawnPattern(v);
        DescribeBosses(v);
    }

    // The stage wave row lists its own fields between these parts.
    template <typename Visitor>
    void DescribeStream(Visitor& v)
    {
        v("Id", Id);
        v("StageId", StageId);
        v("WaveIndex", WaveIndex);
        v("EnemyIds", EnemyIds);
        v("SpawnWeights", SpawnWeights);
        v("EnemyCount", EnemyCount);
        v("SpawnInterval", SpawnInterval);
        v("WaveDuration", WaveDuration);
        DescribeScaleFactors(v);
    }

    template <typename Visitor>
    void DescribeSpawnPattern(Visitor& v)
    {
        v("SpawnPattern", SpawnPattern);
    }

    template <typename Visitor>
    void DescribeBosses(Visitor& v)
    {
        v("IsBossWave", IsBossWave);
        v("BossSpawnTimes", BossSpawnTimes);
        v("BossEnemyIds", BossEnemyIds);
    }
};

// One wave of one stage: its spawns, minerals, camera and spawn circle, and the reward of its start.
struct WaveConfig : WaveSpawnValues
{
    static constexpr std::string_view TypeName = "WaveConfig";
    float MineralMultiplier = 0;
    float CameraOrthographicSize = 0;
    float SpawnRadiusOverride = 0;
    WaveRewardType RewardType = {};
    std::int32_t RewardAmount = 0;
    std::int32_t PerKillRewardOverride = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        DescribeStream(v);
        v("MineralMultiplier", MineralMultiplier);
        v("CameraOrthographicSize", CameraOrthographicSize);
        v("SpawnRadiusOverride", SpawnRadiusOverride);
        DescribeSpawnPattern(v);
        v("RewardType", RewardType);
        v("RewardAmount", RewardAmount);
        DescribeBosses(v);
        v("PerKillRewardOverride", PerKillRewardOverride);
    }
};

// A stage: its enemy multipliers, how its waves repeat, its texts, art and catalogue place, and the
// wave that unlocks the next stage. Stage 99 is the tutorial.
struct StageConfig : EnemyScaleFactors
{
    static constexpr std::string_view TypeName = "StageConfig";
    std::int32_t Id = 0;
    float MineralMultiplier = 0;
    std::int32_t RepeatFromWaveId = 0;
    std::int32_t StartMineralOverride = 0;
    std::int32_t SortOrder = 0;
    std::string DisplayNameKey;
    std::string DescriptionKey;
    std::int32_t FinalWaveIndex = 0;
    bool IsComingSoon = false;
    std::string TileSpriteAddressable;
    std::string BackgroundSpriteAddressable;
    std::string WaveLabelColorHex;
    std::int32_t UnlockNextStageWave = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        DescribeScaleFactors(v);
        v("MineralMultiplier", MineralMultiplier);
        v("RepeatFromWaveId", RepeatFromWaveId);
        v("StartMineralOverride", StartMineralOverride);
        v("SortOrder", SortOrder);
        v("DisplayNameKey", DisplayNameKey);
        v("DescriptionKey", DescriptionKey);
        v("FinalWaveIndex", FinalWaveIndex);
        v("IsComingSoon", IsComingSoon);
        v("TileSpriteAddressable", TileSpriteAddressable);
        v("BackgroundSpriteAddressable", BackgroundSpriteAddressable);
        v("WaveLabelColorHex", WaveLabelColorHex);
        v("UnlockNextStageWave", UnlockNextStageWave);
    }
};

// A line of a stage's banner.
struct StageDialogueConfig
{
    static constexpr std::string_view TypeName = "StageDialogueConfig";
    std::int32_t Id = 0;
    std::int32_t StageId = 0;
    StageDialogueType Type = {};
    std::string MessageKey;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("StageId", StageId);
        v("Type", Type);
        v("MessageKey", MessageKey);
    }
};

// What a run of a stage pays at its end for reaching WaveIndex.
struct StageRewardConfig
{
    static constexpr std::string_view TypeName = "StageRewardConfig";
    std::int32_t Id = 0;
    std::int32_t StageId = 0;
    std::int32_t WaveIndex = 0;
    StageRewardType RewardType = {};
    std::int32_t Amount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("StageId", StageId);
        v("WaveIndex", WaveIndex);
        v("RewardType", RewardType);
        v("Amount", Amount);
    }
};

// The stage box that clearing a boss wave of a stage can drop, with its chance in percent.
struct StageBoxDropConfig
{
    static constexpr std::string_view TypeName = "StageBoxDropConfig";
    std::int32_t Id = 0;
    std::int32_t StageId = 0;
    std::int32_t WaveIndex = 0;
    std::int32_t RandomBoxId = 0;
    std::int32_t Count = 0;
    float ChancePercent = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("StageId", StageId);
        v("WaveIndex", WaveIndex);
        v("RandomBoxId", RandomBoxId);
        v("Count", Count);
        v("ChancePercent", ChancePercent);
    }
};

// The stage box settings: how many boxes can drop a day.
struct StageBoxSettingsConfig
{
    static constexpr std::string_view TypeName = "StageBoxSettingsConfig";
    std::int32_t DailyLimit = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("DailyLimit", DailyLimit);
    }
};

// A step of the lobby's wave-milestone track of a stage; found under StageId x 1000 + Wave.
struct WaveMilestoneRewardConfig
{
    static constexpr std::string_view TypeName = "WaveMilestoneRewardConfig";
    static constexpr std::int32_t StageKeyMultiplier = 1000;
    std::int32_t StageId = 0;
    std::int32_t Wave = 0;
    std::int32_t DisplayEnemyId = 0;
    StageRewardType RewardType = {};
    std::int32_t RewardAmount = 0;
    std::int32_t UnitConfigId = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("StageId", StageId);
        v("Wave", Wave);
        v("DisplayEnemyId", DisplayEnemyId);
        v("RewardType", RewardType);
        v("RewardAmount", RewardAmount);
        v("UnitConfigId", UnitConfigId);
    }
};

} // namespace Quellmark
