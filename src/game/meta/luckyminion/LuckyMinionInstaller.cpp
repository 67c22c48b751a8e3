/*
 * Builds the Lucky Minion services from collaborators looked up among the bound services and from
 * those that the context hands in. The event service is made first, because the quests, the shop
 * and the purchase handler all work on it. Initialisation starts only when all three services are
 * constructed and bound.
 */
#include "game/meta/luckyminion/LuckyMinionInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/IRngService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/meta/luckyminion/LuckyMinionIapRewardHandler.h"
#include "game/meta/luckyminion/LuckyMinionQuestService.h"
#include "game/meta/luckyminion/LuckyMinionService.h"
#include "game/meta/luckyminion/LuckyMinionShopService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/notifications/ILocalNotificationGateway.h"

namespace Quellmark {

using Contracts::TryResolvedPointer;

std::shared_ptr<Contracts::IIapRewardHandler>
LuckyMinionInstaller::Install(const LuckyMinionInstallerDependencies& context)
{
    // Every collaborator is required: the services' constructors name the first one missing.
    auto* redDots = TryResolvedPointer<Contracts::IRedDotService>();
    auto* notifications = TryResolvedPointer<ILocalNotificationGateway>();
    auto* iap = TryResolvedPointer<Contracts::IIapService>();
    auto* ads = TryResolvedPointer<Contracts::IAdService>();
    auto& bind = context.Binder;
    // A raw pointer taken from the shared provider gives the receivers no share in its ownership,
    // so the provider has to outlive them.
    auto* configs = context.Configs.get();
    auto* data = TryResolvedPointer<Tavrik::Services::IDataService>();
    const auto* time = TryResolvedPointer<Tavrik::Services::ITimeService>();
    auto* broker = TryResolvedPointer<Tavrik::Services::IMessageBrokerService>();
    auto* toasts = TryResolvedPointer<Contracts::IToastService>();
    const auto* localization = TryResolvedPointer<ILocalizationService>();

    auto luckyMinion = std::make_shared<LuckyMinionService>(LuckyMinionServiceDependencies{
        .ConfigsProvider = configs,
        .DataService = data,
        .RewardGranter = TryResolvedPointer<IRewardGranter>(),
        .TimeService = time,
        .Rng = TryResolvedPointer<Tavrik::Services::IRngService>(),
        .ServerService = &context.Server,
        .ToastService = toasts,
        .LocalizationService = localization,
        .RedDotService = redDots,
        .MessageBroker = broker,
        .PersistGate = TryResolvedPointer<IDataPersistGate>(),
        .UserProfile = TryResolvedPointer<IUserProfileModel>(),
        .NotificationGateway = notifications,
        .Preferences = context.Preferences,
        .SaveSync = context.Sync,
    });
    bind.BindService<ILuckyMinionEventService>(luckyMinion);
    // The same object under a second interface, the one that the purchase handler takes, so that
    // tickets added through either reach the same service.
    bind.BindHeld<ILuckyMinionService>(std::shared_ptr<ILuckyMinionService>(luckyMinion));
    // Quests and shop get the event service as a raw pointer and do not keep it alive themselves.
    auto quests = bind.BindService<Contracts::ILuckyMinionQuestService>(
        std::make_shared<LuckyMinionQuestService>(LuckyMinionQuestServiceDependencies{
            .ConfigsProvider = configs,
            .DataService = data,
            .LuckyMinionService = luckyMinion.get(),
            .ToastService = toasts,
            .LocalizationService = localization,
            .RedDotService = redDots,
            .MessageBroker = broker,
            .TimeService = time,
        }));
    auto shop = bind.BindService<Contracts::ILuckyMinionShopService>(
        std::make_shared<LuckyMinionShopService>(LuckyMinionShopServiceDependencies{
            .ConfigsProvider = configs,
            .DataService = data,
            .LuckyMinionService = luckyMinion.get(),
            .IapService = iap,
            .AdService = ads,
            .ToastService = toasts,
            .LocalizationService = localization,
            .RedDotService = redDots,
            .TimeService = time,
        }));
    // Quest setup already calls the event service: its daily reset asks IsEventActive before it
    // credits a login. That is why the event service is initialised ahead of the quests.
    luckyMinion->Initialize();
    quests->Initialize();
    shop->Initialize();
    // A null `configs` does not get as far as this dereference, since the quest service's
    // constructor has thrown on it by then. The handler keeps references to all three arguments,
    // so they must live at least as long as it does.
    return bind.Keep(std::make_shared<LuckyMinionIapRewardHandler>(*configs, *luckyMinion, *shop));
}

} // namespace Quellmark
