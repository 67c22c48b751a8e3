/*
 * Turns one enemy table row into the record used to spawn that enemy. The fields are copied one by
 * one, so a new column reaches a spawned enemy only once it has a line here, and the visual and
 * effect scales pass through a shared fallback on the way. The row is not changed, and the result
 * is a separate value that the caller can go on to adjust.
 */
#include "game/data/configs/EnemyConfigs.h"

#include "game/data/spawn/EnemySpawnRecords.h"

namespace Quellmark {

namespace {

// A column left out of the table reads as 0, which would shrink the visual to nothing. So 0 and -2
// both give 1, while 0.5 stays 0.5.
float ScaleOrOne(float scale)
{
    return scale > 0 ? scale : 1.0f;
}

// Only the scale gets the fallback; offsets of 0 or below are valid positions and pass unchanged.
DebuffVfxPlacement Placement(float offsetX, float offsetY, float scale)
{
    return DebuffVfxPlacement{Engine::Vector2{offsetX, offsetY}, ScaleOrOne(scale)};
}

} // namespace

// The name, icon, lobby and split fields are not copied, so code that needs them has to go back to
// the row through ConfigId.
ScaledEnemyData EnemyConfigExtensions::ToScaledData(const EnemyConfig& row)
{
    ScaledEnemyData data;
    data.ConfigId = row.Id;
    data.Hp = row.BaseHp;
    data.MoveSpeed = row.MoveSpeed;
    data.AttackDamage = row.AttackDamage;
    data.AttackInterval = row.AttackInterval;
    data.MineralReward = row.MineralReward;
    data.AttackRange = row.AttackRange;
    data.PrefabAddressable = row.PrefabAddressable;
    data.IsBoss = row.IsBoss;
    data.AttackType = row.AttackType;
    data.Element = row.Element;
    data.MovementPattern = row.MovementPattern;
    data.Weight = row.Weight;
    data.BurnImmune = row.BurnImmune;
    data.SlowImmune = row.SlowImmune;
    data.FreezeImmune = row.FreezeImmune;
    data.StunImmune = row.StunImmune;
    data.ElectrocuteImmune = row.ElectrocuteImmune;
    data.MindControlImmune = row.MindControlImmune;
    data.RangedAttackDamage = row.RangedAttackDamage;
    data.SelfDestructRadius = row.SelfDestructRadius;
    data.SkillId = row.SkillId;
    // Still the "|" separated text; it is not split or checked here.
    data.EnemySkillIds = row.EnemySkillIds;
    data.SpawnAnchor = row.SpawnAnchor;
    data.KnockbackImmune = row.KnockbackImmune;
    data.DeathVfxAddressable = row.DeathVfxAddressable;
    data.RangedAttackVfxAddressable = row.RangedAttackVfxAddressable;
    data.ProjectilePrefabAddressable = row.ProjectilePrefabAddressable;
    data.ProjectileSpeed = row.ProjectileSpeed;
    data.ProjectileMaxLifetime = row.ProjectileMaxLifetime;
    data.DisableBodyHitDetect = row.DisableBodyHitDetect;
    data.IgnorePlayerCollision = row.IgnorePlayerCollision;
    // Copied as it stands: a shadow scale of 0 stays 0, unlike VisualScale below.
    data.ShadowScale = row.ShadowScale;
    data.ShadowYOffset = row.ShadowYOffset;
    data.DefaultFacing = row.DefaultFacing;
    data.HpBarYOffset = row.HpBarYOffset;
    data.AttackWindupDelay = row.AttackWindupDelay;
    data.HardShell = row.HardShell;
    data.CanStealth = row.CanStealth;
    data.IsAir = row.IsAir;
    data.VisualScale = ScaleOrOne(row.VisualScale);
    data.SlowVfx = Placement(row.SlowVfxOffsetX, row.SlowVfxOffsetY, row.SlowVfxScale);
    data.StunVfx = Placement(row.StunVfxOffsetX, row.StunVfxOffsetY, row.StunVfxScale);
    data.BurnVfx = Placement(row.BurnVfxOffsetX, row.BurnVfxOffsetY, row.BurnVfxScale);
    data.FreezeVfx = Placement(row.FreezeVfxOffsetX, row.FreezeVfxOffsetY, row.FreezeVfxScale);
    data.FrostbiteVfx = Placement(row.FrostbiteVfxOffsetX, row.FrostbiteVfxOffsetY, row.FrostbiteVfxScale);
    data.BlindVfx = Placement(row.BlindVfxOffsetX, row.BlindVfxOffsetY, row.BlindVfxScale);
    data.ElectrocuteVfx = Placement(row.ElectrocuteVfxOffsetX, row.ElectrocuteVfxOffsetY, row.ElectrocuteVfxScale);
    data.ShieldVfx = Placement(row.ShieldVfxOffsetX, row.ShieldVfxOffsetY, row.ShieldVfxScale);
    data.ProjectileDestroyVfx =
        Placement(row.ProjectileDestroyVfxOffsetX, row.ProjectileDestroyVfxOffsetY, row.ProjectileDestroyVfxScale);
    data.SpeedFieldVfx = Placement(row.SpeedFieldVfxOffsetX, row.SpeedFieldVfxOffsetY, row.SpeedFieldVfxScale);
    data.EvasionFieldVfx = Placement(row.EvasionFieldVfxOffsetX, row.EvasionFieldVfxOffsetY, row.EvasionFieldVfxScale);
    data.AllyHealVfx = Placement(row.AllyHealVfxOffsetX, row.AllyHealVfxOffsetY, row.AllyHealVfxScale);
    data.StealthFieldVfx = Placement(row.StealthFieldVfxOffsetX, row.StealthFieldVfxOffsetY, row.StealthFieldVfxScale);
    data.ExhaustionFieldVfx =
        Placement(row.ExhaustionFieldVfxOffsetX, row.ExhaustionFieldVfxOffsetY, row.ExhaustionFieldVfxScale);
    // Set to those of an ordinary enemy without a parent. A caller spawning a bounty or a child
    // has to change them after this call.
    data.IsBounty = false;
    data.ShowHpBar = false;
    data.ParentInstanceId = 0;
    return data;
}

} // namespace Quellmark
