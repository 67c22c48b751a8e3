/*
 * Sprays one or more capsule-shaped flames from the unit's fire point and pays the cast's damage
 * out in ticks. Execute lays the capsules in the unit's buffers; StartBurnTickAttack copies them
 * into the unit's burn state and applies the first tick at once, and Tick applies the rest as time
 * accumulates. A tick runs from ApplyNextTick through ApplyBurnTickOnce into the engine's capsule
 * query, which calls back for the enemies it finds. Those callbacks receive just the enemy, so the
 * unit and state reach them through members set around the query.
 */
#include "game/battle/units/behaviours/TorchBurnBehaviour.h"

#include "engine/core/Numbers.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/DamageTextStyleResolver.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/skills/patterns/VectorMathUtil.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/AssaultMovementComponent.h"
#include "game/battle/units/IUnitSkillEngine.h"
#include "game/battle/units/UnitFacade.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/types/DamagePayload.h"
#include "game/data/types/UnitVfxKeys.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {

// Both callbacks capture this, so a copy of the object would still call back into the original.
TorchBurnBehaviour::TorchBurnBehaviour(IUnitSkillEngine& engine, UnitHitServices hits,
                                       Contracts::IDebuffService* debuffs, Contracts::IVfxService* vfx)
    : _engine(engine)
    , _hits(hits)
    , _debuffs(debuffs)
    , _vfx(vfx)
    , _burnTickApply([this](const Engine::Handle<EnemyFacade>& enemy) { ApplyBurnTickToCurrentEnemy(enemy); })
    , _burnTickApplyDeduped(
          [this](const Engine::Handle<EnemyFacade>& enemy) { ApplyBurnTickToCurrentEnemyDeduped(enemy); })
    , _fireKey(UnitVfxKeys::DozIreFire)
{}

// A targeting mode decides alone, even if it finds nobody. Otherwise the enemy that an assault
// unit is chasing comes first, and the nearest candidate last.
Engine::Handle<EnemyFacade> TorchBurnBehaviour::SelectTarget(const ActiveUnit& unit, Engine::Vector2 origin,
                                                             float range) const
{
    if (const auto mode = _engine.ResolveTargetingMode(unit); mode != UnitTargetingMode::None)
        return _engine.SelectTargetByMode(unit, mode, range);
    if (auto* assault = dynamic_cast<AssaultMovementComponent*>(unit.Facade->Movement()))
    {
        const auto& chased = assault->CurrentTarget();
        // Squares are compared to spare a root: with range 4, a chased enemy 3 across and 2 up
        // gives 13 <= 16 and is kept. A dead, offscreen or distant one falls through to the
        // nearest enemy.
        if (chased && chased->IsAlive() && _engine.IsOnscreen(chased->Position()) &&
            (chased->Position() - origin).SqrLength() <= range * range)
            return chased;
    }
    return TargetSelector::SelectNearestEnemy(origin, _engine.ResolveTargetCandidates(unit), range, {},
                                              unit.Stats.CanDetectStealth, unit.Stats.CanAttackAir);
}

// Defined here because the header only forward declares BurnTickAttackState, and destroying the
// list of tick copies needs the complete type.
TorchBurnBehaviour::~TorchBurnBehaviour() = default;

