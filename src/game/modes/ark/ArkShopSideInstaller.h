#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/IIapCatalog.h"

#include <memory>

namespace Quellmark::Modes {

// What the Ark shop side is given by the composition root.
struct ArkShopSideDependencies
{
    Contracts::ServiceBinder& Binder;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
    // The purchase handlers by product kind; none while the purchases are not bound.
    std::shared_ptr<Contracts::IapRewardHandlerMap> IapHandlers;
    // The ad mediation under the bound ad service; the Ark's own membership ad service stands over it.
    // Without it the patrol, the gachas and the shop take the bound ad service.
    std::shared_ptr<Contracts::IAdService> MediationAds;
};

// The Ark patrol, shop, gachas and packages, bound after the purchases, with the store handlers of the
// Ark shop's items and of the Ark packages registered for their product kinds. The patrol, the gachas
// and the shop show their ads through a membership ad service of their own over the mediation, not
// bound, with an ad-removal test of its own that they are also given.
class ArkShopSideInstaller final
{
public:
    static void Install(const ArkShopSideDependencies& dependencies);
};

} // namespace Quellmark::Modes
