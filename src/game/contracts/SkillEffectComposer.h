#pragma once

#include "game/contracts/SkillResearchBonus.h"
#include "game/data/types/SkillResearchTypes.h"

namespace Quellmark::Contracts {

// Folds one effect row, a research node's or a skin skill's, into a skill's bonus record: the
// parameter's own fields, then the row's size and damage multipliers where the parameter routes them.
class SkillEffectComposer final
{
public:
    static void Apply(SkillResearchBonus& bonus, SkillResearchEffectParam param, SkillResearchEffectOp op, float valueA,
                      float valueB, float valueC, float sizeMultiplier, float damageMultiplier);
    // Above 0 and not within 0.0001 of 1.
    static bool IsMeaningfulMultiplier(float value);

private:
    static void ApplyAdd(SkillResearchBonus& bonus, SkillResearchEffectParam param, float valueA, float valueB,
                         float valueC);
    static void ApplyMul(SkillResearchBonus& bonus, SkillResearchEffectParam param, float valueA);
    static void RouteMultipliers(SkillResearchBonus& bonus, SkillResearchEffectParam param, SkillResearchEffectOp op,
                                 float sizeMultiplier, float damageMultiplier);
};

} // namespace Quellmark::Contracts