// The enemy passed in is ignored: the cast picks its own, and does nothing if there is none.
void TorchBurnBehaviour::Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>&)
{
    if (!unit->Facade)
        return;
    const auto origin = _engine.GetSkillOrigin(*unit);
    const float range = unit->Stats.SkillRange;
    const auto target = SelectTarget(*unit, origin, range);
    if (!target)
        return;

    auto& facade = *unit->Facade;
    const auto firePoint = facade.FirePoint().Position().XY();
    auto direction = target->Position() - firePoint;
    // A target within 0.01 of the fire point gives no usable direction, so the flame points along
    // positive x.
    if (direction.SqrLength() < 0.0001f)
        direction = {1, 0};
    // Must precede the flame loop, which reads the direction and angle back from the facade.
    facade.SetAttackDirection(direction);

    const auto capsule = ResolveDozIreFireCapsule();
    float total = unit->Stats.BaseDamage;
    if (unit->IsSteampackActive() && unit->SteampackDamageMul > 0)
        total *= unit->SteampackDamageMul;
    const auto totalDamage = Engine::RoundToInt(total);
    const auto element = unit->Config.Element;
    // The base damage stays 0 here; ApplyBurnTickToEnemy fills it in for each enemy on a copy.
    const auto basePayload =
        DamagePayload::ForUnitAttack(0, element, UnitSkillHits::RelicMultiplier(_hits.Relics, element), unit->ConfigId,
                                     unit->Stats.CanDetectStealth, unit->Stats.CanAttackAir, false);

    float lifetime = 0;
    // Without an effect service or a known lifetime the duration is 0: the cast adds no locks and
    // deals its damage in a single tick. A lifetime of 1 at attack speed 2 gives 2 * 1 / 2 = 1.
    float flameDuration =
        _vfx && _vfx->TryGetEffectLifetime(_fireKey, lifetime) ? BurnAttackDurationMultiplier * lifetime : 0.0f;
    const float attackSpeed = ComputeAttackActionSpeed(*unit);
    flameDuration /= attackSpeed;

    const auto spread = ResolveBurnFlameSpread(unit->Stats);
    const auto count = static_cast<std::size_t>(spread.FlameCount);
    // Both buffers are sized together, and the loop below overwrites every slot, so a cast with an
    // unchanged flame count reuses them as they are.
    if (unit->BurnCapStartsBuffer.size() != count)
    {
        unit->BurnCapStartsBuffer.assign(count, {});
        unit->BurnCapEndsBuffer.assign(count, {});
    }
    // Three flames over 90 degrees are 45 apart, at -45, 0 and 45 from the attack direction. The
    // guard avoids dividing by zero for a single flame.
    const float step = spread.FlameCount >= 2 ? spread.SpreadDeg / static_cast<float>(spread.FlameCount - 1) : 0.0f;
    for (std::size_t i = 0; i < count; ++i)
    {
        const float angle = step * static_cast<float>(i) - spread.SpreadDeg / 2;
        const auto flameDirection = VectorMathUtil::RotateDirection(facade.AttackDirection(), angle);
        const auto segment = GetCapsuleEndpoints(firePoint, flameDirection, capsule.Length, capsule.Radius);
        unit->BurnCapStartsBuffer[i] = segment.Start;
        unit->BurnCapEndsBuffer[i] = segment.End;
        // The effect is scaled to the capsule, so the fallback length of 4 gives 4 / 5 = 0.8, and
        // turned by the same angle as its flame.
        if (_vfx)
            _vfx->SpawnEffect(firePoint, _fireKey, std::max(0.1f, capsule.Length / DozIreFireVfxBaseLength),
                              facade.AttackAngleDeg() - VfxYForwardCorrectionDeg + angle, flameDuration);
    }
    if (flameDuration > 0)
    {
        // The larger value wins, so a longer lock already running is not cut short.
        unit->ManaLockRemaining = std::max(unit->ManaLockRemaining, flameDuration);
        unit->MovementLockRemaining = std::max(unit->MovementLockRemaining, flameDuration);
        unit->AttackAnimRemaining = std::max(unit->AttackAnimRemaining, flameDuration);
    }
    // The base burn plus whatever the unit's upgrades added to its effect duration.
    const float burnDuration =
        std::max(BurnReapplyDuration, BurnReapplyDuration + unit->Stats.EffectDuration - unit->Config.EffectDuration);
    // The capsules are not passed but read from the unit's buffers, which must be filled by now.
    // As for the burn, an effect duration of 5 against a configured 4 gives 3 + 5 - 4 = 4, and a
    // reduced one still gives 3.
    StartBurnTickAttack(*unit, capsule.Radius, basePayload, totalDamage, burnDuration, element, flameDuration,
                        attackSpeed);
    // The first tick's hits have run since the facade was last tested, so it is tested again.
    if (unit->Facade)
        if (auto* assault = dynamic_cast<AssaultMovementComponent*>(unit->Facade->Movement()))
            assault->NotifyAttacked(target);
}

TorchBurnBehaviour::Capsule TorchBurnBehaviour::ResolveDozIreFireCapsule() const
{
    float length = 0;
    float radius = 0;
    // Length and radius are taken as a pair: if either is missing or not positive, both fallbacks
    // apply.
    if (_vfx && _vfx->TryGetAreaCapsule(_fireKey, length, radius) && length > 0 && radius > 0)
        return {length, radius};
    return {DozIreFireFallbackCapsuleLength, DozIreFireFallbackCapsuleRadius};
}

// The factors multiply: a base of 1.2, a steampack of 1.5 and a bonus of 0.25 give 1.2 * 1.5 *
// 1.25 = 2.25. The result is always positive, which the divisions by it rely on.
float TorchBurnBehaviour::ComputeAttackActionSpeed(const ActiveUnit& unit) const
{
    const float steampack =
        unit.IsSteampackActive() && unit.SteampackAttackSpeedMul > 0 ? unit.SteampackAttackSpeedMul : 1.0f;
    const float bonus = _engine.GetMatchedWeaponBonus(unit, "UnitAttackSpeedRate");
    const float speed = unit.Stats.AttackActionSpeedMul * steampack * (bonus > 0 ? 1 + bonus : 1.0f);
    return speed > 0 ? speed : 1.0f;
}

