/*
 * Scales values by percents: integer bonuses go through float and saturate, while the variance
 * stays in integer arithmetic.
 */
#include "game/battle/damage/DamageCalculator.h"

#include "engine/core/Numbers.h"

#include <algorithm>

namespace Quellmark {
namespace {

constexpr float Denominator = static_cast<float>(DamageCalculator::PercentDenominator);

// 50 gives 1.5, 0 leaves a value unchanged and -100 gives 0.
float Factor(float percent)
{
    return percent / Denominator + 1.0f;
}

} // namespace

std::int32_t DamageCalculator::ApplyVariance(std::int32_t finalDamage, std::int32_t variancePercent)
{
    if (finalDamage < 1)
        return finalDamage;
    // Widened before the multiplication, because a large hit times 105 does not fit 32 bits. The
    // division truncates: 50 at 95 percent gives 47.
    const std::int64_t varied = static_cast<std::int64_t>(finalDamage) * variancePercent / PercentDenominator;
    // A hit of 1 at 95 percent truncates to 0 and is raised back to 1.
    return std::max<std::int32_t>(1, Engine::SaturateToInt32(varied));
}

std::int32_t DamageCalculator::ApplyPercentBonus(std::int32_t baseValue, float percent)
{
    return Engine::ToInt32Saturating(Factor(percent) * static_cast<float>(baseValue));
}

float DamageCalculator::ApplyPercentBonus(float baseValue, float percent)
{
    return Factor(percent) * baseValue;
}

std::int32_t DamageCalculator::CalculateDamage(std::int32_t baseDamage, float bonusPercent)
{
    return Engine::ToInt32Saturating(Factor(bonusPercent) * static_cast<float>(baseDamage));
}

float DamageCalculator::CalculateCooldown(float baseCooldown, float reductionPercent)
{
    // The percent is subtracted here, unlike in Factor: a reduction of 25 turns a cooldown of 8
    // into 6.
    return (1.0f - reductionPercent / Denominator) * baseCooldown;
}

float DamageCalculator::CalculateSpeed(float baseSpeed, float bonusPercent)
{
    return Factor(bonusPercent) * baseSpeed;
}

float DamageCalculator::CalculateRange(float baseRange, float bonusPercent)
{
    return Factor(bonusPercent) * baseRange;
}

std::int32_t DamageCalculator::ApplyAttackPower(std::int32_t skillDamage, float attackPower)
{
    return Engine::ToInt32Saturating(Factor(attackPower) * static_cast<float>(skillDamage));
}

} // namespace Quellmark
