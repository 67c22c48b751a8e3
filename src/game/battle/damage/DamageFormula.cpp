/*
 * Multiplies the base damage by a sum of bonus terms and then by one factor after another,
 * truncating only at the end.
 */
#include "game/battle/damage/DamageFormula.h"

#include "engine/core/Numbers.h"
#include "game/battle/damage/DamageFormulaInput.h"

namespace Quellmark {
namespace {

// Zero or less counts as a factor that was not set, so it cannot wipe out the hit.
float OneWhenNotPositive(float factor)
{
    return factor <= 0.0f ? 1.0f : factor;
}

} // namespace

std::int32_t DamageFormula::Compute(const DamageFormulaInput& input)
{
    // These terms add up instead of compounding: 1, 0.25 and 0.25 give 1.5. If all are 0, the
    // damage is 0.
    const float sum = input.RelicMultiplier + input.UnitMultiplier + input.UWMultiplier + input.SkinMultiplier +
                      input.ModuleMultiplier + input.FrameMultiplier + input.TraitMultiplier;
    float damage = sum * (input.BaseDamage * input.SkillDamageCoefficient);
    damage = input.IngameUpgradeModifier * damage;
    damage = input.DebuffModifier * damage;
    // The multiplier is the extra share: 0.5 makes a critical hit 1.5 times as strong.
    const float critical = input.CriticalApplied ? 1.0f + input.CriticalDamageMultiplier : 1.0f;
    damage = critical * damage;
    damage *= OneWhenNotPositive(input.EquippedMultiplier);
    damage *= OneWhenNotPositive(input.FinalDamageMultiplier);
    damage *= OneWhenNotPositive(input.TraitFinalMultiplier);
    damage *= OneWhenNotPositive(input.TargetMitigationMultiplier);
    if (input.TargetResistance >= 2)
        damage /= static_cast<float>(input.TargetResistance);
    return Engine::ToInt32Saturating(damage);
}

} // namespace Quellmark
