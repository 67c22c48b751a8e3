/*
 * Makes the objects that skills throw, the units, the bosses, and the skill and wave services, and
 * links them to each other. The four steps pass their results along in BattleParts: skill objects
 * first, then the units that use them, then the bosses with the attack patterns, and last the
 * skill service, which takes from all three. A service goes through BindService when it can be
 * resolved at once, and through Keep when it is only held for now and reached through BattleParts.
 * Where two services need each other, one is made with the link open and a setter closes it later.
 */
#include "game/battle/core/BattleInstallerParts.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/services/RngService.h"
#include "framework/services/TickService.h"
#include "game/battle/board/BattleArena.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/bosses/CarrierBossService.h"
#include "game/battle/bosses/CrabLordBossService.h"
#include "game/battle/bosses/IceTurtleBossService.h"
#include "game/battle/bosses/NukeWhaleBossService.h"
#include "game/battle/bosses/ZaradavevoBossService.h"
#include "game/battle/bunker/IPlayerMuzzleService.h"
#include "game/battle/bunker/PlayerMuzzleService.h"
#include "game/battle/debuffs/HealBanService.h"
#include "game/battle/debuffs/SkillCooldownFreezeService.h"
#include "game/battle/diagnostics/HitboxDebugRenderer.h"
#include "game/battle/diagnostics/HitboxDebugService.h"
#include "game/battle/effects/LaserVfxService.h"
#include "game/battle/enemies/EnemyProjectileFacade.h"
#include "game/battle/enemies/EnemyProjectileService.h"
#include "game/battle/skills/SkillService.h"
#include "game/battle/skills/objects/ExpandingAoEService.h"
#include "game/battle/skills/objects/GroundZoneService.h"
#include "game/battle/skills/objects/IcicleFacade.h"
#include "game/battle/skills/objects/IcicleProjectileService.h"
#include "game/battle/skills/objects/MineService.h"
#include "game/battle/skills/objects/PsionicStormFacade.h"
#include "game/battle/skills/objects/PsionicStormService.h"
#include "game/battle/skills/objects/RocketMissileService.h"
#include "game/battle/skills/objects/SnowballProjectileService.h"
#include "game/battle/skills/objects/SnowballRollingFacade.h"
#include "game/battle/skills/objects/SpinningShurikenService.h"
#include "game/battle/skills/patterns/AttackPatternRegistry.h"
#include "game/battle/skills/patterns/SkillPatterns.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/battle/skills/projectiles/ProjectilePurgeService.h"
#include "game/battle/skills/projectiles/ProjectileService.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/units/UnitStatsResolver.h"
#include "game/battle/units/VoidlingFacade.h"
#include "game/battle/units/behaviours/UnitSkillBehaviours.h"
#include "game/battle/units/subskills/ShadowCloneService.h"
#include "game/battle/units/subskills/SubSkillRegistry.h"
#include "game/battle/units/subskills/UnitSubSkillHandlers.h"
#include "game/battle/units/subskills/UnitSubSkillStatsResolver.h"
#include "game/battle/upgrades/ISkillElementUpgradeRegistry.h"
#include "game/battle/upgrades/InGameUpgradeServices.h"
#include "game/battle/upgrades/SkillElementUpgradeRegistry.h"
#include "game/battle/voidlings/VoidSpawnService.h"
#include "game/battle/waves/WaveBoard.h"
#include "game/battle/waves/WaveService.h"
#include "game/battle/waves/WaveServiceRouter.h"
#include "game/battle/weapons/UnitMatchedWeaponState.h"
#include "game/contracts/IDamageProviders.h"
#include "game/contracts/IModuleDamageProvider.h"
#include "game/contracts/IProfileFrameEffectService.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/ISkillResearchService.h"
#include "game/contracts/ISkinEffectService.h"
#include "game/contracts/ISkinSkillEffectService.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/contracts/IUnitMatchedWeaponState.h"
#include "game/contracts/IWeaponCombatStates.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/battle/IHitboxDebugService.h"
#include "game/contracts/modes/IRunMode.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/models/GameSessionModel.h"
#include "game/platform/audio/AudioService.h"
#include "game/platform/localization/LocalizationService.h"
#include "game/ui/kit/feedback/ToastService.h"

