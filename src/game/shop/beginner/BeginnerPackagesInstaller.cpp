/*
 * Wires the beginner packages into the game: it builds their service from the config tables and
 * the registered services, binds it under its interface, starts it and adds its purchase handler
 * to the store's map. The steps build on one another, so their order matters. The handler gets a
 * plain pointer, and the local `shared_ptr` ends with `Install`, so the binding has to keep the
 * service alive.
 */
#include "game/shop/beginner/BeginnerPackagesInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/shop/IBeginnerPackageService.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/shop/beginner/BeginnerPackageService.h"

namespace Quellmark::Shop {

using Contracts::SafeConfigs;
using Contracts::TryResolvedPointer;

// The beginner packages sell through the store; their handler records each purchase, from which its days open.
void BeginnerPackagesInstaller::Install(const BeginnerPackagesInstallerDependencies& context)
{
    // The lookups run once, here, and their pointers are stored for good. A service registered
    // after this call is therefore not picked up.
    auto packages = std::make_shared<BeginnerPackageService>(
        SafeConfigs<BeginnerPackageConfig>(context.Configs), SafeConfigs<BeginnerPackageRewardConfig>(context.Configs),
        BeginnerPackageService::Dependencies{
            .IapService = &context.Store,
            .RewardGranter = TryResolvedPointer<IRewardGranter>(),
            .SkillCollectionService = TryResolvedPointer<ISkillCollectionService>(),
            .DataService = &context.Data,
            .TimeService = TryResolvedPointer<Tavrik::Services::ITimeService>(),
            .MessageBroker = TryResolvedPointer<Tavrik::Services::IMessageBrokerService>(),
            .ToastService = TryResolvedPointer<Contracts::IToastService>(),
            .RedDotService = TryResolvedPointer<Contracts::IRedDotService>(),
            .LocalizationService = TryResolvedPointer<ILocalizationService>(),
            .PlayerProfile = context.Profile,
            .PersistGate = TryResolvedPointer<IDataPersistGate>(),
        });
    // Binding comes before `Initialize`, so code that runs during the start can already resolve
    // the interface. The lobby button and the popup find the service by this same interface.
    context.Binder.BindService<Contracts::IBeginnerPackageService>(packages);
    packages->Initialize();
    // The map holds one handler per product kind, and assigning replaces an earlier one. It is set
    // last, so an order handled through it meets a started service.
    context.IapHandlers[IapProductKind::BeginnerPackage] =
        std::make_shared<BeginnerPackageIapRewardHandler>(packages.get());
}

} // namespace Quellmark::Shop
