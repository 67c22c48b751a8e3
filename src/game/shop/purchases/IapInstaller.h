#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/IIapCatalog.h"

#include <memory>

namespace Quellmark::Contracts {
class IMembershipEntitlements;
class IPurchasePipeline;
} // namespace Quellmark::Contracts

namespace Quellmark::Server {
class IServerSession;
}

namespace Quellmark::Shop {

// What the purchases' installer is given by the composition root.
struct IapInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
    Tavrik::Services::IMessageBrokerService& MessageBroker;
    Tavrik::Services::ITimeService& Time;
    Server::IServerSaveSyncService& Sync;
    // The account logged in, whose orders alone are granted.
    const Server::IServerSession& Session;
    // What a currency purchase grants through; none in a game built without it.
    IRewardGranter* Granter = nullptr;
};

// What the purchases hand to the store and to the features that sell through it.
struct Purchases
{
    // The rights as the memberships read them.
    std::shared_ptr<const Contracts::IMembershipEntitlements> Entitlements;
    std::shared_ptr<const Contracts::IIapCatalog> Catalog;
    std::shared_ptr<Contracts::IPurchasePipeline> Pipeline;
    // The purchase handlers by product kind, which the dispatcher reads: each selling feature registers
    // its kind's handler here once its service is bound.
    std::shared_ptr<Contracts::IapRewardHandlerMap> Handlers;
};

// Binds what a completed purchase grants through: the rights (also as the memberships' view of them),
// the product catalogue, the purchase history, the dispatcher over the handlers of the currencies, the
// rights and the passes, and the fulfilment that hands each order to it.
class IapInstaller final
{
public:
    static Purchases Install(const IapInstallerDependencies& context);
};

} // namespace Quellmark::Shop
