/*
 * Numbers the kinds of research node, the operation and parameter of a node's effect, and the
 * reasons that block learning. An effect is described by two separate enumerations, one for how a
 * value is applied and one for what it applies to. Stored rows depend on the numbers, so they must
 * stay as they are when entries are added.
 */
#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

// The enumerations of skill research nodes, stored by number in config rows.

namespace Quellmark {

enum class SkillResearchNodeType : std::int32_t
{
    Normal = 0,
    Special = 1,
};
ENGINE_ENUM_NAMES(SkillResearchNodeType, Normal, Special)

enum class SkillResearchEffectOp : std::int32_t
{
    // Zero is no operation, so a zero-initialized effect neither adds nor multiplies.
    None = 0,
    Add = 1,
    Mul = 2,
};
ENGINE_ENUM_NAMES(SkillResearchEffectOp, None, Add, Mul)

enum class SkillResearchEffectParam : std::int32_t
{
    None = 0,
    ProjectileCount = 1,
    DamageCoefficient = 2,
    AreaRadius = 3,
    Cooldown = 4,
    SplitOnHit = 5,
    PierceCount = 6,
    Range = 7,
    RotatingLaser = 8,
    SplitCount = 9,
    PeriodicBlast = 10,
    Knockback = 11,
    FanAngle = 12,
    BlackholeDrone = 13,
    ZoneChase = 14,
    OrbVolley = 15,
    ChainCount = 16,
    OrbitLaunch = 17,
    RapidFire = 18,
    RearCone = 19,
    StrikePull = 20,
    FireField = 21,
    ChanceKnockback = 22,
    NearbyStrike = 23,
    DamagePercent = 24,
    // The numbers run from 0 to 25 without a gap, so 26 is the next free one.
    EchoAttack = 25,
};
ENGINE_ENUM_NAMES(SkillResearchEffectParam, None, ProjectileCount, DamageCoefficient, AreaRadius, Cooldown, SplitOnHit,
                  PierceCount, Range, RotatingLaser, SplitCount, PeriodicBlast, Knockback, FanAngle, BlackholeDrone,
                  ZoneChase, OrbVolley, ChainCount, OrbitLaunch, RapidFire, RearCone, StrikePull, FireField,
                  ChanceKnockback, NearbyStrike, DamagePercent, EchoAttack)

// Why a research node cannot be learned.
enum class SkillResearchBlockReason : std::int32_t
{
    // Nothing blocks the node.
    None = 0,
    PrerequisiteLocked = 1,
    InsufficientPoints = 2,
};
ENGINE_ENUM_NAMES(SkillResearchBlockReason, None, PrerequisiteLocked, InsufficientPoints)

} // namespace Quellmark