namespace Quellmark {

using Contracts::Resolved;
using Contracts::TryResolvedPointer;
using Tavrik::Services::MainInstaller;
using Tavrik::Services::Commands::ICommandService;

// Combat, Spawner, MinePool and ZonePool are dereferenced here, so they must be set before the
// call. The effect services and TrailPool are passed as pointers: if they were not filled yet, the
// services below would be built with null and would not notice a later assignment to BattleParts.
void BattleInstall::InstallSkillObjects(const BattleInstallerDependencies& context, BattleParts& battle)
{
    auto& bind = context.Binder;
    // The cast is unchecked: whatever is bound as IGameSessionModel has to be a GameSessionModel,
    // or using the reference is undefined. The other steps of this file rely on the same rule.
    auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto& rng = *Resolved<Tavrik::Services::IRngService>();
    auto& combat = *battle.Combat;
    auto& spawner = *battle.Spawner;
    auto* vfx = battle.Vfx.get();
    auto* damageTexts = battle.DamageTexts.get();
    auto* debuffs = battle.Debuffs.get();
    // This pool must be bound before the step runs. The projectile service, the shurikens and, in
    // InstallBosses, the attack patterns all draw on this one pool.
    auto& projectilePool = *Resolved<IPrefabPool<ProjectileFacade>>();

    // The pool installation fills the unit pool with a pool per unit template when a battle first needs them.
    battle.UnitPool = BindPool<UnitFacade>(bind);
    // This pool and the icicle pool are needed in this step only, so they stay local. The services
    // get references to them, which remain valid because BindPool leaves the registries with the
    // binder.
    auto snowballPool = BindPool<SnowballRollingFacade>(bind);
    auto iciclePool = BindPool<IcicleFacade>(bind);
    // Made before the snowballs, because their constructor takes the icicle service and has no
    // setter here to supply it afterwards.
    battle.Icicles = bind.BindService<IIcicleProjectileService>(
        std::make_shared<IcicleProjectileService>(*iciclePool, combat, damageTexts));
    battle.Snowballs = bind.BindService<ISnowballProjectileService>(std::make_shared<SnowballProjectileService>(
        *snowballPool, combat, debuffs, damageTexts, battle.Icicles.get(), vfx, &session));
    // Audio is looked up as optional and may be null, whereas the spawner is passed by address
    // from a reference and is always there.
    battle.Rockets = bind.BindService<IRocketMissileService>(std::make_shared<RocketMissileService>(
        combat, debuffs, rng, damageTexts, vfx, TryResolvedPointer<IAudioService>(), &spawner, context.Camera.get()));
    auto stormPool = BindPool<PsionicStormFacade>(bind);
    battle.Storms = bind.BindService<IPsionicStormService>(
        std::make_shared<PsionicStormService>(*stormPool, combat, debuffs, damageTexts, broker, rng));

    // Bound with the others once the skill service is made.
    battle.Mines =
        bind.Keep(std::make_shared<MineService>(*battle.MinePool, combat, vfx, damageTexts, debuffs, spawner));
    // Comes before the projectile service, which is given the ground zones right after it is made.
    battle.Zones =
        bind.Keep(std::make_shared<GroundZoneService>(*battle.ZonePool, combat, vfx, damageTexts, debuffs, spawner));
    // The despawn distance is asked of the board here, at construction, so the board must already
    // be able to answer. Configs is dereferenced too, while the camera is passed as a pointer.
    battle.Projectiles = bind.Keep(std::make_shared<ProjectileService>(
        projectilePool, combat, vfx, damageTexts, debuffs, spawner, context.Board->DespawnDistance(), *context.Configs,
        context.Board, context.Camera.get()));
    // The zones and the trail pool are not constructor arguments, so without these two calls the
    // projectile service would have neither.
    battle.Projectiles->SetGroundZoneService(battle.Zones.get());
    battle.Projectiles->SetTrailPool(battle.TrailPool.get());

    // Takes the same projectile pool as the projectile service. The relic service is optional, and
    // unlike the projectile service this one is bound straight away.
    battle.Shurikens = bind.BindService<ISpinningShurikenService>(std::make_shared<SpinningShurikenService>(
        projectilePool, combat, damageTexts, context.Board, context.Camera.get(),
        TryResolvedPointer<Contracts::IRelicService>(), context.Configs.get()));
}

// Needs the results of InstallSkillObjects. The clone service, the sub-skill registry and the
// behaviours come first because the unit service is built from them; what in turn needs the
// finished unit service follows it: the stat resolver's run, the sub-skill handlers and the
// voidling link.
void BattleInstall::InstallUnits(const BattleInstallerDependencies& context, BattleParts& battle)
{
    auto& bind = context.Binder;
    const auto& configs = *context.Configs;
    auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
    auto& commands = *Resolved<ICommandService<GameSessionModel>>();
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto& rng = *Resolved<Tavrik::Services::IRngService>();
    // The lookups through TryResolvedPointer give null when nothing is bound. Most of them are
    // just passed on, but this one also decides below whether sub-skill handlers are registered at
    // all.
    const auto* collection = TryResolvedPointer<IUnitCollectionService>();
    auto* upgrades = TryResolvedPointer<IInGameUnitUpgradeService>();
    const auto* rowOverrides = UnitRows(context);
    auto* traits = TryResolvedPointer<Contracts::ITraitEffectService>();
    auto* relics = TryResolvedPointer<Contracts::IRelicService>();
    auto* matchedWeapons = TryResolvedPointer<Contracts::IUnitMatchedWeaponState>();

    // Two views of the sub-skill rows are used from here on. The clones and the handlers'
    // PlainRows take the plain resolver, while the registry and the unit service take rows, which
    // may be the side mode's wrapper. Swapping them would change which services see the mode's
    // values.
    auto plain = Resolved<IUnitSubSkillStatsResolver>();
    // A side mode's rows wrap the plain ones.
    std::shared_ptr<IUnitSubSkillStatsResolver> rows = plain;
    // A missing hook and a hook that returns null end the same way: rows stays equal to plain. A
    // wrapper is built over the plain resolver and exists only here, so the binder has to hold it;
    // otherwise the raw pointers taken from rows below would dangle once this function returns.
    if (auto wrapped = context.WrapSubSkillRows ? context.WrapSubSkillRows(*plain) : nullptr)
        rows = bind.Keep(std::move(wrapped));
    // UnitPool and Projectiles come from InstallSkillObjects; run earlier, this would store two
    // null pointers.
    auto clones = bind.BindService<IShadowCloneService>(
        std::make_shared<ShadowCloneService>(battle.UnitPool.get(), battle.Projectiles.get(), configs, plain.get()));
    // The registry starts without the unit sub-skill handlers. They need the unit service, which
    // itself needs the registry, so the registry is passed on first and filled further down.
    auto registry =
        bind.BindService<ISubSkillRegistry>(std::make_shared<SubSkillRegistry>(configs, rows.get(), &broker));

    // Bound last of the battle; the skill service and the voidlings are linked once they exist.
    auto behaviours = BuildUnitSkillBehaviours(UnitSkillBehaviourServices{
        .Configs = configs,
        .Combat = *battle.Combat,
        .Session = session,
        .SessionCommands = commands,
        .Rng = rng,
        .Board = *context.Board,
        .MessageBroker = &broker,
        .Debuffs = battle.Debuffs.get(),
        .DamageTexts = battle.DamageTexts.get(),
        .Relics = relics,
        .Vfx = battle.Vfx.get(),
        .Projectiles = battle.Projectiles.get(),
        .ShadowClones = clones.get(),
        .Traits = traits,
        .UnitCollection = collection,
        .SkillCollection = UnitSkillCollection(context),
        .Gacha = battle.Gacha.get(),
        .SummonProbability = TryResolvedPointer<ISummonProbabilityUpgradeService>(),
        .UnitUpgrades = upgrades,
        .VoidSpawns = nullptr,
    });
    // Toasts and localization are dereferenced, so both must be bound by now, while the stat
    // resolver and the tutorial guard may be missing. The behaviours are moved in and belong to
    // the unit service afterwards, so the local must not be used below this point. Held rather
    // than bound: until it is bound, other steps reach it through battle.Units.
    battle.Units = bind.Keep(std::make_shared<UnitService>(UnitServiceDependencies{
        .Configs = configs,
        .EnemySpawner = *battle.Spawner,
        .Combat = *battle.Combat,
        .SessionCommands = commands,
        .Rng = rng,
        .Toasts = *Resolved<Contracts::IToastService>(),
        .Localization = *Resolved<ILocalizationService>(),
        .Session = session,
        .Board = *context.Board,
        .UnitPool = *battle.UnitPool,
        .MessageBroker = &broker,
        .Debuffs = battle.Debuffs.get(),
        .DamageTexts = battle.DamageTexts.get(),
        .Relics = relics,
        .StatsResolver = TryResolvedPointer<IUnitStatsResolver>(),
        .SubSkills = registry.get(),
        .Vfx = battle.Vfx.get(),
        .TutorialGuard = TryResolvedPointer<Contracts::ITutorialGuardService>(),
        .ShadowClones = clones.get(),
        .SubSkillStats = rows.get(),
        .Camera = context.Camera.get(),
        .RowOverrides = rowOverrides,
        .Traits = traits,
        .MatchedWeapons = matchedWeapons,
        .Behaviours = std::move(behaviours),
        .Projectiles = battle.Projectiles.get(),
    }));
    auto& units = *battle.Units;
    // The tutorial's level sum holds while the tutorial stage's run is being played.
    if (battle.UnitStats)
        battle.UnitStats->SetBattleRun(&units);
    // The rockets, storms and snowballs are handed over by pointer as they are at this moment, so
    // InstallSkillObjects must have filled the three fields.
    units.SetSkillObjectServices(battle.Rockets.get(), battle.Storms.get(), battle.Snowballs.get());
    // EnemySkills is not made in this file; if it were still null here, the unit service would
    // receive null.
    units.SetEnemySkillService(battle.EnemySkills.get());
    // The handlers take the collection by reference, so without one none is registered and the
    // registry stays as it was made. RegisterUnitSubSkills also gets the finished unit service,
    // which is why it cannot run earlier. It returns objects that nobody else owns here, so each
    // is moved into the binder; dropped at the end of the loop, they would be destroyed at once.
    if (collection)
        for (auto& binder : RegisterUnitSubSkills(
                 *registry, UnitSubSkillServices{
                                .Units = units,
                                .Configs = configs,
                                .Rng = rng,
                                .MessageBroker = broker,
                                .UnitCollection = *collection,
                                .Session = session,
                                .Board = *context.Board,
                                .EnemySpawner = *battle.Spawner,
                                .PlainRows = plain.get(),
                                .Commands = &commands,
                                .GroundZones = battle.Zones.get(),
                                .Shurikens = battle.Shurikens.get(),
                                .Debuffs = battle.Debuffs.get(),
                                .Vfx = battle.Vfx.get(),
                                .Traits = traits,
                                .MatchedWeapons = matchedWeapons,
                                .RowOverrides = rowOverrides,
                                .ModuleDamage = TryResolvedPointer<Contracts::IModuleDamageProvider>(),
                                .UnitUpgrades = upgrades,
                                .ElementUpgrades = TryResolvedPointer<ISkillElementUpgradeRegistry>(),
                            }))
            bind.Keep(std::move(binder));

    // The dark priest's voidlings; the pool installation fills their pool with the two voidling templates.
    auto voidlingPool = BindPool<VoidlingFacade>(bind);
    // The pool is still empty at this point; the service only takes a reference to it. Since the
    // registry object itself does not change, templates added to it later are found through the
    // same reference.
    auto voidlings = bind.BindService<IVoidSpawnService>(std::make_shared<VoidSpawnService>(
        *voidlingPool, *battle.Spawner, *battle.Combat, &rng, &broker, battle.DamageTexts.get(), context.Camera.get()));
    // The spawner and the units existed before the voidling service, which needs the spawner in
    // its own constructor. These two setters close the circle; leaving one out would leave that
    // side without voidlings.
    battle.Spawner->SetVoidSpawnService(voidlings.get());
    units.SetVoidSpawnService(voidlings.get());
}

// The order inside follows who takes whom: heal ban before enemy projectiles, enemy projectiles
// before Zaradavevo, cooldown freeze before the nuke whale, the hit-area service before the
// expanding areas, and those with the lasers before the patterns. A boss service that is made is
// also set on the spawner, which has to exist already because several bosses take it by reference.
void BattleInstall::InstallBosses(const BattleInstallerDependencies& context, BattleParts& battle)
{
    auto& bind = context.Binder;
    auto& configs = *context.Configs;
    auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
    auto& ticks = *Resolved<Tavrik::Services::ITickService>();
    auto& spawner = *battle.Spawner;
    auto& combat = *battle.Combat;
    auto* vfx = battle.Vfx.get();

    // The command service is dereferenced, while the broker is passed as a raw pointer taken from
    // a temporary shared pointer. That pointer stays good only because the container goes on
    // holding the broker.
    auto carrier = bind.BindService<ICarrierBossService>(
        std::make_shared<CarrierBossService>(spawner, configs, *Resolved<ICommandService<GameSessionModel>>(),
                                             Resolved<Tavrik::Services::IMessageBrokerService>().get()));
    // Binding alone does not reach the spawner: it was made earlier and learns of each boss
    // service through its own setter, so a new boss needs both the binding and a call like this
    // one.
    spawner.SetCarrierBossService(carrier.get());
    auto iceTurtle = bind.BindService<IIceTurtleBossService>(
        std::make_shared<IceTurtleBossService>(spawner, configs, combat, battle.Debuffs.get(), vfx, *context.Board));
    spawner.SetIceTurtleBossService(iceTurtle.get());

    // The hit-area overlay, on only where the developer settings ask for it, and its object.
    auto hitboxDebug = bind.BindService<Contracts::IHitboxDebugService>(std::make_shared<HitboxDebugService>());
    // The flag is copied from the dependencies once, here. The renderer is made whether or not the
    // overlay is on, so the service can be resolved in either case.
    hitboxDebug->SetEnabled(context.HitAreaOverlay);
    bind.Keep(HitboxDebugRenderer::Create(hitboxDebug));
    // Held but not bound here, although GameTickDispatcher later resolves it by interface. It
    // therefore has to be bound before the dispatcher is constructed.
    battle.ExpandingAoEs = bind.Keep(
        std::make_shared<ExpandingAoEService>(combat, battle.DamageTexts.get(), battle.Debuffs.get(),
                                              Resolved<Tavrik::Services::IRngService>().get(), vfx, hitboxDebug.get()));
    auto healBan = bind.BindService<IHealBanService>(std::make_shared<HealBanService>(session, ticks));
    // Made this early for the nuke whale, which takes its pointer at the end of the boss services.
    // It works on the same session and tick service as the heal ban.
    auto cooldownFreeze =
        bind.BindService<ISkillCooldownFreezeService>(std::make_shared<SkillCooldownFreezeService>(session, ticks));
    // The pool of enemy projectile views is dereferenced, so it must already be bound. The heal
    // ban is passed by raw pointer and is kept alive by its binding after the local goes.
    auto enemyProjectiles = bind.BindService<IEnemyProjectileService>(std::make_shared<EnemyProjectileService>(
        *Resolved<IPrefabPool<EnemyProjectileFacade>>(), combat, healBan.get(), vfx));
    spawner.SetEnemyProjectileService(enemyProjectiles.get());
    // Takes no spawner or configs, only the enemy projectile service, so it has to follow that
    // one.
    auto zaradavevo =
        bind.BindService<IZaradavevoBossService>(std::make_shared<ZaradavevoBossService>(enemyProjectiles.get(), vfx));
    spawner.SetZaradavevoBossService(zaradavevo.get());
    auto crabLord =
        bind.BindService<ICrabLordBossService>(std::make_shared<CrabLordBossService>(spawner, configs, vfx));
    spawner.SetCrabLordBossService(crabLord.get());
    auto nukeWhale = bind.BindService<INukeWhaleBossService>(
        std::make_shared<NukeWhaleBossService>(spawner, configs, cooldownFreeze.get(), *context.Board));
    spawner.SetNukeWhaleBossService(nukeWhale.get());

    // The lasers are bound with the others; the pattern registry is not bound: the skill service and the
    // purge hold it.
    battle.LaserVfx = bind.Keep(std::make_shared<LaserVfxService>(*battle.LaserPool));
    // The registry is made empty and filled by the next call. Being unbound, it is passed on
    // through battle.Patterns, which InstallSkills reads for the purge service and the skill
    // service.
    battle.Patterns = bind.Keep(std::make_shared<AttackPatternRegistry>(18));
    // The pools are given by reference and must exist: CirclePool and LaserPool come from
    // BattleParts, the projectile pool from the container. The expanding areas and the lasers are
    // pointers, which is why both are made above and not after this call.
    RegisterSkillPatterns(*battle.Patterns,
                          SkillPatternServices{.CircleAreaVfxPool = *battle.CirclePool,
                                               .ProjectilePool = *Resolved<IPrefabPool<ProjectileFacade>>(),
                                               .LaserPool = *battle.LaserPool,
                                               .ExpandingAoEs = battle.ExpandingAoEs.get(),
                                               .LaserVfx = battle.LaserVfx.get(),
                                               .Vfx = vfx});
}

// The last of the four steps: the purge service, the skill service and the waves take the results
// of the other three. Units and Projectiles are dereferenced, and the remaining pointers are read
// once while the services are built, so a part that is filled afterwards would not reach them.
void BattleInstall::InstallSkills(const BattleInstallerDependencies& context, BattleParts& battle)
{
    auto& bind = context.Binder;
    auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto& rng = *Resolved<Tavrik::Services::IRngService>();
    auto* relics = TryResolvedPointer<Contracts::IRelicService>();
    auto* traits = TryResolvedPointer<Contracts::ITraitEffectService>();

    // Gets the holders of flying objects and the pattern registry together. All six pointers are
    // taken now, so InstallSkillObjects and InstallBosses must both have run.
    bind.BindService<IProjectilePurgeService>(
        std::make_shared<ProjectilePurgeService>(battle.Projectiles.get(), battle.Mines.get(), battle.Snowballs.get(),
                                                 battle.Icicles.get(), battle.Shurikens.get(), battle.Patterns.get()));
    // Made before the skill service, which takes it as a pointer, and before the arena, which
    // takes it as a reference.
    auto muzzle = bind.BindService<IPlayerMuzzleService>(std::make_shared<PlayerMuzzleService>());

    // Bound with the others, after the lasers.
    SkillService::Services services;
    // The struct is filled field by field and passed to the constructor in one go. A field that is
    // not assigned here keeps its default, so a new dependency needs a line in this list as well
    // as a member.
    services.Configs = context.Configs.get();
    services.Projectiles = battle.Projectiles.get();
    services.Mines = battle.Mines.get();
    services.GroundZones = battle.Zones.get();
    services.EnemySpawner = battle.Spawner.get();
    services.MessageBroker = &broker;
    services.Combat = battle.Combat.get();
    services.DamageTexts = battle.DamageTexts.get();
    services.Vfx = battle.Vfx.get();
    services.Debuffs = battle.Debuffs.get();
    services.Rng = &rng;
    services.GameSession = &session;
    services.Board = context.Board;
    services.Patterns = battle.Patterns.get();
    services.Relics = relics;
    services.ElementUpgrades = TryResolvedPointer<ISkillElementUpgradeRegistry>();
    services.Muzzle = muzzle.get();
    // From here on most entries are optional lookups that come back null when the service is not
    // bound. They are made once, so a provider that is bound after this step is not picked up.
    services.BaseDamage = TryResolvedPointer<Contracts::IBaseDamageProvider>();
    services.UnitMultiplier = TryResolvedPointer<Contracts::IUnitMultiplierProvider>();
    services.UWMultiplier = TryResolvedPointer<Contracts::IUWMultiplierProvider>();
    services.SkillCollection = TryResolvedPointer<ISkillCollectionService>();
    // Goes through BattleResearch instead of a direct lookup, so that the choice of research stays
    // in the one function that knows the dependencies.
    services.SkillResearch = BattleResearch(context);
    services.MicroCombat = TryResolvedPointer<Contracts::IMicroCombatState>();
    services.SkinEffects = TryResolvedPointer<Contracts::ISkinEffectService>();
    services.SkinSkills = TryResolvedPointer<Contracts::ISkinSkillEffectService>();
    // Bound by InstallBosses, so this lookup finds it only because that step runs first.
    services.HitboxDebug = TryResolvedPointer<Contracts::IHitboxDebugService>();
    services.ProfileFrames = TryResolvedPointer<Contracts::IProfileFrameEffectService>();
    services.ModuleDamage = TryResolvedPointer<Contracts::IModuleDamageProvider>();
    services.Traits = traits;
    // Everything the service gets has to be in the struct by this line, since later changes to the
    // local are not passed on by anything here.
    battle.Skills = bind.Keep(std::make_shared<SkillService>(services));
    // Closes the circle left open in InstallUnits: the unit service was built first and had no
    // skill service until now.
    battle.Units->SetSkillService(battle.Skills.get());
    battle.Units->SetSkillElementRankTracker(TryResolvedPointer<ISkillElementRankTracker>());

    // The normal runner is not bound: everyone reaches it through the router, the tutorial directly.
    battle.NormalWaves = bind.Keep(std::make_shared<WaveService>(
        *context.Configs, broker, *battle.Spawner, rng, *Resolved<ICommandService<GameSessionModel>>(),
        battle.Units.get(), session, *context.Board, context.Camera.get(), relics, traits));
    std::vector<ModeWaveRunner> modeRunners;
    // The board and the arena serve the side modes' runners alone, so a battle without factories
    // makes neither, and the router gets an empty list.
    if (!context.ModeWaveRunners.empty())
    {
        // Held by the binder because the factories receive plain references; runners that keep
        // them would otherwise outlive the board at the end of this block.
        auto board = bind.Keep(
            std::make_shared<WaveBoard>(*context.Configs, *battle.Spawner, *context.Board, context.Camera.get(), rng));
        auto arena = bind.Keep(std::make_shared<BattleArena>(BattleArena::Services{
            .Board = *context.Board,
            .Camera = context.Camera.get(),
            .Spawner = *battle.Spawner,
            .Combat = *battle.Combat,
            .Projectiles = *battle.Projectiles,
            .Muzzle = *muzzle,
            .Units = *battle.Units,
            .Effects = *battle.Vfx,
            .DamageTexts = battle.DamageTexts.get(),
            .Rng = rng,
        }));
        // Factories are taken in their given order, and that order carries over to the runners and
        // to the later bindings. With three factories of which the second makes no runner,
        // modeRunners ends with two entries, the first and the third.
        for (const auto& factory : context.ModeWaveRunners)
        {
            // A factory without a Make function yields empty parts, so it falls under the same
            // check as one that returned no runner.
            auto parts = factory.Make ? factory.Make(*board, *arena) : ModeWaveRunnerParts{};
            // Skips the binding too: BindAfterWaves of a factory without a runner is dropped, so a
            // mode cannot bind something that has no runner behind it.
            if (!parts.Runner)
                continue;
            // The binder owns the runner and the router's entry gets only the raw pointer. The
            // kind comes from the factory, not from the runner.
            modeRunners.push_back({.Kind = factory.Kind, .Runner = bind.Keep(std::move(parts.Runner)).get()});
            // Only collected here. The call has to wait until the wave service is bound, which
            // this step does not do.
            if (parts.BindAfterWaves)
                battle.ModeBindingsAfterWaves.push_back(std::move(parts.BindAfterWaves));
        }
    }
    // The router takes the normal runner by reference and the list by move, so modeRunners is
    // spent after this line. The run modes are dereferenced and must be bound before this step.
    battle.Waves = bind.Keep(std::make_shared<WaveServiceRouter>(*battle.NormalWaves, std::move(modeRunners),
                                                                 *MainInstaller::Resolve<Contracts::IRunModes>()));
}

} // namespace Quellmark
