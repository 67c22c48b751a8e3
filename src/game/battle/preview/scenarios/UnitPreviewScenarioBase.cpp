/*
 * Gives the unit preview scripts their common machinery: placing the unit, timing respawns,
 * bending stats, spawning enemies with orders and tearing everything down. A scenario calls these
 * helpers from its own Begin and Tick. Handlers passed to Register and objects passed to Keep
 * collect in one list, and End empties that list after it has stopped the death callbacks and run
 * OnEnd. Spawned enemies go through Order, which writes the kind's behaviour onto the handle.
 */
#include "game/battle/preview/scenarios/UnitPreviewScenarioBase.h"

#include "engine/scene/SceneObject.h"
#include "game/battle/core/IDisposable.h"
#include "game/battle/damage/CombatService.h"
#include "game/battle/debuffs/DebuffService.h"
#include "game/battle/effects/TrailEffectFacade.h"
#include "game/battle/preview/PreviewEnemyController.h"
#include "game/battle/preview/PreviewSubstitutes.h"
#include "game/battle/preview/UnitCombatPreviewStageView.h"
#include "game/battle/skills/objects/GroundZoneService.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/battle/skills/projectiles/ProjectileService.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/units/subskills/ISubSkillHandler.h"
#include "game/battle/units/subskills/SubSkillRegistry.h"
#include "game/platform/pools/IPrefabPool.h"

