/*
 * Compares the number of skills held with the base capacity every tick and feeds the resulting
 * critical bonuses into the shared overdrive state. Chance lives only as long as the overload,
 * while a damage bonus, once switched on, runs out on its own timer. OnRunStart has to come before
 * Tick, since it reads the settings and lifts the capacity; OnRunEnd takes both back.
 */
#include "game/battle/weapons/runtimes/OverdriveRuntime.h"

#include "engine/core/Numbers.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IWeaponCombatStates.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"

#include <algorithm>

namespace Quellmark {

OverdriveRuntime::OverdriveRuntime(std::int32_t weaponId, const AncientWeaponRuntimeContext& context)
    : CooldownWeaponRuntime(weaponId, context, FallbackCooldown)
{}

std::int32_t OverdriveRuntime::BadgeValue() const
{
    return Engine::RoundToInt(_critChance * 100);
}

void OverdriveRuntime::ResolveEffectValues()
{
    ReadCooldown(FallbackCooldown, MinCooldownSec);
    _critDamageBonus = ParamOr(ParamCritDamageBonus, FallbackCritDamageBonus);
    // A negative setting becomes 0, so the weapon can't shrink the inventory.
    _overloadCount = std::max(0, Engine::RoundToInt(ParamOr(ParamOverloadCount, FallbackOverloadCount)));
    _duration = Positive(EffectOr(KeyDurationSec, FallbackDuration), FallbackDuration);
    _critChancePerSec = std::max(0.0f, EffectOr(KeyCritChancePerSec, FallbackCritChancePerSec));
    _maxCritChance = std::max(0.0f, EffectOr(KeyMaxCritChanceBonus, FallbackMaxCritChanceBonus));
}

void OverdriveRuntime::OnRunStart()
{
    ResolveEffectValues();
    if (_context.Session)
        _context.Session->SkillInventory().OverloadCapacityBonus = _overloadCount;
    if (_context.OverdriveState)
        _context.OverdriveState->Reset();
    _overloaded = false;
    _active = false;
    _critChance = 0;
    _cooldownTimer = _cooldown;
    _activeTimer = 0;
}

void OverdriveRuntime::Tick(float deltaTime)
{
    if (!_context.Session)
        return;
    const auto& inventory = _context.Session->SkillInventory();
    // Measured against the base capacity, not the lifted one, so filling the extra slots is what
    // counts as overload.
    if (inventory.GetTotalCount() > inventory.GetBaseCapacity())
    {
        if (!_overloaded)
        {
            _critChance = 0;
            _overloaded = true;
            PublishFever(true);
        }
        // With the fallbacks, 0.03 per second reaches the 0.3 cap after 10 seconds, and the badge
        // then reads 30.
        _critChance = std::min(_maxCritChance, _critChance + _critChancePerSec * deltaTime);
        if (_context.OverdriveState)
            _context.OverdriveState->SetCritChanceBonus(_critChance);
        // Runs only while overloaded; when the overload ends it keeps its value and resumes from
        // there next time.
        _cooldownTimer -= deltaTime;
        if (_cooldownTimer <= 0)
        {
            _active = true;
            _cooldownTimer = _cooldown;
            // Set afresh, not added to, so a new trigger during a running bonus restarts its time.
            _activeTimer = _duration;
            PlayCastSound(CastSound);
            if (_context.OverdriveState)
                _context.OverdriveState->SetCritDamageBonus(_critDamageBonus);
        }
    }
    else if (_overloaded)
    {
        _overloaded = false;
        _critChance = 0;
        if (_context.OverdriveState)
            _context.OverdriveState->SetCritChanceBonus(0);
        PublishFever(false);
    }
    // Outside the overload branch on purpose: a bonus already running must still expire after the
    // fever has ended.
    if (!_active)
        return;
    _activeTimer -= deltaTime;
    if (_activeTimer > 0)
        return;
    _active = false;
    if (_context.OverdriveState)
        _context.OverdriveState->SetCritDamageBonus(0);
}

void OverdriveRuntime::PublishFever(bool active)
{
    if (_context.MessageBroker)
        _context.MessageBroker->Publish(OverdriveFeverChangedMessage{.Active = active});
}

void OverdriveRuntime::OnRunEnd()
{
    if (_context.Session)
        _context.Session->SkillInventory().OverloadCapacityBonus = 0;
    if (_context.OverdriveState)
        _context.OverdriveState->Reset();
    // Listeners that were told the fever began also get its end, and nobody hears an end without a
    // start.
    if (_overloaded)
        PublishFever(false);
    _overloaded = false;
    _active = false;
    _critChance = 0;
}

} // namespace Quellmark
