#pragma once

#include "game/contracts/shop/IIapCatalog.h"

#include <memory>

namespace Tavrik::DataExtensions {
class IConfigsProvider;
}

namespace Quellmark::Contracts {
class ServiceBinder;
}

namespace Quellmark::Modes {

// What the Ark shop side is given by the composition root.
struct ArkShopSideDependencies
{
    Contracts::ServiceBinder& Binder;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
    // The purchase handlers by product kind; none while the purchases are not bound.
    std::shared_ptr<Contracts::IapRewardHandlerMap> IapHandlers;
};

// The Ark patrol, shop, gachas and packages, bound after the purchases, with the store handlers of the
// Ark shop's items and of the Ark packages registered for their product kinds.
class ArkShopSideInstaller final
{
public:
    static void Install(const ArkShopSideDependencies& dependencies);
};

} // namespace Quellmark::Modes
