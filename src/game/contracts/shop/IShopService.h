#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>

namespace Quellmark::Contracts {

// The lobby shop, as far as a visit to the lobby reaches it.
class IShopService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IShopService> Declared{"Quellmark.Contracts", "IShopService"};

    virtual ~IShopService() = default;

    // Once a UTC date: the daily shop's reset and the free gacha's, when due.
    virtual void CheckDailyReset() = 0;
    // How many of an item at `unitCost` the balance of `costType` buys: 1 to 99.
    virtual std::int32_t GetMaxPurchasableQuantity(StageRewardType costType, std::int32_t unitCost) = 0;
};

} // namespace Quellmark::Contracts
