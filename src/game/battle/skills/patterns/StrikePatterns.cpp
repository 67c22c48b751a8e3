/*
 * Strikes circular areas, either within Execute or from a queue that later ticks count down.
 * Execute keeps the firing's service pointers in members, because a queued strike lands when its
 * context is no longer at hand; what belongs to the single strike is copied into its queue entry.
 * The tick goes through the base class to UpdateInternal, which takes an entry out of the queue
 * before its hits run, since those may change the queue. After the hits of a queued strike the
 * update checks for a requested clear and stops if there is one.
 */
#include "game/battle/skills/patterns/StrikePatterns.h"

#include "engine/physics/PhysicsWorld.h"
#include "framework/services/IRngService.h"
#include "framework/services/PrivateSeeds.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/objects/IGroundZoneService.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/battle/skills/patterns/AttackContext.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IHitboxDebugService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/models/EnemyModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quellmark {

namespace {

// Keeps the order of the rest: pending work lands in the order it was queued.
template <typename T>
void RemoveAt(std::vector<T>& list, std::size_t index)
{
    // Later entries move down by one, so a loop that removes as it goes has to walk from the back
    // or it would skip one.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

SkillHitServices HitServices(ICombatService* combat, Contracts::IDamageTextService* texts,
                             Contracts::IDebuffService* debuffs, Tavrik::Services::IRngService* rng)
{
    return {.Combat = combat, .DamageTexts = texts, .Debuffs = debuffs, .Rng = rng};
}

} // namespace

// The generator is the pattern's own and serves the extra-bolt roll alone; targets are picked with
// the firing's random service, whose sequence the roll leaves undisturbed.
LightningStormPattern::LightningStormPattern()
    : ReentrantTickService("LightningStormPattern")
    , _rng(Tavrik::Services::PrivateSeeds::For("LightningStormPattern"))
{
    _targetBuffer.reserve(20);
    _pending.reserve(16);
    _pendingPulls.reserve(16);
}

bool LightningStormPattern::Execute(const AttackContext& context)
{
    const auto& bonus = context.ResearchBonus;
    auto count = context.FinalProjectileCount;
    // One roll decides for the whole firing: with 3 bolts, a chance of 0.25 and 2 extra, a roll of
    // 0.1 gives 5 bolts and 0.6 leaves 3. Without a chance no number is drawn.
    if (bonus.ProjectileCountChance > 0 &&
        std::uniform_real_distribution<float>(0, 1)(_rng) < bonus.ProjectileCountChance)
        count += bonus.ProjectileCountChanceAdd;
    TargetSelector::SelectRandomEnemies(context.PlayerPosition, context.EnemyViews(), context.FinalRange, count,
                                        *context.RngService, _targetBuffer, context.CanAttackAir, context.KeptPlaces());
    if (_targetBuffer.empty())
        return false;
    // Each firing that finds a target overwrites these, so bolts still waiting land with the
    // services of the latest such firing.
    _combatService = context.CombatService;
    _damageTextService = context.DamageTextService;
    _debuffService = context.DebuffService;
    _rngService = context.RngService;

    const auto radius = context.Config.AreaRadius;
    const auto delay = context.Config.TickInterval;
    // A pull needs both a radius and a force. When it has them, its effect replaces the row's area
    // effect.
    const bool pulls = bonus.StrikePullRadius > 0 && bonus.StrikePullForce > 0;
    const auto effectKey =
        pulls ? std::string(AddressableKeys::ResearchStrikePullVfx) : context.Config.AreaEffectAddressable;
    // The positions first: an immediate bolt can kill the later targets.
    std::vector<Engine::Vector2> positions;
    positions.reserve(_targetBuffer.size());
    for (const auto& target : _targetBuffer)
        positions.push_back(target->Position());
    for (const auto position : positions)
    {
        // The effect starts at the firing even if the bolt lands later, so it also shows during
        // the delay.
        if (!effectKey.empty() && context.VfxService)
            context.VfxService->SpawnEffect(position, effectKey, radius);
        // The strike keeps the place and not the enemy, so a delayed bolt lands where the target
        // stood at the firing and can miss one that has moved on.
        const PendingStrike strike{.Position = position,
                                   .Radius = radius,
                                   .Damage = context.ToDamagePayload(1),
                                   .Config = context.Config,
                                   .PlayerPosition = context.PlayerPosition,
                                   .SkillId = context.SkillId,
                                   .RemainingDelay = delay,
                                   .PullDelay = bonus.StrikePullDelay,
                                   .PullForce = bonus.StrikePullForce,
                                   .PullRadius = bonus.StrikePullRadius};
        if (delay > 0)
            _pending.push_back(strike);
        else
        {
            Strike(strike);
            SchedulePull(strike);
        }
    }
    return true;
}

void LightningStormPattern::Strike(const PendingStrike& strike)
{
    if (!_combatService)
        return;
    const auto services = HitServices(_combatService, _damageTextService, _debuffService, _rngService);
    const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(strike.Position, strike.Radius,
                                                                    CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy =
            AoEDamageHelper::TryGetHittable(hit, strike.Damage.CanSeeStealth, strike.Damage.CanAttackAir);
        if (!enemy)
            continue;
        // Position and model are read before the hit, since the hit may kill the enemy and the
        // stun below still needs both.
        const auto position = enemy->Position();
        const auto model = enemy->Model();
        AoEDamageHelper::HitEnemy(enemy, strike.Damage, strike.Config, strike.PlayerPosition, services);
        // The stun lands whatever the hit dealt.
        if (_debuffService)
            _debuffService->ApplyDebuff(*model, DebuffType::Stun, StunDuration, StunValue, position);
    }
}

// Queues the pull even when its delay is zero, so it happens in an update and never inside
// Execute. The stealth and air flags come from the bolt's damage, so the pull reaches the same
// kinds of enemies as the bolt.
void LightningStormPattern::SchedulePull(const PendingStrike& strike)
{
    if (strike.PullForce <= 0 || strike.PullRadius <= 0)
        return;
    _pendingPulls.push_back({.Position = strike.Position,
                             .Radius = strike.PullRadius,
                             .Force = strike.PullForce,
                             .RemainingDelay = strike.PullDelay,
                             .SkillId = strike.SkillId,
                             .CanSeeStealth = strike.Damage.CanSeeStealth,
                             .CanAttackAir = strike.Damage.CanAttackAir});
}

void LightningStormPattern::Pull(const PendingPull& pull)
{
    if (!_debuffService)
        return;
    const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(pull.Position, pull.Radius,
                                                                    CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, pull.CanSeeStealth, pull.CanAttackAir);
        if (!enemy)
            continue;
        // The offset runs from the enemy to the centre, so the knockback along it draws inwards:
        // centre (2, 0) and enemy (5, 0) give direction (-1, 0). An enemy within 0.01 units of the
        // centre has no direction to move in and is left alone.
        const auto offset = pull.Position - enemy->Position();
        if (offset.SqrLength() <= 0.0001f)
            continue;
        _debuffService->ApplyKnockback(*enemy->Model(), offset.Normalized(), pull.Force, PullDuration);
    }
}

