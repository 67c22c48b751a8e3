/*
 * Runs a fight of alternating clusters around one lasting bounty. CreateServices builds the storm
 * service and lends it to the unit, Begin bends the stats, summons the unit and places the first
 * enemies, and Tick drives the storms and the respawn timer. OnEnd clears the storms before it
 * lets the service go.
 */
#include "game/battle/preview/scenarios/VoltmanPreviewScenario.h"

#include "engine/core/Numbers.h"
#include "framework/services/MessageBrokerService.h"
#include "game/battle/damage/CombatService.h"
#include "game/battle/debuffs/DebuffService.h"
#include "game/battle/preview/PreviewSubstitutes.h"
#include "game/battle/skills/objects/PsionicStormFacade.h"
#include "game/battle/skills/objects/PsionicStormService.h"
#include "game/battle/units/UnitService.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>

namespace Quellmark {

void VoltmanPreviewScenario::CreateServices(PreviewCombatContext& context, PreviewUnitServiceDeps& deps)
{
    auto* pool = PreviewCombatContext::TryResolveGlobal<IPrefabPool<PsionicStormFacade>>();
    // Without the pool _storms stays null, which is why Tick and OnEnd test it.
    if (!pool)
        return;
    _storms = std::make_shared<PsionicStormService>(*pool, *context.Combat, context.Debuff.get(),
                                                    context.DamageText.get(), *context.Broker, *context.Rng);
    // A raw pointer: _storms keeps the service alive until OnEnd.
    deps.PsionicStorm = _storms.get();
}

void VoltmanPreviewScenario::Begin(PreviewCombatContext& context)
{
    OverrideStats(context, {.MoveSpeed = 0.0f});
    OverrideSubSkill(context, ElectrocuteSubSkillId, &UnitSubSkillConfig::Duration, ElectrocuteDurationOverride);
    context.UnitService->ForceSummon(UnitId);
    _home = context.UnitBunkerPosition + Engine::Vector2{0.0f, AssaultSpawnOffsetY};
    _nextSide = -1.0f;
    SpawnBounty(context, BountyId, Bounty, _home + Engine::Vector2{0.0f, BountyOffsetY});
    SpawnCluster(context);
}

std::int64_t VoltmanPreviewScenario::ClusterHp(float baseDamage)
{
    // A base damage of 10 gives 45 hit points; a base damage of 0 still gives 1.
    return std::max<std::int64_t>(1, Engine::RoundToInt(baseDamage * EnemyHpTickMultiplier));
}

void VoltmanPreviewScenario::SpawnCluster(PreviewCombatContext& context)
{
    auto kind = ClusterEnemy;
    // Resolved anew for each cluster, so hit points follow the unit's current damage.
    kind.Hp = ClusterHp(context.StatsResolver->Resolve(UnitId).BaseDamage);
    const Engine::Vector2 base = _home + Engine::Vector2{_nextSide * ClusterOffsetX, ClusterOffsetY};
    for (const auto offset : ClusterOffsets)
        SpawnEnemy(context, kind, base + offset);
    FillMana(context);
    _nextSide = -_nextSide;
}

void VoltmanPreviewScenario::Tick(PreviewCombatContext& context, float deltaTime)
{
    if (_storms)
        _storms->Update(deltaTime);
    // Counts only the tagged cluster: the immortal bounty has tag 0 and would otherwise hold the
    // timer back for good.
    if (TickRespawn(_respawnTimer, WaveRespawnDelay, context.Enemies->CountByTag(MobTag) > 0, deltaTime))
        SpawnCluster(context);
}

void VoltmanPreviewScenario::OnEnd(PreviewCombatContext&)
{
    if (_storms)
        _storms->DespawnAll();
    _storms = nullptr;
}

} // namespace Quellmark