TorchBurnBehaviour::Spread TorchBurnBehaviour::ResolveBurnFlameSpread(const EffectiveUnitStats& stats) const
{
    if (!stats.HasSubSkill(UnitSubSkillIds::TorchLv12TripleFlame))
        return {};
    // Count and angle fall back separately, so a row may supply just one of them. The angle is
    // that of an outermost flame from the middle, hence doubled for the whole spread.
    const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::TorchLv12TripleFlame);
    const std::int32_t count = row && row->IntParam1 > 0 ? row->IntParam1 : TorchTripleFlameCountFallback;
    const float side = row && row->FloatParam1 > 0 ? row->FloatParam1 : TorchTripleFlameSideAngleFallbackDeg;
    return {count, 2 * side};
}

// Returns the centres of the round ends, not the tips. From the origin along x, length 4 and
// radius 1 give (1,0) and (3,0), and the radius extends the flame to cover 0 to 4.
TorchBurnBehaviour::Segment TorchBurnBehaviour::GetCapsuleEndpoints(Engine::Vector2 origin, Engine::Vector2 forward,
                                                                    float length, float radius)
{
    const auto direction =
        forward.SqrLength() < 0.0001f ? Engine::Vector2{1, 0} : forward * (1.0f / std::sqrt(forward.SqrLength()));
    const auto center = origin + direction * (length / 2);
    // A capsule shorter than its own width collapses to a circle around its centre instead of
    // swapping its ends.
    const float inner = std::max(0.0f, length / 2 - radius);
    return {center - direction * inner, center + direction * inner};
}

float TorchBurnBehaviour::GetBurnTickInterval(const ActiveUnit& unit, float attackSpeed)
{
    // At attack speed 2 and a multiplier of 1 this is 0.2 / 2 = 0.1; at speed 8 the 0.025 is
    // raised to 0.05. The floor also keeps the tick count's divisor above zero.
    return std::max(MinDozIreFireTickInterval, unit.Stats.AttackTickIntervalMul * DozIreFireTickInterval / attackSpeed);
}

void TorchBurnBehaviour::StartBurnTickAttack(ActiveUnit& unit, float capRadius, const DamagePayload& basePayload,
                                             std::int32_t totalDamage, float burnDuration,
                                             std::optional<ElementType> unitElement, float attackDuration,
                                             float attackSpeed)
{
    const float interval = GetBurnTickInterval(unit, attackSpeed);
    const std::int32_t ticks =
        attackDuration <= 0 ? 1 : std::max(1, Engine::RoundToInt(static_cast<double>(attackDuration) / interval));
    // A new cast replaces a burn under way in place, or takes over the storage of the last one that ended.
    auto& state =
        unit.BurnTickAttack ? *unit.BurnTickAttack : unit.BurnTickAttack.emplace(std::move(unit.SpentBurnTickAttack));
    // Copied, so the flames stay where they were cast while the unit's buffers are free for other
    // use.
    state.CapStarts.assign(unit.BurnCapStartsBuffer.begin(), unit.BurnCapStartsBuffer.end());
    state.CapEnds.assign(unit.BurnCapEndsBuffer.begin(), unit.BurnCapEndsBuffer.end());
    state.CapRadius = capRadius;
    state.BasePayload = basePayload;
    // A total of 100 over 10 ticks gives 10 each. Rounding is per tick and the minimum is 1, so
    // the sum can differ from the total: 4 over 10 ticks deals 10.
    state.DamagePerTick = std::max(1, Engine::RoundToInt(static_cast<double>(totalDamage) / ticks));
    state.BurnDuration = burnDuration;
    state.UnitElement = unitElement;
    state.RemainingTicks = ticks;
    state.TickAccumulator = 0;
    state.TickInterval = interval;

    // The first tick lands with the cast, so 10 ticks at 0.2 end 1.8 after it.
    ApplyNextTick(unit);
}

void TorchBurnBehaviour::ApplyNextTick(ActiveUnit& unit)
{
    // A hit that ends the run may drop the state: work on a copy and read the state again afterwards.
    if (_tickCopies.size() <= _tickDepth)
        _tickCopies.emplace_back();
    // Each nesting level has its own slot. A list keeps this reference valid when a nested tick
    // appends another slot.
    auto& state = *std::next(_tickCopies.begin(), static_cast<std::ptrdiff_t>(_tickDepth));
    state = *unit.BurnTickAttack;
    ++_tickDepth;
    try
    {
        ApplyBurnTickOnce(unit, state);
    }
    catch (...)
    {
        // Without this, an exception would leave later ticks working one slot too deep.
        --_tickDepth;
        throw;
    }
    --_tickDepth;
    if (unit.BurnTickAttack && --unit.BurnTickAttack->RemainingTicks <= 0)
        EndBurn(unit);
}

