#pragma once

#include "engine/core/JsonValue.h"
#include "game/server/wire/ServerRewardItem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark::Server {

// A coupon code and what its use granted.

// The message of a refusal with code 3002: this account used the code before. Its data is a
// `CouponUseCouponResponse` whose changed items are what that use gave, without balances.
inline constexpr std::string_view CouponUsedAlreadyMessage = "This account has used the coupon.";

struct CouponUseCouponRequest
{
    std::string CouponNumber;
    // The device's own id for this use, the same each time the use is sent again; may be empty.
    std::string UseId;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("coupon_number", CouponNumber);
        v("use_id", UseId);
    }
};

struct CouponUseCouponResponse
{
    Engine::JsonValue UpdatedUserCurrencyData;
    std::optional<std::vector<ServerRewardItem>> ChangedItems;
    bool Success = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("updatedUserCurrencyData", UpdatedUserCurrencyData);
        v("changedItems", ChangedItems);
        v("success", Success);
    }
};

} // namespace Quellmark::Server
