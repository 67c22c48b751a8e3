/*
 * Deals the damage of a straight laser shot and of the two follow-ups it can leave behind. Execute
 * hits at once through FireLaser, then may queue an echo and start a sweep; UpdateInternal
 * advances both on later ticks. An echo goes back through FireLaser with its stored context, while
 * a sweep carries its own damage, config and struck ids into SweepDamage. Hits can change the
 * lists or request a clear, so the update takes an entry out before hitting and stops once a clear
 * is pending.
 */
#include "game/battle/skills/patterns/PiercingLaserPattern.h"

#include "engine/physics/PhysicsWorld.h"
#include "framework/services/PrivateSeeds.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/DamageTextStyleResolver.h"
#include "game/battle/effects/ILaserVfxService.h"
#include "game/battle/effects/LaserLineFacade.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/battle/skills/patterns/BonusDamageHelper.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/models/EnemyModel.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Quellmark {

namespace {

constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;

} // namespace

PiercingLaserPattern::PiercingLaserPattern(ILaserVfxService* laserVfxService, Contracts::IVfxService* vfxService,
                                           IPrefabPool<LaserLineFacade>* laserPool)
    : ReentrantTickService("PiercingLaserPattern")
    , _laserVfxService(laserVfxService)
    , _vfxService(vfxService)
    , _laserPool(laserPool)
    , _rng(Tavrik::Services::PrivateSeeds::For("PiercingLaserPattern"))
{
    _sweeps.reserve(4);
    _pendingEchoes.reserve(4);
}

// Prefers the nearest enemy the selector returns, then the board's projectile direction, then
// straight up when there are no board bounds. Called anew for an echo, so its aim can differ from
// the first shot's.
Engine::Vector2 PiercingLaserPattern::AimOf(const AttackContext& context)
{
    auto aim = context.BoardBounds ? context.BoardBounds->ProjectileDirection() : Engine::Vector2::Up();
    const auto target =
        TargetSelector::SelectNearestEnemy(context.PlayerPosition, context.EnemyViews(), context.CanAttackAir,
                                           std::unordered_set<std::int32_t>{}, context.KeptPlaces());
    if (target)
    {
        const auto offset = target->Position() - context.PlayerPosition;
        // The bound is on the squared distance: an enemy within 0.01 units keeps the fallback aim,
        // since so short an offset gives no dependable direction to normalise.
        if (offset.SqrLength() > 0.0001f)
            aim = offset.Normalized();
    }
    return aim;
}

bool PiercingLaserPattern::Execute(const AttackContext& context)
{
    FireLaser(context, AimOf(context));
    // Stores the context by value, because the echo fires in a later tick. That echo calls
    // FireLaser and not Execute, so it queues no further echo and rolls no sweep.
    if (context.ResearchBonus.EchoAttackDelay > 0)
        _pendingEchoes.push_back({.Context = context, .Remaining = context.ResearchBonus.EchoAttackDelay});
    TryStartSweep(context);
    return true;
}

