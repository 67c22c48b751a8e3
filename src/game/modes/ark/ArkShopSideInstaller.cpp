/*
 * Wires the Ark shop side in a fixed order: it makes the Ark's ad service, binds the services with
 * it, then registers the purchase handlers that the binding returned. The ad service and the
 * binding share one ad-removal test.
 */
#include "game/modes/ark/ArkShopSideInstaller.h"

#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/shop/IMembershipService.h"
#include "game/modes/ark/ArkInstaller.h"
#include "game/platform/ads/MediationAdService.h"
#include "game/platform/analytics/IAnalyticsService.h"

namespace Quellmark::Modes {

void ArkShopSideInstaller::Install(const ArkShopSideDependencies& dependencies)
{
    // Looked up at every call, so that a membership bought later removes the ads at once.
    const auto membershipRemovesAds = [] {
        auto membership = Tavrik::Services::MainInstaller::ResolveOrNull<Contracts::IMembershipService>();
        return membership && membership->HasAdRemoval();
    };
    Contracts::IAdService* ads = nullptr;
    auto* broker = Contracts::TryResolvedPointer<Tavrik::Services::IMessageBrokerService>();
    // With either the mediation or the broker missing, the pointer stays null and the binding
    // still goes ahead. The binder keeps the new service, since only a raw pointer to it is passed
    // on.
    if (dependencies.MediationAds && broker)
        ads = dependencies.Binder
                  .Keep(std::make_shared<MembershipAdService>(dependencies.MediationAds, membershipRemovesAds, broker,
                                                              Contracts::TryResolvedPointer<IAnalyticsService>()))
                  .get();
    auto handlers = ArkInstaller::BindShopSide({.Binder = dependencies.Binder, .Configs = *dependencies.Configs},
                                               membershipRemovesAds, ads);
    auto& kinds = dependencies.IapHandlers;
    if (!kinds)
        return;
    // A handler that was not made leaves the map's entry for its kind untouched.
    if (handlers.Shop)
        (*kinds)[IapProductKind::ArkShop] = std::move(handlers.Shop);
    if (handlers.Packages)
        (*kinds)[IapProductKind::ArkPackage] = std::move(handlers.Packages);
}

} // namespace Quellmark::Modes
