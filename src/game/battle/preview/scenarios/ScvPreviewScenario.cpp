/*
 * Loops the miner's casts and shows each haul on its way to the bunker, while two patrols walk
 * back and forth across the view's bottom lanes. Tick runs three independent parts in turn: the
 * mining cycle, the delivery and the patrols. The mining cycle fills the mana, notices the cast by
 * the drop in mana and then starts a delivery through _deliveryStep, _deliveryTimer and
 * _deliveryGas. _gasCycle links the cycle to the gas sub-skill's override, which reads it whenever
 * the row is resolved.
 */
#include "game/battle/preview/scenarios/ScvPreviewScenario.h"

#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/units/UnitService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/types/UnitVfxKeys.h"

#include <algorithm>

namespace Quellmark {

void ScvPreviewScenario::Begin(PreviewCombatContext& context)
{
    _gasCycle = false;
    _castArmed = false;
    // A step equal to the count means that no haul is under way, so nothing is shown until the
    // first cast.
    _deliveryStep = DeliveryStepCount;
    OverrideStats(context, {.ManaAmount = ManaAmountOverride});
    // Read at each cast: the run the cast starts rolls gas on every other cycle.
    context.SubSkillStatsResolver->SetOverride(GasMiningSubSkillId, [this](UnitSubSkillConfig row) {
        row.FloatParam1 = 0.0f;
        row.Probability = _gasCycle ? 100.0f : 0.0f;
        return row;
    });
    _deliveryStart =
        context.UnitBunkerPosition + Engine::Vector2{0.0f, StationedSpawnOffsetY + MineralGetVerticalOffset};
    _deliveryEnd = context.StageBunkerPosition + Engine::Vector2{0.0f, BunkerReceiveOffsetY};
    context.UnitService->ForceSummon(UnitId);
    SpawnPatrol(context, 0, PatrolInitialProgress[0]);
    SpawnPatrol(context, 1, PatrolInitialProgress[1]);
}

void ScvPreviewScenario::Tick(PreviewCombatContext& context, float deltaTime)
{
    TickMiningCycle(context, deltaTime);
    TickDelivery(context, deltaTime);
    TickPatrols(context);
}

void ScvPreviewScenario::SpawnPatrol(PreviewCombatContext& context, std::int32_t lane, float progress) const
{
    const auto& view = context.ViewRect;
    // The lane picks the height, wrapping round the table, and its parity picks the direction:
    // lane 0 walks right, lane 1 left.
    const float y = view.Y + PatrolLaneYFromBottom[static_cast<std::size_t>(lane) % PatrolLaneYFromBottom.size()];
    const float left = view.X - PatrolEdgeMargin;
    const float right = view.X + view.Width + PatrolEdgeMargin;
    const bool leftToRight = lane % 2 == 0;
    const float start = leftToRight ? left : right;
    const float end = leftToRight ? right : left;
    // Progress runs from the lane's own starting edge: with edges at -5.9 and 5.9, 0.15 in lane 0
    // gives -4.13 and 0.42 in lane 1 gives 0.94.
    const float x = start + std::clamp(progress, 0.0f, 1.0f) * (end - start);
    auto kind = Patrol;
    // The tag remembers the lane, so that TickPatrols can send a replacement down the same one.
    kind.Tag = lane;
    SpawnEnemy(context, kind, {x, y}, Engine::Vector2{end, y});
}

void ScvPreviewScenario::TickMiningCycle(PreviewCombatContext& context, float deltaTime)
{
    auto& units = *context.UnitService;
    // The cast brings in the run that the cycle before it started, which rolled the other way.
    if (_castArmed && units.GetManaRatio(UnitId) < 1.0f)
    {
        _castArmed = false;
        _deliveryStep = 0;
        _deliveryTimer = DeliveryStepInterval;
        // At the first full bar _gasCycle turns true, so the first haul is minerals only; at the
        // second it turns false and the haul carries gas.
        _deliveryGas = !_gasCycle;
    }
    units.RestoreAllUnitsManaByRatio(deltaTime / CyclePeriod, {});
    if (!_castArmed && units.GetManaRatio(UnitId) >= 1.0f)
    {
        _castArmed = true;
        // Flipped once when the bar fills, before the cast is seen, and then left alone until the
        // next full bar; _castArmed stops it from flipping every tick while the unit waits.
        _gasCycle = !_gasCycle;
    }
}

void ScvPreviewScenario::TickDelivery(PreviewCombatContext& context, float deltaTime)
{
    if (_deliveryStep >= DeliveryStepCount)
        return;
    _deliveryTimer -= deltaTime;
    if (_deliveryTimer > 0.0f)
        return;
    // Steps advance even without an effect service, so the delivery still finishes.
    ++_deliveryStep;
    _deliveryTimer = DeliveryStepInterval;
    if (!context.VfxService)
        return;
    // Step 1 lands halfway and step 2 at the bunker; nothing is shown at the starting point
    // itself.
    const float along = std::min(1.0f, static_cast<float>(_deliveryStep) * 0.5f);
    const Engine::Vector2 point = _deliveryStart + (_deliveryEnd - _deliveryStart) * along;
    const Engine::Vector2 side{DualVfxHorizontalOffset, 0.0f};
    if (_deliveryGas)
    {
        context.VfxService->SpawnEffect(point - side, UnitVfxKeys::ScvMineralGet);
        context.VfxService->SpawnEffect(point + side, UnitVfxKeys::ScvGasGet);
    }
    else
        context.VfxService->SpawnEffect(point, UnitVfxKeys::ScvMineralGet);
}

void ScvPreviewScenario::TickPatrols(PreviewCombatContext& context) const
{
    auto& enemies = *context.Enemies;
    // Walked from the back, with the index checked again, because despawning and spawning change
    // the list during the loop.
    for (std::size_t i = enemies.Handles().size(); i-- > 0;)
    {
        if (i >= enemies.Handles().size())
            continue;
        const auto patrol = enemies.Handles()[i];
        if (!patrol->Facade)
            continue;
        const Engine::Vector2 toTarget = patrol->TargetPoint - patrol->Facade->Position();
        // The patrol's stop distance is half the arrival distance, 0.075 against 0.15, so it comes
        // within range before it halts.
        if (toTarget.SqrLength() > PatrolArriveDistance * PatrolArriveDistance)
            continue;
        const std::int32_t lane = patrol->Tag;
        enemies.Despawn(patrol);
        SpawnPatrol(context, lane, 0.0f);
    }
}

} // namespace Quellmark
