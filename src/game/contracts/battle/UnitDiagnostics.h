#pragma once

#include "engine/core/EnumNames.h"
#include "game/data/types/UnitTypes.h"

#include <cstdint>

// The records that unit panels read to explain a unit's skill value and its mana: how the value splits
// into what the player brought from the lobby and what the in-battle upgrades add, and how the unit's
// mana fills.

namespace Quellmark {

// The stat that a unit's skill value is, by its skill type.
enum class UnitFormulaTargetStat : std::int32_t
{
    Damage = 0,
    DamagePercent = 1,
    Duration = 2,
    ShieldCount = 3,
    HealPercent = 4,
    Mining = 5,
};
ENGINE_ENUM_NAMES(UnitFormulaTargetStat, Damage, DamagePercent, Duration, ShieldCount, HealPercent, Mining)

// PercentCurrentHpAoE is a damage percent, CoinMining mining, MindControl a duration, BunkerShield a
// shield count, BunkerHeal a heal percent; every other type damage.
UnitFormulaTargetStat TargetStatOf(UnitSkillType skillType);

struct UnitDamageBreakdown
{
    // The value depends on the in-battle upgrade level.
    bool HasFormula = false;
    float Total = 0;
    float OutgamePart = 0;
    float IngameComponent = 0;
    IngameUpgradeOp Op = IngameUpgradeOp::None;
    // The component's base for Mul, else 0.
    float IngameBase = 0;
    float IngameCoeffPerLevel = 0;
    std::int32_t UpgradeLevel = 0;
    std::int32_t SkillLevelSum = 0;
    UnitFormulaTargetStat TargetStat = UnitFormulaTargetStat::Damage;

    // Every value part times the multiplier; a Mul component is a factor and stays as it is.
    UnitDamageBreakdown Scaled(float multiplier) const;

    bool operator==(const UnitDamageBreakdown&) const = default;
};

struct UnitManaDiagnostics
{
    float MaxMana = 0;
    float CurrentMana = 0;
    float BaseRecoveryRate = 0;
    // Without exhaustion and the random mana recovery buff.
    float RecoveryMultiplier = 0;
    float ManaLockRemaining = 0;
    float SteampackRemaining = 0;

    // 0 while the mana is locked.
    float EffectiveRecoveryPerSecond() const;
    // The time to fill an empty bar, or -1 when it never fills.
    float SecondsToFull() const;
};

} // namespace Quellmark
