// Enemies that fight each other: the mind-controlled enemy and the voidling seek and strike hostile
// enemies, the controlled allies are gathered, and the self-destruct warning runs.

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

// One frame of a mind-controlled enemy. It holds on to one target by id from frame to frame, walks
// up to it and strikes. With no hostile enemy left it stands idle instead of turning to the
// bunker.
void EnemySpawnerService::RunControlledEnemyStep(const Engine::Handle<EnemyFacade>& enemy, const FrameContext& frame)
{
    const auto model = enemy->Model();
    Engine::Handle<EnemyFacade> target;
    if (model->MindControlTargetInstanceId != 0)
    {
        target = TryGetEnemy(model->MindControlTargetInstanceId);
        // A target that is gone, dead or now under control itself is given up, and a new one is
        // sought in the same frame.
        if (!target || !target->IsAlive() || IsControlled(*target->Model()))
            target = {};
    }
    if (!target)
    {
        model->MindControlTargetInstanceId = 0;
        // The largest float as the range puts no practical limit on the search.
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
    // Squared lengths are compared, which saves a root: with a range of 2, an offset of (1.5, 1.5)
    // gives 4.5 against 4, so the enemy walks on.
    if (offset.SqrLength() > range * range)
    {
        if (offset.SqrLength() > 0.0f)
        {
            enemy->InitializeDirection(target->Position());
            // Of the speed factors that ApproachAndStrike multiplies, only the offscreen boost is
            // passed here.
            enemy->UpdateMovement(frame.DeltaTime, offset.Normalized(), OffscreenBoost(*enemy, frame));
        }
        return;
    }
    enemy->InitializeDirection(target->Position());
    if (!enemy->TryAttack(frame.DeltaTime))
    {
        // No strike is due yet. Only the walk is switched to idle; another animation, such as that
        // of the last strike, plays on.
        if (enemy->IsPlayingMoveAnimation())
            enemy->PlayIdleAnimation();
        return;
    }
    enemy->PlayAttackAnimation();
    enemy->RevealFromStealth();
    const auto debuff = model->Debuffs.Get(DebuffType::MindControl);
    auto damage = AttackDamageOf(*model);
    // Damage set by the control replaces the enemy's own from 1 up; a value of 0 keeps the result
    // of AttackDamageOf.
    if (debuff && debuff->MindControlAttackDamage >= 1)
        damage = debuff->MindControlAttackDamage;
    const auto credited = debuff ? debuff->MindControlCasterUnitConfigId : 0;
    if (model->AttackWindupDelay > 0.0f)
    {
        // A faster control shortens the windup as well: 0.6 s at a multiplier of 1.5 becomes 0.4
        // s. The floor of 1 keeps a lower value from lengthening it and rules out a division by
        // zero.
        const float speed = std::max(model->Debuffs.GetMindControlAttackSpeedMultiplier(), 1.0f);
        // The side is stored with the windup, because FireWindup compares it with the target's
        // side when the delay ends, even if the control on this enemy has run out by then.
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

// Returns true when a voidling took this enemy's turn, even if the enemy only walked or waited,
// and false when there is none to fight. Bombers and enemies without an attack range are not drawn
// to voidlings.
bool EnemySpawnerService::RunVoidlingStep(const Engine::Handle<EnemyFacade>& enemy, EnemyModel& model,
                                          const FrameContext& frame)
{
    if (!_voidSpawnService || model.AttackType == EnemyAttackType::SelfDestruct || model.AttackRange <= 0.0f)
        return false;
    const float range = ResolvePointTargetAttackRange(model.AttackRange);
    // The lock is set by a voidling's own hit and never on a boss; a voidling found nearby is fought
    // only while it stays within reach, so that none can lead an enemy away from the bunker.
    Engine::Handle<VoidlingFacade> target;
    if (model.AggroVoidlingInstanceId != 0)
        target = _voidSpawnService->TryGetVoidlingById(model.AggroVoidlingInstanceId);
    if (!target)
    {
        model.AggroVoidlingInstanceId = 0;
        // The voidling found here is not written into the lock, so without a hit from one the
        // search is made again next frame, from the enemy's new position.
        if (_voidSpawnService->ActiveCount() > 0)
            target = _voidSpawnService->TryGetNearestVoidling(enemy->Position(), range);
    }
    if (!target)
        return false;

    // A value means that the strike has no windup and must land now. An empty result covers
    // walking, waiting and a stored windup, which FireWindup finishes later.
    if (const auto damage = ApproachAndStrike(enemy, model, target->Position(), range, WindupTargetKind::Voidling,
                                              target->InstanceId(), frame))
        ExecuteVoidlingFire(enemy, target, *damage, model.AttackType);
    return true;
}

// Uses the voidling service without a check, so callers must have made sure that it is there, as
// RunVoidlingStep and FireWindup do.
void EnemySpawnerService::ExecuteVoidlingFire(const Engine::Handle<EnemyFacade>& attacker,
                                              const Engine::Handle<VoidlingFacade>& voidling, std::int32_t damage,
                                              EnemyAttackType fireType)
{
    // Taken before the damage, which may remove the voidling, since the effect after it still
    // needs the place to aim at.
    const auto at = voidling->Position();
    _voidSpawnService->ApplyDamageToVoidling(voidling, damage);
    if (fireType != EnemyAttackType::Melee && attacker)
        PlayRangedEffect(*attacker, at);
}

// The counterpart of RunControlledEnemyStep: an enemy that is not controlled turns on a controlled
// ally. It relies on the list from RebuildControlledAllies, and an empty list ends the step even
// when a lock is set. True means that the turn is spent.
bool EnemySpawnerService::RunControlledAllyStep(const Engine::Handle<EnemyFacade>& enemy, EnemyModel& model,
                                                const FrameContext& frame)
{
    if (_controlledAllies.empty() || model.AttackType == EnemyAttackType::SelfDestruct || model.AttackRange <= 0.0f)
        return false;
    const float range = ResolvePointTargetAttackRange(model.AttackRange);
    Engine::Handle<EnemyFacade> target;
    if (model.AggroAllyInstanceId != 0)
    {
        target = TryGetEnemy(model.AggroAllyInstanceId);
        // The lock left by an ally's hit lapses when that ally is gone, dead or free of the
        // control.
        if (!target || !target->IsAlive() || !IsControlled(*target->Model()))
            target = {};
    }
    if (!target)
    {
        model.AggroAllyInstanceId = 0;
        // Starting at the squared range keeps allies out of reach from being chosen; only a locked
        // one is followed farther.
        float best = range * range;
        for (const auto& ally : _controlledAllies)
        {
            if (!ally || !ally->IsAlive())
                continue;
            const float distance = (ally->Position() - enemy->Position()).SqrLength();
            // The first ally may stand exactly at the range, later ones must be strictly nearer,
            // and a tie keeps the earlier one. With a range of 3 and squared distances of 9, 4 and
            // 4, the second ally is taken.
            if (distance <= best && (!target || distance < best))
            {
                best = distance;
                target = ally;
            }
        }
    }
    if (!target)
        return false;

    // The strike is passed on as not controlled and with 0 for the credited unit, so it shows the
    // ally damage style and sets no lock on its victim.
    if (const auto damage = ApproachAndStrike(enemy, model, target->Position(), range, WindupTargetKind::Enemy,
                                              target->InstanceId(), frame))
        ExecuteEnemyVsEnemyFire(enemy, target, *damage, model.AttackType, false, 0);
    return true;
}

// The walk and strike shared by the voidling and ally steps. It returns the damage only when a
// strike without a windup is due in this frame, and the caller must then deal it; nothing has been
// hit yet at that point.
std::optional<std::int32_t> EnemySpawnerService::ApproachAndStrike(const Engine::Handle<EnemyFacade>& enemy,
                                                                   EnemyModel& model, Engine::Vector2 targetPosition,
                                                                   float range, WindupTargetKind targetKind,
                                                                   std::int32_t targetInstanceId,
                                                                   const FrameContext& frame)
{
    const auto offset = targetPosition - enemy->Position();
    if (offset.SqrLength() > range * range)
    {
        // An enemy that cannot move stays where it is, yet its turn still counts as spent, because
        // both callers return true whatever comes back.
        if (!model.Debuffs.IsMovementDisabled())
        {
            enemy->InitializeDirection(targetPosition);
            // The factors multiply: a slow of 0.5, a haste of 1.2, a relic factor of 0.9 and a
            // boost of 1 give 0.54 of the normal speed.
            enemy->UpdateMovement(frame.DeltaTime, offset.Normalized(),
                                  model.Debuffs.GetSlowMultiplier() * model.Debuffs.GetHasteMultiplier() *
                                      frame.RelicSlowFactor * OffscreenBoost(*enemy, frame));
        }
        return std::nullopt;
    }
    // Checked only within range, so an enemy that cannot attack still walks up. Once there it
    // neither turns nor passes time to TryAttack.
    if (model.Debuffs.IsAttackDisabled())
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
    const auto damage = AttackDamageOf(model);
    if (model.AttackWindupDelay <= 0.0f)
        return damage;
    // Only the target's id is kept, not its handle or position; FireWindup looks it up again when
    // the delay ends.
    StoreWindup(model.InstanceId, {.RemainingTime = model.AttackWindupDelay,
                                   .FireType = model.AttackType,
                                   .Damage = damage,
                                   .TargetKind = targetKind,
                                   .TargetInstanceId = targetInstanceId});
    return std::nullopt;
}

void EnemySpawnerService::RunSelfDestructWarning(const Engine::Handle<EnemyFacade>& enemy, const FrameContext& frame)
{
    // The handle is resolved once and gives null for an enemy that is gone, which ends the step
    // before the model is read.
    const auto* live = enemy.TryGet();
    if (!_selfDestructWarningService || !live || !live->IsAlive())
        return;
    const auto& model = live->Model();
    if (model->AttackType != EnemyAttackType::SelfDestruct)
        return;
    // A bomber under a mind control no longer comes for the bunker: a warning it showed goes, rather
    // than staying frozen mid-pulse, and starts again once the control ends.
    if (IsControlled(*model))
    {
        _selfDestructWarningService->Stop(model->InstanceId);
        return;
    }
    const float range = model->AttackRange;
    const float distance = Engine::Vector2::Distance(live->Position(), frame.Bunker);
    // Beyond this distance the warning is stopped, so a bomber pushed back out of reach loses it.
    if (distance > SelfDestructWarningRangeMultiplier * range)
    {
        _selfDestructWarningService->Stop(model->InstanceId);
        return;
    }
    // Rises from 0 at three times the range to 1 at the range itself: with a range of 2 and a
    // distance of 4 it is 1 - (4 - 2) / 4 = 0.5. The clamp holds it at 1 closer in, and a range of
    // 0 takes full intensity instead of dividing by zero.
    const float intensity =
        2.0f * range > 0.0f ? 1.0f - std::clamp((distance - range) / (2.0f * range), 0.0f, 1.0f) : 1.0f;
    _selfDestructWarningService->Apply(model->InstanceId, live->OwnerHandle(), live->VisualRenderers(), intensity,
                                       frame.DeltaTime);
}

void EnemySpawnerService::RebuildControlledAllies()
{
    // Cleared before the early return, so that the allies of an earlier frame do not linger once
    // the last control has ended.
    _controlledAllies.clear();
    // Without a mind control held by any enemy there is none to find: most frames have none, and the walk
    // read every enemy's handle, life and debuffs.
    if (DebuffContainer::MindControlsHeld() == 0)
        return;
    for (const auto& enemy : _activeEnemies)
        if (const auto* live = enemy.TryGet(); live && live->IsAlive() && IsControlled(*live->Model()))
            _controlledAllies.push_back(enemy);
}

} // namespace Quellmark
