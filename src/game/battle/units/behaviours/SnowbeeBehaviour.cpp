/*
 * Turns a unit's stats and held sub-skills into one snowball record, then spawns that record once
 * for each snowball of the fan, changing only its direction. The resolve methods read the
 * sub-skill rows and supply fallbacks; Execute calls them only for sub-skills the unit holds.
 * Nothing here moves a snowball or deals damage: that is left to the projectile service, which has
 * to be set before a cast can do anything.
 */
#include "game/battle/units/behaviours/SnowbeeBehaviour.h"

#include "framework/services/IRngService.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/objects/ISnowballProjectileService.h"
#include "game/battle/skills/patterns/VectorMathUtil.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/IUnitSkillEngine.h"
#include "game/battle/units/behaviours/UnitSkillHits.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/spawn/SkillSpawnRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quellmark {

SnowbeeBehaviour::SnowbeeBehaviour(IUnitSkillEngine& engine, Services services)
    : _engine(engine)
    , _services(services)
{}

// The chance grows in a straight line with the level: with the fallbacks, level 5 gives 30 + 2 * 5
// = 40 percent, and level 35 reaches the cap of 100. A negative level counts as 0.
float SnowbeeBehaviour::ResolveSnowbeeFrostbiteChancePercent(std::int32_t outgameLevel) const
{
    float base = SnowbeeFrostbiteBaseChanceFallback;
    float perLevel = SnowbeeFrostbiteChancePerLevelFallback;
    // A row's values stand as they are, 0 included.
    if (const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::SnowbeeLv9Frostbite))
    {
        base = row->Probability;
        perLevel = row->FloatParam1;
    }
    return std::clamp(base + perLevel * static_cast<float>(std::max(0, outgameLevel)), 0.0f, 100.0f);
}

// Each value is checked by itself, so a row with only some of them filled in keeps the fallbacks
// for the rest.
SnowbeeBehaviour::IcicleBurst SnowbeeBehaviour::ResolveSnowbeeLv3Params() const
{
    IcicleBurst burst;
    if (const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::SnowbeeLv3IcicleBurst))
    {
        if (row->Duration > 0)
            burst.Lifetime = row->Duration;
        if (row->FloatParam1 > 0)
            burst.Speed = row->FloatParam1;
        if (row->DamageMultiplier > 0)
            burst.DamageMultiplier = row->DamageMultiplier;
        if (row->IntParam1 >= 1)
            burst.Count = row->IntParam1;
    }
    return burst;
}

float SnowbeeBehaviour::ResolveSnowbeeIceCooldownRefundPerHit() const
{
    const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::SnowbeeIceCooldownRefund);
    return row && row->FloatParam1 > 0 ? row->FloatParam1 : SnowbeeIceCooldownRefundPerHitFallback;
}

// Unlike the chance read from the same row, a duration of 0 does not stand and gives the fallback.
float SnowbeeBehaviour::ResolveSnowbeeFrostbiteDuration() const
{
    const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::SnowbeeLv9Frostbite);
    return row && row->Duration > 0 ? row->Duration : SnowbeeFrostbiteDurationFallback;
}

// Starts from the fallbacks and overwrites only what the row really sets; a count below 1 is
// treated as not set.
SnowbeeBehaviour::IcicleSplit SnowbeeBehaviour::ResolveSnowbeeIcicleSplitParams() const
{
    IcicleSplit split;
    if (const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::SnowbeeLv12IcicleSplit))
    {
        if (row->IntParam1 >= 1)
            split.Count = row->IntParam1;
        if (row->FloatParam1 > 0)
            split.ScaleMultiplier = row->FloatParam1;
        if (row->DamageMultiplier > 0)
            split.DamageMultiplier = row->DamageMultiplier;
        if (row->FloatParam2 > 0)
            split.SpreadDeg = row->FloatParam2;
    }
    return split;
}

