#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark::Contracts {

// The lobby shop's rules for everything not bought with real money: the daily shop and its diamond
// slot and refreshes, the relic gacha, and the gold and reinforcement-stone shops. Refusals are
// answers (false, -1 or none) after the service's own toast, or after the charge guide for short gold
// or gems.
class IShopService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IShopService> Declared{"Quellmark.Contracts", "IShopService"};

    virtual ~IShopService() = default;

    virtual void Initialize() = 0;
    // Once a UTC date: the daily shop's reset and the free gacha's, when due.
    virtual void CheckDailyReset() = 0;

    // Today's line-up: pool row ids by display index.
    virtual const std::vector<std::int32_t>& GetDisplayedItemIds() const = 0;
    virtual bool IsItemPurchased(std::int32_t displayIndex) const = 0;
    virtual bool TryPurchaseDailyItem(std::int32_t displayIndex) = 0;

    virtual DailyShopDiamondPhase GetDiamondPhase() const = 0;
    virtual std::int32_t GetDiamondAmount() const = 0;
    virtual std::int32_t GetRemainingAdDiamondClaims() const = 0;
    virtual bool TryClaimFreeDiamond() = 0;
    // After a watched ad; without one while sold out, to show the refusal.
    virtual bool TryClaimAdDiamond() = 0;

    virtual bool CanRefreshByAd() const = 0;
    virtual bool TryRefreshByAd() = 0;
    virtual bool CanRefreshByGold() const = 0;
    virtual bool TryRefreshByGold() = 0;
    virtual std::int32_t GetGoldRefreshCost() const = 0;
    virtual std::int32_t GetRemainingAdRefreshes() const = 0;
    virtual std::int32_t GetRemainingGoldRefreshes() const = 0;

    virtual bool CanRelicGachaFree() = 0;
    // The relic drawn, or -1.
    virtual std::int32_t TryRelicGachaFree() = 0;
    virtual std::int32_t TryRelicGachaSingle() = 0;
    // The ten relics in draw order, or none.
    virtual std::optional<std::vector<std::int32_t>> TryRelicGachaTenPull() = 0;
    virtual bool HasEnoughKeysForTenPull() const = 0;
    // The relic table as loaded: weights, not percentages.
    virtual const std::vector<RelicGachaConfig>& GetRelicGachaProbabilities() const = 0;

    virtual bool TryPurchaseReinforcementStone(std::int32_t productId, std::int32_t quantity) = 0;
    virtual bool TryPurchaseGold(std::int32_t productId, std::int32_t quantity) = 0;
    // How many of an item at `unitCost` the balance of `costType` buys: 1 to 99.
    virtual std::int32_t GetMaxPurchasableQuantity(StageRewardType costType, std::int32_t unitCost) = 0;
    // Whether the balance pays unitCost; a short one opens the charge guide.
    virtual bool CanAffordPurchase(StageRewardType costType, std::int32_t unitCost) = 0;
};

} // namespace Quellmark::Contracts
