/*
 * Assembles a self-contained combat world for one unit on a preview stage, steps it each frame and
 * tears it down. Start builds the services from the bottom up, since many take pointers or
 * references to ones made earlier, and gathers them in a shared context. The scenario then adds
 * its own services, the unit service is built over the result, and the scenario begins. Tick and
 * Stop work on that context; an empty _ctx means that no world is running.
 */
#include "game/battle/preview/UnitCombatPreviewDriver.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/CommandService.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/services/RngService.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/damage/CombatService.h"
#include "game/battle/debuffs/DebuffService.h"
#include "game/battle/enemies/IDebuffVfxService.h"
#include "game/battle/preview/PreviewCombatContext.h"
#include "game/battle/preview/PreviewEnemyController.h"
#include "game/battle/preview/PreviewStatsResolvers.h"
#include "game/battle/preview/PreviewSubstitutes.h"
#include "game/battle/preview/UnitCombatPreviewStageView.h"
#include "game/battle/preview/scenarios/UnitPreviewScenarioCatalog.h"
#include "game/battle/skills/objects/GroundZoneService.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/units/UnitStatsResolver.h"
#include "game/battle/units/behaviours/UnitSkillBehaviours.h"
#include "game/battle/units/subskills/SubSkillRegistry.h"
#include "game/battle/units/subskills/UnitSubSkillStatsResolver.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/models/GameSessionModel.h"

