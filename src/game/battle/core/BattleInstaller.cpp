/*
 * Wires a battle together by building its services, passing them to each other as plain pointers
 * or references, and publishing them through the binder. InstallPools and InstallStats have to run
 * before Install, which resolves the pools, the stat resolver and the critical provider they bind.
 * InstallBounties and InstallAncientWeapons come after it, since they look up the spawner and the
 * unit service. Inside Install, a local BattleParts carries half-wired services from step to step
 * until BindBattle publishes them. Optional hooks in the dependencies let a mode add layers at
 * fixed points.
 */
#include "game/battle/core/BattleInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/IDataService.h"
#include "framework/services/IRngService.h"
#include "framework/services/ITickService.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/services/RngService.h"
#include "framework/services/TickService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/board/IGameplayCameraOcclusionSink.h"
#include "game/battle/bounty/BountyIndicatorService.h"
#include "game/battle/bounty/BountyIndicatorView.h"
#include "game/battle/bounty/BountyService.h"
#include "game/battle/core/BattleInstallerParts.h"
#include "game/battle/damage/CombatService.h"
#include "game/battle/damage/GlobalCriticalProvider.h"
#include "game/battle/damage/PlayerBaseDamageProvider.h"
#include "game/battle/damage/PlayerGrowthMultiplierSource.h"
#include "game/battle/debuffs/DebuffService.h"
#include "game/battle/effects/CombatVfxBinder.h"
#include "game/battle/effects/DamageTextService.h"
#include "game/battle/effects/DamageTextView.h"
#include "game/battle/effects/DebuffVfxService.h"
#include "game/battle/effects/EffectQualityPolicyService.h"
#include "game/battle/effects/EnemyBarViews.h"
#include "game/battle/effects/LaserLineFacade.h"
#include "game/battle/effects/LaserVfxService.h"
#include "game/battle/effects/ParticleEffectFacade.h"
#include "game/battle/effects/TrailEffectFacade.h"
#include "game/battle/effects/VfxService.h"
#include "game/battle/effects/looks/DissolveService.h"
#include "game/battle/effects/looks/HitFlashService.h"
#include "game/battle/effects/looks/SelfDestructWarningService.h"
#include "game/battle/effects/looks/StealthService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/EnemyProjectileFacade.h"
#include "game/battle/enemies/EnemySpawnerService.h"
#include "game/battle/enemyskills/EnemySkillService.h"
#include "game/battle/enemyskills/EnemySkillVfxService.h"
#include "game/battle/preview/DecorativeBattleFigures.h"
#include "game/battle/skills/GachaService.h"
#include "game/battle/skills/IGachaForceResultService.h"
#include "game/battle/skills/SkillService.h"
#include "game/battle/skills/objects/ExpandingAoEService.h"
#include "game/battle/skills/objects/GroundZoneFacade.h"
#include "game/battle/skills/objects/GroundZoneService.h"
#include "game/battle/skills/objects/MineFacade.h"
#include "game/battle/skills/objects/MineService.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/battle/skills/projectiles/ProjectileService.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"
#include "game/battle/stats/UnitAttackPreviewService.h"
#include "game/battle/stats/UnitSkillFigures.h"
#include "game/battle/units/IUnitService.h"
#include "game/battle/units/UnitLevelEffectLookup.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/units/UnitStatsResolver.h"
#include "game/battle/units/subskills/UnitSubSkillStatsResolver.h"
#include "game/battle/upgrades/ISkillElementUpgradeRegistry.h"
#include "game/battle/upgrades/InGameUpgradeServices.h"
#include "game/battle/upgrades/RelicBattleBonusServices.h"
#include "game/battle/upgrades/SkillElementUpgradeRegistry.h"
#include "game/battle/waves/WaveService.h"
#include "game/battle/weapons/UnitMatchedWeaponState.h"
#include "game/battle/weapons/UnitMatchedWeaponStatsResolver.h"
#include "game/battle/weapons/WeaponCombatStates.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/IDamageProviders.h"
#include "game/contracts/IModuleDamageProvider.h"
#include "game/contracts/IProfileFrameEffectService.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/ISkillResearchService.h"
#include "game/contracts/ISkinEffectService.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/contracts/IUnitMatchedWeaponState.h"
#include "game/contracts/IWeaponCombatStates.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/battle/IBountyService.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IDissolveService.h"
#include "game/contracts/battle/IEffectQualityPolicy.h"
#include "game/contracts/battle/IEnemyLookup.h"
#include "game/contracts/battle/IHitFlashService.h"
#include "game/contracts/battle/ISelfDestructWarningService.h"
#include "game/contracts/battle/IUnitSkillFigures.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/contracts/tutorial/ITutorialTargetRegistry.h"
#include "game/contracts/tutorial/ITutorialWorldFollowService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/GameSettingsModel.h"
#include "game/platform/audio/IAudioService.h"
#include "game/platform/localization/LocalizationService.h"
#include "game/ui/kit/feedback/ToastService.h"

