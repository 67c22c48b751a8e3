/*
 * Gives tests a complete IShopService whose answers are fixed and whose actions change nothing, so
 * a test derives from it and overrides just the calls it is about.
 */
#pragma once

#include "game/contracts/shop/IShopService.h"

namespace Testing {

// A lobby shop that sells nothing and refuses everything; tests override what they script.
class NeutralShop : public Quellmark::Contracts::IShopService
{
public:
    void Initialize() override {}
    void CheckDailyReset() override {}
    // Returned by reference, so the empty list has to be a member that lives as long as the shop.
    const std::vector<std::int32_t>& GetDisplayedItemIds() const override { return _none; }
    bool IsItemPurchased(std::int32_t) const override { return false; }
    bool TryPurchaseDailyItem(std::int32_t) override { return false; }
    // Agrees with the diamond amount and the remaining ad claims, which are both 0.
    Quellmark::DailyShopDiamondPhase GetDiamondPhase() const override
    {
        return Quellmark::DailyShopDiamondPhase::SoldOut;
    }
    std::int32_t GetDiamondAmount() const override { return 0; }
    std::int32_t GetRemainingAdDiamondClaims() const override { return 0; }
    bool TryClaimFreeDiamond() override { return false; }
    bool TryClaimAdDiamond() override { return false; }
    bool CanRefreshByAd() const override { return false; }
    bool TryRefreshByAd() override { return false; }
    bool CanRefreshByGold() const override { return false; }
    bool TryRefreshByGold() override { return false; }
    std::int32_t GetGoldRefreshCost() const override { return 0; }
    std::int32_t GetRemainingAdRefreshes() const override { return 0; }
    std::int32_t GetRemainingGoldRefreshes() const override { return 0; }
    bool CanRelicGachaFree() override { return false; }
    // A refused single pull is -1 in place of an id, whereas the ten-pull below returns no list at
    // all.
    std::int32_t TryRelicGachaFree() override { return -1; }
    std::int32_t TryRelicGachaSingle() override { return -1; }
    std::optional<std::vector<std::int32_t>> TryRelicGachaTenPull() override { return std::nullopt; }
    bool HasEnoughKeysForTenPull() const override { return false; }
    const std::vector<Quellmark::RelicGachaConfig>& GetRelicGachaProbabilities() const override { return _rows; }
    bool TryPurchaseReinforcementStone(std::int32_t, std::int32_t) override { return false; }
    bool TryPurchaseGold(std::int32_t, std::int32_t) override { return false; }
    // Answers 1 and not 0, unlike the other counts here, although CanAffordPurchase and the
    // purchases themselves refuse.
    std::int32_t GetMaxPurchasableQuantity(Quellmark::StageRewardType, std::int32_t) override { return 1; }
    bool CanAffordPurchase(Quellmark::StageRewardType, std::int32_t) override { return false; }

private:
    // These two stay empty and back the getters that return references.
    std::vector<std::int32_t> _none;
    std::vector<Quellmark::RelicGachaConfig> _rows;
};

} // namespace Testing
