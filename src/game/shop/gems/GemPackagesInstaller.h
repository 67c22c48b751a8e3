#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/IIapCatalog.h"

namespace Quellmark::Shop {

// What the gem packages' installer is given by the composition root.
struct GemPackagesInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
    Contracts::IIapService& Store;
    Contracts::IapRewardHandlerMap& IapHandlers;
    IRewardGranter* Granter = nullptr;
};

// Binds the gem packages, which sell through the store, and registers their purchase handler, which asks
// them for the first-purchase bonus. A game built without the toasts or the texts has no gem packages,
// and one without the reward granter no handler for them.
class GemPackagesInstaller final
{
public:
    static void Install(const GemPackagesInstallerDependencies& context);
};

} // namespace Quellmark::Shop
