/*
 * Translates a card effect, given as a type and a float, into a change on an accumulator, a set of
 * granted sub-skills or a table of sub-skill overrides. The two band tests sort a type by its
 * number alone, while each apply function matches exact types and passes over the ones it does not
 * list. One effect can therefore be offered to several of them, and the common damage and attack
 * speed effects change both the bunker and a unit. Results build up in the object the caller hands
 * in; the registry itself holds only the configs, which the grant path needs to check an id.
 */
#include "game/modes/ark/battle/ArkCardEffectRegistry.h"

#include "engine/core/Numbers.h"

#include "game/data/configs/UnitConfigs.h"
#include "game/modes/ark/battle/ArkBattleRows.h"

#include <cmath>

namespace Quellmark::Modes {

namespace {

using Param = Contracts::ArkSubSkillParam;
using Type = ArkCardEffectType;

// Counts and ids arrive as floats like every other effect value, so they must pass through here
// before they reach an integer field.
std::int32_t Whole(float value)
{
    return Engine::ToInt32Saturating(value);
}

// Card values are in percent and the accumulators work in fractions: 25 becomes 0.25.
float Percent(float value)
{
    return value / ArkCardEffectRegistry::PercentDivisor;
}

} // namespace

ArkCardEffectRegistry::ArkCardEffectRegistry(const Tavrik::DataExtensions::IConfigsProvider& configs)
    : _configs(configs)
{}

// Both ends belong to the band, so 50 and 59 are grants and 60 is not.
bool ArkCardEffectRegistry::IsSubSkillGrant(ArkCardEffectType type)
{
    const auto value = static_cast<std::int32_t>(type);
    return value >= SubSkillGrantBandMin && value <= SubSkillGrantBandMax;
}

// Each block of one hundred from 200 to 1299 gives its lower half to overrides. With 249 the
// remainder is 49 and the answer is true; with 250 it is 50 and the answer is false, although 250
// still lies inside the outer band.
bool ArkCardEffectRegistry::IsSubSkillOverride(ArkCardEffectType type)
{
    const auto value = static_cast<std::int32_t>(type);
    return value >= UnitSpecificBandMin && value <= UnitSpecificBandMax &&
           value % UnitSpecificBandSize <= SubSkillOverrideSubBandMax;
}

// Percent effects are added to one multiplier, not compounded: damage cards of 10 and 20 raise it
// by 0.3 in total, whichever comes first.
void ArkCardEffectRegistry::ApplyBunker(BunkerModifierAccumulator& m, ArkCardEffectType type, float v)
{
    switch (type)
    {
    case Type::CommonIncreaseDamage: m.DamageMultiplier += Percent(v); break;
    case Type::CommonDecreaseDamage: m.DamageMultiplier -= Percent(v); break;
    case Type::CommonIncreaseAttackSpeed: m.AttackSpeedMultiplier += Percent(v); break;
    case Type::CommonAddKnockback: m.AddedKnockback += v; break;
    case Type::CommonIncreaseKnockback: m.KnockbackMultiplier += Percent(v); break;
    // Both kinds feed the same count, so the bunker cannot tell afterwards which of them raised
    // it.
    case Type::BunkerIncreaseProjectileCount:
    case Type::BunkerIncreaseProjectileCountOnly: m.AddedProjectileCount += Whole(v); break;
    case Type::BunkerDecreaseProjectileCount: m.AddedProjectileCount -= Whole(v); break;
    case Type::BunkerAddAuxiliaryProjectile: m.AuxiliaryProjectileCount += Whole(v); break;
    case Type::BunkerIncreasePenetration: m.AddedPierce += Whole(v); break;
    case Type::BunkerIncreasePenetrationBasic: m.AddedBasicPierce += Whole(v); break;
    case Type::BunkerAddAuxiliaryOnHit: m.OnHitSplitCount += Whole(v); break;
    case Type::BunkerAddProjectileReflection: m.ReflectionCount += Whole(v); break;
    case Type::BunkerIncreaseProjectileSpeed: m.ProjectileSpeedMultiplier += Percent(v); break;
    // Each of the three steampack kinds switches the steampack on, so a duration or trigger card
    // works without the enabling card.
    case Type::BunkerEnableSteampack:
        m.SteampackEnabled = true;
        m.SteampackPowerBonus += Percent(v);
        break;
    case Type::BunkerIncreaseSteampackDuration:
        m.SteampackEnabled = true;
        m.SteampackDurationMultiplier += Percent(v);
        break;
    case Type::BunkerDecreaseSteampackTrigger:
        m.SteampackEnabled = true;
        m.SteampackTriggerMultiplier -= Percent(v);
        break;
    default: break;
    }
}

// Sums work as they do for the bunker. Cooldown is handled here and not there, while the common
// knockback kinds are handled only there.
void ArkCardEffectRegistry::ApplyUnitCommon(UnitCommonAccumulator& m, ArkCardEffectType type, float v)
{
    switch (type)
    {
    case Type::CommonIncreaseDamage: m.DamageMultiplier += Percent(v); break;
    case Type::CommonDecreaseDamage: m.DamageMultiplier -= Percent(v); break;
    case Type::CommonIncreaseAttackSpeed: m.AttackSpeedMultiplier += Percent(v); break;
    // Both cooldown kinds meet in one multiplier: a decrease of 20 and an increase of 5 leave it
    // 0.15 lower.
    case Type::CommonDecreaseCooltime: m.CooldownMultiplier -= Percent(v); break;
    case Type::CommonIncreaseCooltime: m.CooldownMultiplier += Percent(v); break;
    case Type::UnitIncreaseMoveSpeed: m.MoveSpeedMultiplier += Percent(v); break;
    case Type::UnitIncreaseSkillRange: m.SkillRangeMultiplier += Percent(v); break;
    // Mana changes are flat amounts and must not go through the percent conversion.
    case Type::UnitDecreaseManaAmount: m.ManaAmountDelta -= v; break;
    case Type::UnitIncreaseManaAmount: m.ManaAmountDelta += v; break;
    case Type::UnitIncreaseStunDuration: m.StunDurationMultiplier += Percent(v); break;
    case Type::UnitAddCriticalChance: m.CriticalChanceAdd += Percent(v); break;
    case Type::UnitIncreaseAttackSpeed: m.AttackActionSpeedMultiplier += Percent(v); break;
    case Type::AssassinScaleProjectileSize: m.ProjectileScaleMultiplier += Percent(v); break;
    case Type::MindControlScaleVoidlingDamage: m.VoidlingDamageMultiplier += Percent(v); break;
    case Type::MindControlScaleVoidlingSpeed: m.VoidlingSpeedMultiplier += Percent(v); break;
    case Type::MindControlScaleVoidlingHp: m.VoidlingHpMultiplier += Percent(v); break;
    case Type::MindControlScaleVoidlingRange: m.VoidlingRangeMultiplier += Percent(v); break;
    case Type::GuardianScalePatrolRange: m.DetectRangeMultiplier += Percent(v); break;
    // A shorter tick interval is expressed as a lower effect value multiplier; there is no
    // interval field of its own.
    case Type::VoltmanDecreaseStormTickInterval: m.EffectValueMultiplier -= Percent(v); break;
    case Type::SnowbeeAddSlowRatio: m.SlowRatioAdd += Percent(v); break;
    case Type::SnowbeeAddSnowballCount: m.SnowballCountAdd += Whole(v); break;
    case Type::RocketmanScaleExplosionRadius: m.ExplosionRadiusMultiplier += Percent(v); break;
    case Type::RocketmanAddSplitCount: m.RocketSplitCountAdd += Whole(v); break;
    default: break;
    }
}

// The value is the id of a sub-skill here, not an amount. An id without a config row is dropped
// silently, and the set keeps an id once however many cards grant it.
void ArkCardEffectRegistry::ApplyUnitSubSkillGrant(tsl::ordered_set<std::int32_t>& granted, ArkCardEffectType type,
                                                   float value) const
{
    if (type != Type::UnitGrantSubSkill)
        return;
    const auto subSkillId = Whole(value);
    if (ArkBattleRow<UnitSubSkillConfig>(_configs, subSkillId))
        granted.insert(subSkillId);
}

// Each case names the sub-skill row and the parameter to change. Add and Multiply are different
// operations on the accumulator, so a case must pick the one that fits its parameter.
void ArkCardEffectRegistry::ApplyUnitSubSkillOverride(ArkSubSkillOverrideAccumulator& o, ArkCardEffectType type,
                                                      float v)
{
    switch (type)
    {
    case Type::TorchAddSteampackProbability: o.Add(1004, Param::Probability, v); break;
    case Type::AssassinAddTripleThrowProbability: o.Add(2004, Param::Probability, v); break;
    case Type::MedicAddBunkerHealPercent: o.Add(5003, Param::HealPercent, v); break;
    case Type::MedicAddBunkerHealProbability: o.Add(5003, Param::Probability, v); break;
    case Type::MedicScaleManaRestoreAmount: o.Multiply(5006, Param::FloatParam2, v); break;
    case Type::MedicAddManaRestoreProbability: o.Add(5006, Param::Probability, v); break;
    case Type::MindControlAddMindDominateAttackSpeed: o.Multiply(6006, Param::FloatParam1, v); break;
    case Type::BerserkerAddVitalStrikePercent: o.Add(7005, Param::FloatParam1, v); break;
    // One card changes two parameters of the same row, and both get the same value.
    case Type::BerserkerScaleBerserkBoost:
        o.Multiply(7003, Param::FloatParam1, v);
        o.Multiply(7003, Param::FloatParam2, v);
        break;
    case Type::BerserkerAddBerserkProbability: o.Add(7003, Param::Probability, v); break;
    case Type::GuardianAddShieldGrantProbability: o.Add(8003, Param::Probability, v); break;
    case Type::VoltmanAddElectrocuteProbability: o.Add(9002, Param::Probability, v); break;
    // This case and the scorch one below convert the percent before adding, so 50 adds 0.5; the
    // other Add cases pass the card's value on unchanged.
    case Type::SnowbeeAddIcicleBurstDamageMultiplier: o.Add(4003, Param::DamageMultiplier, Percent(v)); break;
    case Type::RocketmanAddScorchMultiplier: o.Add(10003, Param::FloatParam1, Percent(v)); break;
    case Type::KeycatScaleClawDamage: o.Multiply(11003, Param::DamageMultiplier, v); break;
    default: break;
    }
}

} // namespace Quellmark::Modes