// Without the projectile service the cast ends before any chance is rolled or proc published.
void SnowbeeBehaviour::Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& target)
{
    if (!_snowballs)
        return;
    const auto& stats = unit->Stats;
    SnowballSpawnData data;
    data.Speed = SnowballProjectileSpeed;
    data.MaxDistance = stats.SkillRange;
    data.BaseDamage = UnitSkillHits::ToDamage(stats.BaseDamage);
    data.MaxDamageMultiplier = SnowballMaxDamageMultiplier;
    data.InitialScale = SnowballInitialScale;
    data.MaxScale = SnowballMaxScale;
    // A bonus of 0 or less means none is set and becomes the neutral factor 1.
    data.DistanceBonusMultiplier = stats.DistanceBonusMultiplier > 0 ? stats.DistanceBonusMultiplier : 1.0f;
    // The whole-number effect parameter is the base radius and the bonus is added to it: 1 with a
    // bonus of 0.5 gives 1.5. A negative sum becomes 0.
    data.ExplosionRadius = std::max(0.0f, stats.ExplosionRadiusBonus + static_cast<float>(stats.EffectIntParam));
    data.SlowDuration = stats.EffectDuration;
    // Capped at 1, so a base of 0.8 with a bonus of 0.4 does not go past a full slow.
    data.SlowRatio = std::min(1.0f, stats.EffectValue + stats.SlowRatioBonus);
    data.PrefabAddressable = std::string(SnowballPrefab);
    data.DamageTextColor = unit->DamageTextColor;
    if (stats.HasSubSkill(UnitSubSkillIds::SnowbeeLv3IcicleBurst))
    {
        const auto burst = ResolveSnowbeeLv3Params();
        data.SpawnIcicles = true;
        data.IcicleCount = burst.Count;
        data.IcicleSpeed = burst.Speed;
        data.IcicleLifetime = burst.Lifetime;
        data.IcicleDamageMultiplier = burst.DamageMultiplier;
    }
    if (stats.HasSubSkill(UnitSubSkillIds::SnowbeeIceCooldownRefund))
        data.IceCooldownReductionPerHit = ResolveSnowbeeIceCooldownRefundPerHit();
    if (stats.HasSubSkill(UnitSubSkillIds::SnowbeeLv9Frostbite))
    {
        const auto level = _services.UnitCollection ? _services.UnitCollection->GetUnitLevel(unit->ConfigId) : 0;
        // Rolled once per cast, before the fan is spawned, so either every snowball of the cast
        // carries frostbite or none does.
        if (Tavrik::Services::RngServiceExtensions::CheckChance(_services.Rng,
                                                                ResolveSnowbeeFrostbiteChancePercent(level)))
        {
            UnitSkillHits::PublishProc(_services.MessageBroker, unit->ConfigId, UnitSubSkillIds::SnowbeeLv9Frostbite);
            data.FrostbiteDuration = ResolveSnowbeeFrostbiteDuration();
        }
    }
    if (stats.HasSubSkill(UnitSubSkillIds::SnowbeeLv12IcicleSplit))
    {
        const auto split = ResolveSnowbeeIcicleSplitParams();
        data.IcicleSplitEnabled = true;
        data.IcicleSplitCount = split.Count;
        data.IcicleSplitScaleMultiplier = split.ScaleMultiplier;
        data.IcicleSplitDamageMultiplier = split.DamageMultiplier;
        data.IcicleSplitSpreadDeg = split.SpreadDeg;
    }
    data.SourceUnitConfigId = unit->ConfigId;
    data.CanSeeStealth = stats.CanDetectStealth;
    data.CanAttackAir = stats.CanAttackAir;

    const auto from = _engine.ResolveUnitFiringPosition(*unit);
    data.SpawnPosition = from;
    // The board's own direction is the default, used when there is no target or it stands within
    // about 0.001 of the firing position, where dividing by the length would give no usable
    // direction.
    auto center = _services.Board.ProjectileDirection();
    // A target that died meanwhile still gives the way.
    if (target)
        if (const auto toTarget = target->Position() - from; toTarget.SqrLength() > 0.000001f)
            center = toTarget * (1.0f / std::sqrt(toTarget.SqrLength()));
    // The bonus counts snowballs beyond the first. The largest integer is turned away because
    // extra + 1 would overflow and the loop's condition would hold for every i.
    const auto extra = stats.SnowballCountBonus;
    if (extra < 0 || extra == std::numeric_limits<std::int32_t>::max())
        return;
    for (std::int32_t i = 0; i <= extra; ++i)
    {
        // The total spread grows with the count, which keeps the gaps equal: a bonus of 2 gives 3
        // snowballs over 30 degrees. With no bonus the spread is 0 for the single snowball.
        data.Direction = VectorMathUtil::GetFanDirection(center, i, extra + 1,
                                                         SnowballFanSpreadPerExtraDeg * static_cast<float>(extra));
        _snowballs->Spawn(data);
    }
}

} // namespace Quellmark
