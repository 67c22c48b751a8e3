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
    // Sends again a use whose answer a lost connection or a killed game never took, and grants what the
    // server answers; a refusal drops it and is toasted. Nothing when no use is kept or one is under way.
    virtual Engine::Task<> FinishPendingAsync() = 0;
};

} // namespace Quellmark::Contracts
