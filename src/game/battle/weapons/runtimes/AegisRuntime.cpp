/*
 * Runs a cycle of cooldown, standby and shield, driven by Tick. Standby lasts until the bunker's
 * health ratio reaches the trigger; Activate then publishes the damage reduction in the shared
 * Aegis state, strikes the enemies around the bunker and spawns the shield effect. The shared
 * state and the effect outlive a single tick, so both Deactivate and OnRunEnd have to clear them.
 */
#include "game/battle/weapons/runtimes/AegisRuntime.h"

#include "engine/core/Numbers.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/weapons/runtimes/WeaponTargets.h"
#include "game/contracts/IWeaponCombatStates.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/models/GameSessionModel.h"

#include <algorithm>

namespace Quellmark {

AegisRuntime::AegisRuntime(std::int32_t weaponId, const AncientWeaponRuntimeContext& context)
    : CooldownWeaponRuntime(weaponId, context, FallbackCooldown)
{}

void AegisRuntime::ResolveEffectValues()
{
    ReadCooldown(FallbackCooldown, MinCooldownSec);
    _duration = ParamOr(ParamDuration, FallbackDuration);
    _counterDamage = Positive(_context.GetDamage(_weaponId), FallbackCounterDamage);
    // The two rates are kept as read, so a configured 0 stands; the radii and the strength below
    // fall back unless they are positive.
    _triggerHpRate = EffectOr(KeyTriggerHpRate, FallbackTriggerHpRate);
    _damageReductionRate = EffectOr(KeyDamageReductionRate, FallbackDamageReductionRate);
    const auto positive = [this](std::string_view key, float fallback) {
        return Positive(EffectOr(key, fallback), fallback);
    };
    _counterRadius = positive(KeyCounterRadius, FallbackCounterRadius);
    _knockbackRadius = positive(KeyKnockbackRadius, FallbackKnockbackRadius);
    _knockbackStrength = positive(KeyKnockbackStrength, FallbackKnockbackStrength);
}

void AegisRuntime::OnRunStart()
{
    ResolveEffectValues();
    DespawnShield();
    _standby = false;
    _active = false;
    // A run starts with the full cooldown to wait out, not on standby.
    _cooldownTimer = _cooldown;
    _activeTimer = 0;
}

void AegisRuntime::Tick(float deltaTime)
{
    // The shield's time and the cooldown run side by side. With a cooldown of 30 and a duration of
    // 5, about 25 seconds of cooldown remain when the shield drops.
    if (_active)
    {
        _activeTimer -= deltaTime;
        if (_activeTimer <= 0)
            Deactivate();
    }
    if (!_standby)
    {
        _cooldownTimer -= deltaTime;
        if (_cooldownTimer > 0)
            return;
        _standby = true;
    }
    // Reached in the very tick the cooldown runs out, so a bunker already below the trigger
    // activates at once. On standby the check repeats every tick.
    if (BunkerHpRatio() <= _triggerHpRate)
        Activate();
}

float AegisRuntime::BunkerHpRatio() const
{
    // Without a session, or with a maximum below 1, the bunker counts as unhurt; this also keeps
    // the division below from dividing by zero.
    if (!_context.Session)
        return 1;
    auto& player = _context.Session->Player();
    if (player.MaxHp() < 1)
        return 1;
    return static_cast<float>(player.CurrentHp.Value()) / static_cast<float>(player.MaxHp());
}

void AegisRuntime::Activate()
{
    PlayCastSound(CastSound);
    _standby = false;
    _active = true;
    _cooldownTimer = _cooldown;
    _activeTimer = _duration;
    if (_context.AegisState)
        _context.AegisState->SetActive(true, _damageReductionRate);
    CounterAndKnockback();
    // A duration longer than the cooldown can bring a second activation while the shield is still
    // up; the old effect goes before the new one is spawned.
    DespawnShield();
    if (_context.Vfx && _context.Board)
        _shield = _context.Vfx->SpawnAttached(_context.Board->PlayerPosition(), ShieldEffectKey, 0, 0, 1);
}

void AegisRuntime::CounterAndKnockback()
{
    if (!_context.Board)
        return;
    const auto centre = _context.Board->PlayerPosition();
    const std::int32_t damage = Engine::RoundToInt(_counterDamage);
    const auto hits =
        Engine::PhysicsWorld::Current().OverlapCircle(centre, _counterRadius, CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy = WeaponTargets::HittableGroundEnemy(hit);
        if (!enemy)
            continue;
        // The hit may kill it and hand the view back to its pool: keep what is needed after it.
        const auto position = enemy->Position();
        const auto model = enemy->Model();
        if (_context.Combat)
            if (const auto dealt = _context.Combat->ApplyDirectDamage(model, damage); dealt > 0 && _context.DamageText)
                _context.DamageText->ShowDamageText(dealt, position);
        // Compares squares to spare a root. With the fallback radii an enemy 3 units away is hit
        // (3 is within 3.8) but not pushed, as 9 exceeds 6.25.
        const auto offset = position - centre;
        if (offset.SqrLength() > _knockbackRadius * _knockbackRadius || !_context.Debuffs)
            continue;
        // An enemy practically on the centre has no direction to normalise, so it is pushed along
        // positive y.
        const auto direction = offset.SqrLength() <= 1e-6f ? Engine::Vector2{0, 1} : offset.Normalized();
        _context.Debuffs->ApplyKnockback(*model, direction, _knockbackStrength, 0);
    }
}

void AegisRuntime::Deactivate()
{
    _active = false;
    if (_context.AegisState)
        _context.AegisState->Reset();
    DespawnShield();
}

void AegisRuntime::DespawnShield()
{
    // Does nothing without a shield, which lets run start, activation, deactivation and run end
    // all call it.
    if (_shield)
        _shield->Despawn();
    _shield.reset();
}

void AegisRuntime::OnRunEnd()
{
    _standby = false;
    _active = false;
    if (_context.AegisState)
        _context.AegisState->Reset();
    DespawnShield();
}

} // namespace Quellmark
