/*
 * Builds the Ark mode's services, binds them, and wraps the game's shared battle services so that
 * they act differently during an Ark run. The steps keep no state of their own and find each
 * other's results through service lookups, so their order matters. BindSessionState goes first,
 * because many wrappers need the session, and BindSeasonAndRunRows supplies the card effects, bans
 * and schedule that later steps look up. BindOutgame must come before BindShopSide, which needs
 * its modules and reward substitutor. Lookups with Resolved are dereferenced on the spot, while
 * those with TryResolvedPointer may give null.
 */
#include "game/modes/ark/ArkInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/IRngService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IModuleDamageProvider.h"
#include "game/contracts/IPassService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/modes/IArkBattleServices.h"
#include "game/contracts/modes/IArkEnemySlowdownState.h"
#include "game/contracts/modes/IArkModuleDetailPopup.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/contracts/modes/IArkRewardSubstitutor.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/contracts/modes/IArkUnitBalanceService.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/modes/ark/ArkBlockedProfileFrameEffectService.h"
#include "game/modes/ark/ArkBlockedRelicService.h"
#include "game/modes/ark/ArkBlockedSkinEffectService.h"
#include "game/modes/ark/ArkBlockedTraitEffectService.h"
#include "game/modes/ark/ArkFixedLevelUnitCollectionService.h"
#include "game/modes/ark/ArkSessionState.h"
#include "game/modes/ark/battle/ArkAimInputService.h"
#include "game/modes/ark/battle/ArkBunkerAttackService.h"
#include "game/modes/ark/battle/ArkCardEffectContext.h"
#include "game/modes/ark/battle/ArkDamageProviders.h"
#include "game/modes/ark/battle/ArkEnemySlowdownState.h"
#include "game/modes/ark/battle/ArkModuleCombatEffectService.h"
#include "game/modes/ark/battle/ArkModuleDamageProvider.h"
#include "game/modes/ark/battle/ArkTechPowerSkillCollectionService.h"
#include "game/modes/ark/battle/ArkTempCardService.h"
#include "game/modes/ark/battle/ArkUnitBalanceService.h"
#include "game/modes/ark/battle/ArkUnitStatsResolver.h"
#include "game/modes/ark/battle/ArkWaveRunner.h"
#include "game/modes/ark/deck/ArkCardService.h"
#include "game/modes/ark/deck/IArkCardService.h"
#include "game/modes/ark/gacha/ArkGachaService.h"
#include "game/modes/ark/modules/ArkModuleService.h"
#include "game/modes/ark/packages/ArkPackageIapRewardHandler.h"
#include "game/modes/ark/packages/ArkPackageService.h"
#include "game/modes/ark/patrol/ArkPatrolService.h"
#include "game/modes/ark/progress/ArkProgressService.h"
#include "game/modes/ark/progress/ArkRewardSubstitutor.h"
#include "game/modes/ark/progress/ArkStageClearRewardService.h"
#include "game/modes/ark/season/ArkBanService.h"
#include "game/modes/ark/season/ArkScheduleService.h"
#include "game/modes/ark/season/ArkSeasonService.h"
#include "game/modes/ark/season/IArkBanService.h"
#include "game/modes/ark/server/ArkServerGateway.h"
#include "game/modes/ark/shop/ArkShopIapRewardHandler.h"
#include "game/modes/ark/shop/ArkShopService.h"
#include "game/modes/ark/slots/ArkUnitSlotService.h"
#include "game/modes/ark/stats/ArkStatService.h"
#include "game/modes/ark/stats/ArkUpgradeService.h"
#include "game/modes/ark/texts/ArkCardFormulaService.h"
#include "game/modes/ark/ui/deck/ArkModuleDetailPopupOpener.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/server/IServerSaveSyncService.h"

