#pragma once

#include "backend/Exchange.h"

namespace Backend {

class Database;
class IClock;
class ServerContent;

// Coupon codes of the operator's coupon file. An account redeems each code once; its use is kept in
// the database, so a restart does not reopen it. The answer names what the coupon gives, which the device
// grants; the stored wallet is the device's alone. A use that the device sends again under the same use
// id, as after a lost answer, is answered as it was, without a second grant; any other code that the
// account used is refused as used, with the items its use gave, whether or not it is still in effect.
class CouponEndpoints final
{
public:
    static constexpr std::size_t MaxCodeLength = 20;

    CouponEndpoints(Database& database, const ServerContent& content, const IClock& clock);

    void Register(IRoutes& routes);

private:
    Reply UseCoupon(const Request& request);

    Database& _database;
    const ServerContent& _content;
    const IClock& _clock;
};

} // namespace Backend
