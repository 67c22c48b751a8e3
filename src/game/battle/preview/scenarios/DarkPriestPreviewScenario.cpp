/*
 * Runs the stream of enemies, the forced casts and the voidlings that meet them. CreateServices
 * must come before Begin, because it builds the voidling service that goes into the unit service's
 * dependencies and that Begin then places around the unit; without a voidling pool _voidlings
 * stays null and the other steps check for that. Tick refills mana when due, updates and culls
 * voidlings, steps the enemies and uses the hostile count from that step to decide on a spawn. The
 * height _engageY divides the field: it settles both whether a hostile is Immortal and whether it
 * may fight anything but the bunker.
 */
#include "game/battle/preview/scenarios/DarkPriestPreviewScenario.h"

#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/services/RngService.h"
#include "game/battle/damage/CombatService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/EnemySpawnerDetail.h"
#include "game/battle/preview/PreviewSubstitutes.h"
#include "game/battle/preview/UnitCombatPreviewStageView.h"
#include "game/battle/preview/scenarios/DarkPriestPreviewEngagement.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/units/VoidlingFacade.h"
#include "game/battle/units/subskills/TorchAndMindControlSubSkillHandlers.h"
#include "game/battle/voidlings/VoidSpawnService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/VoidlingModel.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>

namespace Quellmark {
namespace {

using EnemySpawnerDetail::IsControlled;

// Resetting the handle after the despawn makes a second call do nothing, which matters because an
// enemy cleared in StepEnemies can pass through here again from OnEnemyDied or OnEnd.
void DropMindControlEffect(EnemyModel& model)
{
    if (!model.MindControlVfxHandle)
        return;
    model.MindControlVfxHandle->Despawn();
    model.MindControlVfxHandle.reset();
}

bool Outside(const Engine::Rect& rect, Engine::Vector2 point)
{
    // A point exactly on an edge counts as inside.
    return point.X < rect.X || point.X > rect.X + rect.Width || point.Y < rect.Y || point.Y > rect.Y + rect.Height;
}

} // namespace

void DarkPriestPreviewScenario::CreateServices(PreviewCombatContext& context, PreviewUnitServiceDeps& deps)
{
    auto* pool = PreviewCombatContext::TryResolveGlobal<IPrefabPool<VoidlingFacade>>();
    if (!pool)
        return;
    context.Session->Player().SetMaxHp(BunkerMaxHpForVoidlingHp);
    _voidlings = std::make_shared<VoidSpawnService>(*pool, context.Enemies->Roster(), *context.Combat,
                                                    context.LayoutRng.get(), context.Broker.get(),
                                                    context.DamageText.get(), context.CameraController.get());
    // The dependencies get a bare pointer, so the shared pointer held here must outlast its use;
    // it is kept until OnEnd.
    deps.VoidSpawn = _voidlings.get();
}

void DarkPriestPreviewScenario::Begin(PreviewCombatContext& context)
{
    _spawnCenter = context.Stage->EnemySpawnAnchor()->Transform().Position().XY();
    const auto& view = context.ViewRect;
    // The margin is taken off the origin once and added to the size twice, so a view from 0 to 6
    // becomes one from -0.2 to 6.2.
    _voidlingAliveRect =
        Engine::Rect{view.X - VoidlingOffscreenMargin, view.Y - VoidlingOffscreenMargin,
                     view.Width + 2.0f * VoidlingOffscreenMargin, view.Height + 2.0f * VoidlingOffscreenMargin};
    _engageY = view.Y + EnemyEngageInset;
    OverrideStats(context, {.MoveSpeed = 0.0f, .SkillRange = MindControlSearchRange});
    OverrideSubSkill(context, VoidlingSubSkillId, &UnitSubSkillConfig::Radius, VoidlingAttackRange);
    OverrideSubSkill(context, MindControlSubSkillId, &UnitSubSkillConfig::Duration, MindControlDuration);
    OverrideSubSkill(context, MultiDominateSubSkillId, &UnitSubSkillConfig::Radius, MultiDominateRadius);
    Register(context, std::make_shared<MindControlProcHandler>(context.Rng.get(), context.UnitService.get()));
    // A dead enemy's mind-control effect goes with it.
    ListenForDeaths(context);
    context.UnitService->ForceSummon(UnitId);
    // The unit's position can be asked for only after the summon, which is why the voidlings'
    // placement is set here and not in CreateServices.
    if (const auto unit = context.UnitService->TryGetUnitFacade(UnitId); unit && _voidlings)
        _voidlings->SetSpawnPlacement(unit->Position(), VoidlingSpawnMinDistance, VoidlingSpawnMaxDistance);
    for (const auto offset : InitialOffsets)
        SpawnStreamEnemy(context, _spawnCenter + offset);
    const auto row = context.ConfigsProvider.TryGetConfig<EnemyConfig>(EnemyConfigId);
    _pointTargetRange = row ? DarkPriestPreviewEngagement::PointTargetRange(row->AttackRange) : 0.0f;
    // Zero makes the first Tick try a cast at once, whereas the stream waits a full interval,
    // since the initial enemies have just been placed.
    _castTimer = 0;
    _spawnTimer = SpawnInterval;
}

void DarkPriestPreviewScenario::SpawnStreamEnemy(PreviewCombatContext& context, Engine::Vector2 position) const
{
    auto data = context.Enemies->TryCreateData(EnemyConfigId);
    if (!data)
        return;
    data->Hp = StreamEnemy.Hp;
    data->MoveSpeed = StreamEnemy.MoveSpeed;
    data->AttackDamage = EnemyAttackDamage;
    data->AttackInterval = EnemyAttackInterval;
    auto kind = StreamEnemy;
    // StepEnemies works this flag out again from the current height; setting it here covers the
    // time before the enemy's first step.
    kind.Immortal = position.Y < _engageY;
    const auto enemy = Order(context.Enemies->Spawn(*data, position), kind, context.UnitBunkerPosition);
    if (enemy)
        enemy->SpeedMultiplier = static_cast<float>(context.LayoutRng->Range(EnemySpeedMulMin, EnemySpeedMulMax, true));
}

void DarkPriestPreviewScenario::Tick(PreviewCombatContext& context, float deltaTime)
{
    _castTimer -= deltaTime;
    if (_castTimer <= 0.0f)
    {
        // The timer restarts even when the cap blocks the cast, so room made by a dead voidling is
        // noticed at the next 2.2-second mark and not at once.
        _castTimer = CastInterval;
        if (!_voidlings || LiveVoidlings() < VoidlingSoftCap)
            FillMana(context);
    }
    if (_voidlings)
    {
        _voidlings->Update(deltaTime);
        CullOffscreenVoidlings();
    }
    const std::int32_t hostiles = StepEnemies(context, deltaTime);
    // The timer runs on while the field is full, so once the count falls below 11 an overdue enemy
    // comes in on that same tick. Controlled enemies are not in the count, so turning one makes
    // room for another.
    _spawnTimer -= deltaTime;
    if (hostiles >= HostileCap || _spawnTimer > 0.0f)
        return;
    _spawnTimer = SpawnInterval;
    const float x =
        _spawnCenter.X + static_cast<float>(context.LayoutRng->Range(-SpawnHalfWidth, SpawnHalfWidth, true));
    SpawnStreamEnemy(context, {x, context.ViewRect.Y + SpawnInsetFromViewBottom});
}

std::int32_t DarkPriestPreviewScenario::LiveVoidlings() const
{
    // The service lists a voidling killed since its last update until the next one.
    return static_cast<std::int32_t>(std::ranges::count_if(
        _voidlings->Active(), [](const auto& voidling) { return voidling && voidling->IsAlive(); }));
}

void DarkPriestPreviewScenario::CullOffscreenVoidlings() const
{
    // A kill leaves the voidling listed until the next update, so the walk holds each by value.
    const auto active = _voidlings->Active();
    for (const auto& voidling : active)
        if (voidling && voidling->IsAlive() && Outside(_voidlingAliveRect, voidling->Position()))
            _voidlings->ApplyDamageToVoidling(voidling, voidling->Model()->CurrentHp.Value());
}

std::int32_t DarkPriestPreviewScenario::StepEnemies(PreviewCombatContext& context, float deltaTime) const
{
    std::int32_t hostiles = 0;
    auto& roster = context.Enemies->Roster();
    // A hit may release an enemy or spawn another: the walk goes over a copy.
    const auto handles = context.Enemies->Handles();
    for (const auto& enemy : handles)
    {
        if (!enemy->Facade || !enemy->Facade->IsAlive())
            continue;
        auto& view = *enemy->Facade;
        const auto model = view.Model();
        if (IsControlled(*model))
        {
            DarkPriestPreviewEngagement::FightAsControlledAlly(*enemy, _pointTargetRange, roster.ActiveEnemies(),
                                                               *context.Combat, deltaTime);
            continue;
        }
        // Past the controlled branch, a claimed reward marks an enemy that must not fight on as a
        // hostile. It is lifted to the engage line if below it, loses its effect and is marked
        // dead directly, without a damage call; the continue keeps it from acting or being
        // counted.
        if (model->IsRewardClaimed)
        {
            if (view.Position().Y < _engageY)
                view.SetPosition({view.Position().X, _engageY});
            DropMindControlEffect(*model);
            model->IsAlive.SetValue(false);
            continue;
        }
        // One test drives three things: the Immortal flag, access to voidlings and access to
        // controlled enemies. With the view's bottom at -5 the line is at -4.7, so an enemy at
        // -4.8 is Immortal and heads straight for the bunker, while one at -4.7 or higher is not
        // and picks fights on the way.
        const bool engaged = view.Position().Y >= _engageY;
        enemy->Immortal = !engaged;
        DarkPriestPreviewEngagement::FightAsHostile(*enemy, _pointTargetRange, engaged ? _voidlings.get() : nullptr,
                                                    engaged, roster.ActiveEnemies(), *context.Combat,
                                                    context.UnitBunkerPosition, deltaTime);
        ++hostiles;
    }
    return hostiles;
}

void DarkPriestPreviewScenario::OnEnemyDied(const PreviewEnemy& enemy)
{
    if (enemy->Facade && enemy->Facade->Model())
        DropMindControlEffect(*enemy->Facade->Model());
}

void DarkPriestPreviewScenario::OnEnd(PreviewCombatContext& context)
{
    // Enemies still alive have had no death report to remove their effects, so those are dropped
    // here.
    for (const auto& enemy : context.Enemies->Handles())
        if (enemy->Facade && enemy->Facade->Model())
            DropMindControlEffect(*enemy->Facade->Model());
    // The voidlings are despawned while the service is still held, since the next step gives up
    // this scenario's pointer to it.
    if (_voidlings)
        _voidlings->DespawnAll();
    _voidlings = nullptr;
}

} // namespace Quellmark
