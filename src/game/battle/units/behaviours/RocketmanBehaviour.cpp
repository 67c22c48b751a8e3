/*
 * Turns a cast into one launch: either a giant missile or an ordinary rocket with its optional
 * scorch and split missiles. Execute settles on a live target and lets the giant missile roll
 * first; the Resolve methods then turn the unit's stats and sub-skill rows into numbers for a
 * spawn record, which goes to the rocket service. Damage is worked out at launch from the distance
 * to the target, and the split and giant damage are shares of that result. The methods store
 * nothing in the behaviour between casts.
 */
#include "game/battle/units/behaviours/RocketmanBehaviour.h"

#include "framework/services/IRngService.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/objects/IRocketMissileService.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/IUnitSkillEngine.h"
#include "game/battle/units/behaviours/UnitSkillHits.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/data/spawn/SkillSpawnRecords.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {

namespace {

float Distance(Engine::Vector2 a, Engine::Vector2 b)
{
    return std::sqrt((b - a).SqrLength());
}

} // namespace

RocketmanBehaviour::RocketmanBehaviour(IUnitSkillEngine& engine, Services services)
    : _engine(engine)
    , _services(services)
{}

void RocketmanBehaviour::Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& primary)
{
    auto target = primary;
    // The target may have died during the launch delay, and its view may have passed to another enemy.
    if (target && !_engine.IsPrimaryTargetAlive(target))
        target = _engine.SelectHighestHpSkillTarget(*unit);
    // Only a target that was set and has died is replaced above; an empty one ends the cast here,
    // as does a reselection that finds nobody.
    if (!_rockets || !target)
        return;
    // The giant missile takes the place of the ordinary rocket, so such a cast has no split or
    // scorch.
    if (TryLaunchGiantMissile(*unit, target))
        return;
    // The rocket gets a point, not the enemy: the impact position is the target's place at launch.
    LaunchRocket(*unit, target->Position());
}

float RocketmanBehaviour::ResolveDistanceMultiplier(float launchDistance, float skillRange, float maxMultiplier)
{
    // Also guards the division below; without a range there is no distance bonus.
    if (skillRange <= 0)
        return 1;
    const float top = maxMultiplier >= 1 ? maxMultiplier : RocketMaxDistanceMultiplierFallback;
    // Grows in a straight line from 1 at the muzzle to the top value at full range. With range 8,
    // distance 6 and a top of 3 it is 1 + 0.75 * 2 = 2.5; beyond 8 it stays at 3.
    return std::max(1.0f, 1 + std::clamp(launchDistance / skillRange, 0.0f, 1.0f) * (top - 1));
}

std::int32_t RocketmanBehaviour::ResolveMainDamage(const EffectiveUnitStats& stats, float launchDistance)
{
    // For this unit EffectValue holds the top multiplier; below 1 it is replaced by the fallback.
    // A base of 100 at a multiplier of 2.5 gives 250.
    const float multiplier = ResolveDistanceMultiplier(launchDistance, stats.SkillRange, stats.EffectValue);
    return UnitSkillHits::ToDamage(stats.BaseDamage * multiplier);
}

float RocketmanBehaviour::ScaleExplosionRadius(float baseRadius, const EffectiveUnitStats& stats)
{
    // The flat bonus is added before the multiplier, so it is scaled too: (2 + 0.5) * 1.2 = 3. A
    // negative result becomes 0.
    return std::max(0.0f, (baseRadius + stats.ExplosionRadiusBonus) * stats.ExplosionRadiusMultiplier);
}

float RocketmanBehaviour::ResolveExplosionRadius(const EffectiveUnitStats& stats)
{
    // ValueMax serves as the base radius here and ValueMin as the speed in ResolveRocketSpeed. A
    // value below 1 counts as not set, and the fallback radius is scaled like a configured one.
    return ScaleExplosionRadius(
        stats.ValueMax >= 1 ? static_cast<float>(stats.ValueMax) : RocketExplosionRadiusFallback, stats);
}

float RocketmanBehaviour::ResolveRocketSpeed(const EffectiveUnitStats& stats)
{
    return stats.ValueMin >= 1 ? static_cast<float>(stats.ValueMin) : RocketSpeedFallback;
}

