// The projectiles' flight: spawning and tracking them, moving them straight, homing or on an arc, bouncing
// them off the board's edges, finding what they hit, their trails and their fading, and clearing them.
// What a hit does beyond the hit itself is in ProjectileHitEffects.cpp.

#include "game/battle/skills/projectiles/ProjectileService.h"

#include "framework/services/PrivateSeeds.h"
#include "game/battle/effects/TrailEffectFacade.h"

#include "engine/physics/PhysicsWorld.h"
#include "framework/data/IConfigsProvider.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/BoardReflectionUtil.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/board/ConeArea.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/DamageTextStyleResolver.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/skills/objects/GroundZoneFacade.h"
#include "game/battle/skills/objects/IGroundZoneService.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/battle/skills/patterns/BonusDamageHelper.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/skills/patterns/VectorMathUtil.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/SkillSpawnRecords.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Quellmark {

using Engine::Vector2;

ProjectileService::ProjectileService(IPrefabPool<ProjectileFacade>& projectilePool, ICombatService& combatService,
                                     Contracts::IVfxService* vfxService,
                                     Contracts::IDamageTextService* damageTextService,
                                     Contracts::IDebuffService* debuffService,
                                     IEnemySpawnerService& enemySpawnerService, float despawnDistance,
                                     const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                                     const BoardBounds* boardBounds, const CameraController* cameraController)
    : ReentrantTickService("ProjectileService")
    , _projectilePool(projectilePool)
    , _combatService(combatService)
    , _vfxService(vfxService)
    , _damageTextService(damageTextService)
    , _debuffService(debuffService)
    , _enemySpawnerService(enemySpawnerService)
    , _despawnDistance(despawnDistance)
    , _configsProvider(configsProvider)
    , _boardBounds(boardBounds)
    , _cameraController(cameraController)
    , _rng(Tavrik::Services::PrivateSeeds::For("ProjectileService"))
{
    // The reserves avoid early reallocation and set no limit; the lists can grow past them.
    _splitTargetBuffer.reserve(8);
    _nearbyTargetBuffer.reserve(8);
    _activeNearbyChains.reserve(4);
    _nearbyChainPool.reserve(4);
}

ProjectileService::~ProjectileService() = default;

void ProjectileService::SpawnProjectile(const ProjectileSpawnData& data)
{
    SpawnAndTrack(data);
}

Engine::Handle<ProjectileFacade> ProjectileService::SpawnAndTrack(const ProjectileSpawnData& data)
{
    auto projectile = _projectilePool.Spawn(data.ProjectilePrefabAddressable, data);
    // The handle is tracked even if the pool gave back an empty one; the next update finds the
    // empty slot and drops it.
    _activeProjectiles.push_back(projectile);
    // A trail needs three things: a pool, a projectile that did spawn, and a record that names an
    // effect. The pair stored here is what DetachTrail later searches by projectile.
    if (_trailPool && projectile && !data.TrailEffectAddressable.empty())
        if (auto trail = _trailPool->Spawn(data.TrailEffectAddressable, TrailSpawnData{projectile->OwnerHandle()}))
            _projectileTrails.emplace_back(projectile, trail);
    return projectile;
}

void ProjectileService::Update(float deltaTime)
{
    RunUpdate(deltaTime);
}

// Safe to call from inside a hit: a clear asked for during the update is held back, and
// ClearPending tells the running loops to stop touching the lists.
void ProjectileService::DespawnAll()
{
    RequestClearAll();
}

void ProjectileService::UpdateInternal(float deltaTime)
{
    // Walked from the end: a hit may retire this projectile or spawn others, which move from the next frame.
    std::optional<Engine::Rect> viewport;
    // The viewport starts empty and is filled by the first projectile that needs it, so the camera
    // is asked at most once per frame and later projectiles reuse the same rectangle.
    for (auto i = _activeProjectiles.size(); i-- > 0;)
    {
        // Handling one projectile can take others out of the list, so an index that was valid when
        // the walk began may now lie past the end.
        if (i >= _activeProjectiles.size())
            continue;
        UpdateProjectile(i, deltaTime, viewport);
        // With a clear pending, the rest of the frame is skipped and the remaining objects are
        // left for ClearAllInternal.
        if (ClearPending())
            return;
    }
    // The fading lists run after the flights, so a shot or trail retired in this frame already
    // gets its first fade step from the same deltaTime.
    UpdateFading(deltaTime);
    UpdateFadingTrails(deltaTime);
    UpdateNearbyChains(deltaTime);
}