#include <limits>
#include <memory>

namespace Quellmark {

using Contracts::Resolved;
using Contracts::TryResolvedPointer;
using Tavrik::Services::MainInstaller;
using Tavrik::Services::Commands::ICommandService;

using namespace BattleInstall;

// Has to run before Install: InstallEffects and InstallSpawner resolve several of these registries
// and dereference them at once to build their services. The registries may still be empty then,
// because the services take the registry itself and not its contents.
void BattleInstaller::InstallPools(Contracts::ServiceBinder& bind)
{
    // Empty: the pool installation fills them from the templates when a battle first needs them.
    BindPool<EnemyFacade>(bind);
    BindPool<ProjectileFacade>(bind);
    BindPool<EnemyProjectileFacade>(bind);
    // InstallEffects builds VfxService on this registry and DamageTextService on the next one.
    BindPool<ParticleEffectFacade>(bind);
    BindPool<DamageTextView>(bind);
    // The enemies' bars; a bar whose template was never registered is not shown.
    BindPool<EnemyHpBarView>(bind);
    BindPool<EnemyCooldownBarView>(bind);
    BindPool<BountyIndicatorView>(bind);
}

// Builds upward from the in-run upgrades to the unit stats and then to the damage providers, as
// each stage resolves or points at what the stage before it made. Anything moved here must stay
// below the bindings it resolves.
std::shared_ptr<UnitStatsResolver> BattleInstaller::InstallStats(const BattleInstallerDependencies& context)
{
    auto& bind = context.Binder;
    auto& configs = *context.Configs;
    auto& commands = *Resolved<ICommandService<GameSessionModel>>();
    // The plain pointers taken from Resolved own nothing. They stay usable because the container
    // still holds the service after the temporary shared pointer is gone.
    auto* broker = Resolved<Tavrik::Services::IMessageBrokerService>().get();
    auto* toasts = Resolved<Contracts::IToastService>().get();
    auto& localization = *Resolved<ILocalizationService>();
    // The cast is unchecked, so whatever is bound as IGameSessionModel has to be a
    // GameSessionModel. The other install steps that take the session depend on the same rule.
    auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
    // These four lookups may give null, and the services built below are handed the null as it is.
    // The services fetched with Resolved above are dereferenced or used as present.
    auto* guard = TryResolvedPointer<Contracts::ITutorialGuardService>();
    auto* relics = TryResolvedPointer<Contracts::IRelicService>();
    auto* traits = TryResolvedPointer<Contracts::ITraitEffectService>();

    // Bound at once, because both the main stat resolver and the sub-skill resolver further down
    // look it up through the container.
    bind.BindService<IInGameUnitUpgradeService>(
        std::make_shared<InGameUnitUpgradeService>(configs, commands, broker, toasts, localization, session, guard));
    bind.BindService<ISummonProbabilityUpgradeService>(std::make_shared<SummonProbabilityUpgradeService>(
        configs, commands, broker, toasts, localization, session, guard));
    // One tracker is shared by the three element tracks, which get it as a plain pointer. It
    // therefore has to exist before the first track is made, and its binding keeps it alive for
    // them.
    auto rankTracker = bind.BindService<ISkillElementRankTracker>(std::make_shared<SkillElementRankTracker>());
    // The tracks are kept and not bound under an interface of their own, since three services of
    // one type could not be told apart there. They are reached through the registry, which takes
    // them in the order fire, ice, thunder.
    auto elementTrack = [&](ElementType element) {
        return bind.Keep(std::make_shared<SkillElementUpgradeService>(element, configs, commands, broker, toasts,
                                                                      localization, session, guard, rankTracker.get()));
    };
    auto fire = elementTrack(ElementType::Fire);
    auto ice = elementTrack(ElementType::Ice);
    auto thunder = elementTrack(ElementType::Thunder);
    bind.BindService<ISkillElementUpgradeRegistry>(std::make_shared<SkillElementUpgradeRegistry>(fire, ice, thunder));
    // Has to stay above the resolvers and the critical provider: a layer that a hook adds later
    // can look up only what is bound by then.
    if (context.BindModeUpgrades)
        context.BindModeUpgrades();

    // A mode's layer lies over the main resolver (the Ark's), the matched weapons over it and another
    // mode's layer over them (the Horde's); each mode gives its own through the hooks. The state they
    // read is bound right after them.
    auto levelEffects =
        bind.Keep(std::make_shared<UnitLevelEffectLookup>(configs.GetConfigsList<UnitLevelEffectConfig>()));
    // The concrete type is held on to here because this same object, without any layer, is what
    // the method returns. The rows, research and skill collection come from the helper functions,
    // so a mode's hook takes effect at this moment and is not asked again by this line.
    auto unitStats = bind.Keep(
        std::make_shared<UnitStatsResolver>(configs, TryResolvedPointer<IUnitCollectionService>(), levelEffects.get(),
                                            Resolved<IInGameUnitUpgradeService>().get(), UnitSkillCollection(context),
                                            &session, UnitRows(context), BattleResearch(context), traits));
    bind.BindService<IUnitLevelEffectLookup>(levelEffects);
    // Made before the resolver that points at it but bound after it, which keeps the binding
    // order. Until then this local shared pointer is what keeps the state alive.
    auto matchedWeapons = std::make_shared<UnitMatchedWeaponState>();
    std::shared_ptr<IUnitStatsResolver> ownStats = unitStats;
    // With both hooks set, a stat query enters the WrapUnitStats layer, then the matched weapons,
    // then the WrapOwnUnitStats layer, then unitStats. With neither set, it goes from the matched
    // weapons straight to unitStats.
    if (context.WrapOwnUnitStats)
        ownStats = bind.Keep(context.WrapOwnUnitStats(unitStats));
    std::shared_ptr<IUnitStatsResolver> stats =
        std::make_shared<UnitMatchedWeaponStatsResolver>(ownStats, matchedWeapons.get());
    // Once a layer lies on top, the matched-weapon resolver is no longer the object that gets
    // bound, so it is handed to Keep first. Without the hook, the binding below holds it directly.
    if (context.WrapUnitStats)
        stats = context.WrapUnitStats(bind.Keep(stats));
    bind.BindService<IUnitStatsResolver>(stats);
    bind.BindService<Contracts::IUnitMatchedWeaponState>(matchedWeapons);
    bind.BindService<IUnitSubSkillStatsResolver>(std::make_shared<UnitSubSkillStatsResolver>(
        configs, Resolved<IInGameUnitUpgradeService>().get(), UnitRows(context)));
    // Points at the outermost resolver, so the figures include every layer added above. Creating
    // it before the layers are complete would leave some of them out.
    bind.BindService<Contracts::IUnitSkillFigures>(std::make_shared<UnitSkillFigures>(stats.get()));
    bind.BindService<Contracts::IDecorativeBattleFigures>(std::make_shared<DecorativeBattleFigures>());

    // The general damage providers; the side modes may wrap them before they are bound.
    auto baseDamage = std::make_shared<PlayerBaseDamageProvider>(&session.Player());
    // The states that the ancient-weapon runtimes write and the damage rules read.
    bind.BindService<Contracts::IOverdriveCombatState>(std::make_shared<OverdriveCombatState>());
    bind.BindService<Contracts::IMicroCombatState>(std::make_shared<MicroCombatState>());
    bind.BindService<Contracts::IAegisCombatState>(std::make_shared<AegisCombatState>());
    // Looks up the overdrive state through the container, so that state has to be bound above this
    // line. Otherwise the provider would be built with a null state.
    auto critical =
        std::make_shared<GlobalCriticalProvider>(configs.GetConfig<PlayerConfig>(), relics, nullptr,
                                                 TryResolvedPointer<Contracts::IOverdriveCombatState>(), traits);
    // The unit and weapon slots start with null-object providers and not with null pointers, so a
    // hook finds something to wrap in all four fields and the bindings below receive real objects
    // even when no hook is set.
    BattleDamageProviders providers{.Base = baseDamage,
                                    .Unit = std::make_shared<NullUnitMultiplierProvider>(),
                                    .Weapon = std::make_shared<NullUWMultiplierProvider>(),
                                    .Critical = critical};
    // The Ark layers lie right over the battle's own, the Horde's critical roll over them.
    if (context.WrapDamageProviders)
        context.WrapDamageProviders(providers);
    // Wraps whatever the previous hook left in Critical. If both hooks replace the roll, a query
    // meets this layer first, then the one from WrapDamageProviders, then the battle's own.
    // Swapping the two calls would swap the layers.
    if (context.WrapCritical)
        providers.Critical = context.WrapCritical(providers.Critical);
    bind.BindService<Contracts::IBaseDamageProvider>(providers.Base);
    bind.BindService<Contracts::IUnitMultiplierProvider>(providers.Unit);
    bind.BindService<Contracts::IUWMultiplierProvider>(providers.Weapon);
    bind.BindService<Contracts::ICriticalProvider>(providers.Critical);
    // CombatService looks up the module damage provider once, when InstallBattleBonuses builds it,
    // so a provider bound after that point would not reach it.
    if (context.BindModuleDamage)
        context.BindModuleDamage();
    // Returns the bare resolver and not the layered one bound as IUnitStatsResolver. The two
    // differ in every run, because the matched-weapon layer is added without a condition.
    return unitStats;
}

// The steps run in dependency order, and each reads fields of BattleParts that earlier steps
// filled. Moving a step up would hand its services null pointers or dereference parts that do not
// exist yet.
std::shared_ptr<WaveService> BattleInstaller::Install(const BattleInstallerDependencies& context,
                                                      UnitStatsResolver* unitStats)
{
    // The per-run clean-up walks the services in their binding order.
    auto& bind = context.Binder;
    // Lives only for this call. Its shared pointers end with it, so a part that must outlast the
    // installation has to be handed to the binder with Keep or a bind call.
    BattleParts battle;
    // A borrowed pointer: the resolver is owned through the Keep call in InstallStats.
    battle.UnitStats = unitStats;
    InstallBattleBonuses(context, battle);
    InstallEffects(context, battle);
    // The arena's services stand only with a board to fight on.
    if (context.Board)
        InstallSpawner(context, battle);
    // Publishes the existing camera under a second, narrower interface. The explicit shared
    // pointer shares ownership with context.Camera and does not create another camera.
    if (context.Camera)
        bind.BindHeld<IGameplayCameraOcclusionSink>(std::shared_ptr<IGameplayCameraOcclusionSink>(context.Camera));
    // Runs with or without a board, but has to follow InstallSpawner, because it hands the enemy
    // skills to the spawner if there is one.
    InstallEnemySkills(context, battle);
    if (context.Board)
    {
        InstallSkillObjects(context, battle);
        InstallUnits(context, battle);
        InstallBosses(context, battle);
        InstallSkills(context, battle);
    }
    // Comes last so that every part is made and linked before it can be resolved by its interface.
    // Code in the earlier steps has to take these parts from BattleParts and not from the
    // container.
    BindBattle(context, battle);
    return battle.NormalWaves;
}

// Needs the spawner to be bound, which BindBattle does, so calling this before Install would leave
// the game without bounties and without any error.
void BattleInstaller::InstallBounties(const BattleInstallerDependencies& context)
{
    auto& bind = context.Binder;
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto& data = *Resolved<Tavrik::Services::IDataService>();
    // The bounties hunt on the spawner's board; without a battle there are none.
    if (auto* spawner = TryResolvedPointer<IEnemySpawnerService>(); spawner && context.Board)
    {
        auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
        auto* follow = TryResolvedPointer<Contracts::ITutorialWorldFollowService>();
        // Members filled by dereferencing are required. Those filled from TryResolvedPointer may
        // be null, such as the relics or the tutorial guard. The board can be dereferenced here
        // because the condition above has tested it.
        bind.BindService<Contracts::IBountyService>(std::make_shared<BountyService>(BountyService::Services{
            .Configs = *context.Configs,
            .Spawner = *spawner,
            .Commands = *Resolved<ICommandService<GameSessionModel>>(),
            .MessageBroker = broker,
            .Data = data,
            .Rng = *Resolved<Tavrik::Services::IRngService>(),
            .Toasts = Resolved<Contracts::IToastService>().get(),
            .Localization = Resolved<ILocalizationService>().get(),
            .Session = session,
            .Board = *context.Board,
            .Relics = TryResolvedPointer<Contracts::IRelicService>(),
            .TutorialGuard = TryResolvedPointer<Contracts::ITutorialGuardService>(),
            .TutorialFollow = follow,
            .TutorialTargets = TryResolvedPointer<Contracts::ITutorialTargetRegistry>(),
        }));
        // The markers follow the bounty enemies for the whole game; outside a run there are none.
        auto markers = bind.BindService<IBountyIndicatorService>(
            std::make_shared<BountyIndicatorService>(*context.Configs, session, *spawner, context.Camera.get(),
                                                     Resolved<Tavrik::Services::ITickService>().get()));
        // Called once, after the service is bound and has been given the session, spawner, camera
        // and tick service. The camera pointer may be null, since this branch tests only the
        // spawner and the board.
        markers->Initialize();
    }
}

// A hook that is set decides alone: if it returns null, the caller gets null and the bound
// research is not tried. The bound service, or null when there is none, is used only if the hook
// itself is empty.
Contracts::ISkillResearchService* BattleInstall::BattleResearch(const BattleInstallerDependencies& context)
{
    return context.Research ? context.Research() : TryResolvedPointer<Contracts::ISkillResearchService>();
}

// Follows the same rule as BattleResearch: the hook's answer stands even when it is null. Code
// that should see the real collection during such a run must resolve ISkillCollectionService
// itself, as the gacha and craft services do.
const ISkillCollectionService* BattleInstall::UnitSkillCollection(const BattleInstallerDependencies& context)
{
    return context.UnitSkillCollection ? context.UnitSkillCollection() : TryResolvedPointer<ISkillCollectionService>();
}

// Unlike the two helpers above, this one has no bound service to fall back on, so null means that
// no overrides apply. InstallStats calls it twice, so the hook should give the same overrides each
// time.
const Contracts::IUnitRowOverrides* BattleInstall::UnitRows(const BattleInstallerDependencies& context)
{
    return context.UnitRows ? context.UnitRows() : nullptr;
}

// Requires InstallStats to have run, because it dereferences the critical provider and the unit
// stat resolver bound there. Combat, gacha and crafts are stored in BattleParts for BindBattle,
// while the smaller bonus services are bound on the spot.
void BattleInstall::InstallBattleBonuses(const BattleInstallerDependencies& context, BattleParts& battle)
{
    auto& bind = context.Binder;
    auto& configs = *context.Configs;
    auto& commands = *Resolved<ICommandService<GameSessionModel>>();
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto& rng = *Resolved<Tavrik::Services::IRngService>();
    auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
    auto* relics = TryResolvedPointer<Contracts::IRelicService>();
    auto* skins = TryResolvedPointer<Contracts::ISkinEffectService>();
    auto* frames = TryResolvedPointer<Contracts::IProfileFrameEffectService>();
    auto* modules = TryResolvedPointer<Contracts::IModuleDamageProvider>();
    auto* traits = TryResolvedPointer<Contracts::ITraitEffectService>();

    // Made first and bound with the others at the end; it draws its variance from a generator of its own.
    battle.Combat = bind.Keep(std::make_shared<CombatService>(
        commands, relics, *Resolved<Contracts::ICriticalProvider>(), nullptr,
        TryResolvedPointer<Contracts::IMicroCombatState>(), TryResolvedPointer<Contracts::IAegisCombatState>(), skins,
        frames, modules, traits));
    // Takes the same skin, frame, module and trait sources as the combat service, so the attack
    // preview draws on the sources that real hits use. It is kept because the preview service is
    // given it by reference.
    auto growth = bind.Keep(std::make_shared<PlayerGrowthMultiplierSource>(skins, frames, modules, traits));

    bind.BindService<IUnitAttackPreviewService>(
        std::make_shared<UnitAttackPreviewService>(*Resolved<IUnitStatsResolver>(), configs, relics, *growth));
    // The result is held in a local because the gacha service below needs a pointer to it.
    auto halfCost = bind.BindService<IHalfCostSaleService>(std::make_shared<HalfCostSaleService>(relics, rng, broker));
    bind.BindService<ILowHpGasBonusService>(
        std::make_shared<LowHpGasBonusService>(relics, rng, broker, commands, session.Player()));
    bind.BindService<IRunStartGasBonusService>(std::make_shared<RunStartGasBonusService>(
        relics, rng, broker, commands, *Resolved<Tavrik::Services::ITickService>()));

    // Bound right after the combat service.
    auto* toasts = Resolved<Contracts::IToastService>().get();
    const auto* localization = Resolved<ILocalizationService>().get();
    auto* guard = TryResolvedPointer<Contracts::ITutorialGuardService>();
    const auto* skillCollection = TryResolvedPointer<ISkillCollectionService>();
    // Kept here and bound in BindBattle, so that it follows the combat service in the binding
    // order. The summon upgrade it looks up was bound by InstallStats, while the forced-result
    // service may be absent.
    battle.Gacha = bind.Keep(std::make_shared<GachaService>(
        configs, commands, rng, toasts, localization, session, relics, &broker,
        TryResolvedPointer<ISummonProbabilityUpgradeService>(), TryResolvedPointer<IGachaForceResultService>(), guard,
        skillCollection, halfCost.get()));
    battle.Craft = bind.Keep(
        std::make_shared<CraftService>(configs, commands, rng, toasts, localization, session, guard, skillCollection));
    // Reads the skill rows during installation, so the configs have to be able to deliver them by
    // now.
    session.SkillInventory().Initialize(configs.GetConfigsList<SkillConfig>());
}

// Makes the effect services before the spawner and the skills, which take pointers to them. Most
// are only kept here and get their place in the binding order from BindBattle.
void BattleInstall::InstallEffects(const BattleInstallerDependencies& context, BattleParts& battle)
{
    auto& bind = context.Binder;
    auto& settings = *Resolved<IGameSettingsModel>();
    // Bound right away, ahead of the effects, because most of the services made below take a
    // pointer to it.
    auto quality = bind.BindService<Contracts::IEffectQualityPolicy>(
        std::make_shared<EffectQualityPolicyService>(*context.Configs, settings));
    battle.Quality = quality.get();
    // Bound after the enemies' looks.
    battle.Vfx = bind.Keep(std::make_shared<VfxService>(*Resolved<IPrefabPool<ParticleEffectFacade>>(), quality.get()));
    battle.DamageTexts = bind.Keep(std::make_shared<DamageTextService>(*Resolved<IPrefabPool<DamageTextView>>()));
    // Reads the setting once. A change made later in the settings does not reach the text service
    // through this line.
    battle.DamageTexts->SetEnabled(settings.DamageTextEnabled().Value());
    // The texts keep to the band between the HUD's two stacks.
    if (context.Camera)
    {
        // The callbacks hold the camera weakly, so the text service does not extend its life. Once
        // the camera is gone, the ceiling becomes plus infinity and the floor minus infinity: a
        // text at height 3 lies between them, as any finite height does, so nothing is limited.
        const std::weak_ptr<CameraController> camera = context.Camera;
        battle.DamageTexts->SetCeilingSource([camera] {
            const auto held = camera.lock();
            return held ? held->TopHudBottomWorldY() : std::numeric_limits<float>::infinity();
        });
        battle.DamageTexts->SetFloorSource([camera] {
            const auto held = camera.lock();
            return held ? held->BottomHudTopWorldY() : -std::numeric_limits<float>::infinity();
        });
    }
    // Bound now, although the effects and texts it points at are bound later, so it stands before
    // them in the order that the run clean-up follows.
    if (context.Board)
        bind.BindService<ICombatVfxBinder>(std::make_shared<CombatVfxBinder>(
            *Resolved<Tavrik::Services::IMessageBrokerService>(), battle.Vfx.get(), *context.Board,
            Resolved<ILocalizationService>().get(), battle.DamageTexts.get()));
    // Has to come before InstallSpawner, which passes the stored pace to the spawner's
    // constructor.
    if (context.BindEnemyPace)
        battle.EnemyPace = context.BindEnemyPace();
    // Bound after the spawner: the spawner, the skills and the units apply their effects through
    // them, and the enemies wear their looks.
    battle.Debuffs = bind.Keep(std::make_shared<DebuffService>(
        *battle.Combat, battle.DamageTexts.get(), Resolved<ILocalizationService>().get(), battle.Vfx.get()));
    battle.DebuffVfx = bind.Keep(std::make_shared<DebuffVfxService>(quality.get()));
    battle.Dissolve = bind.Keep(std::make_shared<DissolveService>(quality.get()));
    battle.HitFlash = bind.Keep(std::make_shared<HitFlashService>(quality.get()));
    battle.Stealth = bind.Keep(std::make_shared<StealthService>());
    battle.SelfDestructWarnings = bind.Keep(std::make_shared<SelfDestructWarningService>(quality.get()));
}

// Call only with a board, which is dereferenced here, and after InstallEffects, whose services go
// to the spawner as plain pointers. The camera may be null.
void BattleInstall::InstallSpawner(const BattleInstallerDependencies& context, BattleParts& battle)
{
    auto& bind = context.Binder;
    // Bound after the combat service, the gacha and the crafts.
    battle.Spawner = bind.Keep(std::make_shared<EnemySpawnerService>(
        *Resolved<IPrefabPool<EnemyFacade>>(), *context.Board, *battle.Combat, battle.Debuffs.get(),
        battle.DebuffVfx.get(), battle.Dissolve.get(), battle.HitFlash.get(), battle.SelfDestructWarnings.get(),
        TryResolvedPointer<Contracts::IRelicService>(), battle.Vfx.get(),
        *Resolved<ICommandService<GameSessionModel>>(), battle.DamageTexts.get(), context.Camera.get(),
        battle.EnemyPace));
    // The follow service is optional, so the spawner may be handed null here.
    battle.Spawner->SetTutorialServices(TryResolvedPointer<Contracts::ITutorialWorldFollowService>());
}

// Resolves the circular need between enemy skills, spawner and combat: the skills are made last
// and then passed back to the other two through setters.
void BattleInstall::InstallEnemySkills(const BattleInstallerDependencies& context, BattleParts& battle)
{
    // Empty registries: the pool installation fills them from the skill rows when a battle first needs them.
    auto& bind = context.Binder;
    // The pools are bound and also stored in BattleParts, so that later steps can use them without
    // resolving them again.
    battle.TrailPool = BindPool<TrailEffectFacade>(bind);
    battle.LaserPool = BindPool<LaserLineFacade>(bind);
    battle.MinePool = BindPool<MineFacade>(bind);
    battle.ZonePool = BindPool<GroundZoneFacade>(bind);
    battle.CirclePool = BindPool<CircleAreaVfxFacade>(bind);
    battle.AttachedPool = BindPool<AttachedSkillVfxFacade>(bind);

    auto enemySkillVfx =
        bind.BindService<IEnemySkillVfxService>(std::make_shared<EnemySkillVfxService>(battle.AttachedPool.get()));
    // The board is passed as a pointer and is null when there is no arena, unlike in the spawner,
    // which takes it by reference.
    battle.EnemySkills = bind.BindService<IEnemySkillService>(std::make_shared<EnemySkillService>(
        *context.Configs, battle.CirclePool.get(), battle.DamageTexts.get(), Resolved<ILocalizationService>().get(),
        enemySkillVfx.get(), battle.Vfx.get(), context.Board, battle.Debuffs.get()));
    // Without a board InstallSpawner was skipped and there is no spawner to tell.
    if (battle.Spawner)
        battle.Spawner->SetEnemySkillService(battle.EnemySkills.get());
    // One object answers both questions that combat asks about a target, evasion and shields. No
    // null test is needed, since InstallBattleBonuses makes the combat service in every case.
    battle.Combat->SetEvasionQuery(battle.EnemySkills.get());
    battle.Combat->SetShieldQuery(battle.EnemySkills.get());
}

// The order of these calls is behaviour and not just layout, because the run clean-up follows it.
// A new service belongs at the place where its clean-up should happen relative to its neighbours.
void BattleInstall::BindBattle(const BattleInstallerDependencies& context, BattleParts& battle)
{
    auto& bind = context.Binder;
    bind.BindService<ICombatService>(battle.Combat);
    bind.BindService<IGachaService>(battle.Gacha);
    bind.BindService<ICraftService>(battle.Craft);
    // Tests the part and not the board, which comes to the same thing: the spawner is made only
    // when there is a board.
    if (battle.Spawner)
    {
        bind.BindService<IEnemySpawnerService>(battle.Spawner);
        // The same spawner, whose run clean-up is already registered.
        bind.BindHeld<Contracts::IEnemyLookup>(battle.Spawner);
    }
    bind.BindService<Contracts::IDebuffService>(battle.Debuffs);
    bind.BindService<IDebuffVfxService>(battle.DebuffVfx);
    bind.BindService<Contracts::IDissolveService>(battle.Dissolve);
    bind.BindService<Contracts::IHitFlashService>(battle.HitFlash);
    bind.BindService<Contracts::IStealthService>(battle.Stealth);
    bind.BindService<Contracts::ISelfDestructWarningService>(battle.SelfDestructWarnings);
    bind.BindService<Contracts::IVfxService>(battle.Vfx);
    bind.BindService<Contracts::IDamageTextService>(battle.DamageTexts);
    // One test stands for the whole group, because the steps that make these services run together
    // under the same board condition in Install.
    if (battle.Skills)
    {
        bind.BindService<IProjectileService>(battle.Projectiles);
        bind.BindService<IMineService>(battle.Mines);
        bind.BindService<IGroundZoneService>(battle.Zones);
        bind.BindService<IExpandingAoEService>(battle.ExpandingAoEs);
        bind.BindService<ILaserVfxService>(battle.LaserVfx);
        bind.BindService<ISkillService>(battle.Skills);
        bind.BindService<IWaveService>(battle.Waves);
        // At this point the skill and wave services can be resolved, but the unit service is bound
        // only after the loop. Entries are called without a test, so only callable ones belong in
        // the list.
        for (const auto& bindMode : battle.ModeBindingsAfterWaves)
            bindMode();
        bind.BindService<IUnitService>(battle.Units);
    }
}

void BattleInstaller::InstallAncientWeapons(const BattleInstallerDependencies& context)
{
    // After the weapon service, whose equipped slots it plays, and the units, which cut the weapons'
    // cooldowns through it; without a battle there is nothing to play them in.
    auto units = std::dynamic_pointer_cast<UnitService>(MainInstaller::ResolveOrNull<IUnitService>());
    // The units are null when no unit service is bound and also when the bound one is not a
    // UnitService, since the cast then fails. The concrete type is needed for the setter at the
    // end.
    if (!context.Board || !units)
        return;
    // Optional: without catalog access the weapon runtimes are given a null catalog.
    auto* catalog = TryResolvedPointer<IAssetCatalogAccess>();
    // The services fetched with Resolved were bound by Install, apart from the session, random,
    // command and message services, which Install itself already relies on. The combat states come
    // from InstallStats and are looked up as optional.
    auto weapons = context.Binder.BindService<Contracts::IAncientWeaponCombatService>(
        std::make_shared<AncientWeaponCombatService>(AncientWeaponRuntimeContext{
            .Configs = context.Configs.get(),
            .Weapons = TryResolvedPointer<Contracts::IAncientWeaponService>(),
            .Combat = Resolved<ICombatService>().get(),
            .Enemies = Resolved<IEnemySpawnerService>().get(),
            .DamageText = Resolved<Contracts::IDamageTextService>().get(),
            .Session = &static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>()),
            .Board = context.Board,
            .Camera = context.Camera.get(),
            .Rng = Resolved<Tavrik::Services::IRngService>().get(),
            .Vfx = Resolved<Contracts::IVfxService>().get(),
            .Commands = Resolved<ICommandService<GameSessionModel>>().get(),
            .MessageBroker = Resolved<Tavrik::Services::IMessageBrokerService>().get(),
            .OverdriveState = TryResolvedPointer<Contracts::IOverdriveCombatState>(),
            .Debuffs = Resolved<Contracts::IDebuffService>().get(),
            .MicroState = TryResolvedPointer<Contracts::IMicroCombatState>(),
            .AegisState = TryResolvedPointer<Contracts::IAegisCombatState>(),
            .MatchedWeaponState = TryResolvedPointer<Contracts::IUnitMatchedWeaponState>(),
            .Units = units.get(),
            .Audio = TryResolvedPointer<IAudioService>(),
            .Catalog = catalog ? catalog->Catalog().get() : nullptr,
        }));
    // The units were built before this service existed, so they receive it through a setter. The
    // pointer owns nothing; the binding above keeps the service alive.
    units->SetAncientWeaponCombatService(weapons.get());
}

} // namespace Quellmark
