#pragma once

#include <cstdint>

namespace Quellmark {

struct EnemyConfig;
struct EnemyScaleFactors;
struct ScaledEnemyData;

// The stage and wave scaling of an enemy's stats: each is the base times both multipliers, truncated
// toward zero where the stat is whole. A product beyond the range stops at its limit.
class DifficultyScaler final
{
public:
    DifficultyScaler() = delete;

    static std::int64_t ScaleHp(std::int32_t baseHp, float stageMultiplier, float waveMultiplier);
    static float ScaleSpeed(float baseSpeed, float stageMultiplier, float waveMultiplier);
    static std::int32_t ScaleDamage(std::int32_t baseDamage, float stageMultiplier, float waveMultiplier);
    static std::int32_t ScaleMineral(std::int32_t baseMineral, float stageMultiplier, float waveMultiplier);
    // The row with its hit points (the base ones where the product falls below 1), speed and damage, and
    // a ranged damage it has, scaled; its minerals are the row's.
    static ScaledEnemyData ScaleEnemy(const EnemyConfig& row, const EnemyScaleFactors& stage,
                                      const EnemyScaleFactors& wave);
};

} // namespace Quellmark