void ProjectileService::UpdateProjectile(std::size_t index, float deltaTime, std::optional<Engine::Rect>& viewport)
{
    // The handle is copied, not referenced, because RemoveAt erases the slot while the code below
    // still needs the projectile.
    const auto projectile = _activeProjectiles[index];
    if (!projectile)
    {
        RemoveAt(index);
        return;
    }
    auto& data = projectile->Data();
    if (data.MovementType == MovementType::Arc)
    {
        // Arcs are finished off in this block and never reach CheckCollisions; whatever they do to
        // enemies happens on landing.
        bool landed = false;
        try
        {
            landed = UpdateArc(*projectile, deltaTime);
        }
        catch (...)
        {
            // A landing that raised has still landed: it must not land, and deal its splash, again next frame.
            if (index < _activeProjectiles.size() && _activeProjectiles[index] == projectile)
            {
                RemoveAt(index);
                _projectilePool.Despawn(projectile);
            }
            throw;
        }
        // When the landing caused a clear, the shot stays in the list so that ClearAllInternal
        // returns it to the pool with the others.
        if (!landed || ClearPending())
            return;
        RemoveAt(index);
        // A zone takes the landed shot's place at once; otherwise it fades where it fell.
        if (_landingLaidZone)
        {
            _projectilePool.Despawn(projectile);
            return;
        }
        projectile->StartFadeOut(0);
        _fadingProjectiles.push_back(projectile);
        return;
    }
    if (data.MovementType == MovementType::Homing)
        UpdateHoming(*projectile, deltaTime);
    else
    {
        projectile->UpdateMovement(deltaTime);
        // Shots that neither bounce nor use the screen bounds skip this, so they cost no viewport
        // computation.
        if (projectile->HasRemainingBounce() || data.UsesScreenBounds)
        {
            // Without a camera the rectangle is a default one that must not be used as a real
            // boundary, which is why later checks test _cameraController as well as the viewport.
            if (!viewport)
                viewport = _cameraController ? _cameraController->ComputeViewportWorldRect(0) : Engine::Rect{};
            if (projectile->HasRemainingBounce())
                ApplyBoundaryBounce(*projectile, viewport);
        }
    }

    if (data.UsesScreenBounds)
    {
        const auto position = projectile->Position();
        // The travel limit of 200 applies even without a camera, so a screen-bound shot cannot fly
        // on for ever. With a camera it also ends 1.5 units beyond an edge: if the view starts at
        // X = -10, the shot goes once its X is below -11.5.
        bool out = projectile->TraveledDistance() >= ScreenBoundMaxTravel;
        if (viewport && _cameraController)
            out = out || position.X < viewport->X - ScreenExitMargin ||
                  position.X > viewport->XMax() + ScreenExitMargin || position.Y < viewport->Y - ScreenExitMargin ||
                  position.Y > viewport->YMax() + ScreenExitMargin;
        if (out)
        {
            RemoveAt(index);
            _projectilePool.Despawn(projectile);
            return;
        }
        CheckCollisions(projectile);
        return;
    }

    // A MaxRange of zero or less means the record sets no range of its own, and the service-wide
    // despawn distance applies.
    const auto limit = data.MaxRange > 0 ? data.MaxRange : _despawnDistance;
    if (projectile->TraveledDistance() >= limit)
    {
        RemoveAt(index);
        // There are three ways to end at the limit: a linger time keeps the shot in place before
        // it fades, an own range without linger starts the fade at once, and the fallback distance
        // returns it to the pool with no fade. In the first two it moves to the fading list, where
        // it can no longer hit.
        if (data.LingerDuration > 0)
        {
            projectile->StartLingerThenFade(data.LingerDuration, data.FadeDuration);
            _fadingProjectiles.push_back(projectile);
        }
        else if (data.MaxRange > 0)
        {
            projectile->StartFadeOut(0);
            _fadingProjectiles.push_back(projectile);
        }
        else
            _projectilePool.Despawn(projectile);
        return;
    }
    CheckCollisions(projectile);
}

