#pragma once

#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Quellmark::Contracts {

// Redeems a coupon code at the game server and grants what it gives.
class ICouponService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ICouponService> Declared{"Quellmark.Contracts",
                                                                                "ICouponService"};

    virtual ~ICouponService() = default;

    // True when the code was redeemed; every refusal is toasted here.
    virtual Engine::Task<bool> UseCouponAsync(std::string couponCode) = 0;
};

} // namespace Quellmark::Contracts
