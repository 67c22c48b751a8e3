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
#include "game/contracts/battle/ISelfDestructWarningService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/contracts/modes/IArkEnemySlowdownState.h"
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

namespace {

constexpr float TwoPi = 6.2831855f;
constexpr float RadiansToDegrees = 57.29578f;

Engine::Rect Unbounded()
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    return {-infinity, -infinity, infinity, infinity};
}

bool IsControlled(const EnemyModel& model)
{
    return model.Debuffs.Has(DebuffType::MindControl);
}

bool IsKnockedBack(const EnemyModel& model)
{
    return model.Debuffs.Has(DebuffType::Knockback) && !model.KnockbackImmune;
}

Engine::Vector2 DirectionTo(Engine::Vector2 from, Engine::Vector2 to)
{
    return (to - from).Normalized();
}

// Round the bunker, along the circle the enemy stands on, the way that leads down towards the open
// board; from straight above, to the right.
Engine::Vector2 CircleDownwards(Engine::Vector2 position, Engine::Vector2 bunker)
{
    const auto offset = position - bunker;
    const Engine::Vector2 clockwise{offset.Y, -offset.X};
    const Engine::Vector2 counterClockwise{-offset.Y, offset.X};
    const bool takeClockwise =
        clockwise.Y < counterClockwise.Y || (clockwise.Y == counterClockwise.Y && clockwise.X >= 0.0f);
    return (takeClockwise ? clockwise : counterClockwise).Normalized();
}

// Whether the enemy is a boss that keeps its fight inside the board that no HUD covers.
bool KeepsToOpenBoard(const EnemyModel& model)
{
    const auto type = model.SkillConfig.Type;
    return type == BossSkillType::LavaBarrage || type == BossSkillType::RollingShell;
}

} // namespace

EnemySpawnerService::EnemySpawnerService(
    IPrefabPool<EnemyFacade>& enemyPool, BoardBounds& boardBounds, ICombatService& combatService,
    Contracts::IDebuffService* debuffService, IDebuffVfxService* debuffVfxService,
    Contracts::IDissolveService* dissolveService, Contracts::IHitFlashService* hitFlashService,
    Contracts::ISelfDestructWarningService* selfDestructWarningService, const Contracts::IRelicService* relicService,
    Contracts::IVfxService* vfxService, Tavrik::Services::Commands::ICommandService<GameSessionModel>& commandService,
    Contracts::IDamageTextService* damageTextService, CameraController* cameraController,
    const Contracts::IArkEnemySlowdownState* arkEnemySlowdownState)
    : ReentrantTickService("EnemySpawnerService")
    , _enemyPool(enemyPool)
    , _boardBounds(boardBounds)
    , _combatService(combatService)
    , _debuffService(debuffService)
    , _debuffVfxService(debuffVfxService)
    , _dissolveService(dissolveService)
    , _hitFlashService(hitFlashService)
    , _selfDestructWarningService(selfDestructWarningService)
    , _relicService(relicService)
    , _vfxService(vfxService)
    , _commandService(commandService)
    , _damageTextService(damageTextService)
    , _cameraController(cameraController)
    , _arkEnemySlowdownState(arkEnemySlowdownState)
{}

bool EnemySpawnerService::IsInside(const Engine::Rect& rect, Engine::Vector2 point)
{
    // An unbounded side would add infinities to NaN: test it apart.
    const bool insideX = point.X >= rect.X && (std::isinf(rect.Width) || point.X < rect.X + rect.Width);
    const bool insideY = point.Y >= rect.Y && (std::isinf(rect.Height) || point.Y < rect.Y + rect.Height);
    return insideX && insideY;
}

Engine::Handle<EnemyFacade> EnemySpawnerService::SpawnEnemy(const ScaledEnemyData& data, Engine::Vector2 position,
                                                            bool playSpawnVfx)
{
    auto enemy = _enemyPool.Spawn(data.PrefabAddressable, data);
    enemy->SetInstanceId(++_nextInstanceId);
    if (_enemySkillService)
        _enemySkillService->OnEnemySpawned(enemy);

    auto& transform = enemy->Owner().Transform();
    transform.SetPosition({position.X, position.Y, 0.0f});
    enemy->SyncPhysicsPosition();
    enemy->InitializeDirection(_boardBounds.PlayerPosition());

    _activeEnemies.push_back(enemy);
    _enemyById[enemy->InstanceId()] = enemy;

    const auto& model = *enemy->Model();
    if (model.SkillConfig.Type == BossSkillType::InterceptorSpawn && _carrierBossService)
        _carrierBossService->OnCarrierSpawned(enemy);
    if (_tutorialFollowService && model.ConfigId == TutorialCarrierConfigId)
        _tutorialFollowService->Attach(std::string(CarrierTutorialTarget), enemy->OwnerHandle());

    if (playSpawnVfx && _cameraController && _vfxService &&
        IsInside(_cameraController->ComputeViewportWorldRect(0.0f), position))
        _vfxService->SpawnEffect(position, std::string(AddressableKeys::EnemySpawnVfx),
                                 data.VisualScale > 0.0f ? data.VisualScale : 1.0f);
    return enemy;
}

Engine::Vector2 EnemySpawnerService::GetRandomSpawnPosition()
{
    const float angle = std::uniform_real_distribution<float>(0.0f, 1.0f)(_rng) * TwoPi;
    const float radius = _boardBounds.EnemySpawnRadius();
    return _boardBounds.PlayerPosition() + Engine::Vector2{std::cos(angle), std::sin(angle)} * radius;
}

Engine::Handle<EnemyFacade> EnemySpawnerService::TryGetEnemy(std::int32_t instanceId) const
{
    const auto found = _enemyById.find(instanceId);
    return found == _enemyById.end() ? Engine::Handle<EnemyFacade>() : found->second;
}

void EnemySpawnerService::Update(float deltaTime)
{
    RunUpdate(deltaTime);
}

void EnemySpawnerService::DespawnAll()
{
    RequestClearAll();
}

