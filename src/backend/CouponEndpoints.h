#pragma once

#include "backend/Exchange.h"

namespace Backend {

class Database;
class IClock;
class ServerContent;

// Coupon codes of the operator's coupon file. An account redeems each code once; its use is kept in
// the database, so a restart does not reopen it. The wallet currencies that a coupon gives are added to
// the stored "currency" table and answered as all 13 balances. A code sent again by an account that used
// it is refused as used, whether or not the code is still in effect, with the items its use gave, so that
// a device that lost the first answer grants what it keeps itself.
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