void RocketmanBehaviour::LaunchRocket(const ActiveUnit& unit, Engine::Vector2 impact)
{
    const auto from = _engine.ResolveUnitFiringPosition(unit);
    // Measured from the firing position, the same point the rocket starts from. The split below
    // takes its shares from this value, so they carry the distance bonus as well.
    const auto mainDamage = ResolveMainDamage(unit.Stats, Distance(from, impact));
    RocketMissileSpawnData data;
    // Without the sub-skill the scorch fields keep the record's defaults.
    if (unit.Stats.HasSubSkill(UnitSubSkillIds::RocketmanLv6Scorch))
    {
        data.ScorchDuration = ResolveScorchDuration();
        data.ScorchFireMultiplier = ResolveScorchFireMultiplier();
        data.ScorchProbability = ResolveScorchProbability();
    }
    data.SpawnPosition = from;
    data.ImpactPosition = impact;
    data.Speed = ResolveRocketSpeed(unit.Stats);
    data.Damage = mainDamage;
    data.ExplosionRadius = ResolveExplosionRadius(unit.Stats);
    data.Element = unit.Config.Element;
    data.RelicMultiplier = UnitSkillHits::RelicMultiplier(_services.Relics, data.Element);
    data.SourceUnitConfigId = unit.ConfigId;
    data.CanSeeStealth = unit.Stats.CanDetectStealth;
    data.CanAttackAir = unit.Stats.CanAttackAir;
    data.DamageTextColor = unit.DamageTextColor;
    data.Split = ResolveSplit(unit, mainDamage);
    _rockets->Launch(data);
}

RocketSplitSpawnData RocketmanBehaviour::ResolveSplit(const ActiveUnit& unit, std::int32_t mainDamage) const
{
    RocketSplitSpawnData split;
    const auto& stats = unit.Stats;
    // The untouched record is what the rocket carries when the unit has no split sub-skill.
    if (!stats.HasSubSkill(UnitSubSkillIds::RocketmanLv3SplitMissile))
        return split;
    const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::RocketmanLv3SplitMissile);
    // The fallback replaces only the row's part, and the bonuses are added either way: 3 from the
    // row, 1 from the stats and 1 from the trait make 5.
    split.Count =
        ResolveSplitCountBonus(unit) + (row && row->IntParam1 > 0 ? row->IntParam1 : RocketSplitCountFallback);
    split.Speed = ResolveRocketSpeed(stats);
    split.LaunchDuration = row && row->FloatParam1 > 0 ? row->FloatParam1 : RocketSplitLaunchDurationFallback;
    split.TurnRateDeg = row && row->FloatParam2 > 0 ? row->FloatParam2 : RocketSplitTurnRateFallback;
    split.Lifetime = row && row->Duration > 0 ? row->Duration : RocketSplitLifetimeFallback;
    // The shares of the main damage are taken in single precision, as the rows' factors hold them.
    split.Damage = UnitSkillHits::ToDamage(
        static_cast<float>(mainDamage) *
        (row && row->DamageMultiplier > 0 ? row->DamageMultiplier : RocketSplitDamageMultiplierFallback));
    if (stats.HasSubSkill(UnitSubSkillIds::RocketmanLv9SplitExplosion))
    {
        const auto blast = _engine.TryGetSubSkill(UnitSubSkillIds::RocketmanLv9SplitExplosion);
        // Uses the same scaling as the main blast, so the caster's radius bonuses widen the split
        // blasts too.
        split.ExplosionRadius = ScaleExplosionRadius(
            blast && blast->Radius > 0 ? blast->Radius : RocketSplitExplosionRadiusFallback, stats);
        // A share of the main rocket's damage, not of the split's own hit: 250 with a factor of
        // 0.5 gives 125.
        split.ExplosionDamage = UnitSkillHits::ToDamage(static_cast<float>(mainDamage) *
                                                        (blast && blast->DamageMultiplier > 0
                                                             ? blast->DamageMultiplier
                                                             : RocketSplitExplosionDamageMultiplierFallback));
    }
    return split;
}