void EnemySpawnerService::UpdateInternal(float deltaTime)
{
    if (_dissolveService)
    {
        _dissolveService->Update(deltaTime);
        const auto completed = _dissolveService->CompletedIds();
        for (const auto id : completed)
        {
            const auto found = _dissolvingEnemies.find(id);
            if (found == _dissolvingEnemies.end())
                continue;
            auto enemy = found->second;
            _dissolvingEnemies.erase(found);
            ReturnToPool(enemy);
        }
    }
    if (_crabLordBossService)
        _crabLordBossService->UpdateEggs(deltaTime);

    FrameContext frame;
    frame.DeltaTime = deltaTime;
    frame.RelicSlowFactor = 1.0f - (_relicService ? _relicService->GetEffectValue(RelicIds::EnemySlow) : 0.0f) / 100.0f;
    if (_arkEnemySlowdownState)
        frame.RelicSlowFactor *= _arkEnemySlowdownState->SpeedMultiplier();
    frame.OnScreen =
        _cameraController ? _cameraController->ComputeViewportWorldRect(OffscreenSpriteMargin) : Unbounded();
    frame.Walls = _cameraController ? _cameraController->ComputeViewportWorldRect(0.0f) : Unbounded();
    frame.BossBoard = _cameraController ? BossBoardOf(_cameraController->ComputeOpenBoardWorldRect(0.0f)) : Unbounded();
    frame.Bunker = _boardBounds.PlayerPosition();

    RebuildControlledAllies();

    for (std::size_t i = _activeEnemies.size(); i-- > 0;)
    {
        if (ClearPending())
            return;
        if (i >= _activeEnemies.size())
            continue;
        // Held by value: a hit inside the step may change the list.
        const auto enemy = _activeEnemies[i];
        if (UpdateEnemy(enemy, i, frame) == StepResult::EndUpdate)
            return;
    }
    if (ClearPending())
        return;
    ResolveOverlaps(deltaTime);
    ApplyPlayerKeepOut();
}

EnemySpawnerService::StepResult EnemySpawnerService::UpdateEnemy(const Engine::Handle<EnemyFacade>& enemy,
                                                                 std::size_t index, const FrameContext& frame)
{
    const auto* live = enemy.TryGet();
    if (!live || !live->IsAlive())
    {
        BeginDissolve(enemy, index);
        return StepResult::Continue;
    }
    // Pinned: the model must outlive whatever a hit below does to the enemy.
    const auto model = live->Model();
    if (_debuffService)
        _debuffService->TickDebuffs(*model, live->Position(), frame.DeltaTime);
    if (ClearPending() || !enemy->IsAlive())
        return StepResult::Continue;

    if (model->IsRewardClaimed && !IsControlled(*model))
    {
        model->IsAlive.SetValue(false);
        BeginDissolve(enemy, index);
        return StepResult::Continue;
    }

    if (const auto pending = _windups.find(model->InstanceId); pending != _windups.end())
    {
        // The control itself counts as disabling attacks; a swing it started must still land.
        const bool controlled = IsControlled(*model);
        const bool attacksDisabled = model->Debuffs.IsAttackDisabled() && !controlled;
        if (attacksDisabled || IsKnockedBack(*model) || controlled != pending->second.StartedUnderMindControl)
            _windups.erase(pending);
    }

    StepResult result = StepResult::Continue;
    if (RunBehaviour(enemy, index, frame, result))
        RunSelfDestructWarning(enemy, frame);
    if (result != StepResult::Continue)
        return _activeEnemies.empty() && result == StepResult::SkipRest ? StepResult::EndUpdate : StepResult::Continue;

    if (_debuffVfxService && enemy->IsAlive())
    {
        if (model->Debuffs.ActiveCount() < 1)
            _debuffVfxService->ClearEffects(model->InstanceId);
        else
            _debuffVfxService->SyncEffects(enemy);
    }
    return StepResult::Continue;
}

bool EnemySpawnerService::RunBehaviour(const Engine::Handle<EnemyFacade>& enemy, std::size_t index,
                                       const FrameContext& frame, StepResult& result)
{
    const auto model = enemy->Model();
    const float dt = frame.DeltaTime;
    const auto type = model->SkillConfig.Type;
    if (type == BossSkillType::InterceptorSpawn)
    {
        RunCarrierStep(enemy, frame);
        return false;
    }
    if (model->MovementPattern == EnemyMovementPattern::Interceptor)
    {
        RunInterceptorStep(enemy, frame);
        return false;
    }
    if (type == BossSkillType::RollingShell && _iceTurtleBossService &&
        _iceTurtleBossService->Tick(enemy, dt, frame.Bunker, frame.BossBoard))
        return false;
    if (type == BossSkillType::LavaBarrage && _zaradavevoBossService &&
        _zaradavevoBossService->Tick(enemy, dt, frame.Bunker, frame.BossBoard))
        return false;
    if (type == BossSkillType::NukeWhaleMissileEmp && _nukeWhaleBossService &&
        _nukeWhaleBossService->Tick(enemy, dt, frame.Bunker))
        return false;
    if (type == BossSkillType::EggSpawn)
    {
        RunCrabLordStep(enemy, frame);
        return false;
    }
    if (model->IsCharging)
    {
        RunChargeStep(enemy, dt);
        return false;
    }

    if (const auto pending = _windups.find(model->InstanceId); pending != _windups.end())
    {
        pending->second.RemainingTime -= dt;
        if (pending->second.RemainingTime <= 0.0f)
        {
            // Copied out first: firing may spawn, kill or clear, and the map with it.
            const auto windup = pending->second;
            _windups.erase(pending);
            FireWindup(enemy, windup);
        }
        return true;
    }
    if (IsKnockedBack(*model))
    {
        RunKnockbackStep(enemy, frame);
        return true;
    }
    if (IsControlled(*model))
    {
        RunControlledEnemyStep(enemy, frame);
        return true;
    }
    if (RunVoidlingStep(enemy, frame))
        return true;
    if (RunControlledAllyStep(enemy, frame))
        return true;
    // Read through one look-up until the attack, which may hit anything.
    auto* walker = enemy.Get();
    // A tall boss in range under the top bar circles on towards the open board before it stands.
    const bool inRange = walker->IsInAttackRange(frame.Bunker);
    const bool underTheBar =
        inRange && KeepsToOpenBoard(*model) &&
        !IZaradavevoBossService::StandsInOpenBoard(frame.BossBoard, walker->Position(), frame.Bunker);
    if (inRange && !underTheBar)
    {
        if (!model->Debuffs.IsAttackDisabled())
        {
            result = RunBunkerAttack(enemy, index, frame);
            if (result != StepResult::Continue)
                return false;
        }
        // Arrived: it stops walking, also between its strikes.
        if (enemy->IsAlive() && enemy->IsPlayingMoveAnimation())
            enemy->PlayIdleAnimation();
        return true;
    }
    if (model->IsSkillCasting)
    {
        if (walker->IsPlayingMoveAnimation())
            walker->PlayIdleAnimation();
        return true;
    }
    if (!model->Debuffs.IsMovementDisabled())
    {
        const float speed = frame.RelicSlowFactor * model->Debuffs.GetSlowMultiplier() *
                            model->Debuffs.GetHasteMultiplier() * OffscreenBoost(*walker, frame);
        if (model->MovementPattern == EnemyMovementPattern::GuidedMissile)
            walker->UpdateMovementToward(dt, frame.Bunker, speed);
        else if (underTheBar)
            walker->UpdateMovement(dt, CircleDownwards(walker->Position(), frame.Bunker), speed);
        else
            walker->UpdateMovement(dt, DirectionTo(walker->Position(), frame.Bunker), speed);
    }
    return true;
}

