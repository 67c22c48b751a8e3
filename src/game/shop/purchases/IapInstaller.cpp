/*
 * Wires the chain that turns a store order into a grant: the pipeline calls the dispatcher, which
 * finds the product in the catalogue and calls the handler of its kind. The parts are built from
 * the inside out, since each takes references to those before it. The handler map is shared with
 * the caller and may still change after Install returns.
 */
#include "game/shop/purchases/IapInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IPassService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/shop/IEntitlementService.h"
#include "game/contracts/shop/IMembershipService.h"
#include "game/contracts/shop/IPurchasePipeline.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/shop/purchases/EntitlementService.h"
#include "game/shop/purchases/IapCatalog.h"
#include "game/shop/purchases/IapRewardHandlers.h"
#include "game/shop/purchases/PurchaseFulfillmentPipeline.h"
#include "game/shop/purchases/PurchaseHistory.h"

namespace Quellmark::Shop {

using Contracts::TryResolvedPointer;

Purchases IapInstaller::Install(const IapInstallerDependencies& context)
{
    auto& bind = context.Binder;
    auto& data = context.Data;
    auto& time = context.Time;
    auto* granter = context.Granter;

    auto entitlements =
        bind.BindService<Contracts::IEntitlementService>(std::make_shared<EntitlementService>(data, time));
    // The same object under a second interface, so a right granted by the purchase handler is seen
    // at once by the memberships. A second EntitlementService would load and hold its record
    // apart.
    bind.BindHeld<Contracts::IMembershipEntitlements>(
        std::shared_ptr<Contracts::IMembershipEntitlements>(entitlements));
    auto catalog = bind.BindService<Contracts::IIapCatalog>(std::make_shared<IapCatalog>(context.Configs));
    auto history = bind.BindService<Contracts::IPurchaseHistory>(std::make_shared<PurchaseHistory>(data));

    // The dispatcher reads this map, so the handlers registered after it are seen.
    auto handlers = bind.Keep(std::make_shared<Contracts::IapRewardHandlerMap>());
    (*handlers)[IapProductKind::Currency] = std::make_shared<CurrencyRewardHandler>(granter);
    (*handlers)[IapProductKind::Entitlement] = std::make_shared<EntitlementRewardHandler>(entitlements.get());
    // The pass service is optional and must be bound before this point. Without it the kind has no
    // handler, and the dispatcher answers false for pass products.
    if (auto* passes = TryResolvedPointer<Contracts::IPassService>())
        (*handlers)[IapProductKind::Pass] = std::make_shared<PassIapRewardHandler>(&context.Configs, passes);
    auto dispatcher =
        bind.BindService<Contracts::IRewardDispatcher>(std::make_shared<RewardDispatcher>(*catalog, *handlers));
    auto pipeline = bind.BindService<Contracts::IPurchasePipeline>(
        std::make_shared<PurchaseFulfillmentPipeline>(*dispatcher, *history, TryResolvedPointer<IDataPersistGate>(),
                                                      context.MessageBroker, time, context.Sync, &context.Session));
    // Handlers is the very map the dispatcher reads, not a copy; the memberships' installer later
    // replaces its entitlement entry.
    return {.Entitlements = entitlements, .Catalog = catalog, .Pipeline = pipeline, .Handlers = handlers};
}

} // namespace Quellmark::Shop
