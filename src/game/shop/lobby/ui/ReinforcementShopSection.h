#pragma once

#include "game/contracts/shop/IShopService.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/shop/lobby/ui/FixedShopSection.h"

namespace Quellmark::Shop {

// The reinforcement-stone shop: bundles of stones for gems, one cell per row of its table.
using ReinforcementShopSection =
    FixedShopSectionOf<ReinforcementStoneShopConfig, &ReinforcementStoneShopConfig::Amount,
                       StageRewardType::ReinforcementStone, &Contracts::IShopService::TryPurchaseReinforcementStone>;

} // namespace Quellmark::Shop
