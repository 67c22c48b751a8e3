#include "game/battle/skills/projectiles/ProjectileService.h"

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
#include <chrono>
#include <cmath>
#include <limits>

namespace Quellmark {

namespace {

using Engine::Vector2;

// The element of a record's damage texts, by its exact name.
constexpr std::array<std::pair<std::string_view, ElementType>, 3> ElementCache{{
    {"Fire", ElementType::Fire},
    {"Ice", ElementType::Ice},
    {"Thunder", ElementType::Thunder},
}};

std::optional<ElementType> ParseElement(std::string_view elementId)
{
    for (const auto& [name, element] : ElementCache)
        if (name == elementId)
            return element;
    return std::nullopt;
}

DamagePayload Scaled(DamagePayload payload, float ratio)
{
    payload.SkillDamageCoefficient *= ratio;
    return payload;
}

float OrOne(float value)
{
    return value > 0 ? value : 1.0f;
}

} // namespace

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
    , _rng(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()))
{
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
    _activeProjectiles.push_back(projectile);
    if (_trailPool && projectile && !data.TrailEffectAddressable.empty())
        if (auto trail = _trailPool->Spawn(data.TrailEffectAddressable, TrailSpawnData{projectile->OwnerHandle()}))
            _projectileTrails.emplace_back(projectile, trail);
    return projectile;
}

void ProjectileService::Update(float deltaTime)
{
    RunUpdate(deltaTime);
}

void ProjectileService::DespawnAll()
{
    RequestClearAll();
}

void ProjectileService::UpdateInternal(float deltaTime)
{
    // Walked from the end: a hit may retire this projectile or spawn others, which move from the next frame.
    std::optional<Engine::Rect> viewport;
    for (auto i = _activeProjectiles.size(); i-- > 0;)
    {
        if (i >= _activeProjectiles.size())
            continue;
        UpdateProjectile(i, deltaTime, viewport);
        if (ClearPending())
            return;
    }
    UpdateFading(deltaTime);
    UpdateFadingTrails(deltaTime);
    UpdateNearbyChains(deltaTime);
}

