// The enemies' attacks: the bunker attack and its windup, ranged shots and their effect, and the fire of
// one enemy at another.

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

namespace {

constexpr float RadiansToDegrees = 57.29578f;

} // namespace

// The ranged damage counts only for RangedProjectile and only from 1 up. With a ranged value of 0,
// or for a RangedInstant enemy, the result is AttackDamage.
std::int32_t EnemySpawnerService::AttackDamageOf(const EnemyModel& model) const
{
    return model.AttackType == EnemyAttackType::RangedProjectile && model.RangedAttackDamage >= 1
               ? model.RangedAttackDamage
               : model.AttackDamage;
}

// Keeps at most one pending windup per enemy id: a second one overwrites the first. A new id takes
// a map node that DropWindup set aside, if there is one, which saves an allocation. The key may be
// rewritten only because the node is outside the map at that moment.
void EnemySpawnerService::StoreWindup(std::int32_t instanceId, WindupState windup)
{
    windup.RemainingTime = std::min(windup.RemainingTime, MaxAttackWindupDelay);
    if (const auto found = _windups.find(instanceId); found != _windups.end())
    {
        found->second = windup;
        return;
    }
    if (_spareWindups.empty())
    {
        _windups.emplace(instanceId, windup);
        return;
    }
    auto node = std::move(_spareWindups.back());
    _spareWindups.pop_back();
    node.key() = instanceId;
    node.mapped() = windup;
    _windups.insert(std::move(node));
}

// Moves the node to the spare list rather than freeing it. The iterator no longer belongs to the
// map afterwards, so a walk over the map must take the next position before calling this.
void EnemySpawnerService::DropWindup(std::unordered_map<std::int32_t, WindupState>::iterator windup)
{
    _spareWindups.push_back(_windups.extract(windup));
}

// One frame of an enemy's attack on the bunker. SkipRest means that the enemy blew itself up or a
// clear is pending, so the caller must not go on with it; Continue is returned both when no attack
// was due and after one was started.
EnemySpawnerService::StepResult EnemySpawnerService::RunBunkerAttack(const Engine::Handle<EnemyFacade>& enemy,
                                                                     std::size_t index, const FrameContext& frame)
{
    const auto model = enemy->Model();
    if (model->AttackType == EnemyAttackType::SelfDestruct)
    {
        enemy->RevealFromStealth();
        // The bunker is hit while the bomber still stands, so its position and attacker details
        // are still at hand. Either this hit or the command below may ask for a clear, and after
        // that the enemy is left to the clear.
        _combatService.ApplyEnemyAttack(model->AttackDamage, enemy->Position(),
                                        BunkerAttackerInfo::From(*model, BunkerHitKind::SelfDestruct));
        if (ClearPending())
            return StepResult::SkipRest;
        // The damage equals the health that is left: with 35 points remaining, the command carries
        // 35.
        _commandService.ExecuteCommand(DamageEnemyCommand{.Target = model, .Damage = model->CurrentHp.Value()});
        if (ClearPending())
            return StepResult::SkipRest;
        // The hit may have changed the list: find the enemy again before removing it.
        const auto at = std::ranges::find(_activeEnemies, enemy);
        // An enemy that is no longer listed was already removed by the hit, and no dissolve is
        // begun for it.
        if (at != _activeEnemies.end())
            BeginDissolve(enemy, static_cast<std::size_t>(at - _activeEnemies.begin()));
        (void)index;
        return StepResult::SkipRest;
    }

    float attackStep = frame.DeltaTime;
    // The pace scales the time fed to the attack: at a multiplier of 2, a frame of 0.016 s counts
    // as 0.032 s. Attacks on other enemies and on voidlings pass the plain frame time.
    if (_enemyPace)
        attackStep *= _enemyPace->SpeedMultiplier();
    if (!enemy->TryAttack(attackStep))
        return StepResult::Continue;
    enemy->PlayAttackAnimation();
    enemy->RevealFromStealth();
    // Fixed when the attack starts and stored with the windup, so a change to the model during the
    // delay does not alter this hit.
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

// Blindness is checked at the moment of firing, not when the attack starts: an enemy blinded
// during its windup misses, and one whose blindness ended in time hits.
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

// The two ranged types are not told apart here. A shot flies when there is a projectile service
// and the model names a prefab; otherwise the damage lands at once as a RangedInstant hit, even
// for a RangedProjectile enemy.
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
        // An enemy nearer than 0.01 to the bunker (1e-4 squared) has no usable direction to
        // normalize, so its shot flies along -x.
        Engine::Vector2 direction{-1.0f, 0.0f};
        if (offset.SqrLength() >= 1e-4f)
            direction = offset.Normalized();
        EnemyProjectileSpawnData projectile;
        // Damage and attacker details travel in the record, since the hit lands on a later update,
        // when this enemy may be gone.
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
    // The angle is measured from +x in degrees: a target 3 to the left and 3 below gives atan2(-3,
    // -3), about -135. Too close to the target, the effect keeps a rotation of 0.
    const float rotation = offset.SqrLength() <= 1e-4f ? 0.0f : std::atan2(offset.Y, offset.X) * RadiansToDegrees;
    _vfxService->SpawnEffect(enemy.Position(), model.RangedAttackVfxAddressable, 1.0f, rotation);
}

// Fires a windup against the state of this moment. The bunker's position is read now, and other
// targets are looked up again by id, since they may have died or left during the delay; if so, the
// attack is dropped.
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
        // Both must still be on opposite sides, judged by the attacker's side when the windup
        // began. A controlled attacker whose target has since come under control too finds true on
        // both sides of the comparison, and the blow is dropped.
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
    // Read before the damage, which may end the target; the text then still appears where it was
    // hit.
    const auto targetPosition = target->Position();
    if (fireType != EnemyAttackType::Melee)
        PlayRangedEffect(*attacker, targetPosition);
    const auto dealt = _combatService.ApplyEnemyVsEnemyAttack(targetModel, damage, creditedUnit);
    // A hit that dealt nothing shows no number.
    if (dealt > 0 && _damageTextService)
        _damageTextService->ShowDamageText(dealt, targetPosition,
                                           controlled ? FloatingTextStyle::VoidDamage : FloatingTextStyle::AllyDamage);
    // The victim remembers who struck it, and RunControlledAllyStep then goes after that ally at
    // any distance. Bosses take no such lock. The attacker's handle is tested again because the
    // damage may have removed it.
    if (controlled && !targetModel->IsBoss && attacker)
        targetModel->AggroAllyInstanceId = attacker->InstanceId();
}

} // namespace Quellmark
