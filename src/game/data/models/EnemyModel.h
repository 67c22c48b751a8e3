#pragma once

#include "engine/core/Vector2.h"
#include "framework/data/ObservableField.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/models/DebuffContainer.h"
#include "game/data/types/CombatTypes.h"
#include "game/data/types/EnemyTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quellmark::Contracts {
class IAttachedEffect;
}

namespace Quellmark {

struct ScaledEnemyData;

// One enemy on the board for one spawn: its stats, immunities and stealth, the working state of boss
// charges, enemy skills and interceptor movement, its debuffs and its life. Hit points fall through the
// damage command; the battle behaviours write the working state directly.
class EnemyModel final : public std::enable_shared_from_this<EnemyModel>
{
public:
    template <typename T>
    using Field = Tavrik::DataExtensions::ObservableField<T>;

    explicit EnemyModel(const ScaledEnemyData& data);
    EnemyModel(const EnemyModel&) = delete;
    EnemyModel& operator=(const EnemyModel&) = delete;

    // Makes this the model of a new spawn of `data`, as a model made for it would be, in the storage of
    // the last one: its observers are let go and its texts keep their room. Only for a model that no one
    // else holds any more.
    void Respawn(const ScaledEnemyData& data);
    // Lets go of the debuffs and effects that the model holds, as its end would, while its storage waits
    // for the next spawn.
    void Retire();

    // The stats of the spawn, which only the spawn writes.
    std::int32_t ConfigId = 0;
    std::int32_t InstanceId = 0;
    Field<std::int64_t> CurrentHp;
    std::int64_t MaxHp;
    float MoveSpeed;
    std::int32_t AttackDamage;
    float AttackInterval;
    std::int32_t MineralReward;
    float AttackRange;
    bool IsBoss;
    bool IsBounty;
    EnemyAttackType AttackType;
    ElementType Element;
    EnemyMovementPattern MovementPattern;
    EnemyFacing DefaultFacing;
    float Weight;
    bool BurnImmune;
    bool SlowImmune;
    bool FreezeImmune;
    bool StunImmune;
    bool ElectrocuteImmune;
    bool MindControlImmune;
    std::int32_t RangedAttackDamage;
    float SelfDestructRadius;
    bool KnockbackImmune;
    std::int32_t SkillId;
    BossSkillConfig SkillConfig;
    std::string EnemySkillIds;
    // While set, the damage pipeline halves hits on it.
    bool HardShell = false;
    bool CanStealth;
    bool IsAir;
    bool IsElite = false;
    Field<bool> IsStealthed;
    bool IsCharging = false;
    bool IsSkillCasting = false;
    float ChargeRemainingTime = 0.0f;
    bool FirstChargeUsed = false;
    bool SecondChargeUsed = false;
    bool SecondChargeSkipped = false;
    std::shared_ptr<Contracts::IAttachedEffect> ChargingVfxHandle;
    std::shared_ptr<Contracts::IAttachedEffect> ChargeFireVfxHandle;
    std::shared_ptr<Contracts::IAttachedEffect> MindControlVfxHandle;
    std::string DeathVfxAddressable;
    std::string RangedAttackVfxAddressable;
    std::string ProjectilePrefabAddressable;
    float ProjectileSpeed;
    float ProjectileMaxLifetime;
    float AttackWindupDelay;
    bool DisableBodyHitDetect = false;
    bool IgnorePlayerCollision = false;
    std::int32_t ParentInstanceId = 0;
    std::int32_t AggroAllyInstanceId = 0;
    std::int32_t MindControlTargetInstanceId = 0;
    std::int32_t AggroVoidlingInstanceId = 0;
    Quellmark::InterceptorState InterceptorState = InterceptorState::Eject;
    float InterceptorTimer = 0.0f;
    float InterceptorPhase = 0.0f;
    Engine::Vector2 InterceptorDirection;
    Engine::Vector2 InterceptorLateralOffset;
    std::int8_t InterceptorEvadeSign = 1;
    float SkillCooldownTimer = 0.0f;
    float SkillInitialFireTimer = 0.0f;
    std::int32_t SkillInitialRemaining = 0;
    Field<bool> IsAlive{true};
    // Its death reward was handed out already (it was turned by mind control).
    bool IsRewardClaimed = false;
    DebuffContainer Debuffs;

    // Only the seven debuff kinds with an immunity flag can be resisted.
    bool IsImmuneTo(DebuffType debuffType) const;
    // A hit that sees stealth reveals it for good, even inside a stealth field.
    void RevealStealth();
    void SetFieldStealth(bool active);
    void SetSelfStealth(bool active);
    void MarkElite() { IsElite = true; }
    // Heals a living enemy up to its maximum, less its heal reduction rounded half to even.
    void Heal(std::int32_t amount);
    // Starts a boss charge when the hit points have crossed the next threshold; true when one starts.
    bool TryStartCharge(const BossSkillConfig& skill);

private:
    void SyncStealth();

    bool _selfStealth = false;
    bool _fieldStealth = false;
    bool _stealthConsumed = false;
};

} // namespace Quellmark