void PiercingLaserPattern::FireLaser(const AttackContext& context, Engine::Vector2 aim)
{
    const auto origin = context.PlayerPosition;
    const auto length = context.Config.LaserLength;
    const auto angleDeg = std::atan2(aim.Y, aim.X) * RadToDeg;
    if (_laserVfxService)
        _laserVfxService->SpawnLaser(origin, aim, length);
    if (_vfxService)
        _vfxService->SpawnEffect(origin, AddressableKeys::PiercingLaserStartVfx, 1, angleDeg, StartVfxDuration);
    // The beam's picture is only as long as the row says; its reach is the skill's range when longer.
    const auto reach = std::max(length, context.FinalRange);
    const auto payload = context.ToDamagePayload(1);
    const auto services = SkillHitServices::Of(context);
    // Centred half the reach along the aim, so the box begins at the origin: a reach of 10 covers
    // 0 to 10 units ahead and 0.15 to either side.
    const auto hits = Engine::PhysicsWorld::Current().OverlapBox(origin + aim * (reach / 2), {reach, LaserWidth},
                                                                 angleDeg, CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
        if (const auto enemy = AoEDamageHelper::TryGetHittable(hit, context.CanSeeStealth, context.CanAttackAir))
            AoEDamageHelper::HitEnemy(enemy, payload, context.Config, origin, services);
}

void PiercingLaserPattern::TryStartSweep(const AttackContext& context)
{
    const auto chance = context.ResearchBonus.RotatingLaserChance;
    const auto seconds = context.ResearchBonus.RotatingLaserSecondsPerRevolution;
    if (chance <= 0 || seconds <= 0 || !_laserPool)
        return;
    // The draw runs from 0 up to 1, so a chance of 0.2 starts a sweep on about one shot in five.
    if (std::uniform_real_distribution<float>(0, 1)(_rng) >= chance)
        return;
    const auto origin = context.PlayerPosition;
    Engine::Handle<LaserLineFacade> line;
    // The line points straight up, where the sweep's angle begins, and its duration is in effect
    // endless, so ReturnLaser has to give it back. If none spawns, no sweep starts.
    if (!_laserPool->TrySpawn(AddressableKeys::LaserLineVfx,
                              LaserLineSpawnData{.StartPosition = origin,
                                                 .EndPosition = origin + Engine::Vector2{0, context.Config.LaserLength},
                                                 .Duration = std::numeric_limits<float>::max()},
                              line))
        return;
    // Ticks bring no context, so the services are kept for later hits. They are held once for the
    // pattern: a new sweep sets them for those already turning as well.
    _combatService = context.CombatService;
    _damageTextService = context.DamageTextService;
    _debuffService = context.DebuffService;
    _sweeps.push_back({.SkillId = context.SkillId,
                       .Damage = context.ToDamagePayload(1),
                       .Config = context.Config,
                       .Origin = origin,
                       .LaserLength = context.Config.LaserLength,
                       .SecondsPerRevolution = seconds,
                       .Elapsed = 0,
                       .Laser = std::move(line),
                       .HitIds = {}});
}

void PiercingLaserPattern::UpdateInternal(float deltaTime)
{
    // Walked from the back, so an erase shifts just entries already visited, and echoes added by
    // the hits wait for the next tick.
    for (auto i = _pendingEchoes.size(); i-- > 0;)
    {
        _pendingEchoes[i].Remaining -= deltaTime;
        if (_pendingEchoes[i].Remaining > 0)
            continue;
        // Taken out first: the echo's own hits may add to the list.
        const auto context = std::move(_pendingEchoes[i].Context);
        _pendingEchoes.erase(_pendingEchoes.begin() + static_cast<std::ptrdiff_t>(i));
        FireLaser(context, AimOf(context));
        if (ClearPending())
            return;
    }
    for (auto i = _sweeps.size(); i-- > 0;)
    {
        // Taken out for its hits, which may add sweeps to the list, and put back unless it is done.
        auto sweep = std::move(_sweeps[i]);
        sweep.Elapsed += deltaTime;
        const auto t = std::clamp(sweep.Elapsed / sweep.SecondsPerRevolution, 0.0f, 1.0f);
        // Starts at 90 degrees and falls, which turns clockwise: t = 0.25 gives angle 0, pointing
        // right, and t = 0.5 points straight down.
        const auto angle = std::numbers::pi_v<float> / 2 - 2 * std::numbers::pi_v<float> * t;
        const Engine::Vector2 direction{std::cos(angle), std::sin(angle)};
        if (sweep.Laser)
            sweep.Laser->UpdateLine(sweep.Origin, sweep.Origin + direction * sweep.LaserLength);
        SweepDamage(sweep, direction, angle);
        // With a clear pending even a finished sweep goes back into its slot, because
        // ClearAllInternal returns the lines of the sweeps it finds in the list.
        if (t >= 1 && !ClearPending())
        {
            ReturnLaser(sweep);
            _sweeps.erase(_sweeps.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
            _sweeps[i] = std::move(sweep);
        if (ClearPending())
            return;
    }
}

void PiercingLaserPattern::SweepDamage(ActiveSweep& sweep, Engine::Vector2 direction, float angleRad)
{
    const auto length = sweep.LaserLength;
    const auto hits =
        Engine::PhysicsWorld::Current().OverlapBox(sweep.Origin + direction * (length / 2), {length, LaserWidth},
                                                   angleRad * RadToDeg, CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, sweep.Damage.CanSeeStealth, sweep.Damage.CanAttackAir);
        // The ids last as long as the sweep, so an enemy that stays under the beam for several
        // ticks is struck once.
        if (!enemy || !sweep.HitIds.insert(enemy->InstanceId()).second)
            continue;
        // Read before the damage goes out, so the number shown and the debuff use the enemy's
        // state and place at the moment it was struck.
        const bool bonus = BonusDamageHelper::IsBonusActive(sweep.Damage, enemy);
        const auto position = enemy->Position();
        const auto model = enemy->Model();
        if (!_combatService)
            continue;
        if (const auto dealt = _combatService->ApplyDirectDamage(model, sweep.Damage); dealt > 0)
            DamageTextStyleResolver::ShowDamage(_damageTextService, dealt, position, sweep.SkillId.Element, bonus,
                                                std::nullopt);
        RollSweepDebuff(sweep, *model, position, direction);
    }
}

void PiercingLaserPattern::RollSweepDebuff(const ActiveSweep& sweep, EnemyModel& model, Engine::Vector2 position,
                                           Engine::Vector2 direction)
{
    const auto& config = sweep.Config;
    if (config.DebuffType == DebuffType::None || !_debuffService)
        return;
    if (config.DebuffChance < 1 && std::uniform_real_distribution<float>(0, 1)(_rng) > config.DebuffChance)
        return;
    // Knockback pushes along the beam, away from the sweep's origin, and takes value before
    // duration, the reverse of ApplyDebuff.
    if (config.DebuffType == DebuffType::Knockback)
        _debuffService->ApplyKnockback(model, direction, config.DebuffValue, config.DebuffDuration);
    else
        _debuffService->ApplyDebuff(model, config.DebuffType, config.DebuffDuration, config.DebuffValue, position);
}

// Empties the handle too, so a second call for the same sweep despawns nothing.
void PiercingLaserPattern::ReturnLaser(ActiveSweep& sweep)
{
    if (sweep.Laser && _laserPool)
        _laserPool->Despawn(sweep.Laser);
    sweep.Laser = {};
}

void PiercingLaserPattern::ClearAllInternal()
{
    for (auto& sweep : _sweeps)
        ReturnLaser(sweep);
    _sweeps.clear();
    _pendingEchoes.clear();
}

// Drops one skill's sweeps and echoes and leaves the others running. Both walks go backwards:
// erasing index 2 moves down index 3, which was already checked.
void PiercingLaserPattern::RemoveSkillPending(Quellmark::SkillId skillId)
{
    for (auto i = _sweeps.size(); i-- > 0;)
        if (_sweeps[i].SkillId == skillId)
        {
            ReturnLaser(_sweeps[i]);
            _sweeps.erase(_sweeps.begin() + static_cast<std::ptrdiff_t>(i));
        }
    for (auto i = _pendingEchoes.size(); i-- > 0;)
        if (_pendingEchoes[i].Context.SkillId == skillId)
            _pendingEchoes.erase(_pendingEchoes.begin() + static_cast<std::ptrdiff_t>(i));
}

} // namespace Quellmark
