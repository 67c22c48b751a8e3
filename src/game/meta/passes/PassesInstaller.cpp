/*
 * Builds the pass service from its config tables and progress providers, initialises it, and then
 * binds four binders that are handed that same service and the message broker. Services that are
 * dereferenced on the spot have to be bound before Install runs, while optional ones go in as
 * pointers that may be null. Both kinds are looked up once, during the call, so a service bound
 * afterwards is not picked up by this code.
 */
#include "game/meta/passes/PassesInstaller.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/contracts/modes/IArkRewardSubstitutor.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/passes/PassPointBinders.h"
#include "game/meta/passes/PassProgressProviders.h"
#include "game/meta/passes/PassService.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark {

using Contracts::Resolved;
using Contracts::SafeConfigs;
using Contracts::TryResolvedPointer;
using Tavrik::Services::Commands::ICommandService;

namespace {

// Maps each progress type to the object that measures it. WaveSum reads the stages and the
// configs, and the four point types share one class that is told by its argument which kind it
// serves. ArkStageProgress gets an entry only if the Ark progress service resolves at this moment,
// so the map can lack that key.
PassProgressProviders MakeProviders(const PassesInstallerDependencies& context)
{
    PassProgressProviders providers;
    providers[PassProgressType::WaveSum] = std::make_shared<WaveSumProgressProvider>(context.Stages, *context.Configs);
    for (auto kind : {PassProgressType::MissionPoint, PassProgressType::WaveRunPoint, PassProgressType::KillPoint,
                      PassProgressType::EntryPoint})
        providers[kind] = std::make_shared<StoredPointsProgressProvider>(kind);
    // The Ark pass measures the Ark mode's progress once the mode is there.
    if (auto* ark = TryResolvedPointer<Contracts::IArkProgressService>())
        providers[PassProgressType::ArkStageProgress] = std::make_shared<ArkStageProgressProvider>(*ark);
    return providers;
}

} // namespace

std::shared_ptr<Contracts::IPassService> PassesInstaller::Install(const PassesInstallerDependencies& context)
{
    // The red-dot tree is no option of the passes: without it the game is built wrong, and says so.
    auto* redDots = TryResolvedPointer<Contracts::IRedDotService>();
    // Checked before anything is bound, so a missing red-dot tree leaves the binder without a
    // half-installed pass service.
    if (!redDots)
        throw Engine::ArgumentNullError("redDotService");
    auto& bind = context.Binder;
    auto& configs = *context.Configs;
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    // The pointers at the end of this call may be null and the references before them may not, so
    // moving a service from one group to the other changes what Install requires.
    auto passes = bind.BindService<Contracts::IPassService>(std::make_shared<PassService>(
        PassTables{
            .Passes = SafeConfigs<PassConfig>(configs),
            .Tiers = SafeConfigs<PassTierConfig>(configs),
            .Tracks = SafeConfigs<PassTrackConfig>(configs),
            .Rewards = SafeConfigs<PassTierRewardConfig>(configs),
        },
        MakeProviders(context), *Resolved<IRewardGranter>(), *Resolved<ICommandService<WalletModel>>(),
        *Resolved<IWalletModel>(), context.Data, *Resolved<Tavrik::Services::ITimeService>(), *redDots,
        *Resolved<Contracts::IToastService>(), *Resolved<ILocalizationService>(), broker,
        TryResolvedPointer<Contracts::ICurrencyChargeNavigator>(), TryResolvedPointer<Contracts::IArkModuleService>(),
        TryResolvedPointer<Contracts::IArkRewardSubstitutor>(), TryResolvedPointer<IUnitCollectionService>(),
        TryResolvedPointer<IDataPersistGate>()));
    // Initialised before the binders below are created, so none of them is handed a pass service
    // that is not set up yet.
    passes->Initialize();

    bind.BindService<Contracts::IArkPassRedDotBinder>(std::make_shared<ArkPassRedDotBinder>(broker, *passes));
    bind.BindService<Contracts::IPassMissionProgressBinder>(
        std::make_shared<PassMissionProgressBinder>(broker, *passes, configs));
    bind.BindService<Contracts::IPassRunPointBinder>(std::make_shared<PassRunPointBinder>(broker, *passes, configs));
    bind.BindService<Contracts::IPassKillPointBinder>(std::make_shared<PassKillPointBinder>(broker, *passes, configs));
    return passes;
}

} // namespace Quellmark
