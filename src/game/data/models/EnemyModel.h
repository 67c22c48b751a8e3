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

    const std::int32_t ConfigId;
    std::int32_t InstanceId = 0;
    Field<std::int64_t> CurrentHp;
    const std::int64_t MaxHp;
    const float MoveSpeed;
    const std::int32_t AttackDamage;
    const float AttackInterval;
    const std::int32_t MineralReward;
    const float AttackRange;
    const bool IsBoss;
    const bool IsBounty;
    const EnemyAttackType AttackType;
    const ElementType Element;
    const EnemyMovementPattern MovementPattern;
    const EnemyFacing DefaultFacing;
    const float Weight;
    const bool BurnImmune;
    const bool SlowImmune;
    const bool FreezeImmune;
    const bool StunImmune;
    const bool ElectrocuteImmune;
    const bool MindControlImmune;
    const std::int32_t RangedAttackDamage;
    const float SelfDestructRadius;
    const bool KnockbackImmune;
    const std::int32_t SkillId;
    BossSkillConfig SkillConfig;
    const std::string EnemySkillIds;
    // While set, the damage pipeline halves hits on it.
    bool HardShell = false;
    const bool CanStealth;
    const bool IsAir;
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
    const std::string DeathVfxAddressable;
    const std::string RangedAttackVfxAddressable;
    const std::string ProjectilePrefabAddressable;
    const float ProjectileSpeed;
    const float ProjectileMaxLifetime;
    const float AttackWindupDelay;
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

    bool _selfStealth;
    bool _fieldStealth = false;
    bool _stealthConsumed = false;
};

} // namespace Quellmark
