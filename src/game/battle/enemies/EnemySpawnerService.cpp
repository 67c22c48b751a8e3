// The enemies' lifecycle and their frame: spawning, the per-enemy step that picks each enemy's behaviour,
// the despawn and its clean-up, and the look-ups of enemies by id and by distance. The attacks, the bosses'
// and the charging and knocked-back steps, the infighting and the parting are in files of their own.

#include "game/battle/enemies/EnemySpawnerService.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/PrivateSeeds.h"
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
#include <cstdint>
#include <limits>
#include <optional>

namespace Quellmark {

using namespace EnemySpawnerDetail;

namespace {

constexpr float TwoPi = 6.2831855f;

Engine::Rect Unbounded()
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    return {-infinity, -infinity, infinity, infinity};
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
    const Contracts::IEnemyPace* enemyPace)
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
    , _enemyPace(enemyPace)
    , _rng(Tavrik::Services::PrivateSeeds::For("EnemySpawnerService"))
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

    enemy->PlaceAtSpawn(position);
    enemy->InitializeDirection(_boardBounds.PlayerPosition());

    _activeEnemies.push_back(enemy);
    IndexEnemy(enemy);

    const auto& model = *enemy->Model();
    if (model.SkillConfig.Type == BossSkillType::InterceptorSpawn && _carrierBossService)
        _carrierBossService->OnCarrierSpawned(enemy);
    if (_tutorialFollowService && model.ConfigId == TutorialCarrierConfigId)
        _tutorialFollowService->Attach(std::string(CarrierTutorialTarget), enemy->OwnerHandle());

