/*
 * Keeps bounties arriving around the summoned berserker and clears room when the field is full.
 * Begin resets the run, puts the overrides and handlers in place before summoning the unit, and
 * sends the first bounty; Tick then watches the tap-dance stack, counts down to the next arrival
 * and sends it. A bounty is tied to its place by its Tag, an index into _slotTaken, which is set
 * on a successful spawn and cleared by either KillOldest or OnEnemyDied.
 */
#include "game/battle/preview/scenarios/BerserkerPreviewScenario.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/damage/CombatService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/preview/PreviewSubstitutes.h"
#include "game/battle/preview/UnitCombatPreviewStageView.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/units/subskills/BerserkerSubSkillHandlers.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Quellmark {

BerserkerPreviewUpgradeLevel::BerserkerPreviewUpgradeLevel(std::int32_t level)
    : _level(level < 2 ? 1 : level)
{}

Engine::Vector2 BerserkerPreviewScenario::ResolveUnitBunkerPosition(const UnitCombatPreviewStageView& stage) const
{
    return stage.Camera()->Owner().Transform().Position().XY() + Engine::Vector2{0.0f, AssaultHomeOffsetY};
}

void BerserkerPreviewScenario::Begin(PreviewCombatContext& context)
{
    _center = context.ScreenCenter;
    _spawnCount = 0;
    _lastStack = 0;
    _spawnInterval = InitialSpawnInterval;
    _spawnTimer = 0;
    _slotTaken.fill(false);
    // The detect range is raised to 2.4 where it is smaller and otherwise kept, so the forced
    // skill range does not reach past it.
    context.StatsResolver->SetOverride(UnitId, [](const EffectiveUnitStats& stats) {
        return PreviewStatsOverride::With(stats, {.DetectRange = std::max(stats.DetectRange, SkillRangeOverride),
                                                  .SkillRange = SkillRangeOverride,
                                                  .ManaAmount = ManaAmountOverride});
    });
    OverrideSubSkill(context, RagnarokSubSkillId, &UnitSubSkillConfig::Duration, InfiniteDuration);
    auto* units = context.UnitService.get();
    // The handler receives a bare pointer, so the _upgradeLevel member keeps the fixed level alive
    // for it.
    _upgradeLevel = std::make_shared<BerserkerPreviewUpgradeLevel>(RagnarokUpgradeLevel);
    Register(context, std::make_shared<BerserkerRagnarokHandler>(context.Rng.get(), units, _upgradeLevel.get()));
    Register(context, std::make_shared<BerserkerBunkerEmpowerHandler>(units, context.Session.get()));
    _tapDancer = std::make_shared<BerserkerTapDancerHandler>(units);
    Register(context, _tapDancer);
    // A dead bounty frees its slot.
    ListenForDeaths(context);
    units->ForceSummon(UnitId);
    SendBounty(context);
}

void BerserkerPreviewScenario::Tick(PreviewCombatContext& context, float deltaTime)
{
    if (_tapDancer)
    {
        const std::int32_t stack = _tapDancer->GetStack(UnitId);
        // Only a fall from a positive stack to zero counts, so ticks without a stack do not reset
        // the pace again and again. The timer already running is left alone; the 6-second interval
        // applies from the next bounty.
        if (_lastStack > 0 && stack == 0)
            _spawnInterval = InitialSpawnInterval;
        _lastStack = stack;
    }
    _spawnTimer -= deltaTime;
    if (_spawnTimer > 0.0f)
        return;
    if (context.Enemies->Count() >= MaxConcurrentBounties)
        KillOldest(context);
    SendBounty(context);
}

void BerserkerPreviewScenario::SendBounty(PreviewCombatContext& context)
{
    // The wait is taken before the interval shrinks and before anything can fail: the waits go
    // 6.0, 5.1, 4.335 and so on down to 2.5, and a failed spawn is tried again after a full wait.
    _spawnTimer = _spawnInterval;
    _spawnInterval = std::max(MinSpawnInterval, _spawnInterval * SpawnIntervalDecay);
    const auto free = std::ranges::find(_slotTaken, false);
    if (free == _slotTaken.end())
        return;
    const auto slot = static_cast<std::size_t>(free - _slotTaken.begin());
    const float radians = SlotAngles[slot] * std::numbers::pi_v<float> / 180.0f;
    // Slot 0, at 240 degrees, lies about (-0.9, -1.3) from the centre, and its bounty starts at
    // 1.6 times that, about (-1.44, -2.08).
    const Engine::Vector2 onEllipse{std::cos(radians) * SlotRadiusX, std::sin(radians) * SlotRadiusY};
    const std::int32_t bountyId = BountyIds[static_cast<std::size_t>(_spawnCount) % BountyIds.size()];
    auto kind = Bounty;
    kind.Hp = NextHp(context);
    kind.Tag = static_cast<std::int32_t>(slot);
    if (!SpawnBounty(context, bountyId, kind, _center + onEllipse * SpawnRadiusScale, _center + onEllipse))
        return;
    _slotTaken[slot] = true;
    ++_spawnCount;
}

std::int64_t BerserkerPreviewScenario::NextHp(const PreviewCombatContext& context) const
{
    // An empty field gives 30000; with that bounty standing the next gets 33000, then 36000.
    std::int64_t largest = 0;
    for (const auto& enemy : context.Enemies->Handles())
        if (enemy->Facade && enemy->Facade->Model())
            largest = std::max(largest, enemy->Facade->Model()->MaxHp);
    return largest > 0 ? largest + BountyHpStep : BaseBountyHp;
}

void BerserkerPreviewScenario::KillOldest(PreviewCombatContext& context)
{
    const auto oldest = context.Enemies->Handles().front();
    // Bounties are spawned Immortal, so that is lifted before the hit. The slot is freed here for
    // SendBounty to use right away, and Tag becomes -1 so that the death report cannot free it
    // again after a new bounty has moved in.
    oldest->Immortal = false;
    if (oldest->Tag >= 0 && static_cast<std::size_t>(oldest->Tag) < _slotTaken.size())
        _slotTaken[static_cast<std::size_t>(oldest->Tag)] = false;
    oldest->Tag = -1;
    if (!oldest->Facade || !oldest->Facade->Model())
        return;
    const auto model = oldest->Facade->Model();
    // Twice the current hit points, worked out in 64 bits and capped to fit the 32-bit argument:
    // 30000 becomes 60000.
    const auto damage = std::min<std::int64_t>(2 * model->CurrentHp.Value(), std::numeric_limits<std::int32_t>::max());
    context.Combat->ApplyDirectDamage(model, static_cast<std::int32_t>(damage));
}

void BerserkerPreviewScenario::OnEnemyDied(const PreviewEnemy& enemy)
{
    if (enemy->Tag >= 0 && static_cast<std::size_t>(enemy->Tag) < _slotTaken.size())
        _slotTaken[static_cast<std::size_t>(enemy->Tag)] = false;
}

void BerserkerPreviewScenario::OnEnd(PreviewCombatContext&)
{
    _tapDancer = nullptr;
}

} // namespace Quellmark