void ProjectileService::UpdateProjectile(std::size_t index, float deltaTime, std::optional<Engine::Rect>& viewport)
{
    const auto projectile = _activeProjectiles[index];
    if (!projectile)
    {
        RemoveAt(index);
        return;
    }
    auto& data = projectile->Data();
    if (data.MovementType == MovementType::Arc)
    {
        if (!UpdateArc(*projectile, deltaTime) || ClearPending())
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
        if (projectile->HasRemainingBounce() || data.UsesScreenBounds)
        {
            if (!viewport)
                viewport = _cameraController ? _cameraController->ComputeViewportWorldRect(0) : Engine::Rect{};
            if (projectile->HasRemainingBounce())
                ApplyBoundaryBounce(*projectile, viewport);
        }
    }

    if (data.UsesScreenBounds)
    {
        const auto position = projectile->Position();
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

    const auto limit = data.MaxRange > 0 ? data.MaxRange : _despawnDistance;
    if (projectile->TraveledDistance() >= limit)
    {
        RemoveAt(index);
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
    if (data.TargetInstanceId >= 0 && !projectile.HitEnemyIds().contains(data.TargetInstanceId))
        if (auto found = _enemySpawnerService.TryGetEnemy(data.TargetInstanceId); found && found->IsAlive())
            target = found;
    if (!target)
        target = TargetSelector::SelectNearestEnemy(projectile.Position(), _enemySpawnerService.ActiveEnemies(), false,
                                                    projectile.HitEnemyIds());
    if (!target)
    {
        projectile.UpdateMovement(deltaTime);
        return;
    }
    const auto desired = (target->Position() - projectile.Position()).Normalized();
    const auto t = std::clamp(deltaTime * HomingTurnSpeed, 0.0f, 1.0f);
    const auto direction = (data.Direction + (desired - data.Direction) * t).Normalized();
    const auto step = data.Speed * deltaTime;
    projectile.UpdatePosition(projectile.Position() + direction * step, direction, step);
}

bool ProjectileService::UpdateArc(ProjectileFacade& projectile, float deltaTime)
{
    auto& data = projectile.Data();
    _landingLaidZone = false;
    if (data.ArcTotalDistance < 0.01f)
        return true;
    const auto t =
        std::clamp((projectile.TraveledDistance() + data.Speed * deltaTime) / data.ArcTotalDistance, 0.0f, 1.0f);
    const auto ground = data.SpawnPosition + (data.ArcTarget - data.SpawnPosition) * t;
    const auto position = ground + Vector2{0, data.ArcHeight * 4 * t * (1 - t)};
    const auto step = position - projectile.Position();
    const auto direction = step.SqrLength() > 0.0001f ? step.Normalized() : step;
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
    direction = direction.SqrLength() > 0.000001f ? direction.Normalized() : -data.Direction;
    projectile.ConsumeBounce(position, direction);
}

void ProjectileService::CheckCollisions(const Engine::Handle<ProjectileFacade>& projectile)
{
    const auto scale = projectile->Data().HitRadiusScale;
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
        projectile->HitEnemyIds().insert(hitId);
        const bool bonus = BonusDamageHelper::IsBonusActive(data.Damage, enemy);
        const auto position = enemy->Position();
        const auto model = enemy->Model();
        // The record is copied: the extras below spawn projectiles, and the pool may hand this view out again.
        const auto shot = data;
        const auto dealt = _combatService.ApplyDirectDamage(model, shot.Damage);
        if (_vfxService)
            _vfxService->SpawnEffect(position, shot.ImpactEffectAddressable);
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
        if (!shot.IsPiercing && static_cast<std::int32_t>(projectile->HitEnemyIds().size()) > shot.PierceCount)
        {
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
    DetachTrail(_activeProjectiles[index]);
    _activeProjectiles.erase(_activeProjectiles.begin() + static_cast<std::ptrdiff_t>(index));
}

void ProjectileService::DetachTrail(const Engine::Handle<ProjectileFacade>& projectile)
{
    for (auto it = _projectileTrails.begin(); it != _projectileTrails.end(); ++it)
    {
        if (it->first != projectile)
            continue;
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
        _fadingTrails[i] = _fadingTrails.back();
        _fadingTrails.pop_back();
        if (trail && _trailPool)
            _trailPool->Despawn(trail);
    }
}

void ProjectileService::ApplyDebuffIfNeeded(const ProjectileSpawnData& data, EnemyModel& model, Vector2 position)
{
    if (data.EffectDebuffType == DebuffType::None || !_debuffService)
        return;
    if (data.EffectChance < 1 && std::uniform_real_distribution<double>(0, 1)(_rng) > data.EffectChance)
        return;
    if (data.EffectDebuffType == DebuffType::Knockback)
        _debuffService->ApplyKnockback(model, data.Direction, data.EffectValue, data.EffectDuration);
    else
        _debuffService->ApplyDebuff(model, data.EffectDebuffType, data.EffectDuration, data.EffectValue, position);
}

void ProjectileService::ShowDamage(const ProjectileSpawnData& data, std::int32_t dealt, Vector2 position,
                                   bool emphasised)
{
    DamageTextStyleResolver::ShowDamage(_damageTextService, dealt, position, ParseElement(data.ElementId), emphasised,
                                        data.DamageTextColor);
}

bool ProjectileService::IsEligible(const Enemy& enemy, const ProjectileSpawnData& data) const
{
    return enemy && enemy->IsAlive() && (!enemy->IsStealthed() || data.Damage.CanSeeStealth) &&
           (!enemy->IsAir() || data.Damage.CanAttackAir);
}

void ProjectileService::ApplyAreaDamage(const ProjectileSpawnData& data, std::int32_t hitId, Vector2 hitPosition)
{
    if (_vfxService)
        _vfxService->SpawnEffect(hitPosition, data.AreaEffectAddressable, data.AreaRadius);
    const auto payload = Scaled(data.Damage, data.AreaDamageRatio);
    const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(hitPosition, data.AreaRadius,
                                                                    CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        if (ClearPending())
            return;
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, data.Damage.CanSeeStealth, data.Damage.CanAttackAir);
        if (!enemy || enemy->InstanceId() == hitId)
            continue;
        const auto position = enemy->Position();
        if (const auto dealt = _combatService.ApplyDirectDamage(enemy->Model(), payload); dealt > 0)
            ShowDamage(data, dealt, position, false);
    }
}

ProjectileService::Enemy ProjectileService::FindNearest(Vector2 from, float range, const ProjectileSpawnData& data,
                                                        const std::unordered_set<std::int32_t>& excluded,
                                                        std::int32_t excludedId) const
{
    Enemy nearest;
    auto best = std::numeric_limits<float>::infinity();
    for (const auto& enemy : _enemySpawnerService.ActiveEnemies())
    {
        if (!IsEligible(enemy, data) || enemy->InstanceId() == excludedId || excluded.contains(enemy->InstanceId()))
            continue;
        const auto distance = Vector2::Distance(from, enemy->Position());
        if (distance <= range && distance < best)
        {
            best = distance;
            nearest = enemy;
        }
    }
    return nearest;
}

void ProjectileService::SpawnChainProjectiles(const ProjectileFacade& projectile, Vector2 hitPosition)
{
    const auto& data = projectile.Data();
    const auto target = FindNearest(hitPosition, data.ChainRange, data, projectile.HitEnemyIds(), -1);
    if (!target)
        return;
    auto link = data;
    link.SpawnPosition = hitPosition;
    link.Direction = (target->Position() - hitPosition).Normalized();
    link.MovementType = MovementType::Straight;
    link.TargetInstanceId = -1;
    link.ArcHeight = 0;
    link.ArcTarget = Vector2::Zero();
    link.SplitCount = 0;
    link.ArcTotalDistance = 0;
    link.ChainCount = data.ChainCount - 1;
    if (data.ChainScale > 0 && data.ChainScale != 1)
    {
        link.Scale = data.ChainScale * OrOne(data.Scale);
        link.ChainScale = 1;
    }
    if (data.ChainDamageRatio > 0 && data.ChainDamageRatio != 1)
    {
        link.Damage = Scaled(data.Damage, data.ChainDamageRatio);
        link.ChainDamageRatio = 1;
    }
    const auto hitSet = projectile.HitEnemyIds();
    const auto spawned = SpawnAndTrack(link);
    spawned->HitEnemyIds() = hitSet;
}

void ProjectileService::SpawnOnHitSplitProjectiles(const ProjectileFacade& projectile, Vector2 hitPosition)
{
    const auto& data = projectile.Data();
    const auto count = data.OnHitSplitCount;
    SelectSplitTargets(projectile, hitPosition);
    std::vector<std::int32_t> targetIds;
    for (const auto& target : _splitTargetBuffer)
        targetIds.push_back(target->InstanceId());

    const auto hitSet = projectile.HitEnemyIds();
    const auto record = data;
    for (std::int32_t i = 0; i < count; ++i)
    {
        auto shard = record;
        shard.SpawnPosition = hitPosition;
        shard.Direction = VectorMathUtil::GetFanDirection(record.Direction, i, count, OnHitSplitFanAngleDeg);
        shard.MovementType = MovementType::Homing;
        shard.HomingLaunchDuration = OnHitSplitLaunchDuration;
        shard.TargetInstanceId =
            i < static_cast<std::int32_t>(targetIds.size()) ? targetIds[static_cast<std::size_t>(i)] : -1;
        shard.Scale = OrOne(record.Scale) * OrOne(record.OnHitSplitScale);
        shard.Damage = Scaled(record.Damage, OrOne(record.OnHitSplitDamageRatio));
        shard.IsPiercing = false;
        shard.PierceCount = 0;
        shard.SplitCount = 0;
        shard.OnHitSplitCount = 0;
        shard.ChainCount = 0;
        shard.RearConeAngle = 0;
        shard.NearbyStrikeCount = 0;
        shard.CreatesZone = false;
        shard.UsesScreenBounds = false;
        if (record.SplitIsAuxiliary)
            shard.IsAreaDamage = false;
        const auto spawned = SpawnAndTrack(shard);
        spawned->HitEnemyIds() = hitSet;
    }
}

void ProjectileService::SelectSplitTargets(const ProjectileFacade& projectile, Vector2 hitPosition)
{
    const auto& data = projectile.Data();
    auto chosen = projectile.HitEnemyIds();
    _splitTargetBuffer.clear();
    for (std::int32_t i = 0; i < data.OnHitSplitCount; ++i)
    {
        const auto target = FindNearest(hitPosition, OnHitSplitSearchRange, data, chosen, -1);
        if (!target)
            break;
        chosen.insert(target->InstanceId());
        _splitTargetBuffer.push_back(target);
    }
}

void ProjectileService::ApplyRearConeDamage(const ProjectileSpawnData& data, std::int32_t hitId, Vector2 hitPosition)
{
    const auto payload = Scaled(data.Damage, OrOne(data.RearConeDamageRatio));
    if (_vfxService)
        _vfxService->SpawnEffect(hitPosition, "VFX_A5_Ice_Hit", data.RearConeRadius,
                                 VectorMathUtil::FacingRotation(data.Direction));
    const auto halfAngle = data.RearConeAngle * 0.5f;
    const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(hitPosition, data.RearConeRadius,
                                                                    CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        if (ClearPending())
            return;
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, data.Damage.CanSeeStealth, data.Damage.CanAttackAir);
        if (!enemy || enemy->InstanceId() == hitId)
            continue;
        const auto offset = enemy->Position() - hitPosition;
        const auto lengths = data.Direction.SqrLength() * offset.SqrLength();
        const auto angle =
            lengths < 1e-30f
                ? 0.0f
                : std::acos(std::clamp(Vector2::Dot(data.Direction, offset) / std::sqrt(lengths), -1.0f, 1.0f)) *
                      57.29578f;
        if (angle > halfAngle)
            continue;
        const bool bonus = BonusDamageHelper::IsBonusActive(payload, enemy);
        const auto position = enemy->Position();
        if (const auto dealt = _combatService.ApplyDirectDamage(enemy->Model(), payload); dealt > 0)
            ShowDamage(data, dealt, position, bonus);
    }
}

void ProjectileService::ApplyNearbyStrikes(const ProjectileSpawnData& data, std::int32_t hitId, Vector2 hitPosition)
{
    SelectNearbyStrikeTargets(data, hitId, hitPosition);
    if (_nearbyTargetBuffer.empty())
        return;
    std::unique_ptr<NearbyStrikeChain> chain;
    if (!_nearbyChainPool.empty())
    {
        chain = std::move(_nearbyChainPool.back());
        _nearbyChainPool.pop_back();
    }
    else
    {
        chain = std::make_unique<NearbyStrikeChain>();
        chain->TargetIds.reserve(4);
        chain->TargetPositions.reserve(4);
    }
    chain->TargetIds.clear();
    chain->TargetPositions.clear();
    for (const auto& target : _nearbyTargetBuffer)
    {
        chain->TargetIds.push_back(target->InstanceId());
        chain->TargetPositions.push_back(target->Position());
    }
    chain->Index = 0;
    chain->HeadPosition = hitPosition;
    chain->Payload = Scaled(data.Damage, OrOne(data.NearbyStrikeDamageRatio));
    chain->Element = ParseElement(data.ElementId);
    chain->TextColor = data.DamageTextColor;
    chain->LingerRemaining = 0;
    chain->Vfx = _vfxService ? _vfxService->SpawnAttached(hitPosition, "VFX_C6_Chain_Lightning", 0, 0, 1) : nullptr;
    _activeNearbyChains.push_back(std::move(chain));
}

void ProjectileService::SelectNearbyStrikeTargets(const ProjectileSpawnData& data, std::int32_t hitId,
                                                  Vector2 hitPosition)
{
    // Enemies the projectile hit before may be struck again; only the hit enemy is left out.
    std::unordered_set<std::int32_t> chosen;
    _nearbyTargetBuffer.clear();
    for (std::int32_t i = 0; i < data.NearbyStrikeCount; ++i)
    {
        const auto target = FindNearest(hitPosition, data.NearbyStrikeRange, data, chosen, hitId);
        if (!target)
            break;
        chosen.insert(target->InstanceId());
        _nearbyTargetBuffer.push_back(target);
    }
}

void ProjectileService::UpdateNearbyChains(float deltaTime)
{
    for (auto i = _activeNearbyChains.size(); i-- > 0;)
    {
        if (ClearPending() || i >= _activeNearbyChains.size())
            return;
        auto& chain = *_activeNearbyChains[i];
        if (chain.Index < chain.TargetIds.size())
        {
            const auto id = chain.TargetIds[chain.Index];
            auto target = _enemySpawnerService.TryGetEnemy(id);
            if (target && target->IsAlive())
                chain.TargetPositions[chain.Index] = target->Position();
            const auto goal = chain.TargetPositions[chain.Index];
            const auto step = NearbyStrikeTravelSpeed * deltaTime;
            if (Vector2::Distance(chain.HeadPosition, goal) <= step)
            {
                chain.HeadPosition = goal;
                const auto payload = chain.Payload;
                const auto element = chain.Element;
                const auto color = chain.TextColor;
                ++chain.Index;
                if (chain.Index >= chain.TargetIds.size())
                    chain.LingerRemaining = NearbyStrikeTrailLinger;
                if (target && target->IsAlive())
                {
                    const bool bonus = BonusDamageHelper::IsBonusActive(payload, target);
                    if (const auto dealt = _combatService.ApplyDirectDamage(target->Model(), payload); dealt > 0)
                        DamageTextStyleResolver::ShowDamage(_damageTextService, dealt, goal, element, bonus, color);
                }
                if (ClearPending() || i >= _activeNearbyChains.size())
                    return;
            }
            else
                chain.HeadPosition = Vector2::MoveTowards(chain.HeadPosition, goal, step);
            auto& current = *_activeNearbyChains[i];
            if (current.Vfx)
                current.Vfx->SetPosition(current.HeadPosition);
            continue;
        }
        chain.LingerRemaining -= deltaTime;
        if (chain.LingerRemaining > 0)
            continue;
        if (chain.Vfx)
            chain.Vfx->Despawn();
        chain.Vfx.reset();
        _nearbyChainPool.push_back(std::move(_activeNearbyChains[i]));
        _activeNearbyChains[i] = std::move(_activeNearbyChains.back());
        _activeNearbyChains.pop_back();
    }
}

bool ProjectileService::LayZone(const ProjectileSpawnData& data, Vector2 position)
{
    if (!_groundZoneService)
        return false;
    auto zone = data.ZoneData;
    zone.Position = position;
    return static_cast<bool>(_groundZoneService->CreateZone(zone));
}

bool ProjectileService::OnArcLanded(const ProjectileFacade& projectile)
{
    const auto data = projectile.Data();
    const auto landing = data.ArcTarget;
    if (!data.ImpactEffectAddressable.empty() && _vfxService)
        _vfxService->SpawnEffect(landing, data.ImpactEffectAddressable);
    if (data.IsAreaDamage && data.AreaRadius > 0)
    {
        const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(landing, data.AreaRadius,
                                                                        CollisionConfig::AreaEffectQueryFilter);
        if (!hits.IsEmpty() && !data.AreaEffectAddressable.empty() && _vfxService)
            _vfxService->SpawnEffect(landing, data.AreaEffectAddressable, data.AreaRadius);
        const auto payload = Scaled(data.Damage, data.AreaDamageRatio);
        for (const auto& hit : hits)
        {
            if (ClearPending())
                return false;
            const auto enemy =
                AoEDamageHelper::TryGetHittable(hit, data.Damage.CanSeeStealth, data.Damage.CanAttackAir);
            if (!enemy)
                continue;
            const bool bonus = BonusDamageHelper::IsBonusActive(payload, enemy);
            const auto position = enemy->Position();
            const auto model = enemy->Model();
            if (const auto dealt = _combatService.ApplyDirectDamage(model, payload); dealt > 0)
                ShowDamage(data, dealt, position, bonus);
            ApplyDebuffIfNeeded(data, *model, position);
        }
    }
    if (ClearPending())
        return false;
    const bool laidZone = data.CreatesZone && LayZone(data, landing);
    if (data.SplitCount > 0)
    {
        auto base = data.ArcTarget - data.SpawnPosition;
        base = base.SqrLength() <= 0.0001f ? Vector2::Up() : base.Normalized();
        for (std::int32_t i = 0; i < data.SplitCount; ++i)
        {
            auto split = data;
            split.SpawnPosition = landing;
            split.Direction = VectorMathUtil::GetFanDirection(base, i, data.SplitCount, OnHitSplitFanAngleDeg);
            split.Speed = 5;
            split.IsPiercing = false;
            split.MovementType = MovementType::Arc;
            split.TargetInstanceId = -1;
            split.ArcTarget = landing + split.Direction * 3;
            split.ArcHeight = 1.2f;
            split.ArcTotalDistance = 3;
            split.SplitCount = 0;
            split.ChainCount = 0;
            split.RearConeAngle = 0;
            split.NearbyStrikeCount = 0;
            split.CreatesZone = false;
            split.IsAreaDamage = true;
            split.AreaRadius = 0.8f;
            split.AreaDamageRatio = 1;
            split.Scale = 0.5f;
            SpawnAndTrack(split);
        }
    }
    return laidZone;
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
        chain->Vfx.reset();
        _nearbyChainPool.push_back(std::move(chain));
    }
    _activeNearbyChains.clear();
}

int ProjectileService::PurgeInCone(const ConeArea& area)
{
    auto removed = 0;
    for (auto i = _activeProjectiles.size(); i-- > 0;)
    {
        const auto projectile = _activeProjectiles[i];
        if (!projectile || !area.Contains(projectile->Position()))
            continue;
        const auto skillConfigId = projectile->Data().SkillConfigId;
        if (skillConfigId != 0)
        {
            const auto row = _configsProvider.TryGetConfig<SkillConfig>(skillConfigId);
            if (!row || !row->DestructibleByEnemySkill)
                continue;
        }
        RemoveAt(i);
        _projectilePool.Despawn(projectile);
        ++removed;
    }
    return removed;
}

} // namespace Quellmark
