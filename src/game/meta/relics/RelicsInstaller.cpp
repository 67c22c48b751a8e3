/*
 * Builds the relic service from the installer's context and the services already registered, and
 * has the binder keep it.
 */
#include "game/meta/relics/RelicsInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/relics/RelicService.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark {

using Contracts::Resolved;
using Contracts::TryResolvedPointer;

std::shared_ptr<Contracts::IRelicService> RelicsInstaller::Install(const RelicsInstallerDependencies& context)
{
    // The services that are dereferenced here have to be registered before this runs; the last
    // three are optional and are passed as pointers. The cast to WalletModel is not checked at run
    // time, so whatever is bound as IWalletModel must really be a WalletModel.
    return context.Binder.Keep(std::make_shared<RelicService>(
        context.Configs, *Resolved<Tavrik::Services::Commands::ICommandService<WalletModel>>(), context.MessageBroker,
        context.Data, *Resolved<Contracts::IToastService>(), *Resolved<ILocalizationService>(),
        static_cast<WalletModel&>(*Resolved<IWalletModel>()), TryResolvedPointer<Contracts::IRedDotService>(),
        TryResolvedPointer<IDataPersistGate>(), TryResolvedPointer<Contracts::ICurrencyChargeNavigator>()));
}

} // namespace Quellmark
