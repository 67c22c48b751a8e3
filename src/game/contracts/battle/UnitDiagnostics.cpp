/*
 * Maps a skill type to the stat its value stands for, scales a damage breakdown, and derives
 * recovery rate and fill time from a unit's mana figures.
 */
#include "game/contracts/battle/UnitDiagnostics.h"

namespace Quellmark {

UnitFormulaTargetStat TargetStatOf(UnitSkillType skillType)
{
    switch (skillType)
    {
    case UnitSkillType::PercentCurrentHpAoE: return UnitFormulaTargetStat::DamagePercent;
    case UnitSkillType::CoinMining: return UnitFormulaTargetStat::Mining;
    case UnitSkillType::MindControl: return UnitFormulaTargetStat::Duration;
    case UnitSkillType::BunkerShield: return UnitFormulaTargetStat::ShieldCount;
    case UnitSkillType::BunkerHeal: return UnitFormulaTargetStat::HealPercent;
    default: return UnitFormulaTargetStat::Damage;
    }
}

UnitDamageBreakdown UnitDamageBreakdown::Scaled(float multiplier) const
{
    UnitDamageBreakdown scaled = *this;
    scaled.Total = Total * multiplier;
    scaled.OutgamePart = OutgamePart * multiplier;
    // A Mul component is a factor on the outgame part: with 100 and a factor of 1.5, doubling both
    // would quadruple the product instead of doubling it.
    if (Op != IngameUpgradeOp::Mul)
    {
        scaled.IngameComponent = IngameComponent * multiplier;
        scaled.IngameBase = IngameBase * multiplier;
        scaled.IngameCoeffPerLevel = IngameCoeffPerLevel * multiplier;
    }
    return scaled;
}

float UnitManaDiagnostics::EffectiveRecoveryPerSecond() const
{
    return ManaLockRemaining > 0.0f ? 0.0f : BaseRecoveryRate * RecoveryMultiplier;
}

float UnitManaDiagnostics::SecondsToFull() const
{
    // Leaves out the lock and the current mana: 100 mana at 4 times 1.25 per second gives 20, even
    // while locked. A zero rate never reaches the division.
    const float rate = BaseRecoveryRate * RecoveryMultiplier;
    return rate > 0.0f ? MaxMana / rate : -1.0f;
}

} // namespace Quellmark
