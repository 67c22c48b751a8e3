#pragma once

#include <cstdint>

namespace Quellmark {

// The percent arithmetic of damage, cooldowns, speeds and ranges, and the damage variance. Percents are
// plain numbers (50 is +50 %); integer results are truncated toward zero and stop at the 32-bit limits.
class DamageCalculator final
{
public:
    static constexpr std::int32_t PercentDenominator = 100;

    DamageCalculator() = delete;

    // Damage below 1 stays as it is; otherwise damage x percent / 100, at least 1.
    static std::int32_t ApplyVariance(std::int32_t finalDamage, std::int32_t variancePercent);
    static std::int32_t ApplyPercentBonus(std::int32_t baseValue, float percent);
    static float ApplyPercentBonus(float baseValue, float percent);
    static std::int32_t CalculateDamage(std::int32_t baseDamage, float bonusPercent);
    static float CalculateCooldown(float baseCooldown, float reductionPercent);
    static float CalculateSpeed(float baseSpeed, float bonusPercent);
    static float CalculateRange(float baseRange, float bonusPercent);
    static std::int32_t ApplyAttackPower(std::int32_t skillDamage, float attackPower);
};

} // namespace Quellmark