void ProjectileService::UpdateHoming(ProjectileFacade& projectile, float deltaTime)
{
    auto& data = projectile.Data();
    // During the launch phase the shot ignores targets and keeps its direction while it gathers
    // speed. With a launch of 0.28 s and 0.14 s remaining, progress is 0.5 and the factor is 0.4 +
    // 0.6 * 0.5 = 0.7 of full speed.
    if (projectile.IsHomingLaunching())
    {
        const auto remaining = projectile.TickHomingLaunch(deltaTime);
        const auto progress = data.HomingLaunchDuration > 0 ? 1 - remaining / data.HomingLaunchDuration : 1.0f;
        const auto factor =
            progress < 0 ? HomingLaunchSpeedMultiplier
                         : HomingLaunchSpeedMultiplier + (1 - HomingLaunchSpeedMultiplier) * std::min(progress, 1.0f);
        const auto step = data.Speed * factor * deltaTime;
        projectile.UpdatePosition(projectile.Position() + data.Direction * step, data.Direction, step);
        return;
    }

    Enemy target;
    // The assigned target is kept while it lives and has not been hit. After that the nearest
    // enemy not yet hit takes over, so a piercing shot moves on and does not circle the same
    // enemy. A negative id means that no target was assigned.
    if (data.TargetInstanceId >= 0 && !projectile.HitEnemyIds().contains(data.TargetInstanceId))
        if (auto found = _enemySpawnerService.TryGetEnemy(data.TargetInstanceId); found && found->IsAlive())
            target = found;
    if (!target)
        target = TargetSelector::SelectNearestEnemy(projectile.Position(), _enemySpawnerService.ActiveEnemies(), false,
                                                    projectile.HitEnemyIds());
    // With nobody left to chase, the shot flies straight on and can still reach its range limit.
    if (!target)
    {
        projectile.UpdateMovement(deltaTime);
        return;
    }
    const auto desired = (target->Position() - projectile.Position()).Normalized();
    // The turn is a blend towards the target, scaled by frame time: at 1/60 s t is about 0.13, and
    // from 0.125 s upwards it is clamped to 1 and the shot faces the target at once. Without the
    // clamp a long frame would swing it past the target.
    const auto t = std::clamp(deltaTime * HomingTurnSpeed, 0.0f, 1.0f);
    const auto direction = (data.Direction + (desired - data.Direction) * t).Normalized();
    const auto step = data.Speed * deltaTime;
    projectile.UpdatePosition(projectile.Position() + direction * step, direction, step);
}

bool ProjectileService::UpdateArc(ProjectileFacade& projectile, float deltaTime)
{
    auto& data = projectile.Data();
    // Cleared before any return, so that the caller cannot read the result of an earlier landing.
    _landingLaidZone = false;
    if (data.ArcTotalDistance < 0.01f)
        return true;
    // Progress is measured along the ground line, not along the curve. The clamp makes t exactly 1
    // on the last step, so the shot ends on ArcTarget with no height left, however long the frame
    // was.
    const auto t =
        std::clamp((projectile.TraveledDistance() + data.Speed * deltaTime) / data.ArcTotalDistance, 0.0f, 1.0f);
    const auto ground = data.SpawnPosition + (data.ArcTarget - data.SpawnPosition) * t;
    // The parabola is zero at both ends and reaches ArcHeight at t = 0.5. With a height of 2, t =
    // 0.25 gives 2 * 4 * 0.25 * 0.75 = 1.5.
    const auto position = ground + Vector2{0, data.ArcHeight * 4 * t * (1 - t)};
    const auto step = position - projectile.Position();
    const auto direction = step.SqrLength() > 0.0001f ? step.Normalized() : step;
    // The distance passed on is the ground distance, not the length of the curved step, to match
    // the way t is worked out above.
    projectile.UpdatePosition(position, direction, data.Speed * deltaTime);
    if (t < 1)
        return false;
    _landingLaidZone = OnArcLanded(projectile);
    return true;
}

void ProjectileService::ApplyBoundaryBounce(ProjectileFacade& projectile, const std::optional<Engine::Rect>& viewport)
{
    const auto& data = projectile.Data();
    auto position = projectile.Position();
    auto direction = data.Direction;
    bool reflected = false;
    // The round board edge applies just to shots that do not use the screen bounds; the viewport
    // edge below applies to both kinds and starts from the result of this step.
    if (!data.UsesScreenBounds && _boardBounds)
    {
        const auto result = BoardReflectionUtil::ReflectAtCircularBoundary(
            position, direction, _boardBounds->PlayerPosition(), _boardBounds->EnemySpawnRadius());
        position = result.Position;
        direction = result.Velocity;
        reflected = result.Reflected;
    }
    const bool hasViewport = viewport && _cameraController;
    if (hasViewport)
    {
        // The rectangle shrinks by the hit radius, so the shot's rim turns at the edge and not its
        // centre. A radius of 0.5 in a view 20 wide leaves 19 for the centre.
        const auto inset = projectile.HitGeometry().Radius;
        const Engine::Rect shrunk{viewport->X + inset, viewport->Y + inset, viewport->Width - 2 * inset,
                                  viewport->Height - 2 * inset};
        const auto result = BoardReflectionUtil::ReflectAtRectBoundary(position, direction, shrunk);
        position = result.Position;
        direction = result.Velocity;
        reflected = reflected || result.Reflected;
    }
    if (!reflected)
        return;
    // A reflection that leaves almost no direction cannot be normalized, so the shot turns
    // straight back. Reflecting off both boundaries in one frame still uses up a single bounce.
    direction = direction.SqrLength() > 0.000001f ? direction.Normalized() : -data.Direction;
    projectile.ConsumeBounce(position, direction);
}