// Requires a burn under way. Its state is moved aside rather than destroyed so that the next cast
// can reuse the storage of its lists.
void TorchBurnBehaviour::EndBurn(ActiveUnit& unit)
{
    unit.SpentBurnTickAttack = std::move(*unit.BurnTickAttack);
    unit.BurnTickAttack.reset();
}

void TorchBurnBehaviour::Tick(ActiveUnit& unit, float deltaTime)
{
    if (!unit.BurnTickAttack)
        return;
    if (!unit.Facade)
    {
        EndBurn(unit);
        return;
    }
    unit.BurnTickAttack->TickAccumulator += deltaTime;
    // A long frame catches up: 0.5 elapsed at an interval of 0.2 gives two ticks and carries 0.1
    // over. The state is tested anew each round because a tick may end the burn.
    while (unit.BurnTickAttack && unit.BurnTickAttack->RemainingTicks > 0 &&
           unit.BurnTickAttack->TickAccumulator >= unit.BurnTickAttack->TickInterval)
    {
        // Subtracted before the tick, after which the state may be gone.
        unit.BurnTickAttack->TickAccumulator -= unit.BurnTickAttack->TickInterval;
        ApplyNextTick(unit);
    }
}

void TorchBurnBehaviour::ApplyBurnTickOnce(ActiveUnit& unit, const BurnTickAttackState& state)
{
    // Overlap needs at least two flames. The record is cleared per tick, so an enemy is hit once
    // in a tick but again in the next.
    const bool deduped = state.CapStarts.size() > 1;
    if (deduped)
        _burnTickDedupe.clear();
    _burnTickUnit = &unit;
    _burnTickState = &state;
    for (std::size_t i = 0; i < state.CapStarts.size() && i < state.CapEnds.size(); ++i)
        _engine.ForEachAliveEnemyInCapsule(state.CapStarts[i], state.CapEnds[i], state.CapRadius,
                                           deduped ? _burnTickApplyDeduped : _burnTickApply);
    _burnTickUnit = nullptr;
    _burnTickState = nullptr;
}

void TorchBurnBehaviour::ApplyBurnTickToCurrentEnemy(const Engine::Handle<EnemyFacade>& enemy)
{
    if (_burnTickUnit && _burnTickState)
        ApplyBurnTickToEnemy(*_burnTickUnit, *_burnTickState, enemy);
}

void TorchBurnBehaviour::ApplyBurnTickToCurrentEnemyDeduped(const Engine::Handle<EnemyFacade>& enemy)
{
    // Enemies are told apart by their model's address, which is only compared here. One without a
    // model is skipped.
    if (!enemy || !enemy->Model() || std::ranges::find(_burnTickDedupe, enemy->Model().get()) != _burnTickDedupe.end())
        return;
    _burnTickDedupe.push_back(enemy->Model().get());
    ApplyBurnTickToCurrentEnemy(enemy);
}

void TorchBurnBehaviour::ApplyBurnTickToEnemy(const ActiveUnit& unit, const BurnTickAttackState& state,
                                              const Engine::Handle<EnemyFacade>& enemy)
{
    if ((enemy->IsStealthed() && !unit.Stats.CanDetectStealth) || (enemy->IsAir() && !unit.Stats.CanAttackAir))
        return;
    const auto model = enemy->Model();
    if (!model)
        return;
    // Taken before the hit, which may kill the enemy and hand its view back to the pool.
    const auto position = enemy->Position();
    auto payload = state.BasePayload;
    // The multiplier depends on the enemy, so it is applied to the tick's share here and not once
    // for the cast.
    payload.BaseDamage =
        static_cast<float>(_engine.ApplyBoundDamageMultiplier(state.DamagePerTick, unit.Stats, *enemy));
    const auto dealt = _hits.Combat.ApplyDirectDamage(model, payload);
    // Burned even when the flame did no damage.
    if (_debuffs)
        _debuffs->ApplyDebuff(*model, DebuffType::Burn, state.BurnDuration, BurnReapplyValue, position);
    if (dealt >= 1)
        DamageTextStyleResolver::ShowDamage(_hits.DamageTexts, dealt, position,
                                            state.UnitElement.value_or(ElementType::Fire), false, unit.DamageTextColor);
}

} // namespace Quellmark
