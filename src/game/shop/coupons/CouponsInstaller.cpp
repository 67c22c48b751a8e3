/*
 * Builds the coupon service from the services passed in and those it resolves itself, and binds it
 * under its contract. Whatever it resolves must already be bound when Install runs.
 */
#include "game/shop/coupons/CouponsInstaller.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/shop/coupons/CouponService.h"

namespace Quellmark::Shop {

using Contracts::TryResolvedPointer;

void CouponsInstaller::Install(const CouponsInstallerDependencies& context)
{
    auto* granter = TryResolvedPointer<IRewardGranter>();
    auto* toasts = TryResolvedPointer<Contracts::IToastService>();
    auto* localization = TryResolvedPointer<ILocalizationService>();
    // The service holds these three by reference, so none may be null. If one is absent, no coupon
    // service is bound.
    if (!granter || !toasts || !localization)
        return;
    // The cosmetics, the UI service and the persist gate are passed as pointers that may be null,
    // and their absence does not stop the binding.
    context.Binder.BindService<Contracts::ICouponService>(std::make_shared<CouponService>(
        context.Server, context.Sync, context.Data, *granter, TryResolvedPointer<Contracts::IProfileCosmeticService>(),
        *toasts, *localization, Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>(),
        TryResolvedPointer<IDataPersistGate>()));
}

} // namespace Quellmark::Shop
