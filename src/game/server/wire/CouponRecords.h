#pragma once

#include "engine/core/JsonValue.h"
#include "game/server/wire/ServerRewardItem.h"

#include <optional>
#include <string>
#include <vector>

namespace Quellmark::Server {

// A coupon code and what its use granted.

struct CouponUseCouponRequest
{
    std::string CouponNumber;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("coupon_number", CouponNumber);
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
