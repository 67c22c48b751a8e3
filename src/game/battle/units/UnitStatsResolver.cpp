/*
 * Builds a unit's effective stats by passing one set of working values through a fixed chain of
 * steps. The row comes first, then the formula, the skill level sum, the outgame level, the level
 * effects, research and traits, and last the in-battle upgrade and the mana cost trait. The order
 * is part of the result, since flat and percent changes do not commute. Both public entry points
 * end in ResolveFor and differ only in where the outgame level comes from.
 */
#include "game/battle/units/UnitStatsResolver.h"

#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "game/battle/units/UnitLevelEffectLookup.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/upgrades/IInGameUnitUpgradeService.h"
#include "game/contracts/ISkillResearchService.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/battle/IRunModeOverrides.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/models/GameSessionModel.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {
namespace {

// The working values of one resolution, before the record is built.
struct Working
{
    float BaseDamage = 0;
    float DamagePercent = 0;
    float ManaAmount = 0;
    float ManaRecoveryRate = 0;
    float EffectDuration = 0;
    float StunDuration = 0;
    float SkillRange = 0;
    std::int32_t EffectIntParam = 0;
    std::int32_t ValueMin = 0;
    std::int32_t ValueMax = 0;
    float MoveSpeed = 0;
    float Heal = 0;
    // From here down the row supplies nothing and only ApplyModifier writes. Factors start at 1
    // and bonuses at 0, so a unit without matching level effects is left unchanged.
    float BoundDamageTakenMultiplier = 1;
    float BindDurationOnKillBonus = 0;
    float DistanceBonusMultiplier = 1;
    float ExplosionRadiusBonus = 0;
    float ExplosionRadiusMultiplier = 1;
    float MindControlAttackSpeedMultiplier = 1;
    std::int32_t SpinningShurikenCount = 1;
};

// The stat that a skill type's upgrade formula and in-battle upgrade act on.
enum class UpgradeTarget
{
    None,
    BaseDamage,
    DamagePercent,
    MiningValue,
    EffectDuration,
    EffectIntParam,
    Heal,
};

// ApplyFormula and ApplyInGameUpgrade both choose their stat here, so the two ways of upgrading
// cannot drift apart. A skill type without a case gets None, and then neither of them changes
// anything: a new type that should grow in battle needs its case here.
UpgradeTarget TargetOf(UnitSkillType type)
{
    switch (type)
    {
    case UnitSkillType::BurnDamageAndReapply:
    case UnitSkillType::OrbitStun:
    case UnitSkillType::DamageAuraWithManaGain:
    case UnitSkillType::ChainLightningOrbs:
    case UnitSkillType::SkillConsumeExplosion:
    case UnitSkillType::PercentCurrentHpHighestHp:
    case UnitSkillType::SnowballRollingProjectile:
    case UnitSkillType::HighestHpRocketStrike:
    case UnitSkillType::SixthTierSkillCopy: return UpgradeTarget::BaseDamage;
    case UnitSkillType::PercentCurrentHpAoE: return UpgradeTarget::DamagePercent;
    case UnitSkillType::CoinMining: return UpgradeTarget::MiningValue;
    case UnitSkillType::MindControl: return UpgradeTarget::EffectDuration;
    case UnitSkillType::BunkerShield: return UpgradeTarget::EffectIntParam;
    case UnitSkillType::BunkerHeal: return UpgradeTarget::Heal;
    default: return UpgradeTarget::None;
    }
}

// A negative value becomes 0.
std::int32_t TruncatedNotNegative(float value)
{
    return std::max(0, Engine::ToInt32Saturating(value));
}

// The value replaces what the row gave for the stat; it is not added to it. A formula therefore
// has to yield the full stat, its starting amount included.
void ApplyFormula(Working& w, const UnitConfig& config, float value, std::int32_t upgradeLevel)
{
    switch (TargetOf(config.SkillType))
    {
    case UpgradeTarget::BaseDamage: w.BaseDamage = value; break;
    case UpgradeTarget::DamagePercent: w.DamagePercent = value; break;
    case UpgradeTarget::MiningValue:
        w.ValueMax = TruncatedNotNegative(value);
        // The lower bound grows by the second coefficient alone. With LinearAdd, coefficients 10
        // and 3 at level 4 give a maximum of 10 + 12 = 22 and a minimum of 12. A coefficient of 0
        // or less gives a minimum of 0, not the row's own.
        w.ValueMin = config.UpgradeCoeff2 > 0
                         ? TruncatedNotNegative(config.UpgradeCoeff2 * static_cast<float>(upgradeLevel))
                         : 0;
        break;
    case UpgradeTarget::EffectDuration: w.EffectDuration = value; break;
    case UpgradeTarget::EffectIntParam: w.EffectIntParam = TruncatedNotNegative(value); break;
    case UpgradeTarget::Heal: w.Heal = std::max(0.0f, value); break;
    case UpgradeTarget::None: break;
    }
}

// Level effect rows act on the running value one after another, so their order counts: 50 with Add
// 10 and then MulPercent 20 gives 72, the other way round 70. Set discards what earlier rows did
// to the stat, and an unknown kind leaves it as it is.
float ApplyKind(float value, StatApplyKind kind, float amount)
{
    switch (kind)
    {
    case StatApplyKind::Add: return value + amount;
    case StatApplyKind::MulPercent: return value * (1 + amount / 100);
    case StatApplyKind::Set: return amount;
    default: return value;
    }
}

void ApplyModifier(Working& w, const UnitLevelEffectConfig& row)
{
    const auto kind = row.ApplyKind;
    const float amount = row.Amount;
    switch (row.StatModifier)
    {
    case UnitStatModifier::CooldownReduction:
        // Cooldown is expressed as the mana amount. The sign is not turned round here, so a
        // reduction needs a negative amount: 100 with MulPercent -20 becomes 80. The floor keeps
        // the amount from reaching 0.
        w.ManaAmount = std::max(1.0f, ApplyKind(w.ManaAmount, kind, amount));
        break;
    case UnitStatModifier::DamageIncrease: w.BaseDamage = ApplyKind(w.BaseDamage, kind, amount); break;
    case UnitStatModifier::EffectDurationIncrease: w.EffectDuration = ApplyKind(w.EffectDuration, kind, amount); break;
    case UnitStatModifier::StunDurationIncrease: w.StunDuration = ApplyKind(w.StunDuration, kind, amount); break;
    case UnitStatModifier::SkillRangeIncrease: w.SkillRange = ApplyKind(w.SkillRange, kind, amount); break;
    case UnitStatModifier::ManaRecoveryIncrease:
        w.ManaRecoveryRate = ApplyKind(w.ManaRecoveryRate, kind, amount);
        break;
    case UnitStatModifier::HealAmountIncrease: w.Heal = ApplyKind(w.Heal, kind, amount); break;
    case UnitStatModifier::BindDurationOnKill:
        w.BindDurationOnKillBonus = ApplyKind(w.BindDurationOnKillBonus, kind, amount);
        break;
    case UnitStatModifier::BoundDamageTakenIncrease:
        // A percent here adds to the factor rather than multiplying it: 1.0 with 50 becomes 1.5.
        w.BoundDamageTakenMultiplier = kind == StatApplyKind::MulPercent
                                           ? w.BoundDamageTakenMultiplier + amount / 100
                                           : ApplyKind(w.BoundDamageTakenMultiplier, kind, amount);
        break;
    case UnitStatModifier::MoveSpeedIncrease: w.MoveSpeed = ApplyKind(w.MoveSpeed, kind, amount); break;
    case UnitStatModifier::SnowballDistanceBonusMultiplier:
        w.DistanceBonusMultiplier = ApplyKind(w.DistanceBonusMultiplier, kind, amount);
        break;
    case UnitStatModifier::ExplosionRadiusIncrease:
        // Percents and flat amounts are kept apart and leave as two separate stats. Percent rows
        // compound: two of 10 give a factor of 1.21.
        if (kind == StatApplyKind::MulPercent)
            w.ExplosionRadiusMultiplier *= 1 + amount / 100;
        else
            w.ExplosionRadiusBonus = ApplyKind(w.ExplosionRadiusBonus, kind, amount);
        break;
    case UnitStatModifier::MindControlAttackSpeedMultiplier:
        w.MindControlAttackSpeedMultiplier = ApplyKind(w.MindControlAttackSpeedMultiplier, kind, amount);
        break;
    case UnitStatModifier::SpinningShurikenCountIncrease:
        // The count passes through float so that percents work on it as well, then is rounded. Add
        // 2 turns 1 into 3, and no row can bring it below 1.
        w.SpinningShurikenCount =
            std::max(1, Engine::RoundToInt(ApplyKind(static_cast<float>(w.SpinningShurikenCount), kind, amount)));
        break;
    case UnitStatModifier::DamagePercentIncrease: w.DamagePercent = ApplyKind(w.DamagePercent, kind, amount); break;
    default: break;
    }
}

// Mul scales the stat by base + coefficient * level: a base of 1 and a coefficient of 0.5 at level
// 2 double it. Any other operation adds coefficient * level and ignores the base.
void ApplyInGameUpgrade(Working& w, const UnitConfig& config, std::int32_t upgradeLevel)
{
    if (config.IngameUpgradeOp == IngameUpgradeOp::None)
        return;
    const bool multiply = config.IngameUpgradeOp == IngameUpgradeOp::Mul;
    float component = config.IngameUpgradeCoeff * static_cast<float>(upgradeLevel);
    if (multiply)
        component += config.IngameUpgradeBase;
    const auto apply = [&](float stat) { return multiply ? stat * component : stat + component; };
    switch (TargetOf(config.SkillType))
    {
    case UpgradeTarget::BaseDamage: w.BaseDamage = apply(w.BaseDamage); break;
    case UpgradeTarget::DamagePercent: w.DamagePercent = apply(w.DamagePercent); break;
    // Only the upper bound moves. The lower one keeps the row's value, since the formula is
    // skipped for units with an in-battle operation.
    case UpgradeTarget::MiningValue: w.ValueMax = TruncatedNotNegative(apply(static_cast<float>(w.ValueMax))); break;
    case UpgradeTarget::EffectDuration: w.EffectDuration = apply(w.EffectDuration); break;
    case UpgradeTarget::EffectIntParam:
        w.EffectIntParam = TruncatedNotNegative(apply(static_cast<float>(w.EffectIntParam)));
        break;
    case UpgradeTarget::Heal: w.Heal = std::max(0.0f, apply(w.Heal)); break;
    case UpgradeTarget::None: break;
    }
}

} // namespace

