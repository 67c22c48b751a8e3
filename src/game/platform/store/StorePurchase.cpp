/*
 * Guards a purchase behind a readiness check and lets callers tell that refusal from the store's
 * own answers by the reason text.
 */
#include "game/platform/store/StorePurchase.h"

#include "game/contracts/IToastService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark {

Engine::Task<Contracts::IapPurchaseResult> StorePurchase::BuyAsync(Contracts::IIapService* store, std::string productId,
                                                                   Contracts::IToastService* toasts,
                                                                   const ILocalizationService* localization)
{
    if (!store || !store->IsInitialized())
    {
        constexpr auto key = LocalizationKeys::ToastShopStoreNotReady;
        if (toasts)
            toasts->Show(localization ? localization->Get(key) : std::string(key), NoticeSeconds);
        co_return Contracts::IapPurchaseResult::Failed(std::move(productId), std::string(NotReadyReason));
    }
    co_return co_await store->PurchaseAsync(std::move(productId));
}

bool StorePurchase::ReachedStore(const Contracts::IapPurchaseResult& result)
{
    // Both conditions have to hold: Failed with "store_not_ready" gives false, while Failed with
    // another message, or another status, gives true. BuyAsync writes the same constant that is
    // compared here, so the two have to change together.
    return !(result.Status == Contracts::IapPurchaseStatus::Failed && result.Message == NotReadyReason);
}

} // namespace Quellmark
