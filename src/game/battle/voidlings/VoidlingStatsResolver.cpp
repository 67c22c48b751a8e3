/*
 * Turns the columns of a voidling sub-skill row into a count, stats, health, damage and superior
 * factors. The methods keep no state, and BuildStats takes the maximum health ready-made instead
 * of resolving it. What a column means depends on the method: Probability is a health share in
 * ResolveMaxHp but a chance in ResolveSuperior, and Radius is a range in one place and a speed
 * factor in another.
 */
#include "game/battle/voidlings/VoidlingStatsResolver.h"

#include "engine/core/Numbers.h"
#include "game/data/configs/UnitConfigs.h"

#include <algorithm>

namespace Quellmark {

namespace {

float OneWhenNotPositive(float value)
{
    // NaN fails the comparison too and so becomes 1.
    return value > 0 ? value : 1.0f;
}

} // namespace

std::int32_t VoidlingStatsResolver::ResolveCount(const UnitSubSkillConfig& config)
{
    return std::max(config.IntParam1, 1);
}

VoidlingStats VoidlingStatsResolver::BuildStats(const UnitSubSkillConfig& config, std::int32_t maxHp)
{
    return VoidlingStats{.MaxHp = maxHp,
                         .MoveSpeed = OneWhenNotPositive(config.DamageMultiplier),
                         .AttackSpeed = OneWhenNotPositive(config.FloatParam1),
                         .AttackRange = OneWhenNotPositive(config.Radius)};
}

std::int32_t VoidlingStatsResolver::ResolveMaxHp(const UnitSubSkillConfig& config, std::int32_t bunkerMaxHp)
{
    if (bunkerMaxHp <= 0 || config.Probability <= 0)
        return FallbackMaxHp;
    // A share of 0.25 of 1000 gives 250; a share that rounds to 0 is raised to 1.
    return std::max(1, Engine::RoundToInt(config.Probability * static_cast<float>(bunkerMaxHp)));
}

std::int32_t VoidlingStatsResolver::ResolveAttackDamage(const UnitSubSkillConfig& config, std::int32_t totalSkillLevel)
{
    const float coeff = config.Duration > 0 ? config.Duration : FallbackAttackCoeff;
    // Levels below 1 count as 1, so the fallback coefficient then gives 222.
    return Engine::RoundToInt(coeff * static_cast<float>(std::max(totalSkillLevel, 1)));
}

void VoidlingStatsResolver::ResolveSuperior(const UnitSubSkillConfig& config, std::int32_t level, float& chancePercent,
                                            VoidlingStatMultipliers& multipliers)
{
    chancePercent = config.Probability;
    const float l = static_cast<float>(std::max(level, 0));
    // At level 5 a column of 20 gives 20 * 5 * 0.01 + 1 = 2; at level 0 each factor is 1.
    multipliers = VoidlingStatMultipliers{.HpMul = config.FloatParam1 * l * 0.01f + 1,
                                          .DamageMul = config.DamageMultiplier * l * 0.01f + 1,
                                          .AttackSpeedMul = config.FloatParam2 * l * 0.01f + 1,
                                          .MoveSpeedMul = config.Radius * l * 0.01f + 1};
}

} // namespace Quellmark