void LightningStormPattern::UpdateInternal(float deltaTime)
{
    // Walking from the back keeps the indices still to visit valid after a removal, and bolts
    // queued by a hit land behind the current index, so they wait for the next update. Bolts due
    // in the same update strike newest first.
    for (auto i = _pending.size(); i-- > 0;)
    {
        _pending[i].RemainingDelay -= deltaTime;
        if (_pending[i].RemainingDelay > 0)
            continue;
        // The bolt is moved into a local and its entry removed before the hits run; a reference
        // into the queue could dangle if the hits made it grow.
        const auto strike = std::move(_pending[i]);
        RemoveAt(_pending, i);
        Strike(strike);
        // A clear requested during the hits ends the update here, before this bolt can queue a
        // pull that would outlast the clear.
        if (ClearPending())
            return;
        SchedulePull(strike);
    }
    // Pulls queued by the loop above are counted down in this same update: a delay of 0.1 with a
    // step of 0.02 leaves 0.08.
    for (auto i = _pendingPulls.size(); i-- > 0;)
    {
        _pendingPulls[i].RemainingDelay -= deltaTime;
        if (_pendingPulls[i].RemainingDelay > 0)
            continue;
        const auto pull = _pendingPulls[i];
        RemoveAt(_pendingPulls, i);
        Pull(pull);
    }
}