Engine::Rect EnemySpawnerService::BossBoardOf(const Engine::Rect& open)
{
    const float width = std::max(0.0f, open.Width - 2.0f * BossBodyInset);
    const float height = std::max(0.0f, open.Height - BossBodyInset - BossBodyHeight);
    return {open.X + (open.Width - width) / 2.0f, open.Y + BossBodyInset, width, height};
}

float EnemySpawnerService::OffscreenBoost(const EnemyFacade& enemy, const FrameContext& frame) const
{
    return IsInside(frame.OnScreen, enemy.Position()) ? 1.0f : OffscreenSpeedMultiplier;
}

std::int32_t EnemySpawnerService::AttackDamageOf(const EnemyModel& model) const
{
    return model.AttackType == EnemyAttackType::RangedProjectile && model.RangedAttackDamage >= 1
               ? model.RangedAttackDamage
               : model.AttackDamage;
}

void EnemySpawnerService::StoreWindup(std::int32_t instanceId, WindupState windup)
{
    windup.RemainingTime = std::min(windup.RemainingTime, MaxAttackWindupDelay);
    _windups[instanceId] = windup;
}

EnemySpawnerService::StepResult EnemySpawnerService::RunBunkerAttack(const Engine::Handle<EnemyFacade>& enemy,
                                                                     std::size_t index, const FrameContext& frame)
{
    const auto model = enemy->Model();
    if (model->AttackType == EnemyAttackType::SelfDestruct)
    {
        enemy->RevealFromStealth();
        _combatService.ApplyEnemyAttack(model->AttackDamage, enemy->Position(),
                                        BunkerAttackerInfo::From(*model, BunkerHitKind::SelfDestruct));
        if (ClearPending())
            return StepResult::SkipRest;
        _commandService.ExecuteCommand(DamageEnemyCommand{.Target = model, .Damage = model->CurrentHp.Value()});
        if (ClearPending())
            return StepResult::SkipRest;
        // The hit may have changed the list: find the enemy again before removing it.
        const auto at = std::ranges::find(_activeEnemies, enemy);
        if (at != _activeEnemies.end())
            BeginDissolve(enemy, static_cast<std::size_t>(at - _activeEnemies.begin()));
        (void)index;
        return StepResult::SkipRest;
    }

    float attackStep = frame.DeltaTime;
    if (_arkEnemySlowdownState)
        attackStep *= _arkEnemySlowdownState->SpeedMultiplier();
    if (!enemy->TryAttack(attackStep))
        return StepResult::Continue;
    enemy->PlayAttackAnimation();
    enemy->RevealFromStealth();
    const auto damage = AttackDamageOf(*model);
    if (model->AttackWindupDelay > 0.0f)
        StoreWindup(model->InstanceId, {.RemainingTime = model->AttackWindupDelay,
                                        .FireType = model->AttackType,
                                        .Damage = damage,
                                        .TargetKind = WindupTargetKind::Bunker});
    else
        ExecuteAttackFire(enemy, model->AttackType, damage, frame.Bunker);
    return StepResult::Continue;
}

void EnemySpawnerService::ExecuteAttackFire(const Engine::Handle<EnemyFacade>& enemy, EnemyAttackType type,
                                            std::int32_t damage, Engine::Vector2 bunker)
{
    const auto model = enemy->Model();
    if (model->Debuffs.Has(DebuffType::Blind))
    {
        if (_debuffService)
            _debuffService->ShowMissText(enemy->Position());
        return;
    }
    if (type == EnemyAttackType::RangedInstant || type == EnemyAttackType::RangedProjectile)
    {
        FireRangedAttack(enemy, damage, bunker);
        return;
    }
    _combatService.ApplyEnemyAttack(damage, enemy->Position(), BunkerAttackerInfo::From(*model, BunkerHitKind::Melee));
}

void EnemySpawnerService::FireRangedAttack(const Engine::Handle<EnemyFacade>& enemy, std::int32_t damage,
                                           Engine::Vector2 bunker)
{
    const auto model = enemy->Model();
    const auto position = enemy->Position();
    // The effect first: the hit may end the run and send the enemy back.
    PlayRangedEffect(*enemy, bunker);
    if (_enemyProjectileService && !model->ProjectilePrefabAddressable.empty())
    {
        const auto offset = bunker - position;
        Engine::Vector2 direction{-1.0f, 0.0f};
        if (offset.SqrLength() >= 1e-4f)
            direction = offset.Normalized();
        EnemyProjectileSpawnData projectile;
        projectile.Damage = damage;
        projectile.Speed = model->ProjectileSpeed;
        projectile.MaxLifetime = model->ProjectileMaxLifetime;
        projectile.SpawnPosition = position;
        projectile.Direction = direction;
        projectile.PrefabAddressable = model->ProjectilePrefabAddressable;
        projectile.Attacker = BunkerAttackerInfo::From(*model, BunkerHitKind::RangedProjectile);
        _enemyProjectileService->SpawnProjectile(projectile);
        return;
    }
    _combatService.ApplyEnemyAttack(damage, position, BunkerAttackerInfo::From(*model, BunkerHitKind::RangedInstant));
}

