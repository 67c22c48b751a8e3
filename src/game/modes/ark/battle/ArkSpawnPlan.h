#pragma once

#include "framework/FrameworkForward.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Quellmark::Modes {

// The one wave of an Ark stage, laid out at its start: groups of normal enemies that each release one
// enemy at their own interval, and elites that arrive all at once at fixed seconds of the stage. The
// stage's coefficients scale every enemy, and the active modules shrink the groups and weaken the elites.
class ArkSpawnPlan final
{
public:
    static constexpr float DefaultEliteSpawnTimeSeconds = 5.0f;
    static constexpr float DefaultSpawnIntervalSeconds = 1.0f;
    static constexpr float MinSpawnIntervalSeconds = 0.01f;
    static constexpr float DefaultEliteHpBarYOffset = -0.7f;

    struct NormalGroup
    {
        ScaledEnemyData Data;
        std::int32_t TotalCount = 0;
        float SpawnInterval = 0;
        std::int32_t Spawned = 0;
        float Timer = 0;

        bool IsComplete() const { return Spawned >= TotalCount; }
    };

    struct EliteEntry
    {
        ScaledEnemyData Data;
        std::int32_t Count = 0;
        float SpawnTimeSeconds = 0;
        bool Spawned = false;
    };

    // The modules' reductions as factors; 1 leaves the stage as it is.
    struct ModuleModifiers
    {
        float NormalCountMultiplier = 1;
        float EliteHpMultiplier = 1;
        float EliteDamageMultiplier = 1;

        static constexpr ModuleModifiers Neutral() { return {}; }
    };

    static ArkSpawnPlan Build(const Tavrik::DataExtensions::IConfigsProvider& configs, const ArkStageConfig& stage,
                              const ModuleModifiers& modifiers);

    // The pieces between '|' (empty ones kept); a piece that does not read gives 0, an empty text none.
    static std::vector<std::int32_t> ParseInts(std::string_view text);
    static std::vector<float> ParseFloats(std::string_view text);
    // The enemy's row scaled by the stage; none without a row.
    static std::optional<ScaledEnemyData>
    TryBuildScaledEnemyData(const Tavrik::DataExtensions::IConfigsProvider& configs, std::int32_t enemyId,
                            const ArkStageConfig& stage);
    static void ApplyEliteModifiers(ScaledEnemyData& data, const ModuleModifiers& modifiers);
    static void ApplyEliteHpBar(ScaledEnemyData& data);

    // The product in double precision, truncated toward zero.
    static std::int64_t ScaleHp(std::int64_t value, float coefficient);
    // The same, stopping at the largest 32-bit value.
    static std::int32_t ScaleToInt(std::int32_t value, float coefficient);
    // The product rounded half to even, at least 1.
    static std::int64_t ScaleDownHpMin1(std::int64_t value, float multiplier);
    static std::int32_t ScaleDownToIntMin1(std::int32_t value, float multiplier);

    std::vector<NormalGroup>& NormalGroups() { return _normalGroups; }
    std::vector<EliteEntry>& EliteEntries() { return _eliteEntries; }
    const std::vector<NormalGroup>& NormalGroups() const { return _normalGroups; }
    const std::vector<EliteEntry>& EliteEntries() const { return _eliteEntries; }
    std::int32_t TotalEnemyCount() const { return _totalEnemyCount; }
    float TimeLimitSeconds() const { return _timeLimitSeconds; }
    // Every group complete and every elite entry out.
    bool IsDrained() const;

private:
    std::vector<NormalGroup> _normalGroups;
    std::vector<EliteEntry> _eliteEntries;
    std::int32_t _totalEnemyCount = 0;
    float _timeLimitSeconds = 0;
};

} // namespace Quellmark::Modes