namespace Quellmark {
namespace {

// Drops the depth of the anchor's position. The handle has to be set, which Start checks before it
// asks for the fire zone's point.
Engine::Vector2 WorldPoint(const Engine::Handle<Engine::SceneObject>& anchor)
{
    return anchor->Transform().Position().XY();
}

// The bunker stands for the preview with 100 hit points and nothing else: no minerals, gas, attack
// power or critical settings.
PlayerConfig PreviewPlayer()
{
    PlayerConfig player;
    player.MaxHp = 100;
    return player;
}

} // namespace

UnitCombatPreviewDriver::UnitCombatPreviewDriver(UnitCombatPreviewDriverServices services)
    : _services(std::move(services))
{}

// A driver destroyed in mid-preview still clears its enemies, zones and effects; after an earlier
// Stop this does nothing.
UnitCombatPreviewDriver::~UnitCombatPreviewDriver()
{
    Stop();
}

bool UnitCombatPreviewDriver::Start(std::int32_t unitConfigId, const Engine::Handle<UnitCombatPreviewStageView>& stage)
{
    // Both refusals come before anything is built or the camera is moved, so a false result leaves
    // the stage and the driver as they were. The fire zone anchor isn't tested here because it is
    // optional.
    if (!stage || !stage->Camera() || !stage->BunkerAnchor() || !stage->EnemySpawnAnchor())
        return false;
    auto scenario = UnitPreviewScenarioCatalog::Create(unitConfigId);
    if (!scenario)
        return false;
    const auto& configs = _services.Configs;

    auto maxLevel = std::make_shared<PreviewMaxLevelUnitCollectionService>(_services.UnitCollection);
    // Two generators with different jobs: this one goes to the skill behaviours and the unit
    // service, so their chance rolls come out at the minimum, while the layout generator goes only
    // into the context. Its fixed seed makes each preview start from the same sequence.
    auto rng = std::make_shared<PreviewAlwaysMinRngService>();
    auto layoutRng =
        std::make_shared<Tavrik::Services::RngService>(Tavrik::Services::RngService::CreateRngData(LayoutRngSeed));
    auto broker = std::make_shared<Tavrik::Services::MessageBrokerService>();
    auto session = std::make_shared<GameSessionModel>(PreviewPlayer());
    auto commands = std::make_shared<Tavrik::Services::CommandService<GameSessionModel>>(*session, *broker);
    auto damageTexts = std::make_shared<PreviewNoDamageTextService>();

    // The damage variance draws from a generator of its own.
    auto combat = std::make_shared<CombatService>(*commands, _services.Relics, _services.Critical, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr, nullptr);
    auto debuffs = std::make_shared<DebuffService>(*combat, damageTexts.get(), &_services.Localization, _services.Vfx);

    auto& camera = *stage->Camera();
    auto& cameraTransform = camera.Owner().Transform();
    const auto local = cameraTransform.LocalPosition();
    // The scenario's offset is added to the camera's present height: a height of 5 with an offset
    // of -2 gives 3. This has to come before the view rectangle is computed, because the enemies,
    // both bounds and the final effect sweep use that rectangle. The shift is relative, so it
    // counts on a freshly loaded stage.
    cameraTransform.SetLocalPosition({local.X, local.Y + scenario->CameraOffsetY(), local.Z});
    auto cameraController = std::make_shared<CameraController>(stage->Camera(), -1.0f);
    const Engine::Rect viewRect = cameraController->ComputeViewportWorldRect(0.0f);

    const Engine::Vector2 unitPosition = scenario->ResolveUnitBunkerPosition(*stage);
    // Without a fire zone anchor the bunker stands where the scenario puts the unit, and both
    // bounds below are made from the same point.
    const Engine::Vector2 stagePosition = stage->FireZoneAnchor() ? WorldPoint(stage->FireZoneAnchor()) : unitPosition;

    auto* debuffVfx = PreviewCombatContext::TryResolveGlobal<IDebuffVfxService>();
    // The enemies come before the zones, which take this controller's roster. The unit service
    // below is given the roster too, as its spawner.
    auto enemies = std::make_shared<PreviewEnemyController>(configs, _services.EnemyPool, _services.Vfx, debuffs.get(),
                                                            debuffVfx, viewRect, unitPosition);
    auto zones = std::make_shared<GroundZoneService>(_services.GroundZonePool, *combat, _services.Vfx,
                                                     damageTexts.get(), debuffs.get(), enemies->Roster());

    // Unit stats pass through two layers: the ordinary resolver, built over the top-level
    // collection, and a wrapper that applies the scenario's overrides to its result. Sub-skill
    // rows are layered the same way. The unit service and the registry are given the outer layers,
    // so they see the overridden values.
    auto unitStats = std::make_shared<UnitStatsResolver>(configs, maxLevel.get(), _services.LevelEffects, nullptr,
                                                         nullptr, nullptr, nullptr, nullptr, nullptr);
    auto stats = std::make_shared<PreviewUnitStatsResolver>(unitStats);
    auto subSkillStats = std::make_shared<PreviewSubSkillStatsResolver>(
        std::make_shared<UnitSubSkillStatsResolver>(configs, nullptr, nullptr));
    auto registry = std::make_shared<SubSkillRegistry>(configs, subSkillStats.get(), broker.get());

    // The services above were given plain pointers and references to each other, so the shared
    // pointers in this context are what keeps them valid once Start returns. The unit service
    // doesn't exist yet, and its field stays null until that service has been started.
    auto ctx = std::make_shared<PreviewCombatContext>(PreviewCombatContext{
        .ConfigsProvider = configs,
        .VfxService = _services.Vfx,
        .RelicService = _services.Relics,
        .UnitPool = _services.UnitPool,
        .Broker = broker,
        .Session = session,
        .Commands = commands,
        .Combat = combat,
        .Debuff = debuffs,
        .GroundZone = zones,
        .DamageText = damageTexts,
        .Rng = rng,
        .LayoutRng = layoutRng,
        .MaxLevelCollection = maxLevel,
        .StatsResolver = stats,
        .SubSkillStatsResolver = subSkillStats,
        .SubSkillRegistry = registry,
        .Enemies = enemies,
        .Stage = stage,
        .CameraController = cameraController,
        .ViewRect = viewRect,
        .UnitBunkerPosition = unitPosition,
        .StageBunkerPosition = stagePosition,
        .ScreenCenter = cameraTransform.Position().XY(),
        .UnitBounds = PreviewCombatContext::CreateBounds(unitPosition, viewRect),
        .StageBounds = PreviewCombatContext::CreateBounds(stagePosition, viewRect),
        .UnitService = nullptr,
    });
    ctx->Self = ctx;

    PreviewUnitServiceDeps deps;
    // Whatever services the scenario makes come back in deps. This has to happen before the
    // behaviours and the unit service are built, since both take pointers from it.
    scenario->CreateServices(*ctx, deps);

    auto behaviours = BuildUnitSkillBehaviours(UnitSkillBehaviourServices{
        .Configs = configs,
        .Combat = *combat,
        .Session = *session,
        .SessionCommands = *commands,
        .Rng = *rng,
        .Board = ctx->UnitBounds,
        .MessageBroker = broker.get(),
        .Debuffs = debuffs.get(),
        .DamageTexts = damageTexts.get(),
        .Relics = _services.Relics,
        .Vfx = _services.Vfx,
        .Projectiles = deps.Projectile,
        .ShadowClones = deps.ShadowClone,
        .Traits = nullptr,
        .UnitCollection = maxLevel.get(),
        .SkillCollection = deps.SkillCollection,
        .Gacha = nullptr,
        .SummonProbability = nullptr,
        .UnitUpgrades = nullptr,
        .VoidSpawns = deps.VoidSpawn,
    });
    auto units = std::make_shared<UnitService>(UnitServiceDependencies{
        .Configs = configs,
        .EnemySpawner = enemies->Roster(),
        .Combat = *combat,
        .SessionCommands = *commands,
        .Rng = *rng,
        .Toasts = _services.Toasts,
        .Localization = _services.Localization,
        .Session = *session,
        .Board = ctx->UnitBounds,
        .UnitPool = _services.UnitPool,
        .MessageBroker = broker.get(),
        .Debuffs = debuffs.get(),
        .DamageTexts = damageTexts.get(),
        .Relics = _services.Relics,
        .StatsResolver = stats.get(),
        .SubSkills = registry.get(),
        .Vfx = _services.Vfx,
        .TutorialGuard = nullptr,
        .ShadowClones = deps.ShadowClone,
        .SubSkillStats = subSkillStats.get(),
        .Camera = cameraController.get(),
        .RowOverrides = nullptr,
        .Traits = nullptr,
        .MatchedWeapons = nullptr,
        .Behaviours = std::move(behaviours),
        .Projectiles = deps.Projectile,
    });
    // These three are handed over as deps has them, null included, whereas the two setters below
    // are called only when the scenario supplied the service.
    units->SetSkillObjectServices(deps.RocketMissile, deps.PsionicStorm, deps.Snowball);
    if (deps.VoidSpawn)
        units->SetVoidSpawnService(deps.VoidSpawn);
    if (deps.ElementRankTracker)
        units->SetSkillElementRankTracker(deps.ElementRankTracker);

    // Switched off before the start, so that the setting already holds for units placed from then
    // on.
    units->SetSpawnPresentationEnabled(false);
    units->StartService();
    ctx->UnitService = units;
    _ctx = ctx;
    _scenario = std::move(scenario);
    // Begin comes last: the context now has its unit service, and IsRunning and Context already
    // answer for the new world.
    _scenario->Begin(*ctx);
    return true;
}

void UnitCombatPreviewDriver::Tick(float deltaTime)
{
    // A step may stop the world: each one is taken from the context held for the frame.
    const auto ctx = _ctx;
    if (!ctx)
        return;
    ctx->UnitService->Update(deltaTime);
    ctx->GroundZone->Update(deltaTime);
    // Comparing pointers covers more than a null test: if a unit's step stopped this world and
    // started another, _scenario belongs to the new one and must not be ticked with the old
    // context.
    if (_scenario && _ctx == ctx)
        _scenario->Tick(*ctx, deltaTime);
    // The scenario's step can end the world as well, so the check is repeated before the enemies
    // move.
    if (_ctx == ctx)
        ctx->Enemies->Tick(deltaTime);
}

void UnitCombatPreviewDriver::Stop()
{
    // Moving the pointer out leaves _ctx null, so a second or nested Stop returns at once, while
    // the local pointer keeps the services alive until the clearing is done.
    const auto ctx = std::move(_ctx);
    if (!ctx)
        return;
    // The units stop first, and the scenario then ends with a context that is still whole; only
    // after that is the scenario destroyed.
    ctx->UnitService->StopService();
    if (_scenario)
        _scenario->End(*ctx);
    _scenario.reset();
    ctx->GroundZone->DespawnAll();
    ctx->Enemies->DespawnAll();
    // The effect service is shared with the rest of the game, so only effects around the preview's
    // view are removed. The padding adds 40 on each side: a view at -5, -8 that measures 10 by 16
    // is swept from -45, -48 over 90 by 96.
    if (_services.Vfx)
    {
        const Engine::Rect& view = ctx->ViewRect;
        _services.Vfx->DespawnWithin({.XMin = view.X - VfxSweepPadding,
                                      .YMin = view.Y - VfxSweepPadding,
                                      .Width = view.Width + 2.0f * VfxSweepPadding,
                                      .Height = view.Height + 2.0f * VfxSweepPadding});
    }
}

} // namespace Quellmark
