/*
 * Runs two assassin sub-skills that answer a main skill cast. The shuriken handler picks a target
 * and freezes all numbers into a Volley at cast time, then a coroutine waits a moment and spawns
 * the fan, unless ResetSession has cleared the shared run flag meanwhile. The triple throw handler
 * keeps no state between casts: it rolls a chance that depends on the unit's level, works out the
 * star count and leaves the throw to the unit service. Only the second one reports a trigger
 * through its return value.
 */
#include "game/battle/units/subskills/AssassinSubSkillHandlers.h"

#include "engine/async/Waits.h"
#include "engine/core/Numbers.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/skills/objects/ISpinningShurikenService.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/skills/patterns/VectorMathUtil.h"
#include "game/battle/units/IUnitService.h"
#include "game/battle/units/IUnitSubSkillContext.h"
#include "game/battle/units/subskills/SubSkillSupport.h"
#include "game/contracts/IUnitMatchedWeaponState.h"
#include "game/contracts/battle/EffectiveUnitStats.h"
#include "game/data/contracts/IUnitCollectionService.h"

#include <algorithm>
#include <limits>

namespace Quellmark {

using SubSkillSupport::Required;

// The matched weapon state may be null; volleys then go without its duration bonus.
AssassinSpinningShurikenHandler::AssassinSpinningShurikenHandler(
    ISpinningShurikenService* shurikenService, const IEnemySpawnerService* enemySpawnerService,
    const Contracts::IUnitMatchedWeaponState* matchedWeaponState)
    : _shurikenService(Required(shurikenService, "shurikenService"))
    , _enemySpawnerService(Required(enemySpawnerService, "enemySpawnerService"))
    , _matchedWeaponState(matchedWeaponState)
{}

std::int32_t AssassinSpinningShurikenHandler::SubSkillId() const
{
    return UnitSubSkillIds::AssassinLv3SpinningShuriken;
}

std::int32_t AssassinSpinningShurikenHandler::ResolveDamage(float baseDamage, float damageMultiplier)
{
    if (baseDamage <= 0)
        return 0;
    // A multiplier of 0 or less counts as unset and is read as 1. Base 12 with 1.5 gives 18, while
    // base 0.2 with 1 rounds to 0 and is lifted to 1.
    const float multiplier = damageMultiplier > 0 ? damageMultiplier : 1;
    return std::max(1, Engine::RoundToInt(baseDamage * multiplier));
}

Engine::Vector2 AssassinSpinningShurikenHandler::ResolveDirection(Engine::Vector2 from, Engine::Vector2 to)
{
    const auto offset = to - from;
    // The length is squared, so points less than 0.01 apart count as one. Normalizing so short an
    // offset would give no dependable direction.
    if (offset.SqrLength() < 0.0001f)
        return {0, 1};
    return offset.Normalized();
}

bool AssassinSpinningShurikenHandler::OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config)
{
    // FloatParam1 is the flight speed. A row without a lifetime or a speed throws nothing.
    if (config.Duration <= 0 || config.FloatParam1 <= 0)
        return false;
    const auto& stats = ctx.UnitStats();
    const auto origin = ctx.Position();
    // The unit's own skill range goes first, then the row's Radius. If neither is above 0, the
    // search has no limit of distance.
    float range = stats.SkillRange > 0 ? stats.SkillRange : config.Radius;
    if (range <= 0)
        range = std::numeric_limits<float>::infinity();
    const auto target =
        TargetSelector::SelectNearestEnemy(origin, _enemySpawnerService.ActiveEnemies(), range, {}, false, false);
    if (!target)
        return false;
    const auto damage = ResolveDamage(stats.BaseDamage, config.DamageMultiplier);
    if (damage <= 0)
        return false;
    float lifetime = config.Duration;
    // The bonus is in seconds and is added to the row's duration, not multiplied with it.
    if (_matchedWeaponState)
        lifetime += _matchedWeaponState->GetBonus(ctx.UnitConfigId(), "SpinningShurikenDurationBonusSec");
    // The volley copies what it needs, so neither ctx nor the stats have to outlive the cast. Its
    // direction is settled here as well: an enemy that moves during the delay is not followed.
    // Passing _run shares the current flag with the coroutine, which ties the volley to this
    // session.
    SpawnAfterDelayAsync(&_shurikenService,
                         Volley{.Origin = origin,
                                .Direction = ResolveDirection(origin, target->Position()),
                                .Count = std::max(1, stats.SpinningShurikenCount),
                                .Speed = config.FloatParam1,
                                .Lifetime = lifetime,
                                .Damage = damage,
                                .SourceUnitConfigId = ctx.UnitConfigId(),
                                .CanSeeStealth = stats.CanDetectStealth,
                                .CanAttackAir = stats.CanAttackAir},
                         _run);
    return false;
}

