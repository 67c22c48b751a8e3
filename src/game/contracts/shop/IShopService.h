#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark::Contracts {

// The lobby shop, as far as a visit to the lobby reaches it.
class IShopService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IShopService> Declared{"Quellmark.Contracts", "IShopService"};

    virtual ~IShopService() = default;

    // Once a UTC date: the daily shop's reset and the free gacha's, when due.
    virtual void CheckDailyReset() = 0;
};

} // namespace Quellmark::Contracts