void EnemySpawnerService::PlayRangedEffect(const EnemyFacade& enemy, Engine::Vector2 target)
{
    const auto& model = *enemy.Model();
    if (!_vfxService || model.RangedAttackVfxAddressable.empty())
        return;
    const auto offset = target - enemy.Position();
    const float rotation = offset.SqrLength() <= 1e-4f ? 0.0f : std::atan2(offset.Y, offset.X) * RadiansToDegrees;
    _vfxService->SpawnEffect(enemy.Position(), model.RangedAttackVfxAddressable, 1.0f, rotation);
}

void EnemySpawnerService::FireWindup(const Engine::Handle<EnemyFacade>& attacker, const WindupState& windup)
{
    switch (windup.TargetKind)
    {
    case WindupTargetKind::Bunker:
        ExecuteAttackFire(attacker, windup.FireType, windup.Damage, _boardBounds.PlayerPosition());
        return;
    case WindupTargetKind::Enemy:
    {
        const auto target = TryGetEnemy(windup.TargetInstanceId);
        if (target && target->IsAlive() && IsControlled(*target->Model()) != windup.StartedUnderMindControl)
            ExecuteEnemyVsEnemyFire(attacker, target, windup.Damage, windup.FireType, windup.StartedUnderMindControl,
                                    windup.SourceUnitConfigId);
        return;
    }
    case WindupTargetKind::Voidling:
    {
        if (!_voidSpawnService)
            return;
        const auto voidling = _voidSpawnService->TryGetVoidlingById(windup.TargetInstanceId);
        if (voidling && voidling->IsAlive())
            ExecuteVoidlingFire(attacker, voidling, windup.Damage, windup.FireType);
        return;
    }
    }
}

void EnemySpawnerService::ExecuteEnemyVsEnemyFire(const Engine::Handle<EnemyFacade>& attacker,
                                                  const Engine::Handle<EnemyFacade>& target, std::int32_t damage,
                                                  EnemyAttackType fireType, bool controlled, std::int32_t creditedUnit)
{
    const auto targetModel = target->Model();
    const auto targetPosition = target->Position();
    if (fireType != EnemyAttackType::Melee)
        PlayRangedEffect(*attacker, targetPosition);
    const auto dealt = _combatService.ApplyEnemyVsEnemyAttack(targetModel, damage, creditedUnit);
    if (dealt > 0 && _damageTextService)
        _damageTextService->ShowDamageText(dealt, targetPosition,
                                           controlled ? FloatingTextStyle::VoidDamage : FloatingTextStyle::AllyDamage);
    if (controlled && !targetModel->IsBoss && attacker)
        targetModel->AggroAllyInstanceId = attacker->InstanceId();
}

void EnemySpawnerService::RunCarrierStep(const Engine::Handle<EnemyFacade>& enemy, const FrameContext& frame)
{
    const auto model = enemy->Model();
    const bool reached = enemy->IsInAttackRange(frame.Bunker);
    const float speed =
        (_carrierBossService ? _carrierBossService->ConsumeSpawnSpeedMultiplier(enemy, frame.DeltaTime) : 1.0f) *
        OffscreenBoost(*enemy, frame);
    if (!model->Debuffs.IsMovementDisabled())
    {
        if (model->MovementPattern == EnemyMovementPattern::Orbit)
            enemy->UpdateMovementToward(frame.DeltaTime, frame.Bunker, speed);
        else if (!reached)
            enemy->UpdateMovement(frame.DeltaTime, DirectionTo(enemy->Position(), frame.Bunker), speed);
    }
    if (_carrierBossService)
        _carrierBossService->TickSkill(enemy, frame.DeltaTime, reached);
}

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
    if (const auto pending = _windups.find(model->InstanceId); pending != _windups.end())
    {
        pending->second.RemainingTime -= frame.DeltaTime;
        if (pending->second.RemainingTime <= 0.0f)
        {
            const auto windup = pending->second;
            _windups.erase(pending);
            FireRangedAttack(enemy, windup.Damage, frame.Bunker);
            if (ClearPending() || !enemy->IsAlive())
                return;
        }
    }
    if (InterceptorBehavior::Tick(*model, enemy->Position(), frame.Bunker, frame.DeltaTime))
    {
        enemy->PlayAttackAnimation();
        const auto damage = model->RangedAttackDamage > 0 ? model->RangedAttackDamage : model->AttackDamage;
        if (damage > 0)
        {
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
    const float factor =
        model->InterceptorState == InterceptorState::Eject ? InterceptorBehavior::EjectSpeedMultiplier : 1.0f;
    enemy->UpdateMovementToward(frame.DeltaTime, frame.Bunker, factor * OffscreenBoost(*enemy, frame));
}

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
        float lifetime = 0.0f;
        if (!_vfxService->TryGetEffectLifetime(skill.ChargeFireVfxAddressable, lifetime))
            lifetime = skill.ChargeDuration + ChargeFireVfxFallbackExtraLifetime;
        model.ChargeFireVfxHandle =
            _vfxService->SpawnAttached(enemy->TransformHandle(), skill.ChargeFireVfxAddressable, lifetime, 0.0f, false);
    }
}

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
    if (!enemy->IsAlive())
        return;
    enemy->PlayChargeFireAnimation();
    if (model->ChargingVfxHandle)
    {
        model->ChargingVfxHandle->Despawn();
        model->ChargingVfxHandle.reset();
    }
    model->IsCharging = false;
    model->ChargeRemainingTime = 0.0f;
}

