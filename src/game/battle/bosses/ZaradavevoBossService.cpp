/*
 * Makes a boss stop within attack range and alternate between a cooldown and a charge, launching
 * one lava projectile at the bunker as each charge runs out. Tick returns false while the boss is
 * out of range or above the open board, and true while it holds its ground. Timers and the
 * charging effect sit in a record per instance id, made on the first frame in position.
 * StartCharge and EndCharge must stay paired, since the record owns the effect between them.
 */
#include "game/battle/bosses/ZaradavevoBossService.h"

#include "engine/scene/SceneObject.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemyProjectileService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <cmath>

namespace Quellmark {

namespace {

// A squared distance, so it stands for 0.01 units.
constexpr float OnTopSq = 1e-4f;

} // namespace

bool IZaradavevoBossService::StandsInOpenBoard(const Engine::Rect& board, Engine::Vector2 position,
                                               Engine::Vector2 bunker)
{
    // Written as negated comparisons so that NaN sizes are caught as well; a board without a
    // usable area restricts nothing.
    if (!(board.Width > 0.0f) || !(board.Height > 0.0f) || !std::isfinite(board.Y + board.Height))
        return true;
    const float top = board.Y + board.Height;
    // Only the top edge counts. With the top at 5 and the bunker at 0, a boss at height 6 is
    // refused and one at 5 accepted. If the bunker itself is at or above the top, the check is
    // waived.
    return position.Y <= top || top <= bunker.Y;
}

ZaradavevoBossService::ZaradavevoBossService(IEnemyProjectileService* enemyProjectileService,
                                             Contracts::IVfxService* vfxService)
    : _enemyProjectileService(enemyProjectileService)
    , _vfxService(vfxService)
{}

const ZaradavevoBossService::LavaState* ZaradavevoBossService::FindState(std::int32_t instanceId) const
{
    const auto found = _states.find(instanceId);
    return found != _states.end() ? &found->second : nullptr;
}

float ZaradavevoBossService::ResolveCooldown(const EnemyFacade& boss, const BossSkillConfig& skill)
{
    const auto& model = *boss.Model();
    // A maximum below 1 counts as 0 percent, which avoids dividing by zero.
    const double hp =
        model.MaxHp < 1 ? 0.0 : static_cast<double>(model.CurrentHp.Value()) / static_cast<double>(model.MaxHp) * 100.0;
    // Tested from the top down, so the first threshold has to be the higher one for the second
    // cooldown to be reachable. With thresholds 70 and 40, 500 of 1000 health is 50 percent and
    // picks Cooldown2.
    if (hp >= skill.HpThresholdPercent1)
        return skill.Cooldown1;
    if (hp >= skill.HpThresholdPercent2)
        return skill.Cooldown2;
    return skill.Cooldown3;
}

bool ZaradavevoBossService::Tick(const Engine::Handle<EnemyFacade>& boss, float deltaTime,
                                 Engine::Vector2 playerPosition, const Engine::Rect& onScreenRect)
{
    if (!boss || !boss->Model() || !boss->IsAlive())
        return false;
    const auto skill = boss->Model()->SkillConfig;
    if (skill.Type != BossSkillType::LavaBarrage)
        return false;
    const auto id = boss->InstanceId();
    auto found = _states.find(id);
    // In range but still under the HUD, it walks on until the board sees the whole fight.
    if (!boss->IsInAttackRange(playerPosition) || !StandsInOpenBoard(onScreenRect, boss->Position(), playerPosition))
    {
        // The wait has run out already, so a charge starts afresh once the boss is back in range.
        if (found != _states.end() && found->second.IsCharging)
            EndCharge(found->second);
        // The cooldown is paused here, not reset: a boss that leaves with 3 seconds to go resumes
        // at 3.
        return false;
    }
    // Only the walk is replaced, so a running attack animation is not cut short.
    if (boss->IsPlayingMoveAnimation())
        boss->PlayIdleAnimation();
    // The first charge also waits out a cooldown, counted from the first frame in position.
    if (found == _states.end())
        found =
            _states.emplace(id, LavaState{.CooldownRemaining = ResolveCooldown(*boss, skill), .ChargingVfx = nullptr})
                .first;
    auto& state = found->second;
    if (!state.IsCharging)
    {
        state.CooldownRemaining -= deltaTime;
        if (state.CooldownRemaining <= 0)
            StartCharge(boss, state, skill);
        return true;
    }
    state.ChargeRemaining -= deltaTime;
    if (state.ChargeRemaining > 0)
        return true;
    EndCharge(state);
    // Health is sampled once per shot, so damage taken later does not shorten a cooldown already
    // running. As it starts after the charge, a cooldown of 4 and a charge of 1 put shots about 5
    // seconds apart.
    state.CooldownRemaining = ResolveCooldown(*boss, skill);
    // Aims at where the bunker is now, not where it was when the charge began. The record is not
    // used after this call.
    FireLava(boss, skill, playerPosition);
    return true;
}

void ZaradavevoBossService::OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy)
{
    if (!enemy)
        return;
    const auto found = _states.find(enemy->InstanceId());
    if (found == _states.end())
        return;
    // Must precede the erase, or the record would go without its effect being told to despawn.
    EndCharge(found->second);
    _states.erase(found);
}

