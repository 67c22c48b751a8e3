/*
 * Creates the Horde services and hands them to the binder or back to the caller. Most wiring
 * happens by lookup at the moment a method runs, so the order of calls matters: the session state
 * is bound first, then the upgrades, and only then can the wrappers and the wave runner find both.
 * Services fetched through Resolved are dereferenced at once and must already be bound, while
 * those fetched through TryResolvedPointer are passed on as pointers that may be null.
 */
#include "game/modes/horde/HordeInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/IRngService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IPassService.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/ISkinEquipService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/modes/horde/HordeCriticalProvider.h"
#include "game/modes/horde/HordeRunLauncher.h"
#include "game/modes/horde/HordeSeasonClock.h"
#include "game/modes/horde/HordeSeasonService.h"
#include "game/modes/horde/HordeServerGateway.h"
#include "game/modes/horde/HordeService.h"
#include "game/modes/horde/HordeSessionState.h"
#include "game/modes/horde/HordeUnitStatsResolver.h"
#include "game/modes/horde/HordeUnitSubSkillStatsResolver.h"
#include "game/modes/horde/HordeUpgradeService.h"
#include "game/modes/horde/HordeWaveRunner.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark::Modes {

using Contracts::Resolved;
using Contracts::TryResolvedPointer;
using Tavrik::Services::Commands::ICommandService;

// Has to run before the wrappers, the wave runner and the run launcher are made, since each of
// them looks the state up once, at its creation.
void HordeInstaller::BindSessionState(Contracts::ServiceBinder& bind)
{
    bind.BindService<Contracts::IHordeSessionState>(std::make_shared<HordeSessionState>());
}

void HordeInstaller::InstallUpgrades(const HordeInstallerDependencies& context)
{
    auto& bind = context.Binder;
    // The cast is unchecked, so the object bound as IGameSessionModel must really be a
    // GameSessionModel. The upgrade service takes the concrete type.
    auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
    // The message broker, toasts and localization are passed as pointers and may be absent here.
    // The configs, the command service and the session are dereferenced and may not.
    bind.BindService<Contracts::IHordeUpgradeService>(std::make_shared<HordeUpgradeService>(
        *context.Configs, *Resolved<ICommandService<GameSessionModel>>(),
        TryResolvedPointer<Tavrik::Services::IMessageBrokerService>(), TryResolvedPointer<Contracts::IToastService>(),
        TryResolvedPointer<ILocalizationService>(), session));
}

// Unlike the two stats wrappers below, this one has no fallback: the provider's constructor throws
// when inner, the session state, the upgrade service or the configs are null. The trait service is
// the one lookup that may come back empty. Passing no generator makes the provider seed its own.
std::shared_ptr<Contracts::ICriticalProvider>
HordeInstaller::WrapCritical(const HordeInstallerDependencies& context,
                             std::shared_ptr<Contracts::ICriticalProvider> inner)
{
    auto wrapped = std::make_shared<HordeCriticalProvider>(
        inner.get(), TryResolvedPointer<Contracts::IHordeSessionState>(),
        TryResolvedPointer<Contracts::IHordeUpgradeService>(), context.Configs.get(), std::nullopt,
        TryResolvedPointer<Contracts::ITraitEffectService>());
    // The provider holds inner only as a reference, so the binder takes over the ownership.
    // Without this the last owner could go away with this call and leave the reference dangling.
    context.Binder.Keep(std::move(inner));
    return wrapped;
}

std::shared_ptr<IUnitStatsResolver> HordeInstaller::WrapUnitStats(const HordeInstallerDependencies& context,
                                                                  std::shared_ptr<IUnitStatsResolver> inner)
{
    const auto* session = TryResolvedPointer<Contracts::IHordeSessionState>();
    const auto* upgrades = TryResolvedPointer<Contracts::IHordeUpgradeService>();
    // The check stands before the move below, so inner is still intact when it is handed back.
    if (!session || !upgrades)
        return inner;
    return std::make_shared<HordeUnitStatsResolver>(std::move(inner), session, upgrades, context.Configs.get());
}

// Only the address of inner is passed on and no ownership, so the caller has to keep inner alive
// for as long as the returned resolver is used.
std::shared_ptr<IUnitSubSkillStatsResolver> HordeInstaller::WrapSubSkillRows(const IUnitSubSkillStatsResolver& inner)
{
    const auto* session = TryResolvedPointer<Contracts::IHordeSessionState>();
    const auto* upgrades = TryResolvedPointer<Contracts::IHordeUpgradeService>();
    // Null tells the caller that there is no Horde layer. Inner cannot be returned in its place,
    // because it came as a plain reference without a shared owner.
    if (!session || !upgrades)
        return nullptr;
    return std::make_shared<HordeUnitSubSkillStatsResolver>(&inner, session, upgrades);
}

