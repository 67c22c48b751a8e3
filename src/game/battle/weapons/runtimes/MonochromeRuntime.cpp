/*
 * Fires timed bursts of bouncing shots and flies them itself. Tick first moves the shots already
 * in the air, then advances either the running burst or the cooldown. StartBurst settles the
 * element and the number of shots, BurstStep spaces them out, and FireShot aims each one and hands
 * it a copy of the current settings. From then on a projectile decides alone when it is dead,
 * while the runtime owns the list and destroys the visuals. Trail templates load in the background
 * and are used from whichever shot follows their arrival.
 */
#include "game/battle/weapons/runtimes/MonochromeRuntime.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Template.h"
#include "engine/core/Numbers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/DamageTextStyleResolver.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/weapons/runtimes/WeaponTargets.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/models/GameSessionModel.h"
#include "game/platform/assets/SafeAddressableLoader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quellmark {

namespace {

constexpr float RadToDeg = 180 / std::numbers::pi_v<float>;

// The three trail templates, loaded together; the runtime takes them only while its run lasts. A load
// that fails ends the whole load once the other two are in: the run's shots then fly without trails.
Engine::Task<> LoadTrailsFor(std::weak_ptr<MonochromeRuntime> owner, Engine::AssetCatalog* catalog)
{
    std::array<Engine::AssetHandle<Engine::Template>, 3> trails;
    bool failed = false;
    if (catalog)
    {
        std::array<std::optional<Engine::Task<Engine::AssetHandle<Engine::Template>>>, 3> loads;
        // All three loads are begun before the first is awaited, so they can overlap instead of
        // queueing.
        for (std::size_t i = 0; i < loads.size(); ++i)
            loads[i] =
                SafeAddressableLoader::TryBeginLoad<Engine::Template>(*catalog, MonochromeRuntime::TrailAddresses[i]);
        for (std::size_t i = 0; i < loads.size(); ++i)
            if (loads[i])
            {
                try
                {
                    trails[i] = co_await *loads[i];
                }
                catch (const std::exception&)
                {
                    failed = true;
                }
            }
    }
    // AcceptTrails is not called here, so _trailsLoading stays set until OnRunEnd clears it, and
    // the next run start tries again.
    if (failed)
        co_return;
    // The weak pointer lets the runtime be destroyed while the load is pending. With no catalog
    // the handles arrive empty and still count as loaded; FireShot then creates no visual.
    if (const auto runtime = owner.lock())
        runtime->AcceptTrails(std::move(trails));
}

} // namespace

MonochromeProjectile::MonochromeProjectile(const AncientWeaponRuntimeContext& context, Launch launch)
    : _context(&context)
    , _position(launch.Origin)
    , _direction(launch.Direction)
    , _speed(launch.Speed)
    , _element(launch.Element)
    , _damage(launch.Damage)
    , _hitVfxKey(std::move(launch.HitVfxKey))
    , _remainingBounces(launch.BounceCount)
    , _bounceSearchRadius(launch.BounceSearchRadius)
    , _maxFlightDistance(launch.MaxFlightDistance)
    , _visual(std::move(launch.Visual))
{
    ApplyPose();
}

void MonochromeProjectile::ApplyPose()
{
    if (!_visual)
        return;
    auto& transform = _visual->Transform();
    // Only X and Y follow the shot; Z stays as it was, so the drawing depth set at launch is kept.
    transform.SetPosition({_position.X, _position.Y, transform.Position().Z});
    // A direction of (1, 0) gives 0 degrees and (0, 1) gives 90.
    transform.SetRotation(std::atan2(_direction.Y, _direction.X) * RadToDeg);
}

void MonochromeProjectile::Tick(float deltaTime)
{
    if (_dead)
        return;
    const float step = _speed * deltaTime;
    // Adds up over the whole life of the shot. A bounce does not reset it, so all legs share one
    // distance limit.
    _traveledDistance += step;
    _position += _direction * step;
    ApplyPose();
    Engine::Handle<EnemyFacade> struck;
    {
        const auto hits =
            Engine::PhysicsWorld::Current().OverlapCircle(_position, HitRadius, CollisionConfig::ProjectileQueryFilter);
        // Takes the first match in the order the query returns them, which need not be the
        // nearest. Enemies already hit are skipped, so a bouncing shot flies through them.
        for (const auto& hit : hits)
        {
            auto enemy = WeaponTargets::HittableGroundEnemy(hit);
            if (enemy && !_hitIds.contains(enemy->InstanceId()))
            {
                struck = std::move(enemy);
                break;
            }
        }
    }
    if (struck)
    {
        Hit(struck);
        return;
    }
    // Reached only on a tick without a hit, so an enemy touched on the last stretch is still
    // struck.
    if (_traveledDistance >= _maxFlightDistance)
        _dead = true;
}

