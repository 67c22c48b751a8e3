/*
 * Puts timed effects on enemies, counts them down and deals their periodic damage. The apply
 * methods turn away dead enemies and then store the effect through Place, which refreshes a
 * running instance or rents one from the pool; TickDebuffs and RemoveAllDebuffs give instances
 * back. Damage ticks go through the combat service, which can kill the enemy and clear its effects
 * before it returns, so the tick code checks its slot again after each hit. The immune labels
 * share one record of display times to keep them from repeating too fast.
 */
#include "game/battle/debuffs/DebuffService.h"

#include "engine/async/Loop.h"
#include "engine/core/Numbers.h"
#include "game/battle/board/KnockbackFormula.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/DamageTextStyleResolver.h"
#include "game/battle/effects/FloatingTextLabels.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/types/DamagePayload.h"
#include "game/platform/localization/ILocalizationService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace Quellmark {

namespace {

// A type's number is also its slot. Slot 0 is never stored to, cleared or ticked here.
constexpr std::int32_t FirstSlot = 1;
constexpr std::int32_t LastSlot = DebuffContainer::SlotCount - 1;

bool IsStorable(DebuffType type)
{
    const auto index = static_cast<std::int32_t>(type);
    return index >= FirstSlot && index <= LastSlot;
}

// The enemy's id fills the upper 32 bits and the type the lower 32, so id 3 with type 2 gives
// 0x0000000300000002 and no two pairs share a key.
std::uint64_t ImmuneLabelKey(std::int32_t instanceId, DebuffType type)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(instanceId)) << 32U) |
           static_cast<std::uint32_t>(type);
}

bool IsHighGrade(const EnemyModel& model)
{
    return model.IsBoss || model.IsBounty || model.IsElite;
}

// True while the slot still holds this very instance: a tick's damage can kill the enemy, whose
// effects are then cleared and their instances handed to other enemies.
bool StillHolds(const EnemyModel& model, std::int32_t slot, const DebuffInstance& instance)
{
    return model.Debuffs[slot].get() == &instance;
}

} // namespace

DebuffService::DebuffService(ICombatService& combatService, Contracts::IDamageTextService* damageTextService,
                             const ILocalizationService* localizationService, Contracts::IVfxService* vfxService,
                             TimeSource timeSource)
    : _combatService(combatService)
    , _damageTextService(damageTextService)
    , _localizationService(localizationService)
    , _vfxService(vfxService)
    , _timeSource(timeSource ? std::move(timeSource)
                             : TimeSource([] { return Engine::Loop::Current().UnscaledTime(); }))
{
    _lastImmuneShownAt.reserve(32);
}

void DebuffService::ApplyDebuff(EnemyModel& target, DebuffType type, float duration, float value,
                                Engine::Vector2 enemyPosition)
{
    if (!IsStorable(type) || !target.IsAlive.Value())
        return;
    if (target.IsImmuneTo(type))
    {
        TryShowImmuneText(target, type, enemyPosition);
        return;
    }
    Place(target, type, duration, value);
}

void DebuffService::ApplyKnockback(EnemyModel& target, Engine::Vector2 direction, float force, float duration)
{
    if (!target.IsAlive.Value())
        return;
    // The defaults must be in place before the speed is computed, since duration and force both
    // feed the formula.
    if (duration <= 0.0f)
        duration = DefaultKnockbackDuration;
    if (force <= 0.0f)
        force = DefaultKnockbackForce;
    const float initialSpeed = KnockbackFormula::InitialSpeed(force, target.Weight, duration);
    // Written as a negation so that NaN is turned away along with 0 and negative speeds.
    if (!(initialSpeed > 0.0f))
        return;
    // Knockback keeps its data in the three fields below instead of the value. They are written
    // after a refresh too, so a new push replaces the old direction and speed.
    auto& instance = Place(target, DebuffType::Knockback, duration, 0.0f);
    instance.KnockbackDirection = direction;
    instance.KnockbackInitialSpeed = initialSpeed;
    instance.KnockbackTotalDuration = duration;
}

