#pragma once

#include <cstdint>

namespace Quellmark {

// The factors of one hit's damage, as the damage formula multiplies them together. The seven additive
// terms meet in one sum; a sum of 1 means no bonus, the relic term normally carrying the 1.
struct DamageFormulaInput
{
    float BaseDamage = 0;
    float SkillDamageCoefficient = 0;
    float RelicMultiplier = 0;
    float UnitMultiplier = 0;
    float UWMultiplier = 0;
    float SkinMultiplier = 0;
    float FrameMultiplier = 0;
    float ModuleMultiplier = 0;
    float TraitMultiplier = 0;
    // Used as given: 0 makes the damage 0.
    float IngameUpgradeModifier = 0;
    float DebuffModifier = 0;
    bool CriticalApplied = false;
    // The extra fraction of a critical hit: 0.5 makes a critical deal 1.5 times.
    float CriticalDamageMultiplier = 0;
    // A divisor; values below 2 count as 1.
    std::int32_t TargetResistance = 1;
    // Factors that count as 1 when they are 0 or less.
    float EquippedMultiplier = 1;
    float FinalDamageMultiplier = 1;
    float TraitFinalMultiplier = 1;
    float TargetMitigationMultiplier = 1;
};

} // namespace Quellmark
