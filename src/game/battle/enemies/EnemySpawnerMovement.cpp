// The enemies' steps that move them their own way: the carrier's orbit, the crab lord's and the
// interceptor's runs, the charge with its effects and the knockback.

#include "game/battle/enemies/EnemySpawnerService.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/board/KnockbackFormula.h"
#include "game/battle/bosses/CarrierOrbitBehavior.h"
#include "game/battle/bosses/ICarrierBossService.h"
#include "game/battle/bosses/ICrabLordBossService.h"
#include "game/battle/bosses/IIceTurtleBossService.h"
#include "game/battle/bosses/INukeWhaleBossService.h"
#include "game/battle/bosses/IZaradavevoBossService.h"
#include "game/battle/bosses/InterceptorBehavior.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/EnemySpawnerDetail.h"
#include "game/battle/enemies/IDebuffVfxService.h"
#include "game/battle/enemies/IEnemyProjectileService.h"
#include "game/battle/enemyskills/IEnemySkillService.h"
#include "game/battle/units/VoidlingFacade.h"
#include "game/battle/voidlings/IVoidSpawnService.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IDissolveService.h"
#include "game/contracts/battle/IHitFlashService.h"
#include "game/contracts/battle/IRunModeOverrides.h"
#include "game/contracts/battle/ISelfDestructWarningService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/contracts/tutorial/ITutorialWorldFollowService.h"
#include "game/data/commands/DamageEnemyCommand.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/data/types/BunkerAttackerInfo.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Quellmark {

using namespace EnemySpawnerDetail;

// Moves the enemies that do not take the common walk, one frame at a time. RunBehaviour picks at
// most one of these steps for an enemy, testing carrier, interceptor, crab lord and charge before
// knockback, so a charging enemy is not pushed. The steps share the frame's context and the
// enemy's model, and the interceptor's also uses the windup map. A shot or a charge hit may kill
// the enemy or request a clear, so liveness is tested again after each. The model is held by
// shared pointer, which keeps it readable through such a hit.
void EnemySpawnerService::RunCarrierStep(const Engine::Handle<EnemyFacade>& enemy, const FrameContext& frame)
{
    const auto model = enemy->Model();
    const bool reached = enemy->IsInAttackRange(frame.Bunker);
    // Asked for before the movement test, so the boss service gets the frame's time even while the
    // carrier cannot move. Without the service the factor is 1.
    const float speed =
        (_carrierBossService ? _carrierBossService->ConsumeSpawnSpeedMultiplier(enemy, frame.DeltaTime) : 1.0f) *
        OffscreenBoost(*enemy, frame);
    if (!model->Debuffs.IsMovementDisabled())
    {
        // An orbiting carrier keeps moving once in range, while one with another pattern walks
        // straight at the bunker and stops there.
        if (model->MovementPattern == EnemyMovementPattern::Orbit)
            enemy->UpdateMovementToward(frame.DeltaTime, frame.Bunker, speed);
        else if (!reached)
            enemy->UpdateMovement(frame.DeltaTime, DirectionTo(enemy->Position(), frame.Bunker), speed);
    }
    // The skill ticks even when movement is disabled, with the range as it was before this frame's
    // move.
    if (_carrierBossService)
        _carrierBossService->TickSkill(enemy, frame.DeltaTime, reached);
}

// Moves the boss only on the orbit pattern, but ticks its spawning every frame, also while debuffs
// hold it still.
void EnemySpawnerService::RunCrabLordStep(const Engine::Handle<EnemyFacade>& enemy, const FrameContext& frame)
{
    const auto model = enemy->Model();
    // The orbit holds the boss on its range only up to rounding: a boss in the orbit's band is on it,
    // or frames that end a hair outside would not count towards its lays.
    const bool reached =
        enemy->IsInAttackRange(frame.Bunker) ||
        CarrierOrbitBehavior::HasReachedOrbit(enemy->Position(), frame.Bunker,
                                              model->AttackRange + CarrierOrbitBehavior::OrbitBandTolerance);
    if (!model->Debuffs.IsMovementDisabled() && model->MovementPattern == EnemyMovementPattern::Orbit)
        enemy->UpdateMovementToward(frame.DeltaTime, frame.Bunker, OffscreenBoost(*enemy, frame));
    if (_crabLordBossService)
        _crabLordBossService->TickSpawn(enemy, frame.DeltaTime, reached);
}

void EnemySpawnerService::RunInterceptorStep(const Engine::Handle<EnemyFacade>& enemy, const FrameContext& frame)
{
    const auto model = enemy->Model();
    // RunBehaviour returns right after this step and never gets to its own windup countdown, so an
    // interceptor's delayed shot has to run down here.
    if (const auto pending = _windups.find(model->InstanceId); pending != _windups.end())
    {
        pending->second.RemainingTime -= frame.DeltaTime;
        if (pending->second.RemainingTime <= 0.0f)
        {
            // Copied before the entry is dropped, as the shot below still needs its damage. A
            // delay of 0.05 at 0.016 a frame leaves 0.002 after three frames and fires on the
            // fourth.
            const auto windup = pending->second;
            DropWindup(pending);
            FireRangedAttack(enemy, windup.Damage, frame.Bunker);
            if (ClearPending() || !enemy->IsAlive())
                return;
        }
    }
    if (InterceptorBehavior::Tick(*model, enemy->Position(), frame.Bunker, frame.DeltaTime))
    {
        enemy->PlayAttackAnimation();
        // Ranged damage of 0 falls back to the plain attack damage: 0 and 12 give 12. If neither
        // is above 0, the animation plays without a shot.
        const auto damage = model->RangedAttackDamage > 0 ? model->RangedAttackDamage : model->AttackDamage;
        if (damage > 0)
        {
            // The map holds one windup per enemy. If one is still pending, this shot goes off at
            // once and leaves the pending one's time and damage alone.
            if (model->AttackWindupDelay > 0.0f && !_windups.contains(model->InstanceId))
                StoreWindup(model->InstanceId, {.RemainingTime = model->AttackWindupDelay,
                                                .FireType = model->AttackType,
                                                .Damage = damage,
                                                .TargetKind = WindupTargetKind::Bunker});
            else
                FireRangedAttack(enemy, damage, frame.Bunker);
            if (ClearPending() || !enemy->IsAlive())
                return;
        }
    }
    // Read after the tick, so the speed follows the state that the tick left.
    const float factor =
        model->InterceptorState == InterceptorState::Eject ? InterceptorBehavior::EjectSpeedMultiplier : 1.0f;
    enemy->UpdateMovementToward(frame.DeltaTime, frame.Bunker, factor * OffscreenBoost(*enemy, frame));
}

