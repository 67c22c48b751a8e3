/*
 * Makes the event shop service from what the service lookup finds and binds it under its contract.
 * The wallet model and its command service decide whether a shop is made; most other parts go in
 * as found, null included, and the service does without them. Both purchase stores are made here
 * over the same data service, and the shop is initialized as the last step.
 */
#include "game/shop/event/EventShopInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/ISkinSelectionBoxService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/contracts/shop/IEventShopService.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/models/WalletModel.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/shop/event/EventShopService.h"

namespace Quellmark::Shop {

using Contracts::TryResolvedPointer;
using Tavrik::Services::Commands::ICommandService;

// The event shops sell for game currencies; the Ark's counts go to the Ark record, the others to the shop's own.
void EventShopInstaller::Install(const EventShopInstallerDependencies& context)
{
    // Tested before the shop is made, because its constructor throws on a null wallet or a null
    // command service.
    auto* walletCommands = TryResolvedPointer<ICommandService<WalletModel>>();
    auto* wallet = TryResolvedPointer<IWalletModel>();
    if (!walletCommands || !wallet)
        return;
    auto& data = context.Data;
    // Designated initializers must follow the order in which Dependencies declares its fields, so
    // a new field takes the same place in both lists.
    auto shop = std::make_shared<EventShopService>(EventShopService::Dependencies{
        .Configs = &context.Configs,
        .WalletCommands = walletCommands,
        .RewardGranter = TryResolvedPointer<IRewardGranter>(),
        .MessageBroker = TryResolvedPointer<Tavrik::Services::IMessageBrokerService>(),
        .DataService = &data,
        .ToastService = TryResolvedPointer<Contracts::IToastService>(),
        .LocalizationService = TryResolvedPointer<ILocalizationService>(),
        .Wallet = wallet,
        .TimeService = TryResolvedPointer<Tavrik::Services::ITimeService>(),
        .SkinSelectionBoxes = TryResolvedPointer<Contracts::ISkinSelectionBoxService>(),
        .ChargeNavigator = TryResolvedPointer<Contracts::ICurrencyChargeNavigator>(),
        .DefaultStore = MakeDefaultEventShopPurchaseStore(data),
        .ArkStore = MakeArkEventShopPurchaseStore(data),
        .RedDotService = TryResolvedPointer<Contracts::IRedDotService>(),
        .ArkSchedule = TryResolvedPointer<Contracts::IArkScheduleService>(),
        .HasPendingArkSeasonReward = context.HasPendingArkSeasonReward,
        .RandomBoxes = TryResolvedPointer<IRandomBoxService>(),
    });
    context.Binder.BindService<Contracts::IEventShopService>(shop);
    // Until this call the shop has no items and no progress, and it hears no Ark messages.
    shop->Initialize();
}

} // namespace Quellmark::Shop
