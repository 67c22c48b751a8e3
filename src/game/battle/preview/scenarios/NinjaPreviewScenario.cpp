/*
 * Keeps a stationary thrower busy with two sorts of targets: roamers scattered over an area, and
 * close targets in fixed slots. CreateServices makes the projectile, shuriken and clone services;
 * Begin works out the area, caches the shuriken's values and summons the unit; Tick then updates
 * the services and refills whatever is lacking. Deaths come back through OnEnemyDied, which keeps
 * the roamer count and the slots true for those refills. The spinning shuriken is spawned directly
 * by the scenario and not through a cast. OnEnd clears everything and leaves one delayed sweep
 * running.
 */
#include "game/battle/preview/scenarios/NinjaPreviewScenario.h"

#include "engine/async/Waits.h"
#include "framework/services/RngService.h"
#include "game/battle/damage/CombatService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/preview/PreviewSubstitutes.h"
#include "game/battle/skills/objects/SpinningShurikenService.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/battle/skills/projectiles/ProjectileService.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/units/subskills/AssassinSubSkillHandlers.h"
#include "game/battle/units/subskills/ShadowCloneService.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {
namespace {

// Clones may still throw after the world stopped: a second sweep a moment later takes their shots too.
// It holds the world, whose services its projectiles were made over, until it has run.
Engine::Task<> SweepLateProjectilesAsync(std::shared_ptr<PreviewCombatContext> world,
                                         std::shared_ptr<ProjectileService> projectiles, double delaySeconds)
{
    try
    {
        // Both shared pointers were taken by value and live in the coroutine's frame, so the
        // service is still there after the wait even if the scenario has let go of it.
        co_await Engine::Delay(delaySeconds);
        projectiles->DespawnAll();
    }
    catch (const std::exception&)
    {
        // The sweep ends by itself; the world it served is gone.
    }
    // The projectiles' service goes before the world it was made over.
    projectiles.reset();
    world.reset();
}

float Draw(Tavrik::Services::RngService& rng, float min, float max)
{
    return static_cast<float>(rng.Range(min, max, true));
}

} // namespace

void NinjaPreviewScenario::CreateServices(PreviewCombatContext& context, PreviewUnitServiceDeps& deps)
{
    auto* projectilePool = PreviewCombatContext::TryResolveGlobal<IPrefabPool<ProjectileFacade>>();
    _projectiles = CreateProjectileService(context, context.UnitBounds);
    // Without either of them the unit gets neither service through deps, and the shurikens and
    // clones stay null; Tick and OnEnd therefore check each service on its own.
    if (!_projectiles || !projectilePool)
        return;
    _shurikens = std::make_shared<SpinningShurikenService>(*projectilePool, *context.Combat, context.DamageText.get(),
                                                           nullptr, context.CameraController.get(),
                                                           context.RelicService, &context.ConfigsProvider);
    // The clones throw through a bare pointer to the projectile service, so that service has to
    // outlive them.
    _clones = std::make_shared<ShadowCloneService>(&context.UnitPool, _projectiles.get(), context.ConfigsProvider,
                                                   context.SubSkillStatsResolver.get());
    deps.Projectile = _projectiles.get();
    deps.ShadowClone = _clones.get();
}

void NinjaPreviewScenario::Begin(PreviewCombatContext& context)
{
    ListenForDeaths(context);
    _home = context.UnitBunkerPosition + Engine::Vector2{0.0f, AssaultHomeOffsetY};
    const auto& view = context.ViewRect;
    const float left = view.X + RoamerAreaHorizontalInset;
    // The two max calls keep the area from turning inside out in a small view: the width is at
    // least 0, the height at least 0.5. With the bottom at -4 and a computed top of -4.2, the top
    // becomes -3.5.
    const float right = std::max(left, view.X + view.Width - RoamerAreaHorizontalInset);
    const float bottom = view.Y + RoamerAreaBottomInset;
    const float top = std::max(bottom + 0.5f, context.ScreenCenter.Y + RoamerAreaTopLocalY);
    _roamerArea = Engine::Rect{left, bottom, right - left, top - bottom};
    _roamerCount = 0;
    _roamerRefillTimer = 0;
    _shurikenTimer = ShurikenFirstSpawnDelay;

    OverrideStats(context, {.MoveSpeed = 0.0f});
    OverrideSubSkill(context, ShadowCloneSubSkillId, &UnitSubSkillConfig::FloatParam2, CloneStandOffset);
    Register(context, std::make_shared<AssassinTripleThrowHandler>(
                          context.Rng.get(), context.UnitService.get(), context.MaxLevelCollection.get(),
                          &context.ConfigsProvider, context.SubSkillStatsResolver.get()));
    // Done after the overrides, since it resolves the unit's stats and keeps the results for the
    // whole run.
    CacheShuriken(context);
    context.UnitService->ForceSummon(UnitId);
    // Slots only get their first delay here and are filled from Tick, whereas the roamers below
    // appear at once.
    for (auto& slot : _closeSlots)
        slot = {.Enemy = nullptr, .Timer = CloseSlotFirstSpawnDelay};
    for (std::int32_t i = 0; i < RoamerTargetCount; ++i)
        SpawnRoamer(context);
}

