#pragma once

#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/core/DateTime.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/data/types/ShopCycle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark::Contracts {

// One timed offer on sale, as the screens show it.
struct SpecialShopTimedEntry
{
    // The catalogue package whose product the offer sells.
    std::int32_t PackageId = 0;
    std::string InstanceId;
    Engine::DateTime ExpiresUtc;
    // At least 1.
    std::int32_t RemainingPurchaseCount = 1;
};

// The special shop: packages sold for real money that the player's spending and progress unlock, the
// timed offers that play events create and the lobby pushes, and the weekly and monthly products. The
// purchase reward handlers report each completed purchase back through the completion operations.
class ISpecialShopService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISpecialShopService> Declared{"Quellmark.Contracts",
                                                                                     "ISpecialShopService"};

    virtual ~ISpecialShopService() = default;

    // The permanent packages that are unlocked and not bought, in catalogue order.
    virtual std::vector<SpecialShopPackageConfig> GetVisiblePackages() const = 0;
    // One entry per live timed offer, in the order they were made; expired offers are dropped first.
    virtual std::vector<SpecialShopTimedEntry> GetActiveTimedEntries() = 0;
    virtual std::vector<SpecialShopPackageRewardConfig> GetRewards(std::int32_t packageId) const = 0;
    virtual std::optional<SpecialShopPackageConfig> TryGetPackageConfig(std::int32_t packageId) const = 0;
    virtual bool IsPurchased(std::int32_t packageId) const = 0;
    virtual bool IsIapReady() const = 0;
    virtual std::string GetLocalizedPrice(const std::string& productId) const = 0;
    // Whether the store granted the package; a bought package and a store not ready answer false with
    // their toast.
    virtual Engine::Task<bool> PurchaseAsync(std::int32_t packageId) = 0;
    // Records a product bought for good.
    virtual void MarkPurchased(const std::string& productId) = 0;
    // The special shop popup opened: every unlocked reach package counts as seen.
    virtual void MarkVisited() = 0;
    // The growth offer that a unit's level-up made, once, for the unit screen to push.
    virtual std::optional<SpecialShopTimedEntry> TryTakeUnitGrowthTrigger(std::int32_t unitConfigId) = 0;

    // Purchase completions, each true when the product is of its family.
    virtual bool TryCompleteGoldPackagePurchase(const std::string& productId) = 0;
    virtual bool TryCompleteReinforceStonePackagePurchase(const std::string& productId) = 0;
    virtual bool TryCompleteResonanceStonePackagePurchase(const std::string& productId) = 0;
    virtual bool TryCompleteTraitSsPackagePurchase(const std::string& productId) = 0;
    virtual bool TryCompleteRelicPackagePurchase(const std::string& productId) = 0;
    // The skill key offer that closing the skill gacha may make.
    virtual std::optional<SpecialShopTimedEntry> TryTakeSkillGachaCloseTrigger() = 0;
    virtual bool TryCompleteSkillKeyPackagePurchase(const std::string& productId) = 0;

    // One purchase of a timed offer was sold.
    virtual void ConsumeTimedInstance(const std::string& instanceId) = 0;
    // The lobby's pushes: the next queued timed offer, the highest newly reached package, and a
    // package for a streak of failed runs.
    virtual std::optional<SpecialShopTimedEntry> TryTakeLobbyTimedForcedPopup() = 0;
    virtual std::optional<std::int32_t> TryTakeReachForcedPopup() = 0;
    virtual std::optional<std::int32_t> TryTakeFailureStreakForcedPopup() = 0;

    // Purchases left this period; 0 for an unknown product or one without a limit.
    virtual std::int32_t GetPeriodicRemainingPurchases(std::int32_t periodicId) = 0;
    virtual bool IsPeriodicFreeClaimed(EShopCycle cycle) = 0;
    // Grants the cycle's free product once a period; a second claim answers false with its toast.
    virtual bool ClaimPeriodicFree(EShopCycle cycle) = 0;
    // The red dots of the weekly and monthly free items; nothing before its progress is loaded.
    virtual void RefreshPeriodicFreeRedDots() = 0;
    // Until the cycle's next period; zero once that is not in the future.
    virtual Engine::TimeSpan GetPeriodicTimeLeft(EShopCycle cycle) const = 0;
    virtual Engine::Task<bool> PurchasePeriodicAsync(std::int32_t periodicId) = 0;
    // Counts one purchase of the product in its period; false for an empty or unknown id.
    virtual bool MarkPeriodicPurchased(const std::string& productId) = 0;

    // Raised whenever what is on offer may have changed.
    virtual void SubscribeProductsUpdated(Engine::Callback<void()> callback) = 0;
    virtual void UnsubscribeProductsUpdated(const Engine::Callback<void()>& callback) = 0;
};

} // namespace Quellmark::Contracts
