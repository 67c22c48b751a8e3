/*
 * Works out weapon damage in two steps: EvaluateBaseDamage turns tech power into a base value, and
 * Compose applies an upgrade ratio to a base value.
 */
#include "game/data/configs/AncientWeaponConfigs.h"

#include <cmath>

namespace Quellmark::AncientWeaponTechScale {

std::int32_t ClampTechPower(std::int32_t techPower)
{
    return techPower >= 2 ? techPower : 1;
}

float EvaluateBaseDamage(float scaleBase, float coeff, float exp, std::int32_t techPower)
{
    if (coeff == 0)
        return scaleBase;
    const auto t = static_cast<float>(ClampTechPower(techPower));
    // With scaleBase 10, coeff 2, exp 2 and tech power 3 this is 9, and the result 10 + 2 x 9 =
    // 28. An exponent of 0 takes the linear branch, where pow would give 1 at any tech power.
    const float scaled = (exp == 1 || exp <= 0) ? t : std::pow(t, exp);
    return scaleBase + coeff * scaled;
}

float Compose(float baseDamage, float upgradeRatio)
{
    const float factor = 1 + upgradeRatio;
    // A ratio of -1 or lower ends as 0, so a negative factor cannot turn the sign of the damage.
    return factor <= 0 ? 0 : factor * baseDamage;
}

} // namespace Quellmark::AncientWeaponTechScale
