/*
 * Plays the rocketman's two alternating phases as a loop driven by Tick. Begin installs the stat
 * overrides, summons the unit and starts the first phase; StartPhase spawns that phase's enemies
 * and resets its timers. Tick then forces one cast after the fire delay and watches for the end of
 * the phase. EndPhase clears the field and opens a transition, after which Tick starts the other
 * phase. The giant missile's chance follows _phase through an override, so a phase switch needs no
 * new override. CreateServices must run before the rest, since they use _rockets.
 */
#include "game/battle/preview/scenarios/RocketmanPreviewScenario.h"

#include "game/battle/damage/CombatService.h"
#include "game/battle/debuffs/DebuffService.h"
#include "game/battle/preview/PreviewSubstitutes.h"
#include "game/battle/skills/objects/RocketMissileService.h"
#include "game/battle/units/UnitService.h"

namespace Quellmark {

void RocketmanPreviewScenario::CreateServices(PreviewCombatContext& context, PreviewUnitServiceDeps& deps)
{
    _rockets = std::make_shared<RocketMissileService>(*context.Combat, context.Debuff.get(), *context.Rng,
                                                      context.DamageText.get(), context.VfxService, nullptr,
                                                      &context.Enemies->Roster(), nullptr);
    // Only a raw pointer is handed over; _rockets keeps the service alive.
    deps.RocketMissile = _rockets.get();
}

void RocketmanPreviewScenario::Begin(PreviewCombatContext& context)
{
    // A function rather than fixed values, because the split bonus is added to the count the unit
    // already has, while the other fields are replaced.
    context.StatsResolver->SetOverride(UnitId, [](const EffectiveUnitStats& stats) {
        return PreviewStatsOverride::With(stats,
                                          {.BaseDamage = ForcedBaseDamage,
                                           .MoveSpeed = 0.0f,
                                           .EffectValue = NoDistanceScaling,
                                           .ExplosionRadiusMultiplier = 1.0f,
                                           .RocketSplitCountBonus = stats.RocketSplitCountBonus + SplitCountBonus});
    });
    // Read at each rocket: a chance below 0.01 percent never succeeds with the preview's draws.
    context.SubSkillStatsResolver->SetOverride(GiantMissileSubSkillId, [this](UnitSubSkillConfig row) {
        // A tick deals 2000 * 0.3 = 600, the figure GiantTickDamage states and the line's hit
        // points are built from, so the three must change together.
        row.DamageMultiplier = GiantTickDamageMultiplier;
        row.Probability = _phase == Phase::Giant ? GiantProbabilityOn : GiantProbabilityOff;
        return row;
    });
    context.UnitService->ForceSummon(UnitId);
    _transitioning = false;
    StartPhase(context, Phase::Missile);
}

float RocketmanPreviewScenario::LineJitter(std::int32_t index)
{
    if (index == 0)
        return 0.0f;
    // The size shrinks with index % 3: index 1 gives -0.29, index 2 gives 0.23, index 3 gives
    // -0.35, then the sizes repeat with the signs swapped.
    const float magnitude = LineJitterX * (1.0f - static_cast<float>(index % 3) * 0.5f / 3.0f);
    return index % 2 == 0 ? magnitude : -magnitude;
}

void RocketmanPreviewScenario::StartPhase(PreviewCombatContext& context, Phase phase)
{
    _phase = phase;
    _linger = 0;
    _phaseTimer = 0;
    _fireDelay = FireDelay;
    if (phase == Phase::Giant)
        SpawnGiantLine(context);
    else
        SpawnMissileFormation(context);
}

void RocketmanPreviewScenario::SpawnMissileFormation(PreviewCombatContext& context) const
{
    const Engine::Vector2 center = context.ScreenCenter;
    auto kind = FormationEnemy;
    kind.Hp = CenterEnemyHp;
    for (const auto offset : CenterOffsets)
        SpawnEnemy(context, kind, center + offset);
    kind.Hp = CornerEnemyHp;
    for (const auto direction : CornerDirections)
    {
        const Engine::Vector2 corner =
            center + Engine::Vector2{direction.X * CornerOffsetX, direction.Y * CornerOffsetY};
        for (const auto offset : CornerOffsets)
            SpawnEnemy(context, kind, corner + offset);
    }
}

void RocketmanPreviewScenario::SpawnGiantLine(PreviewCombatContext& context) const
{
    const Engine::Vector2 target = context.UnitBunkerPosition + Engine::Vector2{0.0f, StationedSpawnOffsetY};
    for (std::int32_t i = 0; i < LineEnemyCount; ++i)
    {
        // The line is centred on the unit's column but its height comes from the screen: the head
        // is 0.2 above the middle and the ninth enemy, at 0.2 - 8 * 0.5, is 3.8 below it.
        const Engine::Vector2 at{target.X + LineJitter(i),
                                 context.ScreenCenter.Y + LineHeadOffsetY - LineSpacing * static_cast<float>(i)};
        SpawnEnemy(context, LineEnemy, at, target);
    }
}

bool RocketmanPreviewScenario::RocketsFlying() const
{
    return _rockets->ActiveCount() > 0 || _rockets->ActiveSplitCount() > 0 || _rockets->ActiveGiantCount() > 0;
}

void RocketmanPreviewScenario::Tick(PreviewCombatContext& context, float deltaTime)
{
    // Rockets are updated before the transition check, so the service keeps running between phases
    // too.
    _rockets->Update(deltaTime);
    if (_transitioning)
    {
        _transitionTimer -= deltaTime;
        if (_transitionTimer <= 0.0f)
        {
            _transitioning = false;
            // _phase still names the phase that ended, so the next one is simply the other.
            StartPhase(context, _phase == Phase::Missile ? Phase::Giant : Phase::Missile);
        }
        return;
    }
    _phaseTimer += deltaTime;
    // The countdown crosses zero once per phase, which makes this a single forced cast; StartPhase
    // arms it again.
    if (_fireDelay > 0.0f)
    {
        _fireDelay -= deltaTime;
        if (_fireDelay <= 0.0f)
            FillMana(context);
    }
    const bool cleared = context.Enemies->Count() == 0 && _fireDelay <= 0.0f;
    if (cleared)
        _linger += deltaTime;
    const float timeout = _phase == Phase::Missile ? MissilePhaseTimeout : GiantPhaseTimeout;
    // With the field empty, stray rockets can hold the phase open for at most 0.6 seconds; the
    // time limit, counted from the phase's start, ends it even with enemies left.
    if ((cleared && (!RocketsFlying() || _linger >= ClearLinger)) || _phaseTimer >= timeout)
        EndPhase(context);
}

void RocketmanPreviewScenario::EndPhase(PreviewCombatContext& context)
{
    // Both are removed so that neither leftover enemies nor rockets still in flight reach into the
    // next phase.
    context.Enemies->DespawnAll();
    _rockets->DespawnAll();
    _transitioning = true;
    _transitionTimer = TransitionDelay;
}

void RocketmanPreviewScenario::OnEnd(PreviewCombatContext&)
{
    _rockets->DespawnAll();
}

} // namespace Quellmark
