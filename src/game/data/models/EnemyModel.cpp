/*
 * Holds the rules that reset one enemy for a spawn and then move it through stealth, healing and
 * boss charges. Construction and reuse share one path, so a recycled model starts with the same
 * values as a new one. Stealth has two sources and a "consumed" latch, which are folded into the
 * one observable flag whenever one of them changes. Boss charges run on flags that are only ever
 * set during a life, and the next spawn clears them.
 */
#include "game/data/models/EnemyModel.h"

#include "engine/core/Numbers.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <algorithm>

namespace Quellmark {

EnemyModel::EnemyModel(const ScaledEnemyData& data)
{
    Respawn(data);
}

// Each field is written here, even those with a default in the class, because a reused model would
// otherwise keep the value of its last spawn. A field added to the class needs a line here too.
void EnemyModel::Respawn(const ScaledEnemyData& data)
{
    // Copied from defaults that stand apart, so that each text keeps the room it has.
    static const BossSkillConfig NoBossSkill;

    // The observers go before the fields are written, so that none from the last spawn stays
    // attached to the new enemy.
    CurrentHp.StopObservingAll();
    IsStealthed.StopObservingAll();
    IsAlive.StopObservingAll();
    Retire();

    ConfigId = data.ConfigId;
    InstanceId = 0;
    CurrentHp.Rebind(data.Hp);
    MaxHp = data.Hp;
    MoveSpeed = data.MoveSpeed;
    AttackDamage = data.AttackDamage;
    AttackInterval = data.AttackInterval;
    MineralReward = data.MineralReward;
    AttackRange = data.AttackRange;
    IsBoss = data.IsBoss;
    IsBounty = data.IsBounty;
    AttackType = data.AttackType;
    Element = data.Element;
    MovementPattern = data.MovementPattern;
    DefaultFacing = data.DefaultFacing;
    Weight = data.Weight;
    BurnImmune = data.BurnImmune;
    SlowImmune = data.SlowImmune;
    FreezeImmune = data.FreezeImmune;
    StunImmune = data.StunImmune;
    ElectrocuteImmune = data.ElectrocuteImmune;
    MindControlImmune = data.MindControlImmune;
    RangedAttackDamage = data.RangedAttackDamage;
    SelfDestructRadius = data.SelfDestructRadius;
    KnockbackImmune = data.KnockbackImmune;
    SkillId = data.SkillId;
    SkillConfig = NoBossSkill;
    EnemySkillIds = data.EnemySkillIds;
    HardShell = false;
    CanStealth = data.CanStealth;
    IsAir = data.IsAir;
    IsElite = false;
    IsStealthed.Rebind(data.CanStealth);
    IsCharging = false;
    IsSkillCasting = false;
    ChargeRemainingTime = 0.0f;
    FirstChargeUsed = false;
    SecondChargeUsed = false;
    SecondChargeSkipped = false;
    DeathVfxAddressable = data.DeathVfxAddressable;
    RangedAttackVfxAddressable = data.RangedAttackVfxAddressable;
    ProjectilePrefabAddressable = data.ProjectilePrefabAddressable;
    ProjectileSpeed = data.ProjectileSpeed;
    ProjectileMaxLifetime = data.ProjectileMaxLifetime;
    AttackWindupDelay = data.AttackWindupDelay;
    DisableBodyHitDetect = false;
    IgnorePlayerCollision = false;
    ParentInstanceId = 0;
    AggroAllyInstanceId = 0;
    MindControlTargetInstanceId = 0;
    AggroVoidlingInstanceId = 0;
    InterceptorState = InterceptorState::Eject;
    InterceptorTimer = 0.0f;
    InterceptorPhase = 0.0f;
    InterceptorDirection = {};
    InterceptorLateralOffset = {};
    InterceptorEvadeSign = 1;
    SkillCooldownTimer = 0.0f;
    SkillInitialFireTimer = 0.0f;
    SkillInitialRemaining = 0;
    IsAlive.Rebind(true);
    IsRewardClaimed = false;
    // These three agree with the IsStealthed value set above: with no field and nothing consumed,
    // SyncStealth would give CanStealth as well.
    _selfStealth = data.CanStealth;
    _fieldStealth = false;
    _stealthConsumed = false;
}

// Resetting a handle drops only this model's share of the effect; another holder of the pointer
// keeps it alive.
void EnemyModel::Retire()
{
    ChargingVfxHandle.reset();
    ChargeFireVfxHandle.reset();
    MindControlVfxHandle.reset();
    Debuffs.ClearAll();
}

bool EnemyModel::IsImmuneTo(DebuffType debuffType) const
{
    switch (debuffType)
    {
    case DebuffType::Slow: return SlowImmune;
    case DebuffType::Stun: return StunImmune;
    case DebuffType::Burn: return BurnImmune;
    case DebuffType::Knockback: return KnockbackImmune;
    case DebuffType::Freeze: return FreezeImmune;
    case DebuffType::Electrocute: return ElectrocuteImmune;
    case DebuffType::MindControl: return MindControlImmune;
    default: return false;
    }
}

void EnemyModel::RevealStealth()
{
    // Both sources are cleared along with setting the latch. From here SetFieldStealth does
    // nothing until SetSelfStealth(true) or a new spawn lifts the latch.
    _selfStealth = false;
    _fieldStealth = false;
    _stealthConsumed = true;
    SyncStealth();
}

void EnemyModel::SetFieldStealth(bool active)
{
    if (_stealthConsumed || active == _fieldStealth)
        return;
    _fieldStealth = active;
    SyncStealth();
}

void EnemyModel::SetSelfStealth(bool active)
{
    if (active)
    {
        _stealthConsumed = false;
        _selfStealth = true;
    }
    else
    {
        _selfStealth = false;
        _fieldStealth = false;
        _stealthConsumed = true;
    }
    SyncStealth();
}

void EnemyModel::SyncStealth()
{
    // With self and field both set, losing the field leaves the result true, so observers are not
    // told of a change that did not happen.
    const bool wanted = !_stealthConsumed && (_selfStealth || _fieldStealth);
    if (IsStealthed.Value() != wanted)
        IsStealthed.SetValue(wanted);
}

void EnemyModel::Heal(std::int32_t amount)
{
    if (amount <= 0 || !IsAlive.Value())
        return;
    const float multiplier = Debuffs.GetHealReductionMultiplier();
    if (multiplier < 1.0f)
    {
        // With a multiplier of 0.5, a heal of 3 becomes 1.5 and rounds to 2, while a heal of 1
        // becomes 0.5, rounds to 0 and is dropped.
        amount = Engine::RoundToInt(static_cast<float>(amount) * multiplier);
        if (amount < 1)
            return;
    }
    // The sum saturates before it is capped, so a huge heal cannot wrap around. At 95 of 100, a
    // heal of 10 gives 105 and is stored as 100.
    const std::int64_t current = CurrentHp.Value();
    if (current < MaxHp)
        CurrentHp.SetValue(std::min(MaxHp, Engine::SaturatingAdd(current, static_cast<std::int64_t>(amount))));
}

// With thresholds of 50 and 25 and 1000 maximum hit points, the first charge starts at 500 or
// below and the second at 250 or below. One call starts at most one charge. The caller gets only
// the flag and the duration set here; IsCharging must be cleared elsewhere before the second
// charge can start.
bool EnemyModel::TryStartCharge(const BossSkillConfig& skill)
{
    if (!IsAlive.Value() || skill.Type != BossSkillType::Yamato)
        return false;
    const float percent = MaxHp < 1 ? 0.0f : static_cast<float>(CurrentHp.Value()) / static_cast<float>(MaxHp) * 100.0f;
    const bool secondOpen = FirstChargeUsed && !SecondChargeUsed && !SecondChargeSkipped;

    if (IsCharging)
    {
        // Crossing the second threshold while the first charge still runs forfeits the second one.
        // A fall from 60 to 20 percent starts the first charge, and the next call during it marks
        // the second as skipped.
        if (secondOpen && percent <= skill.HpThresholdPercent2)
            SecondChargeSkipped = true;
        return false;
    }
    if (FirstChargeUsed)
    {
        if (!secondOpen || percent > skill.HpThresholdPercent2)
            return false;
        SecondChargeUsed = true;
    }
    else
    {
        if (percent > skill.HpThresholdPercent1)
            return false;
        FirstChargeUsed = true;
    }
    IsCharging = true;
    ChargeRemainingTime = skill.ChargeDuration;
    return true;
}

} // namespace Quellmark
