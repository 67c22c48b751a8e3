#pragma once

#include "engine/core/Callback.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <string>

namespace Quellmark {

// What a shop offers: what the player gets, drawn by its kind, and the price of one.
struct ShopItemOffer
{
    // Currency, skill or relic; any other value draws the custom icon.
    DailyShopRewardKind RewardKind = DailyShopRewardKind::Currency;
    StageRewardType RewardType = StageRewardType::None;
    std::int32_t RewardAmount = 0;
    std::string CustomIconAddressable;
    // The popup's title, and the name of a custom reward.
    std::string CustomDisplayName;
    // The skill's config id or the relic's id.
    std::int32_t RewardId = 0;
    StageRewardType CostType = StageRewardType::None;
    std::int32_t CostAmount = 0;
};

// What a shop asks before it sells one item.
struct ShopItemConfirmData : ShopItemOffer
{
    static constexpr Tavrik::Services::TypeDeclaration<ShopItemConfirmData> Declared{"Quellmark",
                                                                                     "ShopItemConfirmData"};
    Engine::Callback<void()> OnConfirm;
};

// The same question for an item that is bought several at a time: the player picks how many.
struct ShopItemQuantityData : ShopItemOffer
{
    static constexpr Tavrik::Services::TypeDeclaration<ShopItemQuantityData> Declared{"Quellmark",
                                                                                      "ShopItemQuantityData"};
    // The total price of a quantity; without one it is CostAmount times the quantity.
    Engine::Callback<std::int32_t(std::int32_t)> TotalCostResolver;
    // 0 or less: as many as the balance of CostType buys, by the shop.
    std::int32_t MaxQuantity = 0;
    Engine::Callback<void(std::int32_t)> OnConfirm;
};

} // namespace Quellmark