void ProjectileService::CheckCollisions(const Engine::Handle<ProjectileFacade>& projectile)
{
    const auto scale = projectile->Data().HitRadiusScale;
    // A scale of zero or less counts as 1. A radius of 0.4 with a scale of 1.5 searches 0.6 units
    // around the shot.
    const auto radius = projectile->HitGeometry().Radius * (scale > 0 ? scale : 1.0f);
    const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(projectile->Position(), radius,
                                                                    CollisionConfig::ProjectileQueryFilter);
    for (const auto& hit : hits)
    {
        // A hit can end the battle, kill this projectile's view or hand it to another shot.
        if (ClearPending() || !projectile)
            return;
        const auto& data = projectile->Data();
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, data.Damage.CanSeeStealth, data.Damage.CanAttackAir);
        if (!enemy || projectile->HitEnemyIds().contains(enemy->InstanceId()))
            continue;
        const auto hitId = enemy->InstanceId();
        // The id is recorded before the damage is dealt. It keeps the enemy from being hit again
        // by this shot in a later frame or through a second collider, steers homing away from it,
        // and is what the pierce count below is measured by.
        projectile->HitEnemyIds().insert(hitId);
        // Bonus state, position and model are read before the damage, because the hit may kill the
        // enemy; the steps below use these copies and not the enemy handle.
        const bool bonus = BonusDamageHelper::IsBonusActive(data.Damage, enemy);
        const auto position = enemy->Position();
        const auto model = enemy->Model();
        // The record is copied: the extras below spawn projectiles, and the pool may hand this view out again.
        const auto shot = data;
        const auto dealt = _combatService.ApplyDirectDamage(model, shot.Damage);
        if (_vfxService)
            _vfxService->SpawnEffect(position, shot.ImpactEffectAddressable);
        // A hit that deals nothing shows no number, but its debuff and the extras below still run.
        if (dealt > 0)
            ShowDamage(shot, dealt, position, bonus);
        ApplyDebuffIfNeeded(shot, *model, position);
        if (shot.IsAreaDamage)
            ApplyAreaDamage(shot, hitId, position);
        if (shot.CreatesZone)
            LayZone(shot, position);
        if (shot.ChainCount > 0)
            SpawnChainProjectiles(*projectile, position);
        if (shot.OnHitSplitCount > 0)
            SpawnOnHitSplitProjectiles(*projectile, position);
        if (shot.RearConeAngle > 0 && shot.RearConeRadius > 0)
            ApplyRearConeDamage(shot, hitId, position);
        if (shot.NearbyStrikeCount > 0)
            ApplyNearbyStrikes(shot, hitId, position);
        if (ClearPending())
            return;
        // The set already includes this hit, so PierceCount is the number of enemies passed
        // through before the last one: 0 ends the shot on its first enemy, 2 on its third. A shot
        // marked IsPiercing is never stopped here.
        if (!shot.IsPiercing && static_cast<std::int32_t>(projectile->HitEnemyIds().size()) > shot.PierceCount)
        {
            // The position is looked up again because the extras above may have added or removed
            // projectiles since the update picked its index.
            const auto at = std::ranges::find(_activeProjectiles, projectile);
            if (at != _activeProjectiles.end())
                RemoveAt(static_cast<std::size_t>(at - _activeProjectiles.begin()));
            _projectilePool.Despawn(projectile);
            return;
        }
    }
}

void ProjectileService::RemoveAt(std::size_t index)
{
    // The trail must be detached first, since it is found through the handle that the next line
    // erases. Every removal of a single flying projectile goes through here, so no trail stays
    // tied to one that has gone.
    DetachTrail(_activeProjectiles[index]);
    _activeProjectiles.erase(_activeProjectiles.begin() + static_cast<std::ptrdiff_t>(index));
}

