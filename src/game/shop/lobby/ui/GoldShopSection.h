#pragma once

#include "game/contracts/shop/IShopService.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/shop/lobby/ui/FixedShopSection.h"

namespace Quellmark::Shop {

// The gold shop: bundles of gold for gems, one cell per row of the gold shop's table.
using GoldShopSection = FixedShopSectionOf<GoldShopConfig, &GoldShopConfig::GoldAmount, StageRewardType::Gold,
                                           &Contracts::IShopService::TryPurchaseGold>;

} // namespace Quellmark::Shop