    if (playSpawnVfx && _cameraController && _vfxService &&
        IsInside(_cameraController->ComputeViewportWorldRect(0.0f), position))
        _vfxService->SpawnEffect(position, AddressableKeys::EnemySpawnVfx,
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

std::shared_ptr<EnemyModel> EnemySpawnerService::FindEnemyModel(std::int32_t instanceId) const
{
    const auto enemy = TryGetEnemy(instanceId);
    return enemy ? enemy->Model() : nullptr;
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
    if (_enemyPace)
        frame.RelicSlowFactor *= _enemyPace->SpeedMultiplier();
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
        // The crowd is stepped one enemy after another, each waiting on its own memory: the facade two
        // ahead and what the next one's step reads are asked for now. Asking reads nothing of a facade
        // that may be gone, and the next one is looked at through its handle.
        if (i >= 2)
        {
            const auto ahead = reinterpret_cast<std::uintptr_t>(_activeEnemies[i - 2].Raw());
            for (std::uintptr_t line = 0; line < 4 * 64; line += 64)
                __builtin_prefetch(reinterpret_cast<const void*>(ahead + line));
        }
        if (i >= 1)
            if (const auto* next = _activeEnemies[i - 1].TryGet())
                next->PrefetchStep();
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
    // Without a debuff the tick has nothing to do, and the place it would be handed is not read.
    if (_debuffService && model->Debuffs.ActiveCount() > 0)
        _debuffService->TickDebuffs(*model, live->Position(), frame.DeltaTime);
    if (ClearPending() || !enemy->IsAlive())
        return StepResult::Continue;

    if (model->IsRewardClaimed && !IsControlled(*model))
    {
        model->IsAlive.SetValue(false);
        BeginDissolve(enemy, index);
        return StepResult::Continue;
    }

    if (const auto pending = _windups.empty() ? _windups.end() : _windups.find(model->InstanceId);
        pending != _windups.end())
    {
        // The control itself counts as disabling attacks; a swing it started must still land.
        const bool controlled = IsControlled(*model);
        const bool attacksDisabled = model->Debuffs.IsAttackDisabled() && !controlled;
        if (attacksDisabled || IsKnockedBack(*model) || controlled != pending->second.StartedUnderMindControl)
            DropWindup(pending);
    }

    // The pinned model is still the enemy's, unless the tick's hit despawned it and the pool handed it out
    // again: the behaviour then reads the one it has now, as it always has.
    auto* behaving = model.get();
    std::shared_ptr<EnemyModel> handedOut;
    if (enemy->Model() != model)
    {
        handedOut = enemy->Model();
        behaving = handedOut.get();
    }
    StepResult result = StepResult::Continue;
    if (RunBehaviour(enemy, *behaving, index, frame, result))
        RunSelfDestructWarning(enemy, frame);
    if (result != StepResult::Continue)
        return _activeEnemies.empty() && result == StepResult::SkipRest ? StepResult::EndUpdate : StepResult::Continue;

    if (_debuffVfxService && enemy->IsAlive())
    {
        // Only the sync puts effects on an enemy: one that has had no sync since its effects were last
        // cleared has none to clear.
        auto& facade = *enemy;
        if (model->Debuffs.ActiveCount() > 0)
        {
            _debuffVfxService->SyncEffects(enemy);
            facade.SetDebuffEffectsShown(true);
        }
        else if (facade.DebuffEffectsShown())
        {
            _debuffVfxService->ClearEffects(model->InstanceId);
            facade.SetDebuffEffectsShown(false);
        }
    }
    return StepResult::Continue;
}

bool EnemySpawnerService::RunBehaviour(const Engine::Handle<EnemyFacade>& enemy, EnemyModel& model, std::size_t index,
                                       const FrameContext& frame, StepResult& result)
{
    const float dt = frame.DeltaTime;
    const auto type = model.SkillConfig.Type;
    if (type == BossSkillType::InterceptorSpawn)
    {
        RunCarrierStep(enemy, frame);
        return false;
    }
    if (model.MovementPattern == EnemyMovementPattern::Interceptor)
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
    if (model.IsCharging)
    {
        RunChargeStep(enemy, dt);
        return false;
    }

    if (const auto pending = _windups.empty() ? _windups.end() : _windups.find(model.InstanceId);
        pending != _windups.end())
    {
        pending->second.RemainingTime -= dt;
        if (pending->second.RemainingTime <= 0.0f)
        {
            // Copied out first: firing may spawn, kill or clear, and the map with it.
            const auto windup = pending->second;
            DropWindup(pending);
            FireWindup(enemy, windup);
        }
        return true;
    }
    if (IsKnockedBack(model))
    {
        RunKnockbackStep(enemy, frame);
        return true;
    }
    if (IsControlled(model))
    {
        RunControlledEnemyStep(enemy, frame);
        return true;
    }
    if (RunVoidlingStep(enemy, model, frame))
        return true;
    if (RunControlledAllyStep(enemy, model, frame))
        return true;
    // Read through one look-up until the attack, which may hit anything.
    auto* walker = enemy.Get();
    // A tall boss in range under the top bar circles on towards the open board before it stands.
    const bool inRange = walker->IsInAttackRange(frame.Bunker);
    const bool underTheBar =
        inRange && KeepsToOpenBoard(model) &&
        !IZaradavevoBossService::StandsInOpenBoard(frame.BossBoard, walker->Position(), frame.Bunker);
    if (inRange && !underTheBar)
    {
        if (!model.Debuffs.IsAttackDisabled())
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
    if (model.IsSkillCasting)
    {
        if (walker->IsPlayingMoveAnimation())
            walker->PlayIdleAnimation();
        return true;
    }
    if (!model.Debuffs.IsMovementDisabled())
    {
        // Without a debuff both factors are 1 and leave the product as it is; with one they are taken
        // in the same order.
        float speed = frame.RelicSlowFactor;
        if (model.Debuffs.ActiveCount() > 0)
            speed = speed * model.Debuffs.GetSlowMultiplier() * model.Debuffs.GetHasteMultiplier();
        speed *= OffscreenBoost(*walker, frame);
        if (model.MovementPattern == EnemyMovementPattern::GuidedMissile)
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
    if (const auto windup = _windups.find(id); windup != _windups.end())
        DropWindup(windup);
    if (const auto indexed = _enemyById.find(id); indexed != _enemyById.end())
    {
        auto entry = _enemyById.extract(indexed);
        entry.mapped() = {};
        _spareIndexEntries.push_back(std::move(entry));
    }
}

void EnemySpawnerService::IndexEnemy(const Engine::Handle<EnemyFacade>& enemy)
{
    // Ids never come back, so each spawn's entry is one that an enemy before it left.
    if (_spareIndexEntries.empty())
    {
        _enemyById[enemy->InstanceId()] = enemy;
        return;
    }
    auto entry = std::move(_spareIndexEntries.back());
    _spareIndexEntries.pop_back();
    entry.key() = enemy->InstanceId();
    entry.mapped() = enemy;
    _enemyById.insert(std::move(entry));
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
    // A bounty is known by its own row, not by the session's list of living bounties: that list lets the
    // enemy go at its death, before the enemy leaves the board.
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
    while (!_enemyById.empty())
    {
        auto entry = _enemyById.extract(_enemyById.begin());
        entry.mapped() = {};
        _spareIndexEntries.push_back(std::move(entry));
    }
    while (!_windups.empty())
        DropWindup(_windups.begin());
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

Engine::Handle<EnemyFacade> EnemySpawnerService::FindNearestHostileEnemyInRange(
    Engine::Vector2 from, float range, const std::vector<Engine::Handle<EnemyFacade>>& enemies,
    const Engine::Rect& onScreen, const std::vector<Engine::Vector2>* places)
{
    // Each enemy is read through one look-up of its handle; the best so far is alive, as it was when
    // it was picked.
    const Engine::Handle<EnemyFacade>* best = nullptr;
    float bestDistance = 0.0f;
    if (places && places->size() == enemies.size())
    {
        // The squared distance rules out an enemy that its square root would not bring nearer than the
        // best so far (the root never falls as its square grows); the root itself, worked out as from
        // the enemy's own place, decides for the few that pass, so the same enemy wins every tie. A
        // place that is not a number (an enemy whose object was gone) is never inside the rectangle.
        float bestSquared = 0.0f;
        for (std::size_t i = 0; i < enemies.size(); ++i)
        {
            const auto position = (*places)[i];
            if (!IsInside(onScreen, position))
                continue;
            const float squared = (from - position).SqrLength();
            if (best && squared >= bestSquared)
                continue;
            const float distance = std::sqrt(squared);
            if (distance > range || (best && distance >= bestDistance))
                continue;
            const auto* enemy = enemies[i].TryGet();
            if (!enemy || !enemy->IsAlive() || IsControlled(*enemy->Model()) || enemy->IsStealthed() || enemy->IsAir())
                continue;
            best = &enemies[i];
            bestDistance = distance;
            bestSquared = squared;
        }
        return best ? *best : Engine::Handle<EnemyFacade>();
    }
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
