#pragma once

#include "engine/async/Task.h"
#include "engine/core/DateTime.h"
#include "engine/core/EnumNames.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/ProductConfigs.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark::Contracts {

enum class MembershipPurchaseResult : std::int32_t
{
    Success = 0,
    NotFound = 1,
    Failed = 2,
};
ENGINE_ENUM_NAMES(MembershipPurchaseResult, Success, NotFound, Failed)

enum class MembershipDailyClaimResult : std::int32_t
{
    Success = 0,
    NotActive = 1,
    AlreadyClaimed = 2,
    NotFound = 3,
};
ENGINE_ENUM_NAMES(MembershipDailyClaimResult, Success, NotActive, AlreadyClaimed, NotFound)

// The player's memberships: timed rights bought in the store that give a reward once a UTC day (as
// many claims as the membership has days), may remove rewarded ads and may raise the top game speed.
class IMembershipService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IMembershipService> Declared{"Quellmark.Contracts",
                                                                                    "IMembershipService"};

    virtual ~IMembershipService() = default;

    // Sets every membership's red dot.
    virtual void Initialize() = 0;
    // The membership rows in table order.
    virtual const std::vector<MembershipConfig>& GetCatalog() const = 0;
    virtual bool IsActive(std::int32_t membershipId) const = 0;
    // The highest battle speed step the player's memberships allow.
    virtual std::int32_t GetMaxSpeedStepIndex() const = 0;
    // True while a membership the player holds removes the ads.
    virtual bool HasAdRemoval() const = 0;
    // Buys through the store; Success once the membership is granted.
    virtual Engine::Task<MembershipPurchaseResult> PurchaseAsync(std::int32_t membershipId) = 0;
    virtual std::vector<MembershipDailyRewardConfig> GetDailyRewards(std::int32_t membershipId) const = 0;
    virtual bool CanClaimDaily(std::int32_t membershipId) const = 0;
    // Every claim that the last purchase allows has been made.
    virtual bool IsDailyClaimExhausted(std::int32_t membershipId) const = 0;
    virtual MembershipDailyClaimResult TryClaimDailyReward(std::int32_t membershipId) = 0;
    // The end of a running membership, the largest date-time for one without end.
    virtual std::optional<Engine::DateTime> GetExpireUtc(std::int32_t membershipId) const = 0;
};

} // namespace Quellmark::Contracts