void ProjectileService::DetachTrail(const Engine::Handle<ProjectileFacade>& projectile)
{
    for (auto it = _projectileTrails.begin(); it != _projectileTrails.end(); ++it)
    {
        if (it->first != projectile)
            continue;
        // The trail is copied out before the erase invalidates the iterator. A projectile has at
        // most one pair from its spawn, so the search stops at the first match.
        const auto trail = it->second;
        _projectileTrails.erase(it);
        if (trail)
        {
            trail->StartFadeOut(TrailEffectFacade::DefaultFadeDuration);
            _fadingTrails.push_back(trail);
        }
        return;
    }
}

void ProjectileService::UpdateFadingTrails(float deltaTime)
{
    for (auto i = _fadingTrails.size(); i-- > 0;)
    {
        const auto trail = _fadingTrails[i];
        if (trail)
        {
            trail->UpdateFadeOut(deltaTime);
            if (!trail->IsFadeComplete())
                continue;
        }
        // The last entry fills the gap, which is cheaper than an erase and loses only the order.
        // Because the walk runs from the end, the entry moved here has already been updated this
        // frame.
        _fadingTrails[i] = _fadingTrails.back();
        _fadingTrails.pop_back();
        if (trail && _trailPool)
            _trailPool->Despawn(trail);
    }
}

void ProjectileService::UpdateFading(float deltaTime)
{
    for (auto i = _fadingProjectiles.size(); i-- > 0;)
    {
        const auto projectile = _fadingProjectiles[i];
        if (projectile)
        {
            projectile->UpdateFade(deltaTime);
            if (!projectile->IsFadeComplete())
                continue;
        }
        // An emptied handle is dropped in the same way as a finished fade, but there is nothing to
        // return to the pool.
        _fadingProjectiles[i] = _fadingProjectiles.back();
        _fadingProjectiles.pop_back();
        if (projectile)
            _projectilePool.Despawn(projectile);
    }
}

void ProjectileService::ClearAllInternal()
{
    for (auto i = _activeProjectiles.size(); i-- > 0;)
        if (_activeProjectiles[i])
            _projectilePool.Despawn(_activeProjectiles[i]);
    _activeProjectiles.clear();
    for (auto i = _fadingProjectiles.size(); i-- > 0;)
        if (_fadingProjectiles[i])
            _projectilePool.Despawn(_fadingProjectiles[i]);
    _fadingProjectiles.clear();
    // Trails go straight back to their pool here, both those still following a shot and those
    // already fading, with no fade of their own.
    if (_trailPool)
    {
        for (const auto& [projectile, trail] : _projectileTrails)
            if (trail)
                _trailPool->Despawn(trail);
        for (const auto& trail : _fadingTrails)
            if (trail)
                _trailPool->Despawn(trail);
    }
    _projectileTrails.clear();
    _fadingTrails.clear();
    for (auto& chain : _activeNearbyChains)
    {
        if (chain->Vfx)
            chain->Vfx->Despawn();
        // The chain object is kept for reuse, so its effect reference is released here; otherwise
        // the idle chain would hold on to the effect.
        chain->Vfx.reset();
        _nearbyChainPool.push_back(std::move(chain));
    }
    _activeNearbyChains.clear();
}

int ProjectileService::PurgeInCone(const ConeArea& area)
{
    auto removed = 0;
    // Walked from the end, so that RemoveAt does not make the loop skip an entry. Fading shots are
    // not looked at and do not count in the result.
    for (auto i = _activeProjectiles.size(); i-- > 0;)
    {
        const auto projectile = _activeProjectiles[i];
        if (!projectile || !area.Contains(projectile->Position()))
            continue;
        const auto skillConfigId = projectile->Data().SkillConfigId;
        // A skill id of 0 has no row to consult and is always removed; any other id needs a row
        // that allows it, and a missing row spares the shot. Of ids 0, 5 and 9 in the cone, with
        // only 5 marked destructible, two are removed.
        if (skillConfigId != 0)
        {
            const auto row = _configsProvider.TryGetConfig<SkillConfig>(skillConfigId);
            if (!row || !row->DestructibleByEnemySkill)
                continue;
        }
        // The shot vanishes at once, while its trail is let go and fades where it is.
        RemoveAt(i);
        _projectilePool.Despawn(projectile);
        ++removed;
    }
    return removed;
}

} // namespace Quellmark