// Reads the shuriken's values once, so later stat changes do not reach it. Each value falls back
// separately: a row with a DamageMultiplier of 0 and a FloatParam1 of 6 gives the fallback
// multiplier but a speed of 6. With no row, both fallbacks apply. The damage itself comes from the
// same function that the sub-skill's handler offers.
void NinjaPreviewScenario::CacheShuriken(PreviewCombatContext& context)
{
    const EffectiveUnitStats stats = context.StatsResolver->Resolve(UnitId);
    _canDetectStealth = stats.CanDetectStealth;
    _canAttackAir = stats.CanAttackAir;
    float factor = ShurikenFallbackDamageMultiplier;
    _shurikenSpeed = ShurikenFallbackSpeed;
    if (const auto row = context.SubSkillStatsResolver->TryGetEffective(SpinningShurikenSubSkillId))
    {
        factor = row->DamageMultiplier > 0.0f ? row->DamageMultiplier : ShurikenFallbackDamageMultiplier;
        _shurikenSpeed = row->FloatParam1 > 0.0f ? row->FloatParam1 : ShurikenFallbackSpeed;
    }
    _shurikenDamage = AssassinSpinningShurikenHandler::ResolveDamage(stats.BaseDamage, factor);
}

void NinjaPreviewScenario::SpawnRoamer(PreviewCombatContext& context)
{
    auto& rng = *context.LayoutRng;
    Engine::Vector2 point;
    // Draws again while the point is too close to the unit. The tries are limited, and when they
    // run out the last point is used even if it is too close, so this cannot loop forever.
    for (std::int32_t attempt = 0; attempt < RoamerSpawnAttempts; ++attempt)
    {
        point = {Draw(rng, _roamerArea.X, _roamerArea.X + _roamerArea.Width),
                 Draw(rng, _roamerArea.Y, _roamerArea.Y + _roamerArea.Height)};
        if (Engine::Vector2::Distance(point, _home) >= RoamerMinDistanceFromUnit)
            break;
    }
    const auto roamer = SpawnEnemy(context, Roamer, point, context.UnitBunkerPosition);
    if (!roamer)
        return;
    roamer->SpeedMultiplier = Draw(rng, RoamerSpeedMulMin, RoamerSpeedMulMax);
    // Counted only after a successful spawn; a shortfall is made up by RefillRoamers.
    ++_roamerCount;
}

void NinjaPreviewScenario::SpawnCloseTarget(PreviewCombatContext& context, std::size_t slot)
{
    auto kind = CloseTarget;
    // The slot number serves as the tag, so TagRoamer must differ from each slot index; otherwise
    // OnEnemyDied would take a close target for a roamer and never free its slot.
    kind.Tag = static_cast<std::int32_t>(slot);
    _closeSlots[slot].Enemy = SpawnEnemy(context, kind, context.ScreenCenter + CloseSlotOffsets[slot]);
    // A failed spawn leaves the slot empty, and the fresh delay keeps RefillCloseSlots from trying
    // again on each tick.
    if (!_closeSlots[slot].Enemy)
        _closeSlots[slot].Timer = CloseSlotRespawnDelay;
}