namespace Quellmark::Modes {

namespace {

// The wrappers keep this reference for their whole life, so the session must be bound before the
// first call and must outlive them all.
const Contracts::IArkSessionState& Ark()
{
    return *Contracts::Resolved<Contracts::IArkSessionState>();
}

template <typename Model>
using Commands = Tavrik::Services::Commands::ICommandService<Model>;

} // namespace

// The bound state is also returned, so that the caller can pass it on, for instance to BindRelics,
// without a lookup.
std::shared_ptr<Contracts::IArkSessionState> ArkInstaller::BindSessionState(Contracts::ServiceBinder& bind)
{
    return bind.BindService<Contracts::IArkSessionState>(std::make_shared<ArkSessionState>());
}

// Binds what the later steps look up: the server gateway, schedule, bans, card effects and unit
// balance. The session state must already be bound, since the unit balance takes it by reference.
void ArkInstaller::BindSeasonAndRunRows(const ArkInstallerDependencies& context, Server::IServerService& server)
{
    auto& bind = context.Binder;
    const auto& configs = context.Configs;
    // The gateway receives the server's address, not ownership, so the server has to outlive it.
    bind.BindService<IArkServerGateway>(std::make_shared<ArkServerGateway>(&server));
    // The time service is optional at this point: when none is bound, the schedule service is
    // still made and receives null.
    bind.BindService<Contracts::IArkScheduleService>(
        std::make_shared<ArkScheduleService>(Contracts::TryResolvedPointer<Tavrik::Services::ITimeService>()));
    bind.BindService<IArkBanService>(std::make_shared<ArkBanService>(&configs));
    // The effect registry is made inline and handed to the context alone. The bound context is
    // kept in a local because the unit balance below takes a reference to it.
    auto cards = bind.BindService<Contracts::IArkCardEffectContext>(
        std::make_shared<ArkCardEffectContext>(std::make_shared<ArkCardEffectRegistry>(configs)));
    bind.BindService<Contracts::IArkUnitBalanceService>(
        std::make_shared<ArkUnitBalanceService>(configs, *Contracts::Resolved<Contracts::IArkSessionState>(), *cards));
}

// Run this before MakeWaveRunner: the gun looks the provider up there, and gets null if it has not
// been bound yet.
void ArkInstaller::BindModuleDamage(const ArkInstallerDependencies& context)
{
    // The cast from the session model's interface to its concrete class is unchecked, so the
    // object bound as IGameSessionModel has to be a GameSessionModel.
    context.Binder.BindService<Contracts::IModuleDamageProvider>(std::make_shared<ArkModuleDamageProvider>(
        context.Configs, *Contracts::Resolved<Contracts::IArkSessionState>(),
        static_cast<GameSessionModel&>(*Contracts::Resolved<IGameSessionModel>())));
}

// Binds the slowdown state and returns the same object as an enemy pace. MakeWaveRunner later
// gives that object to the module effects, so a slowdown they set there is what the holder of this
// pointer reads. That makes this step a precondition of MakeWaveRunner. The pointer does not own
// the state.
const Contracts::IEnemyPace* ArkInstaller::BindEnemyPace(Contracts::ServiceBinder& bind)
{
    return bind.BindService<Contracts::IArkEnemySlowdownState>(std::make_shared<ArkEnemySlowdownState>()).get();
}

// Returns the wrapper without binding it, so the caller has to put it in the inner provider's
// place. The wrapper takes over the caller's share of the inner provider, which keeps that
// provider alive.
std::shared_ptr<Contracts::IBaseDamageProvider>
ArkInstaller::WrapBaseDamage(std::shared_ptr<Contracts::IBaseDamageProvider> inner)
{
    return std::make_shared<ArkBaseDamageProvider>(std::move(inner), Ark());
}

std::shared_ptr<Contracts::IUnitMultiplierProvider>
ArkInstaller::WrapUnitMultiplier(std::shared_ptr<Contracts::IUnitMultiplierProvider> inner)
{
    return std::make_shared<ArkUnitMultiplierProvider>(std::move(inner), Ark());
}

// As with the other wrappers made through Ark(), the session has to be bound already, even though
// no run needs to be active yet.
std::shared_ptr<Contracts::IUWMultiplierProvider>
ArkInstaller::WrapWeaponMultiplier(std::shared_ptr<Contracts::IUWMultiplierProvider> inner)
{
    return std::make_shared<ArkUWMultiplierProvider>(std::move(inner), Ark());
}

// Critical hits also depend on the Ark card effects, so BindSeasonAndRunRows must have run as well
// as BindSessionState.
std::shared_ptr<Contracts::ICriticalProvider>
ArkInstaller::WrapCritical(const ArkInstallerDependencies& context, std::shared_ptr<Contracts::ICriticalProvider> inner)
{
    return std::make_shared<ArkCriticalProvider>(
        std::move(inner), Ark(), *Contracts::Resolved<Contracts::IArkCardEffectContext>(), context.Configs);
}

// Offers the unit balance service in its role as a source of unit row overrides. The result is
// null when that service is not bound, so the caller has to allow for null, and it must not delete
// the pointer.
const Contracts::IUnitRowOverrides* ArkInstaller::UnitRows()
{
    return Contracts::TryResolvedPointer<Contracts::IArkUnitBalanceService>();
}

// Unlike the other wrappers, this one can be called without the Ark services in place.
std::shared_ptr<IUnitStatsResolver> ArkInstaller::WrapUnitStats(std::shared_ptr<IUnitStatsResolver> inner)
{
    const auto* session = Contracts::TryResolvedPointer<Contracts::IArkSessionState>();
    const auto* cards = Contracts::TryResolvedPointer<Contracts::IArkCardEffectContext>();
    // If either the session or the card effects are missing, the resolver goes back unwrapped and
    // unit stats work as they would without the mode.
    if (!session || !cards)
        return inner;
    return std::make_shared<ArkUnitStatsResolver>(std::move(inner), *session, *cards);
}

// The wrapper is returned and not bound, so it takes effect where the caller uses it in place of
// the collection passed in.
std::shared_ptr<ISkillCollectionService>
ArkInstaller::WrapSkillCollection(std::shared_ptr<ISkillCollectionService> skills)
{
    return std::make_shared<ArkTechPowerSkillCollectionService>(std::move(skills), Ark());
}

// What is bound and returned is the wrapper, not the collection passed in. Whoever reads a unit's
// level through this binding sees 1 during a run and the real level otherwise.
std::shared_ptr<IUnitCollectionService>
ArkInstaller::BindUnitCollection(Contracts::ServiceBinder& bind, std::shared_ptr<IUnitCollectionService> collection)
{
    return bind.BindService<IUnitCollectionService>(
        std::make_shared<ArkFixedLevelUnitCollectionService>(std::move(collection), Ark()));
}

// The session comes in as an argument instead of through Ark(), so the caller decides which
// session blocks the relics. The relic service is held by reference and must outlive the binding.
void ArkInstaller::BindRelics(Contracts::ServiceBinder& bind, Contracts::IRelicService& relics,
                              const Contracts::IArkSessionState& blockingSession)
{
    bind.BindService<Contracts::IRelicService>(std::make_shared<ArkBlockedRelicService>(relics, blockingSession));
}

// The collection bonus and the skin skills sit behind separate interfaces and need a wrapper each.
// Both watch the same session, so they go off and come back together.
void ArkInstaller::BindSkinEffects(Contracts::ServiceBinder& bind, Contracts::ISkinEffectService& effects,
                                   Contracts::ISkinSkillEffectService& skills)
{
    bind.BindService<Contracts::ISkinEffectService>(std::make_shared<ArkBlockedSkinEffectService>(effects, Ark()));
    bind.BindService<Contracts::ISkinSkillEffectService>(
        std::make_shared<ArkBlockedSkinSkillEffectService>(skills, Ark()));
}

// Once this is bound, an Invalidate call made through the interface goes to the wrapper, which
// forwards it to the service given here.
void ArkInstaller::BindTraitEffects(Contracts::ServiceBinder& bind, Contracts::ITraitEffectService& effects)
{
    bind.BindService<Contracts::ITraitEffectService>(std::make_shared<ArkBlockedTraitEffectService>(effects, Ark()));
}

// The frame service is held by reference inside the bound wrapper, so it has to live at least as
// long as the binding.
void ArkInstaller::BindProfileFrameEffects(Contracts::ServiceBinder& bind,
                                           Contracts::IProfileFrameEffectService& frames)
{
    bind.BindService<Contracts::IProfileFrameEffectService>(
        std::make_shared<ArkBlockedProfileFrameEffectService>(frames, Ark()));
}

// Builds a battle's Ark objects in order of need: the gun, then the aim, the extra cards and the
// module effects, and last the wave runner. The runner is returned unbound, together with a
// function that binds the gun. The caller must run that function once its wave service is bound,
// since nothing here binds the gun under its interface.
ArkWaveRunnerParts ArkInstaller::MakeWaveRunner(const ArkInstallerDependencies& context, Contracts::IWaveBoard& board,
                                                Contracts::IBattleArena& arena)
{
    auto& bind = context.Binder;
    const auto& configs = context.Configs;
    // These services are dereferenced at once, so they must all be bound before this call. Of the
    // lookups in this method, the module damage alone may come back null.
    auto& session = *Contracts::Resolved<Contracts::IArkSessionState>();
    auto& broker = *Contracts::Resolved<Tavrik::Services::IMessageBrokerService>();
    auto& game = static_cast<GameSessionModel&>(*Contracts::Resolved<IGameSessionModel>());
    auto& cards = *Contracts::Resolved<Contracts::IArkCardEffectContext>();
    // The gun is bound after the wave service, at its place in the order; the aim and the extra card
    // choices made beside it are handed it directly.
    auto weapon = bind.Keep(std::make_shared<ArkBunkerAttackService>(ArkBunkerAttackService::Services{
        .Configs = configs,
        .Session = session,
        .Arena = arena,
        .MessageBroker = broker,
        .GameSession = game,
        .Cards = cards,
        .ModuleDamage = Contracts::TryResolvedPointer<Contracts::IModuleDamageProvider>(),
    }));
    // The aim service takes the gun itself and not a lookup, because at this point
    // IArkBunkerAttackService has not been bound here.
    bind.BindService<Contracts::IArkAimInputService>(
        std::make_shared<ArkAimInputService>(session, *weapon, game, arena));
    // The extra cards are bound before the module effects, which take a reference to them.
    auto tempCards =
        bind.BindService<IArkTempCardService>(std::make_shared<ArkTempCardService>(ArkTempCardService::Services{
            .Configs = configs,
            .Session = session,
            .Cards = cards,
            .Weapon = *weapon,
            .MessageBroker = broker,
        }));
    // The slowdown state looked up here is the one BindEnemyPace bound, so the module effects and
    // the enemy pace share one object.
    bind.BindService<Contracts::IArkModuleCombatEffectService>(
        std::make_shared<ArkModuleCombatEffectService>(ArkModuleCombatEffectService::Services{
            .Session = session,
            .GameSession = game,
            .Commands = *Contracts::Resolved<Tavrik::Services::Commands::ICommandService<GameSessionModel>>(),
            .MessageBroker = broker,
            .Slowdown = *Contracts::Resolved<Contracts::IArkEnemySlowdownState>(),
            .Arena = arena,
            .TempCards = *tempCards,
        }));
    // The returned function holds a share of the gun, which keeps it alive until the binding is
    // made. It refers to the binder without owning it, so the binder must still exist when the
    // function is called.
    return {
        .Runner = std::make_shared<ArkWaveRunner>(ArkWaveRunner::Services{
            .Configs = configs,
            .MessageBroker = broker,
            .Board = board,
            .Arena = arena,
            .Session = session,
            .GameSession = game,
        }),
        .BindAfterWaves = [&bind, weapon] { bind.BindService<Contracts::IArkBunkerAttackService>(weapon); },
    };
}

// Binds the patrol, the gacha, the shop and the packages in stages, each with its own check of
// what it needs. A missing service ends or skips a stage but does not undo the earlier ones.
// Without an IIapService, for example, the patrol and perhaps the gacha are bound and no purchase
// handler is set; without an IPassService, the shop and its handler are there but the packages are
// not.
ArkStoreHandlers ArkInstaller::BindShopSide(const ArkInstallerDependencies& context, std::function<bool()> isAdRemoved,
                                            Contracts::IAdService* ads)
{
    auto& bind = context.Binder;
    const auto& configs = context.Configs;
    using Contracts::TryResolvedPointer;
    auto* data = TryResolvedPointer<Tavrik::Services::IDataService>();
    const auto* time = TryResolvedPointer<Tavrik::Services::ITimeService>();
    // An ad service passed in by the caller wins; the bound one is looked up when the argument is
    // null.
    if (ads == nullptr)
        ads = TryResolvedPointer<Contracts::IAdService>();
    auto* iap = TryResolvedPointer<Contracts::IIapService>();
    auto* granter = TryResolvedPointer<IRewardGranter>();
    auto* substitutor = TryResolvedPointer<Contracts::IArkRewardSubstitutor>();
    auto* toasts = TryResolvedPointer<Contracts::IToastService>();
    const auto* localization = TryResolvedPointer<ILocalizationService>();
    auto* redDots = TryResolvedPointer<Contracts::IRedDotService>();
    auto* schedule = TryResolvedPointer<Contracts::IArkScheduleService>();
    auto* modules = TryResolvedPointer<Contracts::IArkModuleService>();
    auto* walletCommands = TryResolvedPointer<Commands<WalletModel>>();
    auto* arkWalletCommands = TryResolvedPointer<Commands<ArkWalletModel>>();
    ArkStoreHandlers handlers;
    // This is the minimum for the patrol, the first stage. The purchase service and the reward
    // granter are left out on purpose of this test, because the patrol does not use them; they are
    // checked before the shop. The modules and the substitutor come from BindOutgame, so calling
    // this method too early binds nothing at all.
    if (!data || !time || !ads || !toasts || !localization || !redDots || !schedule || !modules || !walletCommands ||
        !arkWalletCommands || !substitutor)
        return handlers;

    // The ad removal check is copied into the patrol, the gacha and the shop. Moving it into one
    // of them would leave the later ones without a dependable function to call.
    bind.BindService<IArkPatrolService>(std::make_shared<ArkPatrolService>(ArkPatrolServiceDependencies{
        .ConfigsProvider = &configs,
        .DataService = data,
        .TimeService = time,
        .ScheduleService = schedule,
        .ModuleService = modules,
        .WalletCommands = walletCommands,
        .ArkWalletCommands = arkWalletCommands,
        .AdService = ads,
        .RewardSubstitutor = substitutor,
        .ToastService = toasts,
        .LocalizationService = localization,
        .RedDotService = redDots,
        .IsAdRemoved = isAdRemoved,
    }));
    // The cards come from BindOutgame and the bans from BindSeasonAndRunRows.
    auto* cards = TryResolvedPointer<IArkCardService>();
    const auto* bans = TryResolvedPointer<IArkBanService>();
    auto* rng = TryResolvedPointer<Tavrik::Services::IRngService>();
    auto* arkWallet = TryResolvedPointer<IArkWalletModel>();
    // The gacha stands apart from the other stages: if one of its four extra services is missing
    // it is left out, and the shop below is still tried.
    if (cards && bans && rng && arkWallet)
    {
        auto gacha = bind.BindService<IArkGachaService>(std::make_shared<ArkGachaService>(ArkGachaServiceDependencies{
            .ConfigsProvider = &configs,
            .DataService = data,
            .RngService = rng,
            .WalletCommandService = arkWalletCommands,
            .ArkWallet = arkWallet,
            .ToastService = toasts,
            .LocalizationService = localization,
            .CardService = cards,
            .ModuleService = modules,
            .BanService = bans,
            .RedDotService = redDots,
            .AdService = ads,
            .AdRemovalProvider = isAdRemoved,
            .MessageBroker = TryResolvedPointer<Tavrik::Services::IMessageBrokerService>(),
        }));
        // Binds the same object again under the interface in Contracts. Code that knows either
        // interface reaches one gacha with one state, and both bindings share its ownership.
        bind.BindHeld<Contracts::IArkGachaService>(std::shared_ptr<Contracts::IArkGachaService>(gacha));
    }
    // From here on real purchases are involved, so without a purchase service or a reward granter
    // the method stops with both handlers still unset.
    if (!iap || !granter)
        return handlers;
    auto shop = bind.BindService<IArkShopService>(std::make_shared<ArkShopService>(ArkShopServiceDependencies{
        .ConfigsProvider = &configs,
        .DataService = data,
        .TimeService = time,
        .AdService = ads,
        .IapService = iap,
        .RewardGranter = granter,
        .RewardSubstitutor = substitutor,
        .ToastService = toasts,
        .LocalizationService = localization,
        .IsAdRemoved = isAdRemoved,
    }));
    // The handler works on the shop by reference, so the shop must outlive it. It is returned for
    // the caller to use and is not bound under an interface here.
    handlers.Shop = bind.Keep(std::make_shared<ArkShopIapRewardHandler>(*shop));
    auto* progress = TryResolvedPointer<Contracts::IArkProgressService>();
    const auto* session = TryResolvedPointer<Contracts::IArkSessionState>();
    const auto* passes = TryResolvedPointer<Contracts::IPassService>();
    // The bans are tested again because a null there skipped the gacha without leaving the method.
    // Returning at this point still gives the caller the shop's handler.
    if (!bans || !progress || !session || !passes)
        return handlers;
    // The packages have the longest list of needs and so come last; they also take the progress
    // service, which BindOutgame binds.
    auto packages =
        bind.BindService<IArkPackageService>(std::make_shared<ArkPackageService>(ArkPackageServiceDependencies{
            .ConfigsProvider = &configs,
            .DataService = data,
            .TimeService = time,
            .IapService = iap,
            .RewardGranter = granter,
            .RewardSubstitutor = substitutor,
            .ToastService = toasts,
            .LocalizationService = localization,
            .ModuleService = modules,
            .BanService = bans,
            .ProgressService = progress,
            .SessionState = session,
            .ScheduleService = schedule,
            .PassService = passes,
            .RedDotService = redDots,
        }));
    // When this line is reached, both handlers are set.
    handlers.Packages = bind.Keep(std::make_shared<ArkPackageIapRewardHandler>(*packages));
    return handlers;
}

// Builds the services used between battles, in the order in which they take each other: modules,
// slots, cards, stats, upgrades, reward substitutor, progress and stage rewards. Unlike
// BindShopSide it does not test its lookups. A service that is not bound yet is passed on as null,
// so whatever these services need should be bound before this call.
void ArkInstaller::BindOutgame(const ArkInstallerDependencies& context, Server::IServerSaveSyncService& sync)
{
    auto& bind = context.Binder;
    // The services below keep the address of these configs, not a copy, so the provider must
    // outlive them.
    const auto& configs = context.Configs;
    using Contracts::TryResolvedPointer;
    auto* data = TryResolvedPointer<Tavrik::Services::IDataService>();
    const auto* time = TryResolvedPointer<Tavrik::Services::ITimeService>();
    auto* broker = TryResolvedPointer<Tavrik::Services::IMessageBrokerService>();
    auto* redDots = TryResolvedPointer<Contracts::IRedDotService>();
    auto* toasts = TryResolvedPointer<Contracts::IToastService>();
    const auto* localization = TryResolvedPointer<ILocalizationService>();

    // The gateway, the schedule and the bans are bound by BindSeasonAndRunRows; if it has not run,
    // the season service receives null for all three.
    auto* gateway = TryResolvedPointer<IArkServerGateway>();
    auto* schedule = TryResolvedPointer<Contracts::IArkScheduleService>();
    auto* bans = TryResolvedPointer<IArkBanService>();
    auto* arkWallet = TryResolvedPointer<IArkWalletModel>();
    auto* arkWalletCommands = TryResolvedPointer<Tavrik::Services::Commands::ICommandService<ArkWalletModel>>();
    auto* granter = TryResolvedPointer<IRewardGranter>();
    // The save sync is held by address here and in the progress service, so it must outlive both.
    bind.BindService<IArkSeasonService>(std::make_shared<ArkSeasonService>(ArkSeasonServiceDependencies{
        .ConfigsProvider = &configs,
        .DataService = data,
        .TimeService = time,
        .ServerGateway = gateway,
        .ScheduleService = schedule,
        .BanService = bans,
        .ArkWallet = arkWallet,
        .RewardGranter = granter,
        .RedDotService = redDots,
        .ToastService = toasts,
        .LocalizationService = localization,
        .MessageBroker = broker,
        .PersistGate = Contracts::TryResolvedPointer<IDataPersistGate>(),
        .SaveSync = &sync,
    }));

    // The modules come ahead of the stats, the upgrades and the stage rewards, which each take a
    // pointer to them.
    auto modules = bind.BindService<Contracts::IArkModuleService>(
        std::make_shared<ArkModuleService>(&configs, data, arkWalletCommands));
    // The slots must exist before the cards, whose service takes them in its constructor.
    auto slots =
        bind.BindService<IArkUnitSlotService>(std::make_shared<ArkUnitSlotService>(ArkUnitSlotServiceDependencies{
            .ConfigsProvider = &configs,
            .DataService = data,
            .WalletCommandService = arkWalletCommands,
            .ArkWallet = arkWallet,
            .ToastService = toasts,
            .LocalizationService = localization,
            .BanService = bans,
            .MessageBroker = broker,
            .RedDotService = redDots,
        }));
    auto cards = bind.BindService<IArkCardService>(
        std::make_shared<ArkCardService>(&configs, data, toasts, localization, slots.get(), redDots, broker));
    // Stats draw on both modules and cards, so this line cannot move above either. The raw
    // pointers passed along here own nothing and rely on the bound services staying alive.
    auto stats = std::make_shared<ArkStatService>(&configs, data, modules.get(), cards.get());
    bind.BindService<IArkStatService>(stats);
    // The upgrades work on the same stat service as the progress below, so the two do not end up
    // with separate stats.
    bind.BindService<IArkUpgradeService>(std::make_shared<ArkUpgradeService>(ArkUpgradeServiceDependencies{
        .ConfigsProvider = &configs,
        .DataService = data,
        .StatService = stats.get(),
        .ModuleService = modules.get(),
        .ArkWallet = arkWallet,
        .WalletCommandService = arkWalletCommands,
        .RedDotService = redDots,
        .ToastService = toasts,
        .LocalizationService = localization,
        .MessageBroker = broker,
        .PersistGate = Contracts::TryResolvedPointer<IDataPersistGate>(),
    }));
    // BindShopSide looks this substitutor up and binds nothing without it. The local is kept for
    // the stage rewards further down.
    auto substitutor =
        bind.BindService<Contracts::IArkRewardSubstitutor>(std::make_shared<ArkRewardSubstitutor>(&configs, arkWallet));
    // Progress takes the cards, the slots and the stats made above, so it has to follow all three.
    bind.BindService<Contracts::IArkProgressService>(
        std::make_shared<ArkProgressService>(ArkProgressServiceDependencies{
            .ConfigsProvider = &configs,
            .DataService = data,
            .SessionState = TryResolvedPointer<Contracts::IArkSessionState>(),
            .CardService = cards.get(),
            .SlotService = slots.get(),
            .StatService = stats.get(),
            .ServerGateway = gateway,
            .ToastService = toasts,
            .LocalizationService = localization,
            .MessageBroker = broker,
            .SaveSync = &sync,
        }));
    // Stage rewards use the substitutor as well as the granter, and share the module service with
    // the rest of the mode.
    bind.BindService<Contracts::IArkStageClearRewardService>(
        std::make_shared<ArkStageClearRewardService>(&configs, modules.get(), substitutor.get(), granter));
    // The opener takes no services when it is made, so its place in the order is free.
    bind.BindService<Contracts::IArkModuleDetailPopup>(std::make_shared<Ui::ArkModuleDetailPopupOpener>());
}

// Binds the service for the card formula texts. The caller supplies the function that turns a
// unit's level effect row into text.
void ArkInstaller::BindCardTexts(const ArkInstallerDependencies& context,
                                 std::function<std::string(const UnitLevelEffectConfig&)> detailBuilder)
{
    auto& bind = context.Binder;
    const auto& configs = context.Configs;
    // The builder is moved into the service and may be called long after this method returns, so
    // whatever it captures must live as long as the service. The localization may be null here, as
    // it is looked up without a check.
    bind.BindService<IArkCardFormulaService>(std::make_shared<ArkCardFormulaService>(
        Contracts::TryResolvedPointer<ILocalizationService>(), &configs, std::move(detailBuilder)));
}

} // namespace Quellmark::Modes