std::int32_t RocketmanBehaviour::ResolveSplitCountBonus(const ActiveUnit& unit) const
{
    // A missing or negative trait value leaves this at 0, so the trait can never lower the count.
    std::int32_t traitBonus = 0;
    if (_services.Traits)
        if (const auto value =
                _services.Traits->TryGetUnitTraitValue(unit.ConfigId, TraitEffectType::RocketmanSplitCountUp);
            value && *value >= 0)
            traitBonus = *value;
    return unit.Stats.RocketSplitCountBonus + traitBonus;
}

float RocketmanBehaviour::ResolveScorchDuration() const
{
    const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::RocketmanLv6Scorch);
    // As in the two methods below, a zero in the row selects the fallback, so a row cannot switch
    // the effect off with it.
    return row && row->Duration > 0 ? row->Duration : RocketScorchDurationFallback;
}

float RocketmanBehaviour::ResolveScorchFireMultiplier() const
{
    const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::RocketmanLv6Scorch);
    return row && row->FloatParam1 > 0 ? row->FloatParam1 : RocketScorchFireMultiplierFallback;
}

float RocketmanBehaviour::ResolveScorchProbability() const
{
    const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::RocketmanLv6Scorch);
    return row && row->Probability > 0 ? row->Probability : RocketScorchProbabilityFallback;
}

bool RocketmanBehaviour::TryLaunchGiantMissile(const ActiveUnit& unit, const Engine::Handle<EnemyFacade>& target)
{
    // Checked ahead of the roll, so units without the sub-skill use up no random number. Returning
    // false tells Execute to launch the ordinary rocket.
    if (!unit.Stats.HasSubSkill(UnitSubSkillIds::RocketmanLv12GiantMissile))
        return false;
    const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::RocketmanLv12GiantMissile);
    if (!Tavrik::Services::RngServiceExtensions::CheckChance(
            _services.Rng, row && row->Probability > 0 ? row->Probability : RocketGiantProbabilityFallback))
        return false;
    // The target and the rocket service are used unchecked from here on; Execute has already ruled
    // out an empty one of either.
    const auto from = _engine.ResolveUnitFiringPosition(unit);
    const auto toTarget = target->Position() - from;
    RocketGiantSpawnData data;
    data.SpawnPosition = from;
    // Scaled to length 1, so (3, 4) becomes (0.6, 0.8). A target almost on the firing position
    // gives no usable direction and a division by nearly zero, so the board's projectile direction
    // is used instead.
    data.Direction = toTarget.SqrLength() > RocketMinSqrDirection ? toTarget * (1.0f / std::sqrt(toTarget.SqrLength()))
                                                                  : _services.Board.ProjectileDirection();
    data.Speed = row && row->FloatParam1 > 0 ? row->FloatParam1 : RocketGiantSpeedFallback;
    data.Lifetime = row && row->Duration > 0 ? row->Duration : RocketGiantLifetimeFallback;
    data.ContactRadius = row && row->Radius > 0 ? row->Radius : RocketGiantContactRadiusFallback;
    data.TickInterval = row && row->Period > 0 ? row->Period : RocketGiantTickIntervalFallback;
    // Damage for one tick, not for the whole flight. It starts from the ordinary rocket's
    // distance-scaled damage, already made whole, and is converted again after the factor: 250 *
    // 0.5 = 125.
    data.TickDamage = UnitSkillHits::ToDamage(
        static_cast<float>(ResolveMainDamage(unit.Stats, std::sqrt(toTarget.SqrLength()))) *
        (row && row->DamageMultiplier > 0 ? row->DamageMultiplier : RocketGiantDamageMultiplierFallback));
    data.Element = unit.Config.Element;
    data.RelicMultiplier = UnitSkillHits::RelicMultiplier(_services.Relics, data.Element);
    data.SourceUnitConfigId = unit.ConfigId;
    data.CanSeeStealth = unit.Stats.CanDetectStealth;
    data.CanAttackAir = unit.Stats.CanAttackAir;
    _rockets->LaunchGiant(data);
    UnitSkillHits::PublishProc(_services.MessageBroker, unit.ConfigId, UnitSubSkillIds::RocketmanLv12GiantMissile);
    return true;
}

} // namespace Quellmark
