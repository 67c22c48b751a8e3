#pragma once

#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/core/DateTime.h"
#include "framework/services/TypeKey.h"
#include "game/data/records/ArkResults.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark::Modes {

// One Ark shop item as the shop tab shows it, built afresh on every listing.
struct ArkShopItemState
{
    std::int32_t ItemId = 0;
    StageRewardType RewardType = StageRewardType::None;
    std::int32_t RewardAmount = 0;
    bool IsAd = false;
    // An ad item whose player has ad removal: it is granted without showing an ad.
    bool IsAdRemoved = false;
    std::int32_t CurrentStock = 0;
    std::int32_t MaxStock = 0;
    bool IsSoldOut = false;
    bool IsPurchasable = false;
    bool ShowChargeTimer = false;
    std::string PriceText;
    std::string RemainingText;
    std::string ChargeIntervalText;
    std::string NextChargeLabel;
};

struct ArkShopPurchaseResult
{
    bool Success = false;
    // Some keys were turned into gold or gems.
    bool WasExchanged = false;
    std::vector<Quellmark::ArkGrantedReward> Rewards;

    static ArkShopPurchaseResult Failure() { return {}; }
};

// The Ark shop: store items limited per UTC day or per season, and ad items whose stock refills every
// few whole hours.
class IArkShopService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkShopService> Declared{"Quellmark.Ark", "IArkShopService"};

    virtual ~IArkShopService() = default;

    // Raised after every grant.
    virtual void AddStateChanged(Engine::Callback<void()> callback) = 0;
    virtual void RemoveStateChanged(const Engine::Callback<void()>& callback) = 0;
    // Settles the ad stock, then lists.
    virtual const std::vector<ArkShopItemState>& RefreshItems() = 0;
    // One state per item in id order; the same list is refilled on every call.
    virtual const std::vector<ArkShopItemState>& GetItems() = 0;
    virtual std::optional<ArkShopItemState> TryGetItem(std::int32_t itemId) = 0;
    virtual Engine::TimeSpan GetTimeUntilNextCharge(std::int32_t itemId) const = 0;
    virtual Engine::Task<ArkShopPurchaseResult> PurchaseAsync(std::int32_t itemId) = 0;
    // Grants the store item bought under that product id, whatever its limit says by now.
    virtual bool GrantPurchasedProduct(const std::string& productId) = 0;
};

} // namespace Quellmark::Modes
