/*
 * Builds the first-purchase service from the config rows and the resolved services, binds it under
 * its contract, then starts it. The service keeps a reference to the data service it is given, so
 * that one must outlive it.
 */
#include "game/shop/firstpurchase/FirstPurchaseInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/shop/IFirstPurchaseService.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/shop/firstpurchase/FirstPurchaseService.h"

namespace Quellmark::Shop {

using Contracts::SafeConfigs;
using Contracts::TryResolvedPointer;

// The first-purchase reward hears every completed purchase on the broker; it sells nothing itself.
void FirstPurchaseInstaller::Install(const FirstPurchaseInstallerDependencies& context)
{
    // The constructor throws on a null dependency, WriteBatchGate excepted, so the other services
    // must be resolvable by the time this runs.
    auto firstPurchase = std::make_shared<FirstPurchaseService>(
        SafeConfigs<FirstPurchaseConfig>(context.Configs),
        FirstPurchaseService::Dependencies{
            .DataService = &context.Data,
            .RewardGranter = TryResolvedPointer<IRewardGranter>(),
            .UnitCollectionService = TryResolvedPointer<IUnitCollectionService>(),
            .MessageBroker = TryResolvedPointer<Tavrik::Services::IMessageBrokerService>(),
            .ToastService = TryResolvedPointer<Contracts::IToastService>(),
            .RedDotService = TryResolvedPointer<Contracts::IRedDotService>(),
            .LocalizationService = TryResolvedPointer<ILocalizationService>(),
            .WriteBatchGate = TryResolvedPointer<IDataPersistGate>(),
        });
    context.Binder.BindService<Contracts::IFirstPurchaseService>(firstPurchase);
    // Loads the progress, subscribes to purchases and sets the red dot. Until this has run, the
    // bound service reports nothing to claim and ignores purchases.
    firstPurchase->Initialize();
}

} // namespace Quellmark::Shop
