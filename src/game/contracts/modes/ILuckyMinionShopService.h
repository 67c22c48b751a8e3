#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark::Contracts {

// The Lucky Minion event's ticket shop, as far as a visit to the lobby reaches it.
class ILuckyMinionShopService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ILuckyMinionShopService> Declared{"Quellmark.Contracts",
                                                                                         "ILuckyMinionShopService"};

    virtual ~ILuckyMinionShopService() = default;

    // The shop's daily reset, when the day has changed.
    virtual void CheckDailyReset() = 0;
};

} // namespace Quellmark::Contracts