void LightningStormPattern::ClearAllInternal()
{
    _pending.clear();
    _pendingPulls.clear();
}

// Both queues are searched, because a bolt that has already landed may still have its pull
// waiting. Entries of other skills stay in order.
void LightningStormPattern::RemoveSkillPending(Quellmark::SkillId skillId)
{
    for (auto i = _pending.size(); i-- > 0;)
        if (_pending[i].SkillId == skillId)
            RemoveAt(_pending, i);
    for (auto i = _pendingPulls.size(); i-- > 0;)
        if (_pendingPulls[i].SkillId == skillId)
            RemoveAt(_pendingPulls, i);
}

MeteorShowerPattern::MeteorShowerPattern()
    : ReentrantTickService("MeteorShowerPattern")
{
    _pending.reserve(16);
}

// Needs no enemy in range: it succeeds whenever there is at least one meteor and a random service
// to place it.
bool MeteorShowerPattern::Execute(const AttackContext& context)
{
    const auto count = context.FinalProjectileCount;
    if (count <= 0 || !context.RngService)
        return false;
    _combatService = context.CombatService;
    _damageTextService = context.DamageTextService;
    _debuffService = context.DebuffService;
    _vfxService = context.VfxService;
    _rngService = context.RngService;
    _groundZoneService = context.GroundZoneService;

    const auto& row = context.Config;
    const auto& bonus = context.ResearchBonus;
    const auto delay = row.TickInterval;
    const auto radius = row.AreaRadius;
    const bool fireField = bonus.FireFieldDuration > 0 && bonus.FireFieldTickInterval > 0;
    // Filled once per firing as a template for the fields of all its meteors; the position is set
    // only when a field is placed.
    GroundZoneSpawnData zone;
    if (fireField)
    {
        // One hit's coefficient times the interval, then times the multiplier: per second the field deals
        // the multiplier's share of one hit.
        zone.DamagePerTick = context.ToDamagePayload(1);
        // With a coefficient of 2, an interval of 0.5 and a multiplier of 0.3, a tick carries 0.3;
        // two ticks a second make 0.6, which is 0.3 of the hit's 2.
        zone.DamagePerTick.SkillDamageCoefficient =
            zone.DamagePerTick.SkillDamageCoefficient * bonus.FireFieldTickInterval * bonus.FireFieldDamageMultiplier;
        zone.AreaRadius = bonus.FireFieldRadius;
        zone.TickInterval = bonus.FireFieldTickInterval;
        zone.Duration = bonus.FireFieldDuration;
        zone.ZonePrefabAddressable = std::string(AddressableKeys::ResearchFireFieldZonePrefab);
        zone.EffectDebuffType = row.DebuffType;
        zone.EffectValue = row.DebuffValue;
        zone.EffectDuration = row.DebuffDuration;
        zone.EffectChance = row.DebuffChance;
    }
    for (std::int32_t i = 0; i < count; ++i)
    {
        const auto angle = static_cast<float>(context.RngService->Range(0.0f, 2 * std::numbers::pi_v<float>, true));
        // The square root in the distance below spreads the points evenly over the disc; using the
        // draw directly would crowd them at the centre. A draw of 0.25 gives half the range, and
        // the circle of that radius holds a quarter of the area.
        const auto u = static_cast<float>(context.RngService->Range(0.0f, 1.0f, true));
        const auto point = context.PlayerPosition +
                           Engine::Vector2{std::cos(angle), std::sin(angle)} * (std::sqrt(u) * context.FinalRange);
        if (delay > 0)
        {
            if (!row.TrailEffectAddressable.empty() && _vfxService)
                _vfxService->SpawnEffect(point, row.TrailEffectAddressable, radius);
            // The slot may still hold an earlier blast's values, so every field has to be written
            // here, including any added to the struct later.
            auto& blast = TakeSlot();
            blast.Position = point;
            blast.Radius = radius;
            blast.Damage = context.ToDamagePayload(1);
            blast.RemainingDelay = delay;
            blast.SkillId = context.SkillId;
            blast.Config = row;
            blast.PlayerPosition = context.PlayerPosition;
            blast.CreatesFireField = fireField;
            blast.FireFieldZone = zone;
            blast.HitboxDebug = context.HitboxDebug;
            continue;
        }
        if (!row.AreaEffectAddressable.empty() && _vfxService)
            _vfxService->SpawnEffect(point, row.AreaEffectAddressable, radius);
        AoEDamageHelper::ApplyCircleAoE(point, radius, context);
        if (fireField)
            CreateFireField(point, zone);
    }
    return true;
}

