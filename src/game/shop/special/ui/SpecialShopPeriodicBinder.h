#pragma once

#include "engine/core/Callback.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/RewardItem.h"
#include "game/data/types/ShopCycle.h"

#include <cstdint>
#include <vector>

namespace Quellmark {
namespace Contracts {
class ISpecialShopService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

class SpecialShopPanel;

// Fills a Weekly or Monthly panel from the periodic product tables: the cycle's first free product and
// its paid products by their order, without the products of systems the player has not opened.
class SpecialShopPeriodicBinder final
{
public:
    // The smallest purchase limit noted as "limited" rather than counted.
    static constexpr std::int32_t RemainCounterMinLimit = 2;

    using PurchaseAction = Engine::Callback<void(std::int32_t)>;
    using FreeClaimAction = Engine::Callback<void(EShopCycle, std::vector<RewardItem>)>;

    // The service and the texts may be absent; their parts are left empty then.
    static void Bind(SpecialShopPanel* panel, EShopCycle cycle, const Tavrik::DataExtensions::IConfigsProvider* configs,
                     const ILocalizationService* localization, Contracts::ISpecialShopService* shopService,
                     bool showAncientWeaponProducts, bool showTraitProducts, PurchaseAction onPurchase,
                     FreeClaimAction onFreeClaim);
    // The reward items of one product, in table order; empty without the tables.
    static std::vector<RewardItem> GetProductRewards(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                                     std::int32_t periodicId);
};

} // namespace Quellmark::Ui
