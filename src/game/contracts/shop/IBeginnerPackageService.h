#pragma once

#include "engine/async/Task.h"
#include "engine/core/DateTime.h"
#include "engine/core/EnumNames.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/data/contracts/IRandomBoxService.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark::Contracts {

enum class BeginnerPackagePurchaseResult : std::int32_t
{
    Success = 0,
    AlreadyOwned = 1,
    NotFound = 2,
    Failed = 3,
};
ENGINE_ENUM_NAMES(BeginnerPackagePurchaseResult, Success, AlreadyOwned, NotFound, Failed)

enum class BeginnerPackageClaimResult : std::int32_t
{
    Success = 0,
    NotPurchased = 1,
    NothingClaimable = 2,
    NotFound = 3,
};
ENGINE_ENUM_NAMES(BeginnerPackageClaimResult, Success, NotPurchased, NothingClaimable, NotFound)

// The beginner packages: bought once in the store, then paid out day by day, day N from N - 1 whole days
// after the moment of purchase.
class IBeginnerPackageService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IBeginnerPackageService> Declared{"Quellmark.Contracts",
                                                                                         "IBeginnerPackageService"};

    virtual ~IBeginnerPackageService() = default;

    virtual void Initialize() = 0;
    // A known package whose player level is reached.
    virtual bool IsUnlocked(std::int32_t packageId) const = 0;
    // The unlocked packages in their order, a new list each call.
    virtual std::vector<BeginnerPackageConfig> GetPackages() const = 0;
    virtual std::vector<BeginnerPackageRewardConfig> GetDayRewards(std::int32_t packageId, std::int32_t day) const = 0;
    virtual bool IsPurchased(std::int32_t packageId) const = 0;
    virtual bool IsDayClaimed(std::int32_t packageId, std::int32_t day) const = 0;
    virtual bool CanClaimDay(std::int32_t packageId, std::int32_t day) const = 0;
    // The configured days that can be claimed now, ascending.
    virtual std::vector<std::int32_t> GetClaimableDays(std::int32_t packageId) const = 0;
    // The moment of purchase plus day - 1 days; none without a readable purchase.
    virtual std::optional<Engine::DateTime> GetNextClaimUtc(std::int32_t packageId, std::int32_t day) const = 0;
    virtual bool IsAllClaimed(std::int32_t packageId) const = 0;
    virtual std::int32_t GetTotalDays(std::int32_t packageId) const = 0;
    // Asks the store; the package is marked bought only by the fulfilment of its order.
    virtual Engine::Task<BeginnerPackagePurchaseResult> PurchaseAsync(std::int32_t packageId) = 0;
    // The fulfilment's record of a bought package; false for a product that is no beginner package.
    virtual bool MarkPurchasedByProductId(const std::string& productId) = 0;
    // The draw results of the boxes that the claim opened go to `boxResults` when given.
    virtual BeginnerPackageClaimResult ClaimDay(std::int32_t packageId, std::int32_t day,
                                                std::vector<RandomBoxOpenResult>* boxResults) = 0;
    virtual BeginnerPackageClaimResult ClaimAllAvailable(std::int32_t packageId,
                                                         std::vector<RandomBoxOpenResult>* boxResults) = 0;
    virtual bool HasAnyClaimable() const = 0;
    virtual bool HasAnyUnpurchased() const = 0;
    // Every package bought and fully claimed; true without packages.
    virtual bool IsAllCompleted() const = 0;
};

} // namespace Quellmark::Contracts
