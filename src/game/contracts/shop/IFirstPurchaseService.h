#pragma once

#include "engine/core/EnumNames.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <vector>

namespace Quellmark::Contracts {

enum class FirstPurchaseClaimResult : std::int32_t
{
    Success = 0,
    AlreadyClaimed = 1,
    NotEligible = 2,
    NoReward = 3,
};
ENGINE_ENUM_NAMES(FirstPurchaseClaimResult, Success, AlreadyClaimed, NotEligible, NoReward)

// One unit that a claim gave: a new one, or the reinforcement stones that one owned already became.
struct FirstPurchaseUnitGrant
{
    std::int32_t UnitConfigId = 0;
    std::int32_t ConvertedStoneAmount = 0;

    bool operator==(const FirstPurchaseUnitGrant&) const = default;
};

// The one-time reward that the first completed store purchase of any product unlocks.
class IFirstPurchaseService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IFirstPurchaseService> Declared{"Quellmark.Contracts",
                                                                                       "IFirstPurchaseService"};

    virtual ~IFirstPurchaseService() = default;

    virtual void Initialize() = 0;
    virtual bool IsClaimed() const = 0;
    // A purchase was made, the reward is not taken, and the table holds something to give.
    virtual bool CanClaim() const = 0;
    // Until the reward is claimed.
    virtual bool IsVisible() const = 0;
    // Grants the currencies and the units together and marks the reward taken; what became of each unit
    // goes to `unitGrants` when given.
    virtual FirstPurchaseClaimResult Claim(std::vector<FirstPurchaseUnitGrant>* unitGrants = nullptr) = 0;
    // The unit lines of the table, in row order.
    virtual const std::vector<std::int32_t>& GetUnitRewardIds() const = 0;
};

} // namespace Quellmark::Contracts