// Hands out the first spare slot and adds one only when none is left: with 3 slots and 2 pending
// it returns slot 2, and the next call grows the vector. That growth can invalidate references
// taken earlier, so fill a slot before taking another.
MeteorShowerPattern::PendingBlast& MeteorShowerPattern::TakeSlot()
{
    if (_pendingCount == _pending.size())
        _pending.emplace_back();
    return _pending[_pendingCount++];
}

void MeteorShowerPattern::DropSlot(std::size_t index)
{
    const auto first = _pending.begin() + static_cast<std::ptrdiff_t>(index);
    // Rotating moves the dropped slot behind the remaining blasts, where it becomes the first
    // spare with its storage intact: A, B, C with A dropped becomes B, C, then A as spare. The
    // index must be below the pending count.
    std::rotate(first, first + 1, _pending.begin() + static_cast<std::ptrdiff_t>(_pendingCount));
    --_pendingCount;
}

void MeteorShowerPattern::Blast(const PendingBlast& blast)
{
    if (!blast.Config.AreaEffectAddressable.empty() && _vfxService)
        _vfxService->SpawnEffect(blast.Position, blast.Config.AreaEffectAddressable, blast.Radius);
    if (blast.HitboxDebug)
        blast.HitboxDebug->ReportCircle(blast.Position, blast.Radius);
    if (_combatService)
        AoEDamageHelper::ApplyCircleAoE(blast.Position, blast.Radius, blast.Damage, blast.Config, blast.PlayerPosition,
                                        HitServices(_combatService, _damageTextService, _debuffService, _rngService));
    if (blast.CreatesFireField)
        CreateFireField(blast.Position, blast.FireFieldZone);
}

void MeteorShowerPattern::CreateFireField(Engine::Vector2 position, const GroundZoneSpawnData& zone)
{
    if (!_groundZoneService)
        return;
    // The template is shared by the firing's meteors, so the position goes into a copy.
    auto placed = zone;
    placed.Position = position;
    _groundZoneService->CreateZone(placed);
}

void MeteorShowerPattern::UpdateInternal(float deltaTime)
{
    // Going backwards, a drop shifts only slots already visited, and blasts queued by a hit come
    // at or after the current index, so they are first counted down in the next update.
    for (auto i = _pendingCount; i-- > 0;)
    {
        _pending[i].RemainingDelay -= deltaTime;
        if (_pending[i].RemainingDelay > 0)
            continue;
        // Only the update makes a blast fall, and it never runs within itself, so `_falling` is free.
        std::swap(_falling, _pending[i]);
        // After the swap this slot holds the blast that fell before; dropping it makes it a spare
        // before the hits can ask for a slot, and its storage is used again.
        DropSlot(i);
        Blast(_falling);
        if (ClearPending())
            return;
    }
}

void MeteorShowerPattern::ClearAllInternal()
{
    // Only the count is reset; the slots keep their old contents and storage for later blasts.
    _pendingCount = 0;
}

void MeteorShowerPattern::RemoveSkillPending(Quellmark::SkillId skillId)
{
    for (auto i = _pendingCount; i-- > 0;)
        if (_pending[i].SkillId == skillId)
            DropSlot(i);
}

} // namespace Quellmark
