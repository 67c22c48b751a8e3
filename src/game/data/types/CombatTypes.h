/*
 * Defines the enumerations shared by elements, skills and combat, each with a 32-bit base and
 * written-out numbers, and each followed by a list of its enumerators' names. Because the numbers
 * are explicit, moving a line changes no value, while renumbering changes what stored data means.
 * Zero is a neutral None or Unknown in some and a working value such as NearestEnemy or Straight
 * in others, so a zeroed field may already be a real choice.
 */
#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

// The enumerations of elements, skills and combat. Config rows, save records and messages store them by
// number and sometimes by name, so both are part of the data formats: a gap in the numbers stays a gap.

namespace Quellmark {

enum class ElementType : std::int32_t
{
    None = 0,
    Fire = 1,
    Ice = 2,
    Thunder = 3,
    Physical = 4,
    Support = 5,
    Void = 6,
};
// Repeats the enumerators by name without their numbers, so an element added or renamed above has
// to be changed here too.
ENGINE_ENUM_NAMES(ElementType, None, Fire, Ice, Thunder, Physical, Support, Void)

// How a held skill attacks.
enum class AttackPattern : std::int32_t
{
    SlowProjectile = 0,
    MeleeRectAoE = 1,
    BaseCenteredCircleAoE = 2,
    SnowballZone = 3,
    MultiTargetProjectile = 4,
    ExpandingCircleAoE = 5,
    HomingProjectile = 6,
    Mine = 7,
    ArcSplitProjectile = 8,
    ConeFire = 9,
    OrbitProjectile = 10,
    MeteorShower = 11,
    InstantStrike = 12,
    PiercingLaser = 13,
    ChainProjectile = 14,
    RotatingLaser = 15,
    LightningStorm = 16,
    // The patterns fill 0 to 17 without a gap, so a new one takes 18 at the end instead of
    // shifting those before it.
    FastProjectile = 17,
};
ENGINE_ENUM_NAMES(AttackPattern, SlowProjectile, MeleeRectAoE, BaseCenteredCircleAoE, SnowballZone,
                  MultiTargetProjectile, ExpandingCircleAoE, HomingProjectile, Mine, ArcSplitProjectile, ConeFire,
                  OrbitProjectile, MeteorShower, InstantStrike, PiercingLaser, ChainProjectile, RotatingLaser,
                  LightningStorm, FastProjectile)

enum class AimMode : std::int32_t
{
    NearestEnemy = 0,
    RandomEnemy = 1,
    MostEnemiesArea = 2,
    HighestHpEnemy = 3,
    NoTarget = 4,
};
ENGINE_ENUM_NAMES(AimMode, NearestEnemy, RandomEnemy, MostEnemiesArea, HighestHpEnemy, NoTarget)

enum class MovementType : std::int32_t
{
    Straight = 0,
    // In a projectile's spawn record, homing goes with TargetInstanceId and HomingLaunchDuration,
    // and an arc with ArcTarget, ArcHeight and ArcTotalDistance.
    Homing = 1,
    Arc = 2,
};
ENGINE_ENUM_NAMES(MovementType, Straight, Homing, Arc)

enum class ScalingMode : std::int32_t
{
    None = 0,
    MultiplyN = 1,
    DivideN = 2,
    AddN = 3,
    Formula = 4,
    AddNFlat = 5,
    ExponentialDecay = 6,
};
ENGINE_ENUM_NAMES(ScalingMode, None, MultiplyN, DivideN, AddN, Formula, AddNFlat, ExponentialDecay)

enum class SkillAcquireSource : std::int32_t
{
    Gacha = 0,
    Craft = 1,
    ScvSkillDevelop = 2,
};
ENGINE_ENUM_NAMES(SkillAcquireSource, Gacha, Craft, ScvSkillDevelop)

// _Count is the number of kinds: the per-enemy debuff table has one slot per kind.
enum class DebuffType : std::int32_t
{
    None = 0,
    Slow = 1,
    Stun = 2,
    Burn = 3,
    Knockback = 4,
    Freeze = 5,
    Electrocute = 6,
    MindControl = 7,
    Haste = 8,
    Brittle = 9,
    Frostbite = 10,
    Blind = 11,
    HealReduction = 12,
    Scorch = 13,
    // Has to stay one above the highest kind: the kinds run from 0 to 13, so a table of this size
    // ends at index 13. A new kind takes 14 and moves this to 15.
    _Count = 14,
};
// _Count is in the name list as well, although it is not a debuff.
ENGINE_ENUM_NAMES(DebuffType, None, Slow, Stun, Burn, Knockback, Freeze, Electrocute, MindControl, Haste, Brittle,
                  Frostbite, Blind, HealReduction, Scorch, _Count)

// 6 is not used.
enum class FloatingTextStyle : std::int32_t
{
    Damage = 0,
    Immune = 1,
    CriticalDamage = 2,
    FireDamage = 3,
    IceDamage = 4,
    ThunderDamage = 5,
    // Needs its written number: left to follow ThunderDamage it would become 6.
    VoidDamage = 7,
    AllyDamage = 8,
};
ENGINE_ENUM_NAMES(FloatingTextStyle, Damage, Immune, CriticalDamage, FireDamage, IceDamage, ThunderDamage, VoidDamage,
                  AllyDamage)

enum class EffectQuality : std::int32_t
{
    Low = 0,
    Medium = 1,
    High = 2,
};
ENGINE_ENUM_NAMES(EffectQuality, Low, Medium, High)

enum class GamePhase : std::int32_t
{
    None = 0,
    Preparing = 1,
    Spawning = 2,
    Fighting = 3,
};
ENGINE_ENUM_NAMES(GamePhase, None, Preparing, Spawning, Fighting)

// The side of a pooled fighter: enemies are Hostile, allied voidlings Ally.
enum class Faction : std::int32_t
{
    // Being zero, this is the side that a value-initialised Faction has.
    Hostile = 0,
    Ally = 1,
};
ENGINE_ENUM_NAMES(Faction, Hostile, Ally)

enum class StatModifierType : std::int32_t
{
    Flat = 0,
    Percent = 1,
};
ENGINE_ENUM_NAMES(StatModifierType, Flat, Percent)

enum class BunkerHitKind : std::int32_t
{
    // The default of BunkerAttackerInfo::HitKind, so an attack whose kind was not set reads as
    // Unknown and not as Melee.
    Unknown = 0,
    Melee = 1,
    RangedInstant = 2,
    RangedProjectile = 3,
    BossCharge = 4,
    SelfDestruct = 5,
    BossBodyRoll = 6,
    BossLavaProjectile = 7,
};
ENGINE_ENUM_NAMES(BunkerHitKind, Unknown, Melee, RangedInstant, RangedProjectile, BossCharge, SelfDestruct,
                  BossBodyRoll, BossLavaProjectile)

enum class InterceptorState : std::int32_t
{
    // There is no neutral state: a value-initialised InterceptorState is already Eject.
    Eject = 0,
    Flying = 1,
    Attacking = 2,
    Rotating = 3,
};
ENGINE_ENUM_NAMES(InterceptorState, Eject, Flying, Attacking, Rotating)

} // namespace Quellmark