// The pointers are kept without ownership, so what they point to must outlive the resolver. Each
// may be null and is tested before use; the configs are required.
UnitStatsResolver::UnitStatsResolver(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                     const IUnitCollectionService* units, const IUnitLevelEffectLookup* levelEffects,
                                     const IInGameUnitUpgradeService* upgrades, const ISkillCollectionService* skills,
                                     IGameSessionModel* session, const Contracts::IUnitRowOverrides* rowOverrides,
                                     const Contracts::ISkillResearchService* research,
                                     Contracts::ITraitEffectService* traits)
    : _configs(configs)
    , _units(units)
    , _levelEffects(levelEffects)
    , _upgrades(upgrades)
    , _skills(skills)
    , _session(session)
    , _rowOverrides(rowOverrides)
    , _research(research)
    , _traits(traits)
{}

EffectiveUnitStats UnitStatsResolver::Resolve(std::int32_t unitConfigId)
{
    return ResolveFor(unitConfigId, _units ? _units->GetUnitLevel(unitConfigId) : 0, UpgradeLevel());
}

// Replaces only the outgame level; the in-battle level is still the current one.
EffectiveUnitStats UnitStatsResolver::ResolveAtUnitLevel(std::int32_t unitConfigId, std::int32_t unitLevel)
{
    return ResolveFor(unitConfigId, unitLevel, UpgradeLevel());
}

