/*
 * Flies shurikens that bounce around the arena and hit enemies on entry. Spawn builds the damage
 * payload once, takes a projectile view from the pool and pairs it with a set of the enemies it
 * currently overlaps. Each tick then runs Move, Bounce and Hits in that order for every shuriken,
 * so hits are tested at the place reached after any bounce. Every removal goes through Remove,
 * which recycles both the view and its set.
 */
#include "game/battle/skills/objects/SpinningShurikenService.h"

#include "engine/core/Error.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/data/IConfigsProvider.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/BoardReflectionUtil.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/board/ConeArea.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/SkillSpawnRecords.h"
#include "game/platform/pools/IPrefabPool.h"

namespace Quellmark {

namespace {

Engine::Vector2 DirectionOf(Engine::Vector2 velocity)
{
    // A velocity of length 0.001 or less has no usable direction, so up stands in and nothing is
    // divided by a near-zero length.
    return velocity.SqrLength() <= 0.000001f ? Engine::Vector2::Up() : velocity.Normalized();
}

} // namespace

SpinningShurikenService::SpinningShurikenService(IPrefabPool<ProjectileFacade>& pool, ICombatService& combatService,
                                                 Contracts::IDamageTextService* damageTextService,
                                                 const BoardBounds* boardBounds,
                                                 const CameraController* cameraController,
                                                 const Contracts::IRelicService* relicService,
                                                 const Tavrik::DataExtensions::IConfigsProvider* configsProvider)
    : ReentrantTickService("SpinningShurikenService")
    , _pool(pool)
    , _combatService(combatService)
    , _damageTextService(damageTextService)
    , _boardBounds(boardBounds)
    , _cameraController(cameraController)
    , _relicService(relicService)
    , _configsProvider(configsProvider)
{
    _active.reserve(InitialActiveCapacity);
    _exitedIdScratch.reserve(4);
}

SpinningShurikenService::~SpinningShurikenService() = default;

ElementType SpinningShurikenService::ElementOf(std::int32_t sourceUnitConfigId)
{
    // Ids below 1 name no unit and give no element; without a configs provider the answer is the
    // same and is not cached.
    if (sourceUnitConfigId < 1 || !_configsProvider)
        return ElementType::None;
    if (const auto found = _elementByUnitConfigId.find(sourceUnitConfigId); found != _elementByUnitConfigId.end())
        return found->second;
    const auto unit = _configsProvider->TryGetConfig<UnitConfig>(sourceUnitConfigId);
    const auto element = unit ? unit->Element : ElementType::None;
    // A unit with no config is cached as None too, so it is not looked up again for each shuriken.
    _elementByUnitConfigId.emplace(sourceUnitConfigId, element);
    return element;
}

void SpinningShurikenService::Spawn(Engine::Vector2 spawnPosition, Engine::Vector2 initialDirection, float speed,
                                    float lifetime, std::int32_t damage, std::int32_t sourceUnitConfigId,
                                    bool canSeeStealth, bool canAttackAir)
{
    // Refuses a shuriken that would stand still or expire at once.
    if (speed <= 0 || lifetime <= 0)
        return;
    const auto element = ElementOf(sourceUnitConfigId);
    // The multiplier is read at spawn and stays in the payload, so a relic change in mid-flight
    // does not affect this shuriken. Without a relic service it is 1.
    const auto relic = _relicService ? _relicService->GetDamageMultiplier(element) : 1.0f;
    ProjectileSpawnData data;
    data.SpawnPosition = spawnPosition;
    data.Direction = initialDirection;
    data.Speed = speed;
    data.Damage = DamagePayload::ForUnitAttack(static_cast<float>(damage), element, relic, sourceUnitConfigId,
                                               canSeeStealth, canAttackAir, false);
    data.ProjectilePrefabAddressable = std::string(PrefabKey);
    data.Scale = 1.0f;
    Engine::Handle<ProjectileFacade> view;
    try
    {
        view = _pool.Spawn(PrefabKey, data);
    }
    catch (const Engine::ArgumentError&)
    {
        // No shuriken template: nothing flies.
        return;
    }
    if (!view)
        return;
    // Reuses a set left by an earlier shuriken when there is one. Remove empties sets before
    // pooling them, so this one starts with no enemies.
    std::unique_ptr<std::unordered_set<std::int32_t>> overlapping;
    if (_overlapSetPool.empty())
        overlapping = std::make_unique<std::unordered_set<std::int32_t>>();
    else
    {
        overlapping = std::move(_overlapSetPool.back());
        _overlapSetPool.pop_back();
    }
    // The direction is expected to have length 1: (1, 0) at speed 8 flies 8 units a second, while
    // (2, 0) would fly 16.
    _active.push_back({.Facade = std::move(view),
                       .Velocity = initialDirection * speed,
                       .RemainingLife = lifetime,
                       .CurrentlyOverlapping = std::move(overlapping)});
}

void SpinningShurikenService::Update(float deltaTime)
{
    if (!_active.empty())
        RunUpdate(deltaTime);
}

void SpinningShurikenService::UpdateInternal(float deltaTime)
{
    // Worked out once per tick and shared by all shurikens. Without a camera it stays empty and
    // only the arena's rim reflects.
    std::optional<Engine::Rect> visible;
    if (_cameraController)
        visible = _cameraController->ComputeViewportWorldRect(0);
    // Goes backwards because Remove erases in place and shifts only the later entries.
    for (auto i = _active.size(); i-- > 0;)
    {
        auto& shuriken = _active[i];
        // The view is already gone; removing the entry still saves its overlap set for reuse.
        if (!shuriken.Facade)
        {
            Remove(i);
            continue;
        }
        Move(shuriken, deltaTime);
        Bounce(shuriken, visible);
        Hits(shuriken);
        // After a requested clear the entries belong to ClearAllInternal, so this pass must not
        // read them again.
        if (ClearPending())
            return;
        // Looked up again by index, because a Spawn set off by a hit may grow the list and leave
        // the reference above dangling. The test comes last, so a shuriken still moves and hits in
        // the tick in which its life runs out.
        if (_active[i].RemainingLife <= 0)
            Remove(i);
    }
}

void SpinningShurikenService::Move(ActiveShuriken& shuriken, float deltaTime)
{
    const auto direction = DirectionOf(shuriken.Velocity);
    const auto step = shuriken.Velocity * deltaTime;
    shuriken.Facade->UpdatePosition(shuriken.Facade->Position() + step, direction, step.Length());
    shuriken.RemainingLife -= deltaTime;
}

void SpinningShurikenService::Bounce(ActiveShuriken& shuriken, const std::optional<Engine::Rect>& visible)
{
    auto position = shuriken.Facade->Position();
    auto velocity = shuriken.Velocity;
    bool reflected = false;
    if (_boardBounds)
    {
        // The rim is a circle around the player with the enemies' spawn radius. Its result feeds
        // the screen test below, so when both reflect, the screen has the last word on position.
        const auto result = BoardReflectionUtil::ReflectAtCircularBoundary(
            position, velocity, _boardBounds->PlayerPosition(), _boardBounds->EnemySpawnRadius());
        position = result.Position;
        velocity = result.Velocity;
        reflected = result.Reflected;
    }
    if (visible)
    {
        // Shrinks the screen by the hit radius so that the edge of the shuriken turns back, not
        // its centre: a screen from -5 to 5 with radius 0.5 gives bounds from -4.5 to 4.5.
        const auto inset = shuriken.Facade->HitGeometry().Radius;
        const auto bounds = Engine::Rect::FromMinMax(visible->Min() + Engine::Vector2{inset, inset},
                                                     visible->Max() - Engine::Vector2{inset, inset});
        const auto result = BoardReflectionUtil::ReflectAtRectBoundary(position, velocity, bounds);
        position = result.Position;
        velocity = result.Velocity;
        reflected = reflected || result.Reflected;
    }
    if (!reflected)
        return;
    shuriken.Velocity = velocity;
    // Passes a step of 0 because this only corrects the place; Move has already passed on this
    // tick's step.
    shuriken.Facade->UpdatePosition(position, DirectionOf(velocity), 0);
}

void SpinningShurikenService::Hits(ActiveShuriken& shuriken)
{
    const auto radius = shuriken.Facade->HitGeometry().Radius;
    if (radius <= 0)
        return;
    // A copy: a hit may end the run, whose clear hands the view back.
    const auto payload = shuriken.Facade->Data().Damage;
    // Refers to the set on the heap, not to the list entry, so it stays valid if the list grows
    // during a hit.
    auto& overlapping = *shuriken.CurrentlyOverlapping;
    _frameOverlapBuffer.clear();
    const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(shuriken.Facade->Position(), radius,
                                                                    CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, payload.CanSeeStealth, payload.CanAttackAir);
        if (!enemy)
            continue;
        const auto id = enemy->InstanceId();
        _frameOverlapBuffer.insert(id);
        // Only a newly inserted id is hit. An enemy inside the circle for three ticks takes one
        // hit; if it is outside on the fourth and back on the fifth, it takes a second. The id is
        // recorded even when the payload has no damage.
        if (!overlapping.insert(id).second || !payload.HasDamage())
            continue;
        const auto position = enemy->Position();
        if (const auto dealt = _combatService.ApplyDirectDamage(enemy->Model(), payload);
            dealt > 0 && _damageTextService)
            _damageTextService->ShowDamageText(dealt, position);
        // A clear passes the overlap set through Remove, so the set is not touched after one is
        // requested.
        if (ClearPending())
            return;
    }
    // Enemies no longer found are forgotten, which lets them be hit on their next entry. One that
    // became unhittable, say by stealth, counts as having left. The ids are gathered first because
    // erasing from the set while looping over it would invalidate the loop's iterator.
    _exitedIdScratch.clear();
    for (const auto id : overlapping)
        if (!_frameOverlapBuffer.contains(id))
            _exitedIdScratch.push_back(id);
    for (const auto id : _exitedIdScratch)
        overlapping.erase(id);
}

void SpinningShurikenService::Remove(std::size_t index)
{
    // The entry is moved out and erased before the view is despawned, so the list no longer names
    // the view when the pool gets it.
    auto shuriken = std::move(_active[index]);
    _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(index));
    if (shuriken.CurrentlyOverlapping)
    {
        shuriken.CurrentlyOverlapping->clear();
        _overlapSetPool.push_back(std::move(shuriken.CurrentlyOverlapping));
    }
    if (shuriken.Facade)
        _pool.Despawn(shuriken.Facade);
}

int SpinningShurikenService::PurgeInCone(const ConeArea& area)
{
    int removed = 0;
    for (auto i = _active.size(); i-- > 0;)
    {
        const auto& facade = _active[i].Facade;
        if (facade && !area.Contains(facade->Position()))
            continue;
        // Counted before Remove, which erases the entry that facade refers to. Entries whose view
        // is already gone are dropped too, but not counted.
        removed += facade ? 1 : 0;
        Remove(i);
    }
    return removed;
}

void SpinningShurikenService::ClearAllInternal()
{
    for (auto i = _active.size(); i-- > 0;)
        Remove(i);
}

} // namespace Quellmark
