#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

namespace Quellmark::Shop {

// What the coupons' installer is given by the composition root.
struct CouponsInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    Server::IServerService& Server;
    Server::IServerSaveSyncService& Sync;
    Tavrik::Services::IDataService& Data;
};

// Binds the coupons, once the server's services are bound. A game built without the reward granter,
// the toasts or the texts (tests that build a part of it) has no coupons.
class CouponsInstaller final
{
public:
    static void Install(const CouponsInstallerDependencies& context);
};

} // namespace Quellmark::Shop
