/*
 * Builds the gem package service, binds it, loads its progress and then registers the handler that
 * grants its purchases.
 */
#include "game/shop/gems/GemPackagesInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/shop/IGemPackageService.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/shop/gems/GemPackageService.h"

namespace Quellmark::Shop {

using Contracts::TryResolvedPointer;

void GemPackagesInstaller::Install(const GemPackagesInstallerDependencies& context)
{
    // The gem packages sell through the store; their handler asks them for the first-purchase bonus.
    auto* toasts = TryResolvedPointer<Contracts::IToastService>();
    auto* localization = TryResolvedPointer<ILocalizationService>();
    // The service's constructor throws on a null toast or localization service, so both are
    // checked before it is built.
    if (toasts && localization)
    {
        auto gems =
            std::make_shared<GemPackageService>(&context.Configs, &context.Store, &context.Data, toasts, localization);
        context.Binder.BindService<Contracts::IGemPackageService>(gems);
        // Loads the progress before the handler is registered; a purchase fulfilled without it
        // would miss its first-purchase bonus.
        gems->Initialize();
        // The handler keeps plain references, so the service and the granter must outlive it.
        if (context.Granter)
            context.IapHandlers[IapProductKind::GemPackage] =
                std::make_shared<GemPackageRewardHandler>(*gems, *context.Granter);
    }
}

} // namespace Quellmark::Shop
