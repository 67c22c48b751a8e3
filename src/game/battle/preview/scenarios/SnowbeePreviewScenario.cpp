/*
 * Lets the unit throw snowballs at a small cluster that keeps coming back, with three rings of
 * enemies around it. CreateServices builds the icicle and snowball services, Begin places the
 * enemies around _clusterCenter, and Tick forces a throw, moves the projectiles and then handles
 * the cluster's return. The rings are spawned once and their handles kept in _ring, so that
 * survivors can be healed whenever a new cluster appears. OnEnd clears the projectiles and those
 * handles.
 */
#include "game/battle/preview/scenarios/SnowbeePreviewScenario.h"

#include "game/battle/damage/CombatService.h"
#include "game/battle/debuffs/DebuffService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/preview/PreviewSubstitutes.h"
#include "game/battle/skills/objects/IcicleFacade.h"
#include "game/battle/skills/objects/IcicleProjectileService.h"
#include "game/battle/skills/objects/SnowballProjectileService.h"
#include "game/battle/skills/objects/SnowballRollingFacade.h"
#include "game/battle/units/UnitService.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/platform/pools/PrefabPoolRegistry.h"

#include <cmath>
#include <numbers>

namespace Quellmark {
namespace {

struct EmptyPools
{
    PrefabPoolRegistry<IcicleFacade> Icicles;
    PrefabPoolRegistry<SnowballRollingFacade> Snowballs;
};

// Takes degrees, with 0 pointing along positive X and 90 along positive Y: radius 2 at 90 degrees
// lies 2 above the centre.
Engine::Vector2 OnCircle(Engine::Vector2 center, float radius, float angleDeg)
{
    const float radians = angleDeg * std::numbers::pi_v<float> / 180.0f;
    return center + Engine::Vector2{std::cos(radians), std::sin(radians)} * radius;
}

} // namespace

SnowbeePreviewScenario::SnowbeePreviewScenario() = default;
SnowbeePreviewScenario::~SnowbeePreviewScenario() = default;

void SnowbeePreviewScenario::CreateServices(PreviewCombatContext& context, PreviewUnitServiceDeps& deps)
{
    auto empty = std::make_shared<EmptyPools>();
    // Held by the scenario because the services may be built on pools inside this object, which
    // would otherwise be gone when the method returns.
    _emptyPools = empty;
    auto* iciclePool = PreviewCombatContext::TryResolveGlobal<IPrefabPool<IcicleFacade>>();
    auto* snowballPool = PreviewCombatContext::TryResolveGlobal<IPrefabPool<SnowballRollingFacade>>();
    // The icicle service comes first, since the snowball service is given a pointer to it.
    _icicles = std::make_shared<IcicleProjectileService>(iciclePool ? *iciclePool : empty->Icicles, *context.Combat,
                                                         context.DamageText.get());
    _snowballs = std::make_shared<SnowballProjectileService>(
        snowballPool ? *snowballPool : empty->Snowballs, *context.Combat, context.Debuff.get(),
        context.DamageText.get(), _icicles.get(), context.VfxService, context.Session.get());
    deps.Snowball = _snowballs.get();
}

void SnowbeePreviewScenario::Begin(PreviewCombatContext& context)
{
    // Must be set before any spawning, as both the rings and the cluster are placed around it.
    _clusterCenter = context.ScreenCenter + ClusterCenterOffset;
    OverrideStats(context, {.MoveSpeed = 0.0f, .SkillRange = SkillRangeOverride});
    context.UnitService->ForceSummon(UnitId);
    SpawnRing(context, Ring1Radius, Ring1AnglesDeg);
    SpawnRing(context, Ring2Radius, Ring2AnglesDeg);
    SpawnRing(context, Ring3Radius, Ring3AnglesDeg);
    SpawnCluster(context);
}

void SnowbeePreviewScenario::Tick(PreviewCombatContext& context, float deltaTime)
{
    const std::int32_t cluster = context.Enemies->CountByTag(TagCluster);
    // A throw is forced only at a complete cluster with no snowball active, so once one member has
    // fallen there is no further forced throw until the cluster is back.
    if (cluster == static_cast<std::int32_t>(ClusterOffsets.size()) && _snowballs->ActiveCount() == 0)
        FillMana(context);
    _snowballs->Update(deltaTime);
    _icicles->Update(deltaTime);
    // Counted afresh because the updates above may have killed cluster enemies; the count taken at
    // the top would be a tick late.
    if (!TickRespawn(_respawnTimer, ClusterRespawnDelay, context.Enemies->CountByTag(TagCluster) > 0, deltaTime))
        return;
    // Living ring enemies return to full health along with the new cluster; dead ones are skipped,
    // and their handles stay in the list until OnEnd.
    for (const auto& ring : _ring)
        if (ring->Facade && ring->Facade->IsAlive())
            ring->Facade->Model()->CurrentHp.SetValue(ring->Facade->Model()->MaxHp);
    SpawnCluster(context);
}

void SnowbeePreviewScenario::SpawnRing(PreviewCombatContext& context, float radius, std::span<const float> anglesDeg)
{
    for (const float angle : anglesDeg)
    {
        // A spawn that yields no enemy is left out, so Tick can use every handle in _ring without
        // a null check on the handle itself.
        if (const auto enemy = SpawnEnemy(context, RingEnemy, OnCircle(_clusterCenter, radius, angle)))
            _ring.push_back(enemy);
    }
}

void SnowbeePreviewScenario::SpawnCluster(PreviewCombatContext& context) const
{
    for (const auto offset : ClusterOffsets)
        SpawnEnemy(context, ClusterEnemy, _clusterCenter + offset);
}

void SnowbeePreviewScenario::OnEnd(PreviewCombatContext&)
{
    _snowballs->DespawnAll();
    _icicles->DespawnAll();
    _ring.clear();
}

} // namespace Quellmark
