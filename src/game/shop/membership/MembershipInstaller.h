#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/IIapCatalog.h"

namespace Quellmark::Contracts {
class IMembershipEntitlements;
} // namespace Quellmark::Contracts

namespace Quellmark::Shop {

// What the memberships' installer is given by the composition root.
struct MembershipInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
    const Tavrik::Services::ITimeService& Time;
    Tavrik::Services::IMessageBrokerService& MessageBroker;
    // The rights that a membership's purchase grants, which tell whether it runs and until when.
    const Contracts::IMembershipEntitlements& Entitlements;
    Contracts::IIapService& Store;
    // Where the rights' handler already stands; the memberships' handler takes its place over it.
    Contracts::IapRewardHandlerMap& IapHandlers;
    IRewardGranter* Granter = nullptr;
};

// Binds the memberships, which sell through the store, and puts their purchase handler over the
// rights' one, so that a membership's purchase also reaches them.
class MembershipInstaller final
{
public:
    static void Install(const MembershipInstallerDependencies& context);
};

} // namespace Quellmark::Shop
