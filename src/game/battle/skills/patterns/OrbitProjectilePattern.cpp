/*
 * Keeps a ring of orbs circling the player, with a radius that swells and shrinks, and damages the
 * enemies they touch. `ActivatePersistent` builds the ring, and each `UpdatePersistent` turns it,
 * lets orbs hit or fly off, places them, and then moves those already launched. Ring and launched
 * orbs share one set of hit cooldowns, so an enemy touched by several orbs is hit once per
 * cooldown. Any hit can switch off or rebuild the pattern, so the walks work on copies and check
 * `Stopped` before they touch the lists again.
 */
#include "game/battle/skills/patterns/OrbitProjectilePattern.h"

#include "engine/physics/PhysicsWorld.h"
#include "framework/services/PrivateSeeds.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/board/ConeArea.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/battle/skills/patterns/AttackContext.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/data/spawn/SkillSpawnRecords.h"
#include "game/platform/pools/IPrefabPool.h"

#include <cmath>
#include <numbers>

namespace Quellmark {

namespace {

constexpr float TwoPi = 2 * std::numbers::pi_v<float>;

Engine::Vector2 OnCircle(float angle)
{
    return {std::cos(angle), std::sin(angle)};
}

Engine::Vector2 ClockwiseTangent(float angle)
{
    // At angle 0 the orb sits at (1, 0) and faces (0, -1), the way it moves as `UpdateRing` lowers
    // its angle.
    return {std::sin(angle), -std::cos(angle)};
}

} // namespace

OrbitProjectilePattern::OrbitProjectilePattern(IPrefabPool<ProjectileFacade>& projectilePool)
    : _projectilePool(projectilePool)
    , _rng(Tavrik::Services::PrivateSeeds::For("OrbitProjectilePattern"))
{}

bool OrbitProjectilePattern::Execute(const AttackContext&)
{
    // The work is done by the persistent update, so a plain firing has nothing to do and reports
    // success.
    return true;
}

float OrbitProjectilePattern::CurrentOrbitRadius() const
{
    // A cosine wave from 0 to 1 and back: time 0 gives the smallest radius, a quarter period the
    // middle one and half a period the largest. The clamp catches rounding beyond either end.
    const auto p = std::clamp(0.5f - 0.5f * std::cos(TwoPi * _radiusPulseTime / RadiusPulsePeriod), 0.0f, 1.0f);
    return MinOrbitRadius + (MaxOrbitRadius - MinOrbitRadius) * p;
}

Engine::Handle<ProjectileFacade> OrbitProjectilePattern::SpawnOrb(Engine::Vector2 center, float angle)
{
    ProjectileSpawnData data;
    data.SpawnPosition = center + OnCircle(angle) * CurrentOrbitRadius();
    data.Direction = ClockwiseTangent(angle);
    data.ProjectilePrefabAddressable = _orbAddress;
    return _projectilePool.Spawn(_orbAddress, data);
}

void OrbitProjectilePattern::ActivatePersistent(const AttackContext& context)
{
    // Comes first because a hit in a running update can lead here; the walk must then stop, as the
    // lists it was using are replaced below.
    _deactivation.Restart();
    DespawnAll();
    _hitCooldowns.Clear();
    _radiusPulseTime = 0;
    // Kept for later, since orbs that return after a launch are spawned from it too.
    _orbAddress = context.Config.ProjectilePrefabAddressable;
    const auto count = context.FinalProjectileCount;
    for (std::int32_t i = 0; i < count; ++i)
    {
        // Even spacing: 4 orbs stand a quarter turn apart. With a count of 0 the loop never runs,
        // so nothing is divided by zero.
        const auto angle = TwoPi / static_cast<float>(count) * static_cast<float>(i);
        _orbs.push_back({angle, SpawnOrb(context.PlayerPosition, angle), 0, 0});
    }
}

void OrbitProjectilePattern::UpdatePersistent(const AttackContext& context, float deltaTime)
{
    const auto period = SkillConfigExtensions::ResolveOrbitSpeed(context.Config, context.StackCount);
    // The period is the time of one full turn and `UpdateRing` divides by it; without a positive
    // one the whole update is skipped, launched orbs and cooldowns included.
    if (period <= 0)
        return;
    _deactivation.Run([&] { UpdateRing(context, period, deltaTime); }, [this] { DeactivatePersistent(); });
}

void OrbitProjectilePattern::UpdateRing(const AttackContext& context, float period, float deltaTime)
{
    _radiusPulseTime = std::fmod(_radiusPulseTime + deltaTime, RadiusPulsePeriod);
    const auto radius = CurrentOrbitRadius();
    // The orbs hit from their new places and are set there once all have hit: a hit asks the physics
    // world, which looks at every collider again only when something has been placed anew since the
    // query before, and an orb is no collider of the query's.
    _orbMoves.clear();
    // Every orb's circle lies within the ring's disc (with a margin for the rounding of its place): while
    // no enemy touches the disc, no orb can hit one, and one query stands for the ring's.
    const bool anyNear = !Engine::PhysicsWorld::Current()
                              .OverlapCircle(context.PlayerPosition, radius + HitRadius + RingQueryMargin,
                                             CollisionConfig::AreaEffectQueryFilter)
                              .IsEmpty();
    for (std::size_t i = 0; i < _orbs.size() && !Stopped(); ++i)
    {
        auto orb = _orbs[i];
        // With a period of 2, a step of 0.5 turns the orb by a quarter circle. Orbs waiting to
        // return turn as well, so the ring keeps its spacing.
        orb.Angle -= TwoPi / period * deltaTime;
        if (!orb.Facade)
        {
            orb.RespawnTimer -= deltaTime;
            if (orb.RespawnTimer <= 0)
                orb.Facade = SpawnOrb(context.PlayerPosition, orb.Angle);
        }
        else
        {
            const auto center = context.PlayerPosition + OnCircle(orb.Angle) * radius;
            // A launched orb is neither placed nor made to hit here, since `MoveLaunched` does
            // both later in this same update.
            if (!TryLaunch(context, orb, center, deltaTime))
            {
                _orbMoves.push_back({orb.Facade, center, orb.Angle});
                if (anyNear)
                    HitAt(center, context);
            }
        }
        // After a stop the list may be empty or rebuilt, and writing the copy back could go out of
        // range or overwrite a new orb.
        if (!Stopped())
            _orbs[i] = orb;
    }
    // A hit that stopped the walk has handed the orbs back or will: they are not placed.
    if (Stopped())
        return;
    for (const auto& move : _orbMoves)
        if (auto* facade = move.Facade.TryGet())
            facade->UpdatePosition(move.Center, ClockwiseTangent(move.Angle), 0);
    MoveLaunched(context, deltaTime);
    // Ticked last, so a cooldown set in this update already loses this step's time.
    if (!Stopped())
        _hitCooldowns.Tick(deltaTime);
}

bool OrbitProjectilePattern::TryLaunch(const AttackContext& context, OrbState& orb, Engine::Vector2 position,
                                       float deltaTime)
{
    const auto interval = context.ResearchBonus.OrbitLaunchInterval;
    const auto chance = context.ResearchBonus.OrbitLaunchChance;
    if (interval <= 0 || chance <= 0)
        return false;
    orb.LaunchTimer += deltaTime;
    if (orb.LaunchTimer < interval)
        return false;
    // The surplus is kept, so the rhythm does not drift: an interval of 1 and a timer of 1.05
    // leave 0.05. There is at most one roll per update, and a failed one waits for the next
    // interval.
    orb.LaunchTimer -= interval;
    if (std::uniform_real_distribution<float>(0, 1)(_rng) >= chance)
        return false;
    auto direction = position - context.PlayerPosition;
    direction = direction.SqrLength() <= 0.0001f ? Engine::Vector2::Up() : direction.Normalized();
    _launchedOrbs.push_back({orb.Facade, direction, position, context.Config.DestructibleByEnemySkill});
    // The launched list now holds the handle; emptying it here keeps the ring from moving the orb
    // or despawning it a second time, and starts the wait for its replacement.
    orb.Facade = {};
    orb.RespawnTimer = LaunchRespawnDelay;
    return true;
}

void OrbitProjectilePattern::HitAt(Engine::Vector2 point, const AttackContext& context)
{
    const auto payload = context.ToDamagePayload(1);
    const auto services = SkillHitServices::Of(context);
    const auto hits =
        Engine::PhysicsWorld::Current().OverlapCircle(point, HitRadius, CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        if (Stopped())
            return;
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, context.CanSeeStealth, context.CanAttackAir);
        if (!enemy || _hitCooldowns.IsOnCooldown(enemy->InstanceId()))
            continue;
        // Read before the hit, which may remove the enemy and leave the handle empty.
        const auto id = enemy->InstanceId();
        AoEDamageHelper::HitEnemy(enemy, payload, context.Config, context.PlayerPosition, services);
        _hitCooldowns.SetCooldown(id, HitCooldownTime);
    }
}