void ZaradavevoBossService::StartCharge(const Engine::Handle<EnemyFacade>& boss, LavaState& state,
                                        const BossSkillConfig& skill)
{
    state.IsCharging = true;
    state.ChargeRemaining = skill.ChargeDuration > 0 ? skill.ChargeDuration : DefaultChargeDuration;
    boss->PlayAttackAnimation();
    // A held effect is not replaced, so a record never owns more than one.
    if (!state.ChargingVfx && !skill.ChargeVfxAddressable.empty() && _vfxService)
        state.ChargingVfx =
            _vfxService->SpawnAttached(boss->TransformHandle(), skill.ChargeVfxAddressable, 0, 0, false);
}

void ZaradavevoBossService::FireLava(const Engine::Handle<EnemyFacade>& boss, const BossSkillConfig& skill,
                                     Engine::Vector2 playerPosition)
{
    const auto& model = *boss->Model();
    // Without a service or prefab the shot is dropped, though the charge and the new cooldown have
    // run as usual.
    if (!_enemyProjectileService || model.ProjectilePrefabAddressable.empty())
        return;
    const auto position = boss->Position();
    const auto toBunker = playerPosition - position;
    // Almost on top of the bunker there is no usable direction, so the shot goes straight down.
    const auto direction = toBunker.SqrLength() < OnTopSq ? Engine::Vector2{0.0f, -1.0f} : toBunker.Normalized();
    // A ranged damage below 1 falls back to the ordinary attack damage.
    _enemyProjectileService->SpawnProjectile(EnemyProjectileSpawnData{
        .Damage = model.RangedAttackDamage >= 1 ? model.RangedAttackDamage : model.AttackDamage,
        .Speed = model.ProjectileSpeed,
        .MaxLifetime = model.ProjectileMaxLifetime,
        .SpawnPosition = position,
        .Direction = direction,
        .PrefabAddressable = model.ProjectilePrefabAddressable,
        .HealBanDuration = skill.HealBanDuration,
        .HitVfxAddressable = skill.HitVfxAddressable,
        .Attacker = BunkerAttackerInfo::From(model, BunkerHitKind::BossLavaProjectile),
    });
}

void ZaradavevoBossService::EndCharge(LavaState& state)
{
    state.IsCharging = false;
    if (state.ChargingVfx)
        state.ChargingVfx->Despawn();
    // Clearing the pointer matters beyond releasing it: StartCharge spawns a new effect only when
    // none is held.
    state.ChargingVfx.reset();
}

} // namespace Quellmark