void MonochromeProjectile::Hit(const Engine::Handle<EnemyFacade>& enemy)
{
    // Recorded before the bounce search below, which excludes these ids; otherwise the shot could
    // pick the enemy it has just hit.
    _hitIds.insert(enemy->InstanceId());
    // The hit may kill it and hand the view back to its pool: keep its place first.
    const auto position = enemy->Position();
    const auto model = enemy->Model();
    const std::int32_t dealt = _context->Combat ? _context->Combat->ApplyDirectDamage(model, _damage, _element) : 0;
    if (!_hitVfxKey.empty() && _context->Vfx)
        _context->Vfx->SpawnEffect(position, _hitVfxKey);
    if (dealt > 0)
        DamageTextStyleResolver::ShowDamage(_context->DamageText, dealt, position, _element, false, std::nullopt);
    // The count covers the hits after the first: a shot with 2 bounces can strike three enemies.
    // Without an enemy list there is nothing to bounce to, so the shot ends here.
    if (_remainingBounces <= 0 || !_context->Enemies)
    {
        _dead = true;
        return;
    }
    const auto next = WeaponTargets::Toughest(
        _context->Enemies->ActiveEnemies(),
        {.Origin = position, .Radius = _bounceSearchRadius, .Visible = std::nullopt, .Excluded = &_hitIds});
    if (!next)
    {
        _dead = true;
        return;
    }
    _remainingBounces -= 1;
    // The next leg starts from the struck enemy's place, not from the point of contact, because
    // the direction below is measured from there.
    _position = position;
    const auto toward = next->Position() - position;
    // An enemy on the very same spot gives no direction, so the shot keeps its old one.
    if (toward.SqrLength() > 0)
        _direction = toward.Normalized();
    ApplyPose();
}

MonochromeRuntime::MonochromeRuntime(std::int32_t weaponId, const AncientWeaponRuntimeContext& context)
    : CooldownWeaponRuntime(weaponId, context, FallbackCooldown)
{}

MonochromeRuntime::~MonochromeRuntime() = default;

// Ties go to the later element: 3, 3, 1 gives ice and 2, 2, 2 gives thunder. The winner still
// holds the highest count, which is why StartBurst can take the plain maximum as its number of
// shots.
ElementType MonochromeRuntime::ChooseElement(std::int32_t fire, std::int32_t ice, std::int32_t thunder)
{
    if (fire > ice && fire > thunder)
        return ElementType::Fire;
    if (ice > thunder)
        return ElementType::Ice;
    return ElementType::Thunder;
}

// The indices must match the order of TrailAddresses and HitEffectKeys, or shots would wear
// another element's effects.
std::size_t MonochromeRuntime::ElementIndex(ElementType element)
{
    switch (element)
    {
    case ElementType::Fire: return 0;
    case ElementType::Ice: return 1;
    default: return 2;
    }
}

void MonochromeRuntime::ResolveEffectValues()
{
    const auto positive = [](float value, float fallback) { return Positive(value, fallback); };
    const auto effect = [this](std::string_view key, float fallback) { return EffectOr(key, fallback); };
    ReadCooldown(FallbackCooldown, MinCooldownSec);
    _damage = std::max(0, Engine::RoundToInt(positive(_context.GetDamage(_weaponId), FallbackDamage)));
    const float bounce = _context.GetUpgradeValue(_weaponId, ParamBounce);
    // Zero is a valid setting here and means no bounce, so only a negative value takes the
    // fallback.
    _bounceCount = std::max(0, Engine::RoundToInt(bounce < 0 ? FallbackBounce : bounce));
    _searchRadius = positive(effect(KeyProjectileSearchRadius, FallbackSearchRadius), FallbackSearchRadius);
    // The lower bound keeps BurstStep moving its timer forward with each shot.
    _fireInterval = std::max(positive(effect(KeyProjectileFireIntervalSec, FallbackFireInterval), FallbackFireInterval),
                             MinFireIntervalSec);
    _speed = positive(effect(KeyProjectileSpeed, FallbackProjectileSpeed), FallbackProjectileSpeed);
    _bounceSearchRadius =
        positive(effect(KeyBounceSearchRadius, FallbackBounceSearchRadius), FallbackBounceSearchRadius);
    // With the fallback radius of 8 this is 8 * 4 + 5 = 37, well beyond the range in which targets
    // are picked.
    _maxFlightDistance = _searchRadius * MaxFlightDistanceMultiplier + MaxFlightDistanceMargin;
}

void MonochromeRuntime::OnRunStart()
{
    ResolveEffectValues();
    // Has to be cleared before LoadTrails, since AcceptTrails throws the templates away while it
    // is set.
    _disposed = false;
    _firing = false;
    _cooldownTimer = _cooldown;
    _remainingShots = 0;
    _fireTimer = 0;
    _shotsFired = 0;
    _projectiles.clear();
    LoadTrails();
}

void MonochromeRuntime::LoadTrails()
{
    // Templates outlive the run: OnRunEnd leaves them in place, so a later run reuses them without
    // loading again.
    if (_trailsLoaded || _trailsLoading)
        return;
    _trailsLoading = true;
    LoadTrailsFor(weak_from_this(), _context.Catalog);
}

void MonochromeRuntime::AcceptTrails(std::array<Engine::AssetHandle<Engine::Template>, 3> trails)
{
    _trailsLoading = false;
    if (_disposed)
        return;
    _trails = std::move(trails);
    _trailsLoaded = true;
}

