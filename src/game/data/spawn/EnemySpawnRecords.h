#pragma once

#include "engine/core/Vector2.h"
#include "game/data/types/BunkerAttackerInfo.h"
#include "game/data/types/CombatTypes.h"
#include "game/data/types/DebuffVfxPlacement.h"
#include "game/data/types/EnemyTypes.h"

#include <cstdint>
#include <optional>
#include <string>

// The spawn records of enemies and their projectiles. Distances are in world units, durations in
// seconds; an empty address means no asset.

namespace Quellmark {

// The spawn record of an enemy: its config row scaled for the stage and wave. The enemy view makes
// its model from it.
struct ScaledEnemyData
{
    std::int32_t ConfigId = 0;
    // After scaling.
    std::int64_t Hp = 0;
    float MoveSpeed = 0;
    // Body attack damage.
    std::int32_t AttackDamage = 0;
    // Seconds between attacks.
    float AttackInterval = 0;
    // For its death.
    std::int32_t MineralReward = 0;
    float AttackRange = 0;
    std::string PrefabAddressable;
    bool IsBoss = false;
    bool IsBounty = false;
    bool ShowHpBar = false;
    EnemyAttackType AttackType = EnemyAttackType::Melee;
    ElementType Element = ElementType::None;
    EnemyMovementPattern MovementPattern = EnemyMovementPattern::Straight;
    // Mass for knockback and separation.
    float Weight = 0;
    bool BurnImmune = false;
    bool SlowImmune = false;
    bool FreezeImmune = false;
    bool StunImmune = false;
    bool ElectrocuteImmune = false;
    bool MindControlImmune = false;
    std::int32_t RangedAttackDamage = 0;
    float SelfDestructRadius = 0;
    // Uniform scale of the body.
    float VisualScale = 0;
    // Boss skill config id, 0 for none.
    std::int32_t SkillId = 0;
    // Enemy skill ids separated by "|".
    std::string EnemySkillIds;
    // The side of the arena it enters from.
    Quellmark::SpawnAnchor SpawnAnchor = SpawnAnchor::Random;
    bool KnockbackImmune = false;
    std::string DeathVfxAddressable;
    std::string RangedAttackVfxAddressable;
    std::string ProjectilePrefabAddressable;
    float ProjectileSpeed = 0;
    float ProjectileMaxLifetime = 0;
    // The body takes no part in physics contact.
    bool DisableBodyHitDetect = false;
    // Not kept out of the bunker's area.
    bool IgnorePlayerCollision = false;
    // The enemy that spawned it, 0 for none.
    std::int32_t ParentInstanceId = 0;
    float ShadowScale = 0;
    float ShadowYOffset = 0;
    EnemyFacing DefaultFacing = EnemyFacing::Left;
    float HpBarYOffset = 0;
    // Between the attack animation and the hit.
    float AttackWindupDelay = 0;
    // Takes half damage while set.
    bool HardShell = false;
    // Spawns stealthed.
    bool CanStealth = false;
    bool IsAir = false;
    // Where each debuff or enemy-skill effect sits on the enemy.
    DebuffVfxPlacement SlowVfx;
    DebuffVfxPlacement StunVfx;
    DebuffVfxPlacement BurnVfx;
    DebuffVfxPlacement FreezeVfx;
    DebuffVfxPlacement FrostbiteVfx;
    DebuffVfxPlacement BlindVfx;
    DebuffVfxPlacement ElectrocuteVfx;
    DebuffVfxPlacement ShieldVfx;
    DebuffVfxPlacement ProjectileDestroyVfx;
    DebuffVfxPlacement SpeedFieldVfx;
    DebuffVfxPlacement EvasionFieldVfx;
    DebuffVfxPlacement AllyHealVfx;
    DebuffVfxPlacement StealthFieldVfx;
    DebuffVfxPlacement ExhaustionFieldVfx;
};

// An enemy's projectile flying at the bunker; its sprite faces Direction.
struct EnemyProjectileSpawnData
{
    std::int32_t Damage = 0;
    float Speed = 0;
    float MaxLifetime = 0;
    Engine::Vector2 SpawnPosition;
    Engine::Vector2 Direction;
    std::string PrefabAddressable;
    // Above 0, its hit bans the bunker's healing for that long.
    float HealBanDuration = 0;
    std::string HitVfxAddressable;
    BunkerAttackerInfo Attacker;
};

} // namespace Quellmark