void EnemySpawnerService::RunKnockbackStep(const Engine::Handle<EnemyFacade>& enemy, const FrameContext& frame)
{
    const auto model = enemy->Model();
    const float boost = OffscreenBoost(*enemy, frame);
    const auto position = enemy->Position();
    Engine::Vector2 base;
    if (!model->Debuffs.IsMovementDisabled())
        base = DirectionTo(position, frame.Bunker) *
               (model->Debuffs.GetSlowMultiplier() * model->Debuffs.GetHasteMultiplier() * model->MoveSpeed *
                frame.RelicSlowFactor * boost);
    Engine::Vector2 knockback;
    if (const auto debuff = model->Debuffs.Get(DebuffType::Knockback);
        debuff && debuff->KnockbackInitialSpeed > 0.0f && debuff->KnockbackTotalDuration > 0.0f)
        knockback = debuff->KnockbackDirection *
                    (KnockbackFormula::SpeedFromRemaining(debuff->KnockbackInitialSpeed,
                                                          debuff->RemainingDuration / debuff->KnockbackTotalDuration) *
                     boost);

    const float dt = frame.DeltaTime;
    if (dt > 0.0f)
    {
        const auto& walls = frame.Walls;
        const float xMax = walls.X + walls.Width;
        const float yMax = walls.Y + walls.Height;
        if (knockback.X > 0.0f && position.X + knockback.X * dt > xMax)
            knockback.X = std::max(0.0f, (xMax - position.X) / dt);
        else if (knockback.X < 0.0f && position.X + knockback.X * dt < walls.X)
            knockback.X = std::min(0.0f, (walls.X - position.X) / dt);
        if (knockback.Y > 0.0f && position.Y + knockback.Y * dt > yMax)
            knockback.Y = std::max(0.0f, (yMax - position.Y) / dt);
        else if (knockback.Y < 0.0f && position.Y + knockback.Y * dt < walls.Y)
            knockback.Y = std::min(0.0f, (walls.Y - position.Y) / dt);
    }
    enemy->UpdateMovementVelocity(dt, base + knockback);
}

void EnemySpawnerService::RunControlledEnemyStep(const Engine::Handle<EnemyFacade>& enemy, const FrameContext& frame)
{
    const auto model = enemy->Model();
    Engine::Handle<EnemyFacade> target;
    if (model->MindControlTargetInstanceId != 0)
    {
        target = TryGetEnemy(model->MindControlTargetInstanceId);
        if (!target || !target->IsAlive() || IsControlled(*target->Model()))
            target = {};
    }
    if (!target)
    {
        model->MindControlTargetInstanceId = 0;
        target = FindNearestHostileEnemyInRange(enemy->Position(), std::numeric_limits<float>::max(), _activeEnemies);
        if (target)
            model->MindControlTargetInstanceId = target->InstanceId();
    }
    if (!target)
    {
        enemy->PlayIdleAnimation();
        return;
    }

    const float range = ResolvePointTargetAttackRange(model->AttackRange);
    const auto offset = target->Position() - enemy->Position();
    if (offset.SqrLength() > range * range)
    {
        if (offset.SqrLength() > 0.0f)
        {
            enemy->InitializeDirection(target->Position());
            enemy->UpdateMovement(frame.DeltaTime, offset.Normalized(), OffscreenBoost(*enemy, frame));
        }
        return;
    }
    enemy->InitializeDirection(target->Position());
    if (!enemy->TryAttack(frame.DeltaTime))
    {
        if (enemy->IsPlayingMoveAnimation())
            enemy->PlayIdleAnimation();
        return;
    }
    enemy->PlayAttackAnimation();
    enemy->RevealFromStealth();
    const auto debuff = model->Debuffs.Get(DebuffType::MindControl);
    auto damage = AttackDamageOf(*model);
    if (debuff && debuff->MindControlAttackDamage >= 1)
        damage = debuff->MindControlAttackDamage;
    const auto credited = debuff ? debuff->MindControlCasterUnitConfigId : 0;
    if (model->AttackWindupDelay > 0.0f)
    {
        const float speed = std::max(model->Debuffs.GetMindControlAttackSpeedMultiplier(), 1.0f);
        StoreWindup(model->InstanceId, {.RemainingTime = model->AttackWindupDelay / speed,
                                        .FireType = model->AttackType,
                                        .Damage = damage,
                                        .TargetKind = WindupTargetKind::Enemy,
                                        .TargetInstanceId = target->InstanceId(),
                                        .StartedUnderMindControl = true,
                                        .SourceUnitConfigId = credited});
        return;
    }
    ExecuteEnemyVsEnemyFire(enemy, target, damage, model->AttackType, true, credited);
}

bool EnemySpawnerService::RunVoidlingStep(const Engine::Handle<EnemyFacade>& enemy, const FrameContext& frame)
{
    const auto model = enemy->Model();
    if (!_voidSpawnService || model->AttackType == EnemyAttackType::SelfDestruct || model->AttackRange <= 0.0f)
        return false;
    const float range = ResolvePointTargetAttackRange(model->AttackRange);
    Engine::Handle<VoidlingFacade> target;
    if (model->AggroVoidlingInstanceId != 0)
        target = _voidSpawnService->TryGetVoidlingById(model->AggroVoidlingInstanceId);
    if (!target)
    {
        model->AggroVoidlingInstanceId = 0;
        if (_voidSpawnService->ActiveCount() > 0)
            target = _voidSpawnService->TryGetNearestVoidling(enemy->Position(), range);
    }
    if (!target)
        return false;
    model->AggroVoidlingInstanceId = target->InstanceId();

    if (const auto damage = ApproachAndStrike(enemy, target->Position(), range, WindupTargetKind::Voidling,
                                              target->InstanceId(), frame))
        ExecuteVoidlingFire(enemy, target, *damage, model->AttackType);
    return true;
}

void EnemySpawnerService::ExecuteVoidlingFire(const Engine::Handle<EnemyFacade>& attacker,
                                              const Engine::Handle<VoidlingFacade>& voidling, std::int32_t damage,
                                              EnemyAttackType fireType)
{
    const auto at = voidling->Position();
    _voidSpawnService->ApplyDamageToVoidling(voidling, damage);
    if (fireType != EnemyAttackType::Melee && attacker)
        PlayRangedEffect(*attacker, at);
}