// With coefficients 10, 2 and 0.5 at level 4, MulScale gives 10 * (1 + 2) = 30, LinearAdd 10 + 8 =
// 18 and Proportional 40. FloorLinear rounds down: 1 + 0.5 * 3 = 2.5 becomes 2.
float UnitStatsResolver::ComputeFormula(const UnitConfig& config, std::int32_t upgradeLevel)
{
    const float level = static_cast<float>(upgradeLevel);
    const float c1 = config.UpgradeCoeff1;
    const float c2 = config.UpgradeCoeff2;
    const float c3 = config.UpgradeCoeff3;
    switch (config.UpgradeFormulaType)
    {
    case UpgradeFormulaType::MulScale: return c1 * (1 + c3 * level);
    case UpgradeFormulaType::LinearAdd:
    case UpgradeFormulaType::CustomPercent: return c1 + c2 * level;
    case UpgradeFormulaType::Proportional: return c1 * level;
    case UpgradeFormulaType::FloorLinear: return std::floor(c1 + c2 * level);
    // ResolveFor does not ask for a formula of type None, otherwise this 0 would overwrite the
    // row's stat.
    default: return 0;
    }
}

std::int32_t UnitStatsResolver::UpgradeLevel() const
{
    // Without the upgrade service the level is 1 rather than 0, so a Proportional formula still
    // gives its first coefficient instead of 0.
    return _upgrades ? _upgrades->EffectiveLevel() : 1;
}

