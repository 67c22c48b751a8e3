/*
 * Gives tests a complete ISpecialShopService that holds no state: lists come back empty, lookups
 * and popup triggers come back without a value, and purchases come back false, so a test derives
 * from it and overrides just what it needs.
 */
#pragma once

#include "game/contracts/shop/ISpecialShopService.h"

namespace Testing {

// A special shop that offers nothing and refuses everything; tests override what they script.
class NeutralSpecialShop : public Quellmark::Contracts::ISpecialShopService
{
public:
    using TimedEntry = Quellmark::Contracts::SpecialShopTimedEntry;

    std::vector<Quellmark::SpecialShopPackageConfig> GetVisiblePackages() const override { return {}; }
    std::vector<TimedEntry> GetActiveTimedEntries() override { return {}; }
    std::vector<Quellmark::SpecialShopPackageRewardConfig> GetRewards(std::int32_t) const override { return {}; }
    // No id has a config, which fits the empty package list.
    std::optional<Quellmark::SpecialShopPackageConfig> TryGetPackageConfig(std::int32_t) const override
    {
        return std::nullopt;
    }
    bool IsPurchased(std::int32_t) const override { return false; }
    bool IsIapReady() const override { return false; }
    std::string GetLocalizedPrice(const std::string&) const override { return {}; }
    // A coroutine without a wait inside, so the refusal needs no frame of its own to pass.
    Engine::Task<bool> PurchaseAsync(std::int32_t) override { co_return false; }
    void MarkPurchased(const std::string&) override {}
    void MarkVisited() override {}
    // The TryTake calls hand out nothing however often they are asked, so no popup opens by itself
    // in a screen under test.
    std::optional<TimedEntry> TryTakeUnitGrowthTrigger(std::int32_t) override { return std::nullopt; }
    bool TryCompleteGoldPackagePurchase(const std::string&) override { return false; }
    bool TryCompleteReinforceStonePackagePurchase(const std::string&) override { return false; }
    bool TryCompleteResonanceStonePackagePurchase(const std::string&) override { return false; }
    bool TryCompleteTraitSsPackagePurchase(const std::string&) override { return false; }
    bool TryCompleteRelicPackagePurchase(const std::string&) override { return false; }
    std::optional<TimedEntry> TryTakeSkillGachaCloseTrigger() override { return std::nullopt; }
    bool TryCompleteSkillKeyPackagePurchase(const std::string&) override { return false; }
    void ConsumeTimedInstance(const std::string&) override {}
    std::optional<TimedEntry> TryTakeLobbyTimedForcedPopup() override { return std::nullopt; }
    std::optional<std::int32_t> TryTakeReachForcedPopup() override { return std::nullopt; }
    std::optional<std::int32_t> TryTakeFailureStreakForcedPopup() override { return std::nullopt; }
    std::int32_t GetPeriodicRemainingPurchases(std::int32_t) override { return 0; }
    // The free claim is neither taken nor to be had, since ClaimPeriodicFree refuses too.
    bool IsPeriodicFreeClaimed(Quellmark::EShopCycle) override { return false; }
    bool ClaimPeriodicFree(Quellmark::EShopCycle) override { return false; }
    void RefreshPeriodicFreeRedDots() override {}
    Engine::TimeSpan GetPeriodicTimeLeft(Quellmark::EShopCycle) const override { return Engine::TimeSpan::Zero(); }
    Engine::Task<bool> PurchasePeriodicAsync(std::int32_t) override { co_return false; }
    bool MarkPeriodicPurchased(const std::string&) override { return false; }
    // The callback is dropped and so is not called later. A test that wants to announce new prices
    // has to override this and keep it.
    void SubscribeProductsUpdated(Engine::Callback<void()>) override {}
    void UnsubscribeProductsUpdated(const Engine::Callback<void()>&) override {}
};

} // namespace Testing