// Static and fed by value, so it does not touch the handler after the wait. The shuriken service
// is the exception: it comes as a plain pointer and must still exist when the volley spawns.
Engine::Task<> AssassinSpinningShurikenHandler::SpawnAfterDelayAsync(ISpinningShurikenService* shurikens, Volley volley,
                                                                     std::shared_ptr<const bool> run)
{
    co_await Engine::Delay(SpawnDelaySeconds);
    // Read after the wait, because the session may have been reset during it.
    if (!*run)
        co_return;
    for (std::int32_t i = 0; i < volley.Count; ++i)
        shurikens->Spawn(volley.Origin,
                         VectorMathUtil::GetFanDirection(volley.Direction, i, volley.Count, MultiShotSpreadDeg),
                         volley.Speed, volley.Lifetime, volley.Damage, volley.SourceUnitConfigId, volley.CanSeeStealth,
                         volley.CanAttackAir);
}

void AssassinSpinningShurikenHandler::ResetSession()
{
    *_run = false;
    // Waiting volleys keep the old flag, now false, while later casts share this new one. Turning
    // the old flag back to true instead would revive the volleys that were just dropped.
    _run = std::make_shared<bool>(true);
}

AssassinTripleThrowHandler::AssassinTripleThrowHandler(Tavrik::Services::IRngService* rngService,
                                                       IUnitService* unitService,
                                                       const IUnitCollectionService* unitCollectionService,
                                                       const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                                                       const IUnitSubSkillStatsResolver* statsResolver)
    : _rngService(Required(rngService, "rngService"))
    , _unitService(Required(unitService, "unitService"))
    , _unitCollectionService(Required(unitCollectionService, "unitCollectionService"))
    , _configsProvider(Required(configsProvider, "configsProvider"))
    , _statsResolver(statsResolver)
{}

std::int32_t AssassinTripleThrowHandler::SubSkillId() const
{
    return UnitSubSkillIds::AssassinLv3TripleThrow;
}

std::int32_t AssassinTripleThrowHandler::ResolveStarCount(const IUnitSubSkillContext& ctx,
                                                          const UnitSubSkillConfig& config) const
{
    std::int32_t count = config.IntParam1 >= 1 ? config.IntParam1 : DefaultStarCount;
    if (!ctx.UnitStats().HasSubSkill(UnitSubSkillIds::AssassinLv9TripleThrowBoost))
        return count;
    const auto boost =
        SubSkillSupport::LookupRow(_statsResolver, _configsProvider, UnitSubSkillIds::AssassinLv9TripleThrowBoost);
    // The added half rounds to the nearest whole star: a boost of 1.5 on 3 stars gives 4.5 + 0.5 =
    // 5. Without a row or a positive factor the count stays as it was.
    if (boost && boost->FloatParam1 > 0)
        count = static_cast<std::int32_t>(boost->FloatParam1 * static_cast<float>(count) + 0.5f);
    return count;
}

bool AssassinTripleThrowHandler::OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config)
{
    const auto level = std::max(0, _unitCollectionService.GetUnitLevel(ctx.UnitConfigId()));
    // Probability is the chance at level 0 and FloatParam1 what each level adds: 10 with 2 per
    // level gives 20 percent at level 5.
    const float chance =
        std::clamp(config.Probability + config.FloatParam1 * static_cast<float>(level), 0.0f, MaxChancePercent);
    if (!Tavrik::Services::RngServiceExtensions::CheckChance(_rngService, chance))
        return false;
    const auto count = ResolveStarCount(ctx, config);
    // A small boost factor can bring the count down to 0, as 0.1 * 3 + 0.5 = 0.8 is cut to 0. The
    // roll has succeeded all the same, so this still counts as a trigger.
    if (count <= 0)
        return true;
    // FloatParam2 is the spread in degrees. Spread and damage multiplier take their defaults when
    // they are 0 or less, but a Period of 0 is a real value and only negative ones are raised to
    // it.
    _unitService.TryFireAssassinExtraThrow(
        ctx.UnitConfigId(), count, config.FloatParam2 > 0 ? config.FloatParam2 : DefaultSpreadDeg,
        config.DamageMultiplier > 0 ? config.DamageMultiplier : DefaultDamageMultiplier, std::max(config.Period, 0.0f));
    return true;
}

} // namespace Quellmark