namespace Quellmark {

UnitPreviewScenarioBase::~UnitPreviewScenarioBase()
{
    _lifetime.End();
}

Engine::Vector2 UnitPreviewScenarioBase::ResolveUnitBunkerPosition(const UnitCombatPreviewStageView& stage) const
{
    return StageAnchor(stage) + Engine::Vector2{0.0f, UnitBunkerOffsetY()};
}

void UnitPreviewScenarioBase::End(PreviewCombatContext& context)
{
    // Unsubscribed before OnEnd, so enemies that fall during the scenario's own teardown no longer
    // reach OnEnemyDied.
    if (_deaths)
        _deaths->Died().Remove(Engine::Callback<void(const PreviewEnemy&)>(this, &UnitPreviewScenarioBase::HearDeath));
    _deaths = nullptr;
    OnEnd(context);
    // Moved out first, so a Dispose that calls back into the scenario finds an empty list and
    // cannot disturb this walk. The references are dropped when End returns.
    auto disposables = std::move(_disposables);
    _disposables.clear();
    for (std::size_t i = disposables.size(); i-- > 0;)
        disposables[i]();
}

Engine::Vector2 UnitPreviewScenarioBase::StageAnchor(const UnitCombatPreviewStageView& stage)
{
    const auto& anchor = stage.FireZoneAnchor() ? stage.FireZoneAnchor() : stage.BunkerAnchor();
    return anchor->Transform().Position().XY();
}

bool UnitPreviewScenarioBase::TickRespawn(float& timer, float delay, bool anyAlive, float deltaTime)
{
    if (anyAlive)
    {
        timer = delay;
        return false;
    }
    // With a delay of 1 and frames of 0.25 the timer reads 0.75, 0.5, 0.25, 0, so the fourth empty
    // frame answers true. Any overshoot is dropped, because the timer restarts at the full delay.
    // A caller that spawns nothing on true is simply told again one delay later.
    timer -= deltaTime;
    if (timer > 0.0f)
        return false;
    timer = delay;
    return true;
}

void UnitPreviewScenarioBase::Register(PreviewCombatContext& context, std::shared_ptr<ISubSkillHandler> handler)
{
    if (!handler)
        return;
    // Not moved into the registry, because the cast below still needs the handler. Only a handler
    // that is also an IDisposable joins the list that End works through.
    context.SubSkillRegistry->Register(handler);
    if (auto disposable = std::dynamic_pointer_cast<IDisposable>(handler))
        Keep(std::move(disposable));
}

void UnitPreviewScenarioBase::ListenForDeaths(PreviewCombatContext& context)
{
    // The pointer doubles as the subscribed flag, so a second call adds nothing and a death is
    // heard once. The controller must stay alive until End has removed the callback.
    if (_deaths)
        return;
    _deaths = context.Enemies.get();
    _deaths->Died().Add(Engine::Callback<void(const PreviewEnemy&)>(this, &UnitPreviewScenarioBase::HearDeath));
}

void UnitPreviewScenarioBase::FillMana(PreviewCombatContext& context)
{
    context.UnitService->RestoreAllUnitsManaByRatio(1.0f, {});
}

void UnitPreviewScenarioBase::OverrideStats(PreviewCombatContext& context, PreviewStatsOverride values) const
{
    // The values are captured by copy, so the override does not depend on this call's arguments
    // staying alive.
    context.StatsResolver->SetOverride(UnitConfigId(), [values](const EffectiveUnitStats& stats) {
        return PreviewStatsOverride::With(stats, values);
    });
}

void UnitPreviewScenarioBase::OverrideSubSkill(PreviewCombatContext& context, std::int32_t subSkillId,
                                               float UnitSubSkillConfig::* field, float value)
{
    // The row arrives by value, so the new value lands on a copy and the row passed in stays as it
    // was.
    context.SubSkillStatsResolver->SetOverride(subSkillId, [field, value](UnitSubSkillConfig row) {
        row.*field = value;
        return row;
    });
}

PreviewEnemy UnitPreviewScenarioBase::SpawnEnemy(PreviewCombatContext& context, const PreviewEnemyKind& kind,
                                                 Engine::Vector2 position, std::optional<Engine::Vector2> target)
{
    return Order(context.Enemies->Spawn(EnemyConfigId, position, kind.Hp, kind.MoveSpeed, kind.ShowHpBar), kind,
                 target);
}

PreviewEnemy UnitPreviewScenarioBase::SpawnBounty(PreviewCombatContext& context, std::int32_t bountyId,
                                                  const PreviewEnemyKind& kind, Engine::Vector2 position,
                                                  std::optional<Engine::Vector2> target)
{
    // ShowHpBar is not passed on here, so setting it in the kind changes nothing for a bounty.
    return Order(context.Enemies->SpawnBounty(bountyId, position, kind.Hp, kind.MoveSpeed), kind, target);
}

PreviewEnemy UnitPreviewScenarioBase::Order(PreviewEnemy enemy, const PreviewEnemyKind& kind,
                                            std::optional<Engine::Vector2> target)
{
    // A failed spawn passes through as an empty handle, so callers must test the result before
    // they use it.
    if (!enemy)
        return enemy;
    // How it walks, where to, then how it holds on.
    enemy->Motion = kind.Motion;
    enemy->StopDistance = kind.StopDistance;
    enemy->StopWhenElectrocuted = kind.StopWhenElectrocuted;
    // Without a target, TargetPoint keeps whatever the spawn gave it.
    if (target)
        enemy->TargetPoint = *target;
    enemy->Immortal = kind.Immortal;
    enemy->HpFloorRatio = kind.HpFloorRatio;
    enemy->Tag = kind.Tag;
    return enemy;
}

std::shared_ptr<ProjectileService> UnitPreviewScenarioBase::CreateProjectileService(PreviewCombatContext& context,
                                                                                    const BoardBounds& bounds)
{
    auto* projectilePool = PreviewCombatContext::TryResolveGlobal<IPrefabPool<ProjectileFacade>>();
    auto* trailPool = PreviewCombatContext::TryResolveGlobal<IPrefabPool<TrailEffectFacade>>();
    if (!projectilePool || !trailPool)
        return nullptr;
    // The bounds are handed over by address as well as read for the despawn distance, so give this
    // bounds that live as long as the service.
    auto projectiles = std::make_shared<ProjectileService>(
        *projectilePool, *context.Combat, context.VfxService, context.DamageText.get(), context.Debuff.get(),
        context.Enemies->Roster(), bounds.DespawnDistance(), context.ConfigsProvider, &bounds, nullptr);
    projectiles->SetGroundZoneService(context.GroundZone.get());
    projectiles->SetTrailPool(trailPool);
    return projectiles;
}

} // namespace Quellmark
