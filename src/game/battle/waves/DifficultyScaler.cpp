/*
 * Multiplies an enemy's base stats by a stage factor and a wave factor. ScaleEnemy turns the
 * config row into a data record, then overwrites health, speed and damage through the single-stat
 * methods. Minerals are left to the caller, who can pass them through ScaleMineral.
 */
#include "game/battle/waves/DifficultyScaler.h"

#include "engine/core/Numbers.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/spawn/EnemySpawnRecords.h"

namespace Quellmark {

std::int64_t DifficultyScaler::ScaleHp(std::int32_t baseHp, float stageMultiplier, float waveMultiplier)
{
    // Computed in double, because a float cannot hold every whole number above 16,777,216.
    return Engine::ToInt64Saturating(static_cast<double>(baseHp) * stageMultiplier * waveMultiplier);
}

float DifficultyScaler::ScaleSpeed(float baseSpeed, float stageMultiplier, float waveMultiplier)
{
    return baseSpeed * stageMultiplier * waveMultiplier;
}

std::int32_t DifficultyScaler::ScaleDamage(std::int32_t baseDamage, float stageMultiplier, float waveMultiplier)
{
    // For example 10 * 1.5 * 1.25 is 18.75 and becomes 18.
    return Engine::ToInt32Saturating(static_cast<float>(baseDamage) * stageMultiplier * waveMultiplier);
}

std::int32_t DifficultyScaler::ScaleMineral(std::int32_t baseMineral, float stageMultiplier, float waveMultiplier)
{
    return Engine::ToInt32Saturating(static_cast<float>(baseMineral) * stageMultiplier * waveMultiplier);
}

ScaledEnemyData DifficultyScaler::ScaleEnemy(const EnemyConfig& row, const EnemyScaleFactors& stage,
                                             const EnemyScaleFactors& wave)
{
    auto data = EnemyConfigExtensions::ToScaledData(row);
    const auto hp = ScaleHp(row.BaseHp, stage.HpMultiplier, wave.HpMultiplier);
    // The product is already whole here, so 0.9 has become 0 and the base value is used.
    data.Hp = hp < 1 ? row.BaseHp : hp;
    data.MoveSpeed = ScaleSpeed(data.MoveSpeed, stage.SpeedMultiplier, wave.SpeedMultiplier);
    data.AttackDamage = ScaleDamage(data.AttackDamage, stage.DamageMultiplier, wave.DamageMultiplier);
    if (data.RangedAttackDamage > 0)
        data.RangedAttackDamage = ScaleDamage(data.RangedAttackDamage, stage.DamageMultiplier, wave.DamageMultiplier);
    return data;
}

} // namespace Quellmark
