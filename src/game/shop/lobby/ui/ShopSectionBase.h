#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>

namespace Quellmark {
struct ShopItemConfirmData;
struct ShopItemQuantityData;
} // namespace Quellmark

namespace Quellmark::Contracts {
class IShopService;
} // namespace Quellmark::Contracts

namespace Quellmark::Shop {

// What a section of the shop tab works with, handed to it afresh on every entry into the tab.
struct ShopSectionContext
{
    std::shared_ptr<Contracts::IShopService> ShopService;
    std::shared_ptr<Tavrik::UiService::IUiService> UiService;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> ConfigsProvider;
    // None where the composition binds no rewarded ads.
    std::shared_ptr<Contracts::IAdService> AdService;
};

// One section of the shop tab's list. The tab initialises every section each time it is entered and
// cleans each up when it is left, so a section builds its cells in Initialize and lets them go in
// Cleanup, any number of times. The sections that sell through the purchase questions run one purchase
// flow at a time: a second tap while a question, an ad or a reward of the same section is up does
// nothing.
class ShopSectionBase : public Engine::Component
{
public:
    virtual void Initialize(ShopSectionContext context) = 0;
    virtual void Cleanup() = 0;

    // False while a flow runs; otherwise marks one running.
    bool TryBeginPurchaseFlow();
    void EndPurchaseFlow();
    bool PurchaseFlowActive() const { return _purchaseFlowActive; }

    // True only when the player pressed purchase; closing the question, or the section's end while it
    // is open, answers false.
    Engine::Task<bool> ShowPurchaseConfirmAsync(std::shared_ptr<Tavrik::UiService::IUiService> uiService,
                                                ShopItemConfirmData data);
    // The quantity chosen, or 0 without a purchase.
    Engine::Task<std::int32_t> ShowQuantityConfirmAsync(std::shared_ptr<Tavrik::UiService::IUiService> uiService,
                                                        ShopItemQuantityData data);

private:
    bool _purchaseFlowActive = false;
};

} // namespace Quellmark::Shop
