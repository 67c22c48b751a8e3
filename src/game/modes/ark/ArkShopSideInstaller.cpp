#include "game/modes/ark/ArkShopSideInstaller.h"

#include "framework/services/MainInstaller.h"
#include "game/contracts/shop/IMembershipService.h"
#include "game/modes/ark/ArkInstaller.h"

namespace Quellmark::Modes {

void ArkShopSideInstaller::Install(const ArkShopSideDependencies& dependencies)
{
    // Looked up at every call, so that a membership bought later removes the ads at once.
    const auto membershipRemovesAds = [] {
        auto membership = Tavrik::Services::MainInstaller::ResolveOrNull<Contracts::IMembershipService>();
        return membership && membership->HasAdRemoval();
    };
    auto handlers = ArkInstaller::BindShopSide(dependencies.Binder, *dependencies.Configs, membershipRemovesAds);
    auto& kinds = dependencies.IapHandlers;
    if (!kinds)
        return;
    if (handlers.Shop)
        (*kinds)[IapProductKind::ArkShop] = std::move(handlers.Shop);
    if (handlers.Packages)
        (*kinds)[IapProductKind::ArkPackage] = std::move(handlers.Packages);
}

} // namespace Quellmark::Modes
