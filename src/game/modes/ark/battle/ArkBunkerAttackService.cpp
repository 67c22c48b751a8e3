/*
 * Runs the bunker's gun: a timer in Update decides when to shoot, Fire carries out one shot, and
 * the arena, its effects and the message broker receive the results. Start and
 * RefreshCardModifiers go through RebuildEffectiveRow, which derives `_effective` and the
 * side-shot, split and bounce counts from the unchanged `_base` row and the card modifiers; the
 * firing code reads those. The steampack advances in Fire before the damage is worked out, and its
 * power scales damage, rate, splits and knockback. While a manual aim is set and the gun has a
 * projectile, it replaces target selection.
 */
#include "game/modes/ark/battle/ArkBunkerAttackService.h"

#include "engine/core/Numbers.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IModuleDamageProvider.h"
#include "game/contracts/battle/IBattleArena.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/spawn/SkillSpawnRecords.h"
#include "game/modes/ark/battle/ArkBattleRows.h"
#include "game/modes/ark/stats/IArkStatService.h"

#include <algorithm>

namespace Quellmark::Modes {

ArkBunkerAttackService::ArkBunkerAttackService(const Services& services)
    : _configs(services.Configs)
    , _session(services.Session)
    , _arena(services.Arena)
    , _messageBroker(services.MessageBroker)
    , _gameSession(services.GameSession)
    , _cards(services.Cards)
    , _stats(services.Stats)
    , _moduleDamage(services.ModuleDamage)
    , _base(ResolveWeaponRow(services.Configs))
    , _effective(_base)
{
    _muzzleEffects.reserve(2);
}

ArkBunkerAttackConfig ArkBunkerAttackService::BuiltInWeapon()
{
    ArkBunkerAttackConfig row;
    row.Id = DefaultSpecId;
    row.AttackInterval = 0.2f;
    row.Range = 5;
    row.ProjectileSpeed = 12;
    row.ProjectileCount = 1;
    row.SfxId = "Sfx_Projectile_Fire";
    return row;
}

// A missing table and a missing row both come back as no value, so either one ends in the built-in
// gun.
ArkBunkerAttackConfig ArkBunkerAttackService::ResolveWeaponRow(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    return ArkBattleRow<ArkBunkerAttackConfig>(configs, DefaultSpecId).value_or(BuiltInWeapon());
}

// Starts again from `_base` on each call, so repeated refreshes do not compound: a base interval
// of 0.2 with a speed multiplier of 2 gives 0.1 however often the cards are refreshed.
void ArkBunkerAttackService::RebuildEffectiveRow(bool fresh)
{
    const auto& m = _cards.Bunker();
    _effective = _base;
    _effective.ProjectileCount = std::max(1, _base.ProjectileCount + m.AddedProjectileCount);
    // The divisor is floored first, so a zero or negative multiplier cannot divide by zero or turn
    // the interval negative. A base of 0.2 with a multiplier of 20 gives 0.01, which is raised to
    // 0.02.
    _effective.AttackInterval =
        std::max(MinAttackInterval, _base.AttackInterval / std::max(0.01f, m.AttackSpeedMultiplier));
    // The side shots get the base and the general added pierce; the main shots get the basic
    // pierce on top, so this value has to be worked out first. Base 1, general 1 and basic 2 give
    // 2 for side shots and 4 for main ones.
    _auxiliaryPierceCount = std::max(0, _base.PierceCount + m.AddedPierce);
    _effective.PierceCount = std::max(0, m.AddedBasicPierce + _auxiliaryPierceCount);
    _auxiliaryProjectileCount = std::max(0, m.AuxiliaryProjectileCount);
    _onHitSplitCount = std::max(0, m.OnHitSplitCount);
    _reflectionCount = std::max(0, m.ReflectionCount);
    _effective.ProjectileSpeed = _base.ProjectileSpeed * std::max(0.01f, m.ProjectileSpeedMultiplier);
    _damageMultiplier = std::max(0.01f, m.DamageMultiplier);
    _effective.KnockbackPower = (_base.KnockbackPower + m.AddedKnockback) * std::max(0.0f, m.KnockbackMultiplier);

    // A row value below 1 counts as unset and takes the default.
    const auto trigger = _base.SteampackTriggerShots >= 1 ? _base.SteampackTriggerShots : DefaultSteampackTriggerShots;
    const auto duration =
        _base.SteampackDurationShots >= 1 ? _base.SteampackDurationShots : DefaultSteampackDurationShots;
    if (fresh)
        _steampack.Configure(m, trigger, duration);
    else
        _steampack.Reconfigure(m, trigger, duration);
}

void ArkBunkerAttackService::Start()
{
    // Looked up at each start, so a service bound between runs is picked up; the shared pointer
    // keeps it alive afterwards. A service given at construction takes precedence.
    if (!_stats)
    {
        auto found = Tavrik::Services::MainInstaller::TryResolve<IArkStatService>();
        _boundStats = found ? *found : nullptr;
    }
    RebuildEffectiveRow(true);
    StopEffects();
    _elapsed = 0;
    _isRunning = true;
    _waitingForLanding = true;
}

void ArkBunkerAttackService::Stop()
{
    _isRunning = false;
    _steampack.Reset();
    StopEffects();
    _waitingForLanding = false;
    // Start leaves this flag alone, so it is cleared here to keep an old direction out of the next
    // run.
    _manualAim = false;
}

void ArkBunkerAttackService::RefreshCardModifiers()
{
    // A stopped gun can ignore the change, because Start rebuilds the row from the current cards
    // anyway.
    if (_isRunning)
        RebuildEffectiveRow(false);
}

void ArkBunkerAttackService::SetManualAimDirection(Engine::Vector2 direction)
{
    // A direction this short cannot be normalized meaningfully; the previous aim, or the lack of
    // one, stays as it was.
    if (direction.SqrLength() <= DirectionEpsilonSqr)
        return;
    _manualDirection = direction.Normalized();
    _manualAim = true;
}

std::optional<Contracts::ArkSteampackHudState> ArkBunkerAttackService::TryGetSteampackState() const
{
    if (!_isRunning || !_session.IsActive() || !_steampack.IsEnabled())
        return std::nullopt;
    return Contracts::ArkSteampackHudState{.IsActive = _steampack.IsActive(),
                                           .ChargeRatio = _steampack.ChargeRatio(),
                                           .RemainingShots = _steampack.RemainingShots()};
}

float ArkBunkerAttackService::AttackInterval() const
{
    // The floor is applied a second time because the steampack divides an interval that was
    // already floored: 0.03 with a power of 2 would be 0.015 and becomes 0.02.
    return std::max(MinAttackInterval, _effective.AttackInterval / _steampack.PowerMultiplier());
}

std::int32_t ArkBunkerAttackService::TechPower() const
{
    // Without any stat service the tech power is 0, and the floor in ShotDamage then makes each
    // shot deal 1.
    const auto* stats = _stats ? _stats : _boundStats.get();
    return stats ? stats->TechPower() : 0;
}

std::int32_t ArkBunkerAttackService::ShotDamage() const
{
    const auto module = _moduleDamage ? _moduleDamage->GetBunkerDamageMultiplier() : 1.0f;
    // The factors are multiplied first and rounded once at the end: cards 1.5, tech power 100,
    // steampack 2 and modules 1.1 give 330.
    const auto damage = _damageMultiplier * static_cast<float>(TechPower()) * _steampack.PowerMultiplier() * module;
    return std::max(1, Engine::RoundToInt(damage));
}

void ArkBunkerAttackService::Update(float deltaTime)
{
    if (!_isRunning || !_session.IsActive() || !_gameSession.Player().IsAlive.Value())
        return;
    // The timer stands still until the bunker has landed. The flag is cleared once per start, so a
    // later landing in the same run is not waited for.
    if (_waitingForLanding)
    {
        if (_arena.IsBunkerLanding())
            return;
        _waitingForLanding = false;
    }
    _elapsed += deltaTime;
    const auto origin = _arena.BunkerPosition();
    // A gun without a projectile hits its target directly and needs a model to hit, so it goes on
    // choosing targets even while a manual aim is set.
    if (_manualAim && !_effective.ProjectilePrefabAddressable.empty())
    {
        // The point lies at the gun's range along the aim, and at least 1 away, so a zero range
        // still yields a usable point. The muzzle follows it on each update, not only when a shot
        // is due.
        const auto aimPoint = origin + _manualDirection * std::max(1.0f, _effective.Range);
        _arena.AimMuzzle(aimPoint);
        if (_elapsed >= AttackInterval())
        {
            _elapsed = 0;
            Fire(origin, nullptr, aimPoint);
        }
        return;
    }
    if (_elapsed < AttackInterval())
        return;
    // Without a target the timer keeps running, so the gun fires as soon as one comes in range.
    if (auto target = _arena.SelectTarget(_effective.AimMode, origin, _effective.Range))
    {
        _elapsed = 0;
        Fire(origin, target->Model, target->Position);
    }
}

void ArkBunkerAttackService::Fire(Engine::Vector2 origin, const std::shared_ptr<EnemyModel>& target,
                                  Engine::Vector2 aimPoint)
{
    // Advanced before anything else reads the steampack, so the damage, projectile and muzzle
    // effect of the shot that switches it already use the new state.
    if (_steampack.OnFired())
        OnSteampackSwitched(origin);
    _arena.AimMuzzle(aimPoint);
    // Read after AimMuzzle, so the position belongs to the turned muzzle; the bunker's own
    // position stands in when the arena has none.
    const auto firePosition = _arena.MuzzlePosition().value_or(origin);
    const auto damage = ShotDamage();

    if (_effective.ProjectilePrefabAddressable.empty())
    {
        // An instant hit: no side shots and no knockback.
        if (target)
            _arena.ApplyDirectDamage(target, DamagePayload::BypassingPlayerBonuses(
                                                 static_cast<float>(damage), ElementType::None, true, 0, false, false));
    }
    else
        SpawnProjectiles(firePosition, aimPoint, damage);

    // A hit that ends the run has stopped the gun, but the shot still flashes, drops its casing, sounds
    // and kicks; its flash then plays once by itself, since the stop has released the muzzle's own.
    PlayMuzzleEffect(_steampack.IsActive()
                         ? SteampackKey(_base.SteampackMuzzleEffectAddressable, SteampackMuzzleEffectAddressable)
                         : _effective.MuzzleEffectAddressable,
                     firePosition, aimPoint);
    if (!_effective.CasingEffectAddressable.empty())
        _arena.Effects().SpawnEffect(firePosition, _effective.CasingEffectAddressable);
    _messageBroker.Publish(ArkBunkerFiredMessage{.SfxId = _effective.SfxId});
    _arena.PlayMuzzleRecoil();
}

void ArkBunkerAttackService::SpawnProjectiles(Engine::Vector2 firePosition, Engine::Vector2 aimPoint,
                                              std::int32_t damage)
{
    auto direction = aimPoint - firePosition;
    // An aim point practically on the muzzle gives no direction, so the arena's default is used.
    direction = direction.SqrLength() <= 0.0001f ? _arena.DefaultProjectileDirection() : direction.Normalized();
    const auto payload =
        DamagePayload::BypassingPlayerBonuses(static_cast<float>(damage), ElementType::None, true, 0, false, false);
    const auto count = _effective.ProjectileCount;
    for (std::int32_t i = 0; i < count; ++i)
    {
        auto shotDirection = direction;
        auto position = firePosition;
        // Spreading needs at least two shots, since the fan divides by the count minus one; a
        // single shot flies straight from the muzzle.
        if (count >= 2)
        {
            // Spreads the shots evenly over the whole fan: three shots over 30 degrees leave at
            // -15, 0 and 15.
            const auto angle =
                -_effective.FanAngle / 2 + static_cast<float>(i) * _effective.FanAngle / static_cast<float>(count - 1);
            shotDirection = direction.Rotated(angle);
            // Starting points are centred on the muzzle, along the perpendicular of the unrotated
            // direction: three shots start at -0.15, 0 and 0.15.
            const auto offset = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * MultiProjectileSpacing;
            position = firePosition + Engine::Vector2{-direction.Y, direction.X} * offset;
        }
        _arena.SpawnProjectile(ShotOf(payload, position, shotDirection, _effective.PierceCount, true));
    }
    if (_auxiliaryProjectileCount < 1)
        return;
    // Side shots deal half the damage by integer division, but at least 1: 7 gives 3, and 1 stays
    // 1.
    const auto side = DamagePayload::BypassingPlayerBonuses(static_cast<float>(std::max(1, damage / 2)),
                                                            ElementType::None, true, 0, false, false);
    for (std::int32_t i = 0; i < _auxiliaryProjectileCount; ++i)
    {
        // Pairs open outwards on alternating sides: the indices 0, 1, 2 and 3 give 15, -15, 30 and
        // -30 degrees.
        const auto step = AuxiliaryAngleStepDeg * static_cast<float>(i / 2 + 1);
        const auto angle = i % 2 == 0 ? step : -step;
        _arena.SpawnProjectile(ShotOf(side, firePosition, direction.Rotated(angle), _auxiliaryPierceCount, false));
    }
}

// Main and side shots share speed, bounces, look and knockback. Only main shots carry area damage
// and split on a hit, while the caller chooses the pierce and the payload.
ProjectileSpawnData ArkBunkerAttackService::ShotOf(const DamagePayload& payload, Engine::Vector2 position,
                                                   Engine::Vector2 direction, std::int32_t pierce, bool isMain) const
{
    ProjectileSpawnData shot;
    shot.Damage = payload;
    shot.Speed = _effective.ProjectileSpeed;
    shot.IsPiercing = false;
    shot.PierceCount = pierce;
    shot.IsAreaDamage = isMain && _effective.IsAreaDamage;
    shot.AreaRadius = _effective.AreaRadius;
    shot.AreaDamageRatio = _effective.AreaDamageRatio;
    shot.BounceCount = _reflectionCount;
    shot.SpawnPosition = position;
    shot.Direction = direction;
    shot.ProjectilePrefabAddressable = _steampack.IsActive() ? SteampackKey(_base.SteampackProjectilePrefabAddressable,
                                                                            SteampackProjectilePrefabAddressable)
                                                             : _effective.ProjectilePrefabAddressable;
    shot.ImpactEffectAddressable = _effective.ImpactEffectAddressable;
    shot.MovementType = MovementType::Straight;
    shot.TargetInstanceId = -1;
    shot.Scale = 1;
    shot.UsesScreenBounds = true;
    if (isMain && _onHitSplitCount >= 1)
    {
        shot.SplitIsAuxiliary = true;
        // Scaled by the steampack and rounded, but never below 1: a count of 2 at a power of 1.5
        // gives 3.
        shot.OnHitSplitCount =
            std::max(1, Engine::RoundToInt(static_cast<float>(_onHitSplitCount) * _steampack.PowerMultiplier()));
        shot.OnHitSplitScale = OnHitSplitScale;
        shot.OnHitSplitDamageRatio = OnHitSplitDamageRatio;
    }
    if (_effective.KnockbackPower > 0.0f)
    {
        shot.EffectDebuffType = DebuffType::Knockback;
        shot.EffectValue = _steampack.PowerMultiplier() * _effective.KnockbackPower;
        shot.EffectChance = 1;
    }
    return shot;
}

std::string ArkBunkerAttackService::SteampackKey(const std::string& rowKey, std::string_view fallback) const
{
    return rowKey.empty() ? std::string(fallback) : rowKey;
}

void ArkBunkerAttackService::OnSteampackSwitched(Engine::Vector2 origin)
{
    const bool active = _steampack.IsActive();
    _messageBroker.Publish(
        ArkSteampackChangedMessage{.Active = active, .SfxId = active ? _base.SteampackSfxId : std::string()});
    // The member is emptied before the despawn, and the old loop goes before a new one is spawned,
    // so at most one loop is held.
    if (_steampackLoop)
        std::exchange(_steampackLoop, nullptr)->Despawn();
    if (active)
        _steampackLoop = _arena.Effects().SpawnAttached(
            origin, SteampackKey(_base.SteampackLoopEffectAddressable, SteampackLoopEffectAddressable), 0, 0, 1);
}

void ArkBunkerAttackService::PlayMuzzleEffect(const std::string& key, Engine::Vector2 firePosition,
                                              Engine::Vector2 aimPoint)
{
    if (key.empty())
        return;
    // A stopped gun skips the muzzle, so nothing new enters `_muzzleEffects` after StopEffects has
    // emptied it. An arena without a muzzle transform takes the same one-shot path below.
    if (const auto muzzle = _isRunning ? _arena.MuzzleTransform() : Engine::Handle<Engine::Transform>())
    {
        // Effects are kept by key, so the normal and the steampack flash each have their own
        // instance. One that is no longer active is replaced by a new spawn under the same key.
        const auto found = _muzzleEffects.find(key);
        if (found != _muzzleEffects.end() && found->second && found->second->IsActive())
        {
            found->second->Replay();
            return;
        }
        if (auto effect = _arena.Effects().SpawnAttached(muzzle, key, 0, MuzzleVfxLocalZDeg, true))
            _muzzleEffects[key] = std::move(effect);
        return;
    }
    const auto toAim = aimPoint - firePosition;
    // The correction turns an aim angle of 90 into a rotation of 0; an aim point on the muzzle has
    // no angle and also gets 0.
    const auto rotation =
        toAim.SqrLength() <= MinMuzzleAimSqrMagnitude ? 0.0f : toAim.Angle() - VfxYForwardCorrectionDeg;
    _arena.Effects().SpawnEffect(firePosition, key, 1, rotation, AttackInterval());
}

// Start and Stop both call this, so it has to cope with nothing being held: empty pointers are
// skipped and the map ends up empty.
void ArkBunkerAttackService::StopEffects()
{
    if (_steampackLoop)
        std::exchange(_steampackLoop, nullptr)->Despawn();
    for (auto& [key, effect] : _muzzleEffects)
        if (effect)
            effect->Despawn();
    _muzzleEffects.clear();
}

} // namespace Quellmark::Modes