// Everything but the traits is dereferenced here, so the session state and the upgrades must be
// bound before the runner is made. The board is the caller's and has to outlive the runner.
std::shared_ptr<IWaveService> HordeInstaller::MakeWaveRunner(const HordeInstallerDependencies& context,
                                                             Contracts::IWaveBoard& board)
{
    return std::make_shared<HordeWaveRunner>(HordeWaveRunner::Services{
        .Configs = *context.Configs,
        .MessageBroker = *Resolved<Tavrik::Services::IMessageBrokerService>(),
        .Board = board,
        .Rng = *Resolved<Tavrik::Services::IRngService>(),
        .Commands = *Resolved<ICommandService<GameSessionModel>>(),
        .Session = *Resolved<Contracts::IHordeSessionState>(),
        .Upgrades = *Resolved<Contracts::IHordeUpgradeService>(),
        .GameSession = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>()),
        .Traits = TryResolvedPointer<Contracts::ITraitEffectService>(),
    });
}

// Builds a chain in which each service receives raw pointers to the ones before it: gateway,
// season, season clock, Horde service, launcher. Changing the order would leave a later step
// without its collaborator.
void HordeInstaller::InstallOutgame(const HordeInstallerDependencies& context, Server::IServerService& server)
{
    auto& bind = context.Binder;
    auto* configs = context.Configs.get();
    // Looked up once and shared by the season and the Horde service, so that both work on the same
    // instances. Any of these may be null.
    auto* data = TryResolvedPointer<Tavrik::Services::IDataService>();
    const auto* time = TryResolvedPointer<Tavrik::Services::ITimeService>();
    auto* walletCommands = TryResolvedPointer<ICommandService<WalletModel>>();
    auto* arkWalletCommands = TryResolvedPointer<ICommandService<ArkWalletModel>>();
    auto* redDots = TryResolvedPointer<Contracts::IRedDotService>();
    auto* toasts = TryResolvedPointer<Contracts::IToastService>();
    const auto* localization = TryResolvedPointer<ILocalizationService>();

    // The local shared pointers end with this method, so the raw pointers taken from them below
    // rely on the binding to keep the services alive. The server itself stays the caller's.
    auto gateway = bind.BindService<IHordeServerGateway>(std::make_shared<HordeServerGateway>(&server));
    auto season =
        bind.BindService<IHordeSeasonService>(std::make_shared<HordeSeasonService>(HordeSeasonServiceDependencies{
            .ConfigsProvider = configs,
            .DataService = data,
            .TimeService = time,
            .ServerGateway = gateway.get(),
            .WalletCommandService = walletCommands,
            .ArkWalletCommandService = arkWalletCommands,
            .RedDotService = redDots,
            .ToastService = toasts,
            .LocalizationService = localization,
            .SaveSync = context.Sync,
            .PersistGate = TryResolvedPointer<IDataPersistGate>(),
        }));
    // The clock is built from the season service itself, so the season has to exist by now.
    bind.BindService<Contracts::IHordeSeasonClock>(std::make_shared<HordeSeasonClock>(*season));
    auto horde = bind.BindService<IHordeService>(std::make_shared<HordeService>(HordeServiceDependencies{
        .ConfigsProvider = configs,
        .DataService = data,
        .TimeService = time,
        .MessageBroker = TryResolvedPointer<Tavrik::Services::IMessageBrokerService>(),
        .WalletModel = TryResolvedPointer<IWalletModel>(),
        .WalletCommandService = walletCommands,
        .ArkWalletCommandService = arkWalletCommands,
        .UserProfile = TryResolvedPointer<IUserProfileModel>(),
        .PassService = TryResolvedPointer<Contracts::IPassService>(),
        .SeasonService = season.get(),
        .ServerGateway = gateway.get(),
        .RedDotService = redDots,
        .ToastService = toasts,
        .LocalizationService = localization,
        .ProfileCosmeticService = TryResolvedPointer<Contracts::IProfileCosmeticService>(),
        .SkinEquipService = TryResolvedPointer<Contracts::ISkinEquipService>(),
        .SkillCollectionService = TryResolvedPointer<ISkillCollectionService>(),
        .PersistGate = TryResolvedPointer<IDataPersistGate>(),
        .SaveSync = context.Sync,
    }));
    // Once more now that everything it reads is bound.
    horde->RefreshRedDots();
    // Comes last because it takes the Horde service. The session state is the one bound by
    // BindSessionState, and the launcher would get null if that step had not run.
    bind.BindService<Contracts::IHordeRunLauncher>(std::make_shared<HordeRunLauncher>(
        horde.get(), TryResolvedPointer<Contracts::IHordeSessionState>(), configs, toasts, localization));
}

} // namespace Quellmark::Modes