bool DebuffService::ApplyMindControl(EnemyModel& target, float duration, float attackSpeedMultiplier,
                                     std::int32_t attackDamage, Engine::Vector2 enemyPosition,
                                     std::int32_t casterUnitConfigId)
{
    if (!target.IsAlive.Value())
        return false;
    if (target.IsImmuneTo(DebuffType::MindControl))
    {
        TryShowImmuneText(target, DebuffType::MindControl, enemyPosition);
        return false;
    }
    // The attack speed multiplier travels as the instance's value; damage and caster have fields
    // of their own, with negative numbers stored as 0.
    auto& instance = Place(target, DebuffType::MindControl, duration, attackSpeedMultiplier);
    instance.MindControlAttackDamage = std::max(0, attackDamage);
    instance.MindControlCasterUnitConfigId = std::max(0, casterUnitConfigId);
    return true;
}

void DebuffService::RemoveAllDebuffs(EnemyModel& target)
{
    for (std::int32_t slot = FirstSlot; slot <= LastSlot; ++slot)
    {
        // This copy keeps the instance alive once the slot is cleared. The slot is emptied first,
        // so that it never points to an instance already back in the pool.
        auto instance = target.Debuffs[slot];
        if (!instance)
            continue;
        target.Debuffs.Clear(static_cast<DebuffType>(slot));
        _pool.Return(std::move(instance));
    }
}

void DebuffService::TickDebuffs(EnemyModel& model, Engine::Vector2 position, float deltaTime)
{
    if (model.Debuffs.ActiveCount() == 0)
        return;
    for (std::int32_t slot = FirstSlot; slot <= LastSlot; ++slot)
    {
        auto instance = model.Debuffs[slot];
        if (!instance)
            continue;
        // The time is counted down before the tick but expiry is checked after it, so the frame
        // that ends a burn still deals the damage due in it.
        instance->RemainingDuration -= deltaTime;
        const auto type = static_cast<DebuffType>(slot);
        // An electrocution with a value of 0 or less only counts down; without this check the
        // minimum of 1 would still hurt the enemy.
        const bool ticks = type == DebuffType::Burn || (type == DebuffType::Electrocute && instance->Value > 0.0f);
        if (ticks && model.IsAlive.Value())
            RunDamageTick(model, *instance, position, deltaTime);
        // If the hit cleared the enemy's effects, the instance has already gone back, and
        // returning it again would put it in the pool twice.
        if (StillHolds(model, slot, *instance) && instance->IsExpired())
        {
            model.Debuffs.Clear(type);
            _pool.Return(std::move(instance));
        }
    }
}

void DebuffService::ShowMissText(Engine::Vector2 position)
{
    if (!_damageTextService || !_localizationService)
        return;
    _damageTextService->ShowLabel(_localizationService->Get(FloatingTextLabels::MissKey), position,
                                  FloatingTextStyle::Immune);
}

std::int32_t DebuffService::BurnTickDamage(const EnemyModel& model, float value)
{
    double fraction = static_cast<double>(value);
    if (IsHighGrade(model))
        fraction *= static_cast<double>(BurnHighGradeDamageMultiplier);
    const double raw = fraction * static_cast<double>(model.MaxHp);
    // An infinite or NaN product falls back to the smallest tick instead of a huge one.
    if (!std::isfinite(raw))
        return 1;
    // A value of 0.25 on 1000 maximum health gives 250, or 25 for a high-grade enemy.
    return std::max(1, Engine::ToInt32Saturating(raw));
}

std::int32_t DebuffService::ElectrocuteTickDamage(float value)
{
    if (std::isinf(value))
        return 1;
    return std::max(1, Engine::ToInt32Saturating(static_cast<double>(value)));
}

// Checks neither life nor immunity, which is left to the callers. The returned reference is good
// only while the target's slot holds the instance.
DebuffInstance& DebuffService::Place(EnemyModel& target, DebuffType type, float duration, float value)
{
    if (auto existing = target.Debuffs.Get(type))
    {
        existing->Refresh(duration, value);
        return *existing;
    }
    auto instance = _pool.Rent(type, duration, value);
    // Taken before the move below empties the pointer; the instance itself stays where it is.
    auto& placed = *instance;
    target.Debuffs.Set(type, std::move(instance));
    return placed;
}

