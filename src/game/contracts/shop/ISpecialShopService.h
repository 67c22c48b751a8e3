#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark::Contracts {

// The special shop, as far as a visit to the lobby reaches it.
class ISpecialShopService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISpecialShopService> Declared{"Quellmark.Contracts",
                                                                                     "ISpecialShopService"};

    virtual ~ISpecialShopService() = default;

    // The red dots of the weekly and monthly free items; nothing before its progress is loaded.
    virtual void RefreshPeriodicFreeRedDots() = 0;
};

} // namespace Quellmark::Contracts
