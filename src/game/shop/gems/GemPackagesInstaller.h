#pragma once

#include "game/contracts/shop/IIapCatalog.h"

namespace Tavrik::DataExtensions {
class IConfigsProvider;
}

namespace Tavrik::Services {
class IDataService;
}

namespace Quellmark::Contracts {
class IIapService;
class ServiceBinder;
} // namespace Quellmark::Contracts

namespace Quellmark {
class IRewardGranter;
}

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
