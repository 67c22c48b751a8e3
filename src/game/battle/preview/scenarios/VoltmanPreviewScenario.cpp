#include "game/battle/preview/scenarios/VoltmanPreviewScenario.h"

#include "engine/core/Numbers.h"
#include "framework/services/MessageBrokerService.h"
#include "game/battle/damage/CombatService.h"
#include "game/battle/debuffs/DebuffService.h"
#include "game/battle/preview/PreviewEnemyController.h"
#include "game/battle/preview/PreviewStatsResolvers.h"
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
    if (!pool)
        return;
    _storms = std::make_shared<PsionicStormService>(*pool, *context.Combat, context.Debuff.get(),
                                                    context.DamageText.get(), *context.Broker, *context.Rng);
    deps.PsionicStorm = _storms.get();
}

void VoltmanPreviewScenario::Begin(PreviewCombatContext& context)
{
    context.StatsResolver->SetOverride(
        UnitId, [](const EffectiveUnitStats& stats) { return PreviewStatsOverride::With(stats, {.MoveSpeed = 0.0f}); });
    context.SubSkillStatsResolver->SetOverride(ElectrocuteSubSkillId, [](UnitSubSkillConfig row) {
        row.Duration = ElectrocuteDurationOverride;
        return row;
    });
    context.UnitService->ForceSummon(UnitId);
    _home = context.UnitBunkerPosition + Engine::Vector2{0.0f, AssaultSpawnOffsetY};
    _nextSide = -1.0f;
    SpawnBounty(context);
    SpawnCluster(context);
}

std::int64_t VoltmanPreviewScenario::ClusterHp(float baseDamage)
{
    return std::max<std::int64_t>(1, Engine::RoundToInt(baseDamage * EnemyHpTickMultiplier));
}

void VoltmanPreviewScenario::SpawnBounty(PreviewCombatContext& context) const
{
    const auto bounty =
        context.Enemies->SpawnBounty(BountyId, _home + Engine::Vector2{0.0f, BountyOffsetY}, BountyHp, 0);
    if (!bounty)
        return;
    bounty->Motion = PreviewEnemyMotion::Hold;
    bounty->StopWhenElectrocuted = true;
    bounty->Immortal = true;
    bounty->HpFloorRatio = BountyHpFloorRatio;
}

void VoltmanPreviewScenario::SpawnCluster(PreviewCombatContext& context)
{
    const std::int64_t hp = ClusterHp(context.StatsResolver->Resolve(UnitId).BaseDamage);
    const Engine::Vector2 base = _home + Engine::Vector2{_nextSide * ClusterOffsetX, ClusterOffsetY};
    for (const auto offset : ClusterOffsets)
    {
        const auto enemy = context.Enemies->Spawn(EnemyConfigId, base + offset, hp, 0.0f, false);
        if (!enemy)
            continue;
        enemy->Motion = PreviewEnemyMotion::Hold;
        enemy->Tag = MobTag;
    }
    FillMana(context);
    _nextSide = -_nextSide;
}

void VoltmanPreviewScenario::Tick(PreviewCombatContext& context, float deltaTime)
{
    if (_storms)
        _storms->Update(deltaTime);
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