std::int32_t UnitStatsResolver::EffectiveSkillLevelSum() const
{
    const bool tutorialRun =
        _session && _battleRun && _battleRun->IsRunning() && _session->Wave().CurrentStageId.Value() == TutorialStageId;
    if (tutorialRun)
        return TutorialSkillLevelSum;
    // The sum multiplies base damage, so a total of 0 would wipe it out; hence the floor of 1.
    return _skills ? std::max(1, _skills->GetTotalSkillLevel()) : DefaultSkillLevelSum;
}

EffectiveUnitStats UnitStatsResolver::ResolveFor(std::int32_t unitConfigId, std::int32_t outgameLevel,
                                                 std::int32_t upgradeLevel)
{
    auto found = _configs.TryGetConfig<UnitConfig>(unitConfigId);
    // A unit without a row gets zero stats, and the overrides are not asked.
    if (!found)
        return EffectiveUnitStats::Zero();
    // A copy, so an override affects this resolution without touching the stored row. Every later
    // read goes through it, including the fields handed on unchanged at the end.
    const UnitConfig config = _rowOverrides ? _rowOverrides->Apply(*found) : *found;

    Working w;
    w.BaseDamage = config.BaseDamage;
    w.DamagePercent = config.DamagePercent;
    w.ManaAmount = config.ManaAmount;
    w.ManaRecoveryRate = config.ManaRecoveryRate;
    w.EffectDuration = config.EffectDuration;
    w.StunDuration = config.StunDuration;
    w.SkillRange = config.SkillRange;
    w.EffectIntParam = config.EffectIntParam;
    w.ValueMin = config.ValueMin;
    w.ValueMax = config.ValueMax;
    w.MoveSpeed = config.MoveSpeed;
    w.Heal = config.EffectValue + config.EffectPerLevel;

    // In-battle growth comes from the formula or from the in-battle operation, never both;
    // otherwise the upgrade level would count twice.
    if (config.IngameUpgradeOp == IngameUpgradeOp::None && config.UpgradeFormulaType != UpgradeFormulaType::None)
        ApplyFormula(w, config, ComputeFormula(config, upgradeLevel), upgradeLevel);

    // Scales base damage only, and the formula's result with it when that is the target. A base of
    // 10 with a sum of 20 gives 200, and an outgame level worth 50 percent then makes it 300.
    w.BaseDamage *= static_cast<float>(EffectiveSkillLevelSum());

    // The level row is looked up by the level itself. Level 0 or a level without a row leaves the
    // damage alone.
    if (outgameLevel >= 1)
        if (auto level = _configs.TryGetConfig<UnitLevelConfig>(outgameLevel))
            w.BaseDamage *= 1 + level->DamageMultPercent / 100;

    auto unlocked = std::make_shared<EffectiveUnitStats::SubSkillSet>();
    if (_levelEffects)
        for (const auto& row : _levelEffects->GetForUnit(unitConfigId))
        {
            // Effects accumulate: at level 3 the rows for levels 1, 2 and 3 all apply.
            if (row.Level > outgameLevel)
                continue;
            // A sub skill id of 0 stands for none and is not stored.
            if (row.EffectType == UnitLevelEffectType::SubSkillUnlock && row.SubSkillId != 0)
                unlocked->insert(row.SubSkillId);
            else if (row.EffectType == UnitLevelEffectType::StatModifier)
                ApplyModifier(w, row);
        }

    // Research can only raise damage; a percent of 0 or less is ignored.
    if (_research)
        if (const float percent = _research->GetElementDamagePercent(config.Element); percent > 0)
            w.BaseDamage *= 1 + percent / 100;

    if (_traits)
    {
        // Unlike research, traits may also lower a stat: -20 multiplies by 0.8.
        if (const float percent = _traits->GetUnitMoveSpeedPercent(); percent != 0)
            w.MoveSpeed *= 1 + percent / 100;
        if (const float percent = _traits->GetManaRecoveryPercent(); percent != 0)
            w.ManaRecoveryRate *= 1 + percent / 100;
    }

    // Runs after the percents above so that an added amount is not scaled by them: a coefficient
    // of 5 at level 3 adds exactly 15 to the damage.
    ApplyInGameUpgrade(w, config, upgradeLevel);

    // The trait subtracts a flat amount once the level effects are in. Without the test for more
    // than 0, the floor of 1 would give a mana cost to a unit that has none. A cost of 5 reduced
    // by 10 ends at 1.
    if (_traits && w.ManaAmount > 0)
        if (auto reduce = _traits->TryGetUnitTraitValue(unitConfigId, TraitEffectType::SnowbeeManaCostReduce);
            reduce && *reduce >= 1)
            w.ManaAmount = std::max(1.0f, w.ManaAmount - static_cast<float>(*reduce));

    EffectiveUnitStats stats;
    stats.BaseDamage = w.BaseDamage;
    stats.DamagePercent = w.DamagePercent;
    stats.ManaAmount = w.ManaAmount;
    stats.ManaRecoveryRate = w.ManaRecoveryRate;
    stats.ManaLockDuration = config.ManaLockDuration;
    stats.EffectDuration = w.EffectDuration;
    stats.StunDuration = w.StunDuration;
    stats.SkillRange = w.SkillRange;
    stats.HealPercent = w.Heal;
    stats.EffectIntParam = w.EffectIntParam;
    // The row's plain value; the worked heal leaves as HealPercent.
    stats.EffectValue = config.EffectValue;
    stats.ValueMin = w.ValueMin;
    stats.ValueMax = w.ValueMax;
    stats.ChancePercent = config.ChancePercent;
    stats.DetectRange = config.DetectRange;
    stats.MoveSpeed = w.MoveSpeed;
    stats.DeployType = config.DeployType;
    stats.CanDetectStealth = config.CanDetectStealth;
    stats.CanAttackAir = config.CanAttackAir;
    stats.BoundDamageTakenMultiplier = w.BoundDamageTakenMultiplier;
    stats.BindDurationOnKillBonus = w.BindDurationOnKillBonus;
    stats.DistanceBonusMultiplier = w.DistanceBonusMultiplier;
    stats.ExplosionRadiusBonus = w.ExplosionRadiusBonus;
    stats.ExplosionRadiusMultiplier = w.ExplosionRadiusMultiplier;
    stats.MindControlAttackSpeedMultiplier = w.MindControlAttackSpeedMultiplier;
    stats.SpinningShurikenCount = w.SpinningShurikenCount;
    // Units with nothing unlocked get the common empty set, and the new one is dropped.
    stats.UnlockedSubSkills = unlocked->empty() ? EffectiveUnitStats::EmptySet() : std::move(unlocked);
    return stats.Normalized();
}

} // namespace Quellmark
