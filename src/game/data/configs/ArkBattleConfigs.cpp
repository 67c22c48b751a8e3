#include "game/data/configs/ArkBattleConfigs.h"

namespace Quellmark {

UnitConfig ApplyTo(const ArkUnitConfig& ark, const UnitConfig& unit)
{
    UnitConfig copy = unit;
    copy.SkillRange = ark.SkillRange;
    copy.ManaAmount = ark.ManaAmount;
    copy.ManaRecoveryRate = ark.ManaRecoveryRate;
    copy.ManaLockDuration = ark.ManaLockDuration;
    copy.BaseDamage = ark.BaseDamage;
    copy.DamagePercent = ark.DamagePercent;
    copy.StunDuration = ark.StunDuration;
    copy.EffectDuration = ark.EffectDuration;
    copy.EffectValue = ark.EffectValue;
    copy.EffectIntParam = ark.EffectIntParam;
    copy.ChancePercent = ark.ChancePercent;
    copy.ValueMin = ark.ValueMin;
    copy.ValueMax = ark.ValueMax;
    copy.EffectPerLevel = ark.EffectPerLevel;
    copy.UpgradeFormulaType = ark.UpgradeFormulaType;
    copy.UpgradeCoeff1 = ark.UpgradeCoeff1;
    copy.UpgradeCoeff2 = ark.UpgradeCoeff2;
    copy.UpgradeCoeff3 = ark.UpgradeCoeff3;
    copy.DetectRange = ark.DetectRange;
    copy.MoveSpeed = ark.MoveSpeed;
    copy.IngameUpgradeOp = ark.IngameUpgradeOp;
    copy.IngameUpgradeBase = ark.IngameUpgradeBase;
    copy.IngameUpgradeCoeff = ark.IngameUpgradeCoeff;
    copy.ShotIntervalSec = ark.ShotIntervalSec;
    if (ark.TargetingMode != UnitTargetingMode::None)
        copy.TargetingMode = ark.TargetingMode;
    return copy;
}

UnitSubSkillConfig ApplyTo(const ArkUnitSubSkillConfig& ark, const UnitSubSkillConfig& subSkill)
{
    UnitSubSkillConfig copy = subSkill;
    copy.Duration = ark.Duration;
    copy.Period = ark.Period;
    copy.Radius = ark.Radius;
    copy.Probability = ark.Probability;
    copy.DamageMultiplier = ark.DamageMultiplier;
    copy.FloatParam1 = ark.FloatParam1;
    copy.FloatParam2 = ark.FloatParam2;
    copy.IntParam1 = ark.IntParam1;
    copy.HealPercent = ark.HealPercent;
    copy.IngameUpgradeParam = ark.IngameUpgradeParam;
    copy.IngameUpgradeOp = ark.IngameUpgradeOp;
    copy.IngameUpgradeBase = ark.IngameUpgradeBase;
    copy.IngameUpgradeCoeff = ark.IngameUpgradeCoeff;
    return copy;
}

} // namespace Quellmark