void NinjaPreviewScenario::Tick(PreviewCombatContext& context, float deltaTime)
{
    FillMana(context);
    if (_clones)
        _clones->Update(deltaTime);
    if (_projectiles)
        _projectiles->Update(deltaTime);
    if (_shurikens)
        _shurikens->Update(deltaTime);
    KeepShurikenFlying(context, deltaTime);
    RefillCloseSlots(context, deltaTime);
    RefillRoamers(context, deltaTime);
}

// The timer runs only while no shuriken is active, so the respawn delay is the pause after the
// last one is gone and not the time between two spawns.
void NinjaPreviewScenario::KeepShurikenFlying(PreviewCombatContext& context, float deltaTime)
{
    if (!_shurikens || _shurikens->ActiveCount() > 0)
        return;
    _shurikenTimer -= deltaTime;
    if (_shurikenTimer > 0.0f)
        return;
    // Used when no roamer qualifies: straight down, before the jitter.
    Engine::Vector2 direction{0.0f, -1.0f};
    float nearest = 0.0f;
    for (const auto& enemy : context.Enemies->Handles())
    {
        if (enemy->Tag != TagRoamer || !enemy->Facade)
            continue;
        const float distance = Engine::Vector2::Distance(_home, enemy->Facade->Position());
        // A nearest of 0 means that none has been found yet, which works because distances up to
        // 0.01 are skipped; that also avoids normalizing a vector of almost no length. With
        // roamers at 0.005, 3 and 2, the first is passed over, 3 is taken and 2 then replaces it.
        if (distance > 0.01f && (nearest == 0.0f || distance < nearest))
        {
            nearest = distance;
            direction = (enemy->Facade->Position() - _home).Normalized();
        }
    }
    direction = direction.Rotated(Draw(*context.LayoutRng, -ShurikenAimJitterDeg, ShurikenAimJitterDeg));
    _shurikens->Spawn(_home, direction, _shurikenSpeed, ShurikenLifetime, _shurikenDamage, UnitId, _canDetectStealth,
                      _canAttackAir);
    _shurikenTimer = ShurikenRespawnDelay;
}

void NinjaPreviewScenario::RefillCloseSlots(PreviewCombatContext& context, float deltaTime)
{
    for (std::size_t i = 0; i < _closeSlots.size(); ++i)
    {
        if (_closeSlots[i].Enemy)
            continue;
        // Counts down only while the slot is empty, so each slot's delay starts with the death of
        // its own target.
        _closeSlots[i].Timer -= deltaTime;
        if (_closeSlots[i].Timer <= 0.0f)
            SpawnCloseTarget(context, i);
    }
}

void NinjaPreviewScenario::RefillRoamers(PreviewCombatContext& context, float deltaTime)
{
    if (_roamerCount >= RoamerTargetCount)
    {
        // Held at the full interval while the count is complete, so a replacement comes one
        // interval after a death. If two die together, the second is replaced an interval after
        // the first.
        _roamerRefillTimer = RoamerRefillInterval;
        return;
    }
    _roamerRefillTimer -= deltaTime;
    if (_roamerRefillTimer > 0.0f)
        return;
    SpawnRoamer(context);
    _roamerRefillTimer = RoamerRefillInterval;
}

void NinjaPreviewScenario::OnEnemyDied(const PreviewEnemy& enemy)
{
    // Roamers are tracked by number alone; close targets are matched by handle, so that exactly
    // the slot that held the dead enemy is freed.
    if (enemy->Tag == TagRoamer)
    {
        --_roamerCount;
        return;
    }
    for (auto& slot : _closeSlots)
        if (slot.Enemy == enemy)
        {
            slot.Enemy = nullptr;
            slot.Timer = CloseSlotRespawnDelay;
        }
}

void NinjaPreviewScenario::OnEnd(PreviewCombatContext& context)
{
    // The handles are dropped first, so the slots no longer hold enemies of a scene that is
    // ending.
    for (auto& slot : _closeSlots)
        slot.Enemy = nullptr;
    if (_clones)
        _clones->CleanupSession();
    if (_shurikens)
        _shurikens->DespawnAll();
    if (_projectiles)
    {
        _projectiles->DespawnAll();
        // Nothing waits for this task, so it is given shared ownership of the world and of the
        // projectile service, and may finish after the scenario is gone.
        SweepLateProjectilesAsync(context.Self.lock(), _projectiles, LateProjectileSweepDelay);
    }
}

} // namespace Quellmark