// Called on every frame of a charge; the test for a live effect keeps it from spawning a new pair
// each time.
void EnemySpawnerService::AttachChargeEffects(const Engine::Handle<EnemyFacade>& enemy)
{
    auto& model = *enemy->Model();
    // The fire effect of an earlier charge may still be held after it ended: only a live one counts.
    const auto live = [](const std::shared_ptr<Contracts::IAttachedEffect>& effect) {
        return effect && effect->IsActive();
    };
    if (!_vfxService || live(model.ChargingVfxHandle) || live(model.ChargeFireVfxHandle))
        return;
    const auto& skill = model.SkillConfig;
    if (!skill.ChargeVfxAddressable.empty())
        model.ChargingVfxHandle =
            _vfxService->SpawnAttached(enemy->TransformHandle(), skill.ChargeVfxAddressable,
                                       skill.ChargeDuration + ChargeVfxExtraLifetime, 0.0f, false);
    if (!skill.ChargeFireVfxAddressable.empty())
    {
        // The fire effect runs for its own length when the service knows it, otherwise for the
        // charge's duration plus a fallback margin.
        float lifetime = 0.0f;
        if (!_vfxService->TryGetEffectLifetime(skill.ChargeFireVfxAddressable, lifetime))
            lifetime = skill.ChargeDuration + ChargeFireVfxFallbackExtraLifetime;
        model.ChargeFireVfxHandle =
            _vfxService->SpawnAttached(enemy->TransformHandle(), skill.ChargeFireVfxAddressable, lifetime, 0.0f, false);
    }
}

// Counts the charge down without moving the enemy, and lands the hit on the frame the time runs
// out: 1.0 at 0.4 a frame goes 0.6, 0.2, then below zero on the third.
void EnemySpawnerService::RunChargeStep(const Engine::Handle<EnemyFacade>& enemy, float deltaTime)
{
    const auto model = enemy->Model();
    AttachChargeEffects(enemy);
    model->ChargeRemainingTime -= deltaTime;
    if (model->ChargeRemainingTime > 0.0f)
        return;
    if (model->SkillConfig.ChargeDamage > 0)
        _combatService.ApplyEnemyAttack(model->SkillConfig.ChargeDamage, enemy->Position(),
                                        BunkerAttackerInfo::From(*model, BunkerHitKind::BossCharge));
    // An enemy killed by its own hit keeps its charge state and effects here; CleanCombatState
    // despawns the effects when it leaves the board.
    if (!enemy->IsAlive())
        return;
    enemy->PlayChargeFireAnimation();
    // Only the charging effect is cut short. The fire effect plays on, which is why
    // AttachChargeEffects may find it still held.
    if (model->ChargingVfxHandle)
    {
        model->ChargingVfxHandle->Despawn();
        model->ChargingVfxHandle.reset();
    }
    // With the flag down, RunBehaviour goes past the charge to the enemy's other behaviours from
    // the next frame.
    model->IsCharging = false;
    model->ChargeRemainingTime = 0.0f;
}

// Adds the enemy's own walk to the fading push and moves it by the sum, so it still strives
// towards the bunker while thrown back.
void EnemySpawnerService::RunKnockbackStep(const Engine::Handle<EnemyFacade>& enemy, const FrameContext& frame)
{
    const auto model = enemy->Model();
    const float boost = OffscreenBoost(*enemy, frame);
    const auto position = enemy->Position();
    Engine::Vector2 base;
    // A full velocity, so the move speed is multiplied in here: speed 2, slow 0.5, haste 1, relic
    // factor 0.9 and no boost give 0.9. An enemy that cannot walk is still pushed.
    if (!model->Debuffs.IsMovementDisabled())
        base = DirectionTo(position, frame.Bunker) *
               (model->Debuffs.GetSlowMultiplier() * model->Debuffs.GetHasteMultiplier() * model->MoveSpeed *
                frame.RelicSlowFactor * boost);
    Engine::Vector2 knockback;
    // The total duration must be above zero because it divides the remaining time: 0.3 left of 0.6
    // hands the formula 0.5.
    if (const auto debuff = model->Debuffs.Get(DebuffType::Knockback);
        debuff && debuff->KnockbackInitialSpeed > 0.0f && debuff->KnockbackTotalDuration > 0.0f)
        knockback = debuff->KnockbackDirection *
                    (KnockbackFormula::SpeedFromRemaining(debuff->KnockbackInitialSpeed,
                                                          debuff->RemainingDuration / debuff->KnockbackTotalDuration) *
                     boost);

    const float dt = frame.DeltaTime;
    // Clamped before the walk is added, so the walls limit the push alone and never the enemy's
    // own steps.
    knockback = KnockbackFormula::ClampToWalls(knockback, position, frame.Walls, dt);
    enemy->UpdateMovementVelocity(dt, base + knockback);
}

} // namespace Quellmark