void MonochromeRuntime::Tick(float deltaTime)
{
    // Shots fly on whether or not a burst is running. Those fired later in this same tick first
    // move on the next one.
    MoveProjectiles(deltaTime);
    if (_firing)
    {
        BurstStep(deltaTime);
        return;
    }
    _cooldownTimer -= deltaTime;
    if (_cooldownTimer <= 0)
        StartBurst();
}

void MonochromeRuntime::MoveProjectiles(float deltaTime)
{
    // A hit may end the run, which empties the list: read its size again after every tick.
    for (std::size_t i = _projectiles.size(); i-- > 0;)
    {
        if (i >= _projectiles.size())
            continue;
        _projectiles[i].Tick(deltaTime);
        if (i >= _projectiles.size() || !_projectiles[i].IsDead())
            continue;
        DestroyVisual(_projectiles[i].Visual());
        // The last shot fills the gap, which avoids shifting the rest. As the loop runs from the
        // back, that shot has already had its tick. The check avoids moving an element onto
        // itself.
        if (i + 1 != _projectiles.size())
            _projectiles[i] = std::move(_projectiles.back());
        _projectiles.pop_back();
    }
}

void MonochromeRuntime::StartBurst()
{
    // Reset before the checks below, so a player without matching skills waits a whole cooldown
    // for the next try. Tick leaves the timer alone during a burst, so the wait really begins
    // after the last shot.
    _cooldownTimer = _cooldown;
    if (!_context.Session)
        return;
    const auto& inventory = _context.Session->SkillInventory();
    const std::int32_t fire = inventory.GetElementCount(ElementType::Fire);
    const std::int32_t ice = inventory.GetElementCount(ElementType::Ice);
    const std::int32_t thunder = inventory.GetElementCount(ElementType::Thunder);
    // Holding 4 fire, 2 ice and 1 thunder gives four fire shots.
    const std::int32_t size = std::max({fire, ice, thunder});
    if (size <= 0)
        return;
    _activeElement = ChooseElement(fire, ice, thunder);
    _fireTimer = 0;
    _firing = true;
    PlayCastSound(CastSound);
    _remainingShots = size;
}

void MonochromeRuntime::BurstStep(float deltaTime)
{
    _fireTimer -= deltaTime;
    // A long frame catches up on the shots it missed: with an interval of 0.1 and a frame of 0.25
    // the timer goes -0.25, -0.15, -0.05, 0.05, which is three shots. The cap limits one tick's
    // work, and time still owed stays in the timer for the next tick.
    for (int shot = 0; shot < MaxShotsPerTick && _firing && _remainingShots > 0 && _fireTimer <= 0; ++shot)
    {
        FireShot();
        // A shot is used up even when FireShot found no target, so a burst ends on time with an
        // empty board.
        _remainingShots -= 1;
        if (_remainingShots <= 0)
            _firing = false;
        else
            _fireTimer += _fireInterval;
    }
}

void MonochromeRuntime::FireShot()
{
    ++_shotsFired;
    if (!_context.Enemies || !_context.Board)
        return;
    const auto origin = _context.Board->PlayerPosition();
    const auto target = WeaponTargets::Toughest(
        _context.Enemies->ActiveEnemies(),
        {.Origin = origin, .Radius = _searchRadius, .Visible = std::nullopt, .Excluded = nullptr});
    if (!target)
        return;
    const auto toward = target->Position() - origin;
    // A target exactly on the player's spot gives no direction, so the shot goes straight up.
    const auto direction = toward.Normalized().SqrLength() > 0 ? toward.Normalized() : Engine::Vector2::Up();
    const auto index = ElementIndex(_activeElement);
    Engine::Handle<Engine::SceneObject> visual;
    if (const auto& trail = _trails[index])
    {
        visual = trail->Instantiate();
        visual->SetName(std::string(TrailName));
        visual->Transform().SetPosition({origin.X, origin.Y, 0});
    }
    // The projectile keeps a pointer to _context, so it must not outlive this runtime. The other
    // values are copied and stay fixed for its flight.
    _projectiles.emplace_back(_context, MonochromeProjectile::Launch{.Origin = origin,
                                                                     .Direction = direction,
                                                                     .Speed = _speed,
                                                                     .Element = _activeElement,
                                                                     .Damage = _damage,
                                                                     .HitVfxKey = std::string(HitEffectKeys[index]),
                                                                     .BounceCount = _bounceCount,
                                                                     .BounceSearchRadius = _bounceSearchRadius,
                                                                     .MaxFlightDistance = _maxFlightDistance,
                                                                     .Visual = visual});
}

void MonochromeRuntime::DestroyVisual(const Engine::Handle<Engine::SceneObject>& visual)
{
    if (visual)
        visual->Destroy();
}

void MonochromeRuntime::OnRunEnd()
{
    _firing = false;
    _trailsLoading = false;
    // Makes AcceptTrails refuse a load that finishes after the run is over.
    _disposed = true;
    for (const auto& projectile : _projectiles)
        DestroyVisual(projectile.Visual());
    _projectiles.clear();
}

} // namespace Quellmark
