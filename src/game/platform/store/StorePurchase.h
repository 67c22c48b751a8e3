#pragma once

#include "engine/async/Task.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IIapService.h"

#include <string>
#include <string_view>

namespace Quellmark {

// The one way into a store purchase, which every shop takes: a store whose products are not known yet
// is not asked at all. The player then reads "toast.shop.store_not_ready" and the answer is a failure
// whose message is `NotReadyReason`; a ready store buys as it does.
class StorePurchase final
{
public:
    StorePurchase() = delete;

    static constexpr std::string_view NotReadyReason = "store_not_ready";
    static constexpr float NoticeSeconds = 1.0f;

    // Without a toast service the refusal is silent; without texts the toast shows its key.
    static Engine::Task<Contracts::IapPurchaseResult> BuyAsync(Contracts::IIapService* store, std::string productId,
                                                               Contracts::IToastService* toasts,
                                                               const ILocalizationService* localization);
    // Whether the store was asked: false for the answer of a store not ready, whose toast was shown.
    static bool ReachedStore(const Contracts::IapPurchaseResult& result);
};

} // namespace Quellmark