bool EnemySpawnerService::RunControlledAllyStep(const Engine::Handle<EnemyFacade>& enemy, const FrameContext& frame)
{
    const auto model = enemy->Model();
    if (_controlledAllies.empty() || model->AttackType == EnemyAttackType::SelfDestruct || model->AttackRange <= 0.0f)
        return false;
    const float range = ResolvePointTargetAttackRange(model->AttackRange);
    Engine::Handle<EnemyFacade> target;
    if (model->AggroAllyInstanceId != 0)
    {
        target = TryGetEnemy(model->AggroAllyInstanceId);
        if (!target || !target->IsAlive() || !IsControlled(*target->Model()))
            target = {};
    }
    if (!target)
    {
        model->AggroAllyInstanceId = 0;
        float best = range * range;
        for (const auto& ally : _controlledAllies)
        {
            if (!ally || !ally->IsAlive())
                continue;
            const float distance = (ally->Position() - enemy->Position()).SqrLength();
            if (distance <= best && (!target || distance < best))
            {
                best = distance;
                target = ally;
            }
        }
    }
    if (!target)
        return false;

    if (const auto damage =
            ApproachAndStrike(enemy, target->Position(), range, WindupTargetKind::Enemy, target->InstanceId(), frame))
        ExecuteEnemyVsEnemyFire(enemy, target, *damage, model->AttackType, false, 0);
    return true;
}

std::optional<std::int32_t> EnemySpawnerService::ApproachAndStrike(const Engine::Handle<EnemyFacade>& enemy,
                                                                   Engine::Vector2 targetPosition, float range,
                                                                   WindupTargetKind targetKind,
                                                                   std::int32_t targetInstanceId,
                                                                   const FrameContext& frame)
{
    const auto model = enemy->Model();
    const auto offset = targetPosition - enemy->Position();
    if (offset.SqrLength() > range * range)
    {
        if (!model->Debuffs.IsMovementDisabled())
        {
            enemy->InitializeDirection(targetPosition);
            enemy->UpdateMovement(frame.DeltaTime, offset.Normalized(),
                                  model->Debuffs.GetSlowMultiplier() * model->Debuffs.GetHasteMultiplier() *
                                      frame.RelicSlowFactor * OffscreenBoost(*enemy, frame));
        }
        return std::nullopt;
    }
    if (model->Debuffs.IsAttackDisabled())
        return std::nullopt;
    enemy->InitializeDirection(targetPosition);
    if (!enemy->TryAttack(frame.DeltaTime))
    {
        if (enemy->IsPlayingMoveAnimation())
            enemy->PlayIdleAnimation();
        return std::nullopt;
    }
    enemy->PlayAttackAnimation();
    enemy->RevealFromStealth();
    const auto damage = AttackDamageOf(*model);
    if (model->AttackWindupDelay <= 0.0f)
        return damage;
    StoreWindup(model->InstanceId, {.RemainingTime = model->AttackWindupDelay,
                                    .FireType = model->AttackType,
                                    .Damage = damage,
                                    .TargetKind = targetKind,
                                    .TargetInstanceId = targetInstanceId});
    return std::nullopt;
}

void EnemySpawnerService::RunSelfDestructWarning(const Engine::Handle<EnemyFacade>& enemy, const FrameContext& frame)
{
    const auto* live = enemy.TryGet();
    if (!_selfDestructWarningService || !live || !live->IsAlive())
        return;
    const auto& model = live->Model();
    if (model->AttackType != EnemyAttackType::SelfDestruct || IsControlled(*model))
        return;
    const float range = model->AttackRange;
    const float distance = Engine::Vector2::Distance(live->Position(), frame.Bunker);
    if (distance > SelfDestructWarningRangeMultiplier * range)
    {
        _selfDestructWarningService->Stop(model->InstanceId);
        return;
    }
    const float intensity =
        2.0f * range > 0.0f ? 1.0f - std::clamp((distance - range) / (2.0f * range), 0.0f, 1.0f) : 1.0f;
    _selfDestructWarningService->Apply(model->InstanceId, live->OwnerHandle(), live->VisualRenderers(), intensity,
                                       frame.DeltaTime);
}

void EnemySpawnerService::RebuildControlledAllies()
{
    _controlledAllies.clear();
    for (const auto& enemy : _activeEnemies)
        if (const auto* live = enemy.TryGet(); live && live->IsAlive() && IsControlled(*live->Model()))
            _controlledAllies.push_back(enemy);
}

void EnemySpawnerService::ResolveOverlaps(float deltaTime)
{
    const std::size_t count = _activeEnemies.size();
    if (count < 2)
        return;
    const float push = OverlapPushSpeed * deltaTime;
    if (!GatherOverlapBodies())
    {
        // A place that is not a number has no cell; such a frame takes every pair.
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t j = i + 1; _overlapBodies[i].Enemy && j < count; ++j)
                if (_overlapBodies[j].Enemy)
                    SeparatePair(_overlapBodies[i], _overlapBodies[j], push);
        PlaceMovedBodies();
        return;
    }
    // The pairs go in the order of a pass over all of them, i ascending and then j, and each sees the
    // places left by the pairs before it; the grid only skips pairs too far apart to touch. The
    // enemies after A in the list move only in their own pair with A, so for as long as A stays within
    // the drift of where its partners were gathered, every enemy that can reach it is among them.
    for (std::size_t i = 0; i < count; ++i)
    {
        auto& a = _overlapBodies[i];
        if (!a.Enemy)
            continue;
        // A pairs only with the enemies after it, from here on.
        _overlapGrid.Remove(static_cast<std::uint32_t>(i));
        auto anchor = a.Position;
        GatherOverlapPartners(anchor, 0);
        for (std::size_t k = 0; k < _overlapPartners.size();)
        {
            const auto j = _overlapPartners[k++];
            auto& b = _overlapBodies[j];
            if (SeparatePair(a, b, push))
                _overlapGrid.Move(j, b.Position);
            if ((a.Position - anchor).SqrLength() > OverlapDrift * OverlapDrift)
            {
                anchor = a.Position;
                GatherOverlapPartners(anchor, j + 1);
                k = 0;
            }
        }
    }
    PlaceMovedBodies();
}

