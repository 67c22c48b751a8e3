/*
 * Gives fixed numbers to the ways enemies attack, face, move, use skills and are spawned. Every
 * value is written out, so moving a line does not change what a stored number means, but changing
 * a number does. Each enumeration is paired with a list of its enumerators, which has to be
 * extended by hand together with it.
 */
#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

// The enumerations of enemies, bosses and spawning, stored by number in config rows and spawn records.

namespace Quellmark {

enum class EnemyAttackType : std::int32_t
{
    Melee = 0,
    RangedInstant = 1,
    RangedProjectile = 2,
    SelfDestruct = 3,
};
ENGINE_ENUM_NAMES(EnemyAttackType, Melee, RangedInstant, RangedProjectile, SelfDestruct)

enum class EnemyFacing : std::int32_t
{
    Left = 0,
    Right = 1,
};
ENGINE_ENUM_NAMES(EnemyFacing, Left, Right)

enum class EnemyMovementPattern : std::int32_t
{
    Straight = 0,
    Spiral = 1,
    Orbit = 2,
    Interceptor = 3,
    GuidedMissile = 4,
};
ENGINE_ENUM_NAMES(EnemyMovementPattern, Straight, Spiral, Orbit, Interceptor, GuidedMissile)

enum class EnemySkillType : std::int32_t
{
    // Zero stands for no skill, so a zero-initialized value names none.
    None = 0,
    AreaEvasionField = 1,
    SelfShield = 2,
    ProjectileDestruction = 3,
    SpeedField = 4,
    AllyHealField = 5,
    StealthField = 6,
    ExhaustionField = 7,
};
ENGINE_ENUM_NAMES(EnemySkillType, None, AreaEvasionField, SelfShield, ProjectileDestruction, SpeedField, AllyHealField,
                  StealthField, ExhaustionField)

enum class BossSkillType : std::int32_t
{
    // Boss skills are numbered apart from enemy skills: 1 is Yamato here but AreaEvasionField
    // there, so a bare number means nothing without its enumeration.
    None = 0,
    Yamato = 1,
    InterceptorSpawn = 2,
    RollingShell = 3,
    LavaBarrage = 4,
    EggSpawn = 5,
    NukeWhaleMissileEmp = 6,
};
ENGINE_ENUM_NAMES(BossSkillType, None, Yamato, InterceptorSpawn, RollingShell, LavaBarrage, EggSpawn,
                  NukeWhaleMissileEmp)

enum class SpawnAnchor : std::int32_t
{
    // Zero is a real choice here, not an unset marker: a zero-initialized anchor means Random.
    Random = 0,
    Top = 1,
    Bottom = 2,
    Left = 3,
    Right = 4,
    // The one corner that has an anchor.
    TopLeft = 5,
};
ENGINE_ENUM_NAMES(SpawnAnchor, Random, Top, Bottom, Left, Right, TopLeft)

enum class SpawnPatternType : std::int32_t
{
    Random = 0,
    Clockwise = 1,
    CounterClockwise = 2,
    Taegeuk = 3,
    Cross = 4,
    DiagonalCross = 5,
    PincerHorizontal = 6,
    PincerVertical = 7,
    GoldenSpiral = 8,
    Pendulum = 9,
    Cluster = 10,
    Gate = 11,
};
ENGINE_ENUM_NAMES(SpawnPatternType, Random, Clockwise, CounterClockwise, Taegeuk, Cross, DiagonalCross,
                  PincerHorizontal, PincerVertical, GoldenSpiral, Pendulum, Cluster, Gate)

enum class HordeEnemyGrade : std::int32_t
{
    Normal = 0,
    Elite = 1,
    Bounty = 2,
    // A grade inserted before this one with its number would turn stored bosses into that grade.
    Boss = 3,
};
ENGINE_ENUM_NAMES(HordeEnemyGrade, Normal, Elite, Bounty, Boss)

} // namespace Quellmark