void OrbitProjectilePattern::MoveLaunched(const AttackContext& context, float deltaTime)
{
    // Without board bounds the limit is 0, so a launched orb is removed right after its first move
    // and hit.
    const auto limit = context.BoardBounds ? context.BoardBounds->DespawnDistance() : 0.0f;
    for (auto i = _launchedOrbs.size(); i-- > 0 && !Stopped();)
    {
        auto orb = _launchedOrbs[i];
        orb.Position += orb.Direction * context.ResearchBonus.OrbitLaunchSpeed * deltaTime;
        if (orb.Facade)
            orb.Facade->UpdatePosition(orb.Position, orb.Direction, 0);
        HitAt(orb.Position, context);
        // The hit may have cleared the list, so index `i` must not be used any more.
        if (Stopped())
            return;
        if (Engine::Vector2::Distance(orb.Position, context.PlayerPosition) >= limit)
        {
            if (orb.Facade)
                _projectilePool.Despawn(orb.Facade);
            _launchedOrbs.erase(_launchedOrbs.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
            _launchedOrbs[i] = orb;
    }
}

void OrbitProjectilePattern::DeactivatePersistent()
{
    // During an update this only records the request; `Run` calls the method again once the update
    // has ended, and then the orbs are handed back.
    if (_deactivation.Defer())
        return;
    DespawnAll();
    _hitCooldowns.Clear();
}

int OrbitProjectilePattern::PurgeLaunchedInCone(const ConeArea& area)
{
    auto removed = 0;
    for (auto i = _launchedOrbs.size(); i-- > 0;)
    {
        const auto& orb = _launchedOrbs[i];
        // Only launched orbs whose skill row marked them destructible at launch can go; the orbs
        // of the ring are not considered.
        if (!orb.Destructible || !area.Contains(orb.Position))
            continue;
        if (orb.Facade)
            _projectilePool.Despawn(orb.Facade);
        _launchedOrbs.erase(_launchedOrbs.begin() + static_cast<std::ptrdiff_t>(i));
        ++removed;
    }
    return removed;
}

void OrbitProjectilePattern::DespawnAll()
{
    // Both lists must be handed back before they are cleared, since they hold the handles through
    // which the orbs are returned to the pool.
    for (const auto& orb : _orbs)
        if (orb.Facade)
            _projectilePool.Despawn(orb.Facade);
    for (const auto& orb : _launchedOrbs)
        if (orb.Facade)
            _projectilePool.Despawn(orb.Facade);
    _orbs.clear();
    _launchedOrbs.clear();
}

} // namespace Quellmark