void EnemySpawnerService::MoveBody(OverlapBody& body, Engine::Vector2 position)
{
    // What a move does to the transform: the world z kept, the place set through the parent and read
    // back through it, so that the next pair sees the place it would read from the enemy.
    const float z = body.Frame.ToWorldPosition(body.Local).Z;
    body.Local = body.Frame.ToLocalPosition({position, z});
    body.Position = body.Frame.ToWorldPosition(body.Local).XY();
    body.Moved = true;
}

void EnemySpawnerService::PlaceMovedBodies()
{
    for (const auto& body : _overlapBodies)
        if (body.Moved)
            body.Enemy->SetLocalPosition(body.Local);
}

bool EnemySpawnerService::GatherOverlapBodies()
{
    // Each enemy is looked up once a frame rather than once a pair. Only the pushes move an enemy; each
    // works out the place that the move would leave through the parent's frame, read once, and the
    // enemies are placed once at the end, so every pair sees the places that it would see by moving
    // and asking the enemies themselves.
    const std::size_t count = _activeEnemies.size();
    _overlapBodies.clear();
    auto low = Engine::Vector2(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    auto high = Engine::Vector2(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest());
    bool finite = true;
    for (std::size_t i = 0; i < count; ++i)
    {
        auto* enemy = _activeEnemies[i].TryGet();
        if (!enemy || !enemy->IsAlive())
        {
            _overlapBodies.push_back({});
            continue;
        }
        const auto& transform = enemy->Owner().Transform();
        const auto position = enemy->Position();
        _overlapBodies.push_back(
            {enemy, position, enemy->Model()->Weight, transform.ReadParentFrame(), transform.LocalPosition()});
        finite = finite && std::isfinite(position.X) && std::isfinite(position.Y);
        low = Engine::Vector2::Min(low, position);
        high = Engine::Vector2::Max(high, position);
    }
    // A spread too wide for a float has no cell size either.
    if (!finite || !std::isfinite(high.X - low.X) || !std::isfinite(high.Y - low.Y))
        return false;
    _overlapGrid.Reset(low, high, OverlapReach, OverlapGridMaxCellsPerSide, count);
    for (std::size_t i = 0; i < count; ++i)
        if (_overlapBodies[i].Enemy)
            _overlapGrid.Insert(static_cast<std::uint32_t>(i), _overlapBodies[i].Position);
    return true;
}

void EnemySpawnerService::GatherOverlapPartners(Engine::Vector2 centre, std::uint32_t firstIndex)
{
    _overlapPartners.clear();
    _overlapGrid.Gather(centre, OverlapReach, firstIndex, _overlapPartners);
}

bool EnemySpawnerService::SeparatePair(OverlapBody& a, OverlapBody& b, float push)
{
    constexpr float overlapDistanceSq = 4.0f * EnemyOverlapRadius * EnemyOverlapRadius;
    const auto v = a.Position - b.Position;
    const float distanceSq = v.SqrLength();
    if (distanceSq >= overlapDistanceSq || distanceSq < 1e-6f)
        return false;
    const float wA = a.Weight;
    const float wB = b.Weight;
    if (wA + wB <= 0.0f)
        return false;
    const auto n = v / std::sqrt(distanceSq);
    if (wA > 0.0f)
    {
        MoveBody(a, _boardBounds.ClampToSpawnRadius(a.Position + n * (push * wB / (wA + wB))));
    }
    if (wB > 0.0f)
    {
        MoveBody(b, _boardBounds.ClampToSpawnRadius(b.Position - n * (push * wA / (wA + wB))));
    }
    return wB > 0.0f;
}

void EnemySpawnerService::ApplyPlayerKeepOut()
{
    if (_boardBounds.PlayerKeepOutRadius() <= 0.0f)
        return;
    // Only the clamps move an enemy here, and a move harms no one: each is looked up once.
    for (std::size_t i = 0; i < _activeEnemies.size(); ++i)
    {
        auto* enemy = _activeEnemies[i].TryGet();
        if (!enemy || !enemy->IsAlive() || enemy->Model()->IgnorePlayerCollision)
            continue;
        const auto position = enemy->Position();
        const auto clamped = _boardBounds.ClampOutsidePlayerKeepOut(position);
        if ((clamped - position).SqrLength() >= 1e-10f)
            enemy->SetPosition(clamped);
    }
}

void EnemySpawnerService::CleanCombatState(const Engine::Handle<EnemyFacade>& enemy)
{
    const auto id = enemy->InstanceId();
    if (_debuffVfxService)
        _debuffVfxService->ClearEffects(id);
    if (const auto model = enemy->Model())
    {
        if (_debuffService)
            _debuffService->RemoveAllDebuffs(*model);
        for (auto* handle : {&model->ChargingVfxHandle, &model->ChargeFireVfxHandle, &model->MindControlVfxHandle})
        {
            if (*handle)
                (*handle)->Despawn();
            handle->reset();
        }
    }
    _windups.erase(id);
    _enemyById.erase(id);
}

void EnemySpawnerService::RemoveFromActive(const Engine::Handle<EnemyFacade>& enemy)
{
    const auto at = std::ranges::find(_activeEnemies, enemy);
    if (at != _activeEnemies.end())
        _activeEnemies.erase(at);
}

void EnemySpawnerService::BeginDissolve(const Engine::Handle<EnemyFacade>& enemy, std::size_t index)
{
    if (!enemy)
    {
        // Its object went with the scene: only the list entry is left.
        if (index < _activeEnemies.size())
            _activeEnemies.erase(_activeEnemies.begin() + static_cast<std::ptrdiff_t>(index));
        return;
    }
    TellDespawned(enemy, true);
    DetachTutorialTargets(*enemy);
    CleanCombatState(enemy);
    if (index < _activeEnemies.size() && _activeEnemies[index] == enemy)
        _activeEnemies.erase(_activeEnemies.begin() + static_cast<std::ptrdiff_t>(index));
    else
        RemoveFromActive(enemy);

    const auto model = enemy->Model();
    if (model && model->DeathVfxAddressable.empty())
    {
        if (_dissolveService)
        {
            _dissolveService->StartDissolve(enemy->InstanceId(), enemy->SpriteRenderer());
            _dissolvingEnemies[enemy->InstanceId()] = enemy;
            return;
        }
        ReturnToPool(enemy);
        return;
    }
    if (_vfxService && model)
    {
        const float scale = std::abs(enemy->Owner().Transform().LocalScale().X);
        _vfxService->SpawnEffect(enemy->Position(), model->DeathVfxAddressable, scale == 0.0f ? 1.0f : scale);
    }
    ReturnToPool(enemy);
}

void EnemySpawnerService::TellDespawned(const Engine::Handle<EnemyFacade>& enemy, bool includingCarrier)
{
    if (_enemySkillService)
        _enemySkillService->OnEnemyDespawned(enemy);
    if (includingCarrier && _carrierBossService)
        _carrierBossService->OnEnemyDespawned(enemy);
    if (_iceTurtleBossService)
        _iceTurtleBossService->OnEnemyDespawned(enemy);
    if (_zaradavevoBossService)
        _zaradavevoBossService->OnEnemyDespawned(enemy);
    if (_crabLordBossService)
        _crabLordBossService->OnEnemyDespawned(enemy);
    if (_nukeWhaleBossService)
        _nukeWhaleBossService->OnEnemyDespawned(enemy);
}

void EnemySpawnerService::DetachTutorialTargets(const EnemyFacade& enemy)
{
    const auto model = enemy.Model();
    if (!_tutorialFollowService || !model)
        return;
    if (model->ConfigId == TutorialCarrierConfigId)
        _tutorialFollowService->Detach(CarrierTutorialTarget);
    if (model->IsBounty)
        _tutorialFollowService->Detach(BountyTutorialTarget);
}

void EnemySpawnerService::ReturnToPool(const Engine::Handle<EnemyFacade>& enemy)
{
    if (enemy)
        _enemyPool.Despawn(enemy);
}

void EnemySpawnerService::DespawnEnemy(const Engine::Handle<EnemyFacade>& enemy)
{
    if (!enemy)
        return;
    if (_enemySkillService)
        _enemySkillService->OnEnemyDespawned(enemy);
    DetachTutorialTargets(*enemy);
    CleanCombatState(enemy);
    RemoveFromActive(enemy);
    if (_dissolveService)
        _dissolveService->CancelDissolve(enemy->InstanceId());
    _dissolvingEnemies.erase(enemy->InstanceId());
    ReturnToPool(enemy);
}

void EnemySpawnerService::ClearAllInternal()
{
    if (_debuffVfxService)
        _debuffVfxService->DespawnAll();
    if (_dissolveService)
        _dissolveService->ClearAll();
    if (_hitFlashService)
        _hitFlashService->ClearAll();
    if (_selfDestructWarningService)
        _selfDestructWarningService->ClearAll();
    auto dissolving = std::move(_dissolvingEnemies);
    _dissolvingEnemies.clear();
    for (auto& [id, enemy] : dissolving)
        ReturnToPool(enemy);

    auto active = std::move(_activeEnemies);
    _activeEnemies.clear();
    for (std::size_t i = active.size(); i-- > 0;)
    {
        const auto& enemy = active[i];
        if (!enemy)
            continue;
        TellDespawned(enemy, false);
        DetachTutorialTargets(*enemy);
        if (_debuffService && enemy->Model())
            _debuffService->RemoveAllDebuffs(*enemy->Model());
        ReturnToPool(enemy);
    }
    _enemyById.clear();
    _windups.clear();
    _controlledAllies.clear();
    if (_voidSpawnService)
        _voidSpawnService->DespawnAll();
}

Engine::Handle<EnemyFacade>
EnemySpawnerService::FindNearestHostileEnemyInRange(Engine::Vector2 from, float range,
                                                    const std::vector<Engine::Handle<EnemyFacade>>& enemies)
{
    return FindNearestHostileEnemyInRange(from, range, enemies, Unbounded());
}

Engine::Handle<EnemyFacade>
EnemySpawnerService::FindNearestHostileEnemyInRange(Engine::Vector2 from, float range,
                                                    const std::vector<Engine::Handle<EnemyFacade>>& enemies,
                                                    const Engine::Rect& onScreen)
{
    // Each enemy is read through one look-up of its handle; the best so far is alive, as it was when
    // it was picked.
    const Engine::Handle<EnemyFacade>* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& handle : enemies)
    {
        const auto* enemy = handle.TryGet();
        if (!enemy || !enemy->IsAlive() || IsControlled(*enemy->Model()) || enemy->IsStealthed() || enemy->IsAir())
            continue;
        const auto position = enemy->Position();
        if (!IsInside(onScreen, position))
            continue;
        const float distance = Engine::Vector2::Distance(from, position);
        if (distance > range || (best && distance >= bestDistance))
            continue;
        best = &handle;
        bestDistance = distance;
    }
    return best ? *best : Engine::Handle<EnemyFacade>();
}

Engine::Handle<EnemyFacade>
EnemySpawnerService::FindNearestEnemyTargetForControlled(const Engine::Handle<EnemyFacade>& controlled,
                                                         const std::vector<Engine::Handle<EnemyFacade>>& enemies)
{
    Engine::Handle<EnemyFacade> best;
    if (!controlled)
        return best;
    float bestDistance = 0.0f;
    for (const auto& enemy : enemies)
    {
        if (!enemy || enemy == controlled || !enemy->IsAlive() || IsControlled(*enemy->Model()))
            continue;
        if (!controlled->IsInAttackRange(enemy->Position()))
            continue;
        const float distance = (enemy->Position() - controlled->Position()).SqrLength();
        if (best && distance >= bestDistance)
            continue;
        best = enemy;
        bestDistance = distance;
    }
    return best;
}

float EnemySpawnerService::ResolvePointTargetAttackRange(float baseRange)
{
    return std::max(baseRange - PointTargetAttackRangeReduction, PointTargetMinAttackRange);
}

} // namespace Quellmark