void DebuffService::TryShowImmuneText(const EnemyModel& target, DebuffType type, Engine::Vector2 position)
{
    const auto key = FloatingTextLabels::GetImmuneLabelKey(type);
    if (key.empty() || !_damageTextService || !_localizationService)
        return;
    const auto text = _localizationService->Get(key);
    const float now = _timeSource();
    const auto labelKey = ImmuneLabelKey(target.InstanceId, type);
    const auto stale = [&](const auto& entry) { return now - entry.second >= ImmuneTextCooldown; };
    if (const auto found = _lastImmuneShownAt.find(labelKey); found != _lastImmuneShownAt.end())
    {
        // A suppressed label leaves the stored time alone, so an enemy under constant hits still
        // shows one each half second: shown at 10.0, it is dropped at 10.25 and shown again at
        // 10.5.
        if (!stale(*found))
            return;
        found->second = now;
    }
    // A label whose time has passed tells nothing more: the enemy met next takes its entry, so that the
    // record holds the last half second's labels, not one for every enemy of the run.
    else if (const auto old = std::find_if(_lastImmuneShownAt.begin(), _lastImmuneShownAt.end(), stale);
             old != _lastImmuneShownAt.end())
    {
        // A map key cannot be changed in place, so the node is taken out, relabelled and put back,
        // which also reuses its memory. The lookup above found no entry for the new key, so the
        // insert cannot collide.
        auto node = _lastImmuneShownAt.extract(old);
        node.key() = labelKey;
        node.mapped() = now;
        _lastImmuneShownAt.insert(std::move(node));
    }
    else
        _lastImmuneShownAt.emplace(labelKey, now);
    _damageTextService->ShowLabel(text, position, FloatingTextStyle::Immune);
}

void DebuffService::RunDamageTick(EnemyModel& model, DebuffInstance& instance, Engine::Vector2 position,
                                  float deltaTime)
{
    // Only burns and electrocutions are sent here, so whatever is not a burn is treated as an
    // electrocution.
    const bool isBurn = instance.Type == DebuffType::Burn;
    const auto slot = static_cast<std::int32_t>(instance.Type);
    const auto element = isBurn ? ElementType::Fire : ElementType::Thunder;
    instance.TickAccumulator += deltaTime;
    while (instance.TickAccumulator >= (isBurn ? BurnTickInterval : ElectrocuteTickInterval))
    {
        // Subtracting the interval keeps the remainder for later frames: 0.75 stored plus a frame
        // of 1.5 makes 2.25, which deals two ticks and leaves 0.25.
        instance.TickAccumulator -= isBurn ? BurnTickInterval : ElectrocuteTickInterval;
        if (!model.IsAlive.Value())
            return;
        const auto damage = isBurn ? BurnTickDamage(model, instance.Value) : ElectrocuteTickDamage(instance.Value);
        const auto payload =
            DamagePayload::BypassingPlayerBonuses(static_cast<float>(damage), element, false, 0, false, false);
        // The enemy must be owned by a shared_ptr, or shared_from_this throws.
        const auto dealt = _combatService.ApplyDirectDamage(model.shared_from_this(), payload);
        // A hit that did not land answers 0 and shows no number, though an electrocution still
        // plays its effect.
        if (dealt >= 1)
            DamageTextStyleResolver::ShowDamage(_damageTextService, dealt, position, element, false,
                                                isBurn ? std::optional(BurnDamageColor) : std::nullopt);
        if (!isBurn && _vfxService)
            _vfxService->SpawnEffect(position, ElectrocuteTickEffect);
        // Leaves before the loop reads the accumulator again, as the instance may by now be reset
        // or serve another enemy.
        if (!StillHolds(model, slot, instance))
            return;
    }
}

} // namespace Quellmark
