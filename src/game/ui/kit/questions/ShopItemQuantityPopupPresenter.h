#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/ui/kit/questions/ShopItemPopupData.h"
#include "game/ui/kit/questions/ShopItemQuantityPopupView.h"

namespace Quellmark {

namespace Contracts {
class IShopService;
}

// The counts of the quantity question, apart from the screen.
namespace ShopItemQuantity {

// `MaxQuantity` when it is 1 or more, otherwise what the shop says the balance buys (1 without a shop).
std::int32_t MaxOf(const ShopItemQuantityData& data, Contracts::IShopService* shop);
// The quantity after a minus (-1) or plus (+1): never below 1 nor above `max`.
std::int32_t Step(std::int32_t quantity, std::int32_t delta, std::int32_t max);
// The resolver's price of a quantity, or the unit price times it, held at the largest 32-bit number.
std::int32_t TotalCost(const ShopItemQuantityData& data, std::int32_t quantity);

} // namespace ShopItemQuantity

// Asks how many of a shop item to buy: minus and plus between 1 and the most the player may buy, the
// total price and the total reward following the count. A purchase hands the opener's `OnConfirm` the
// quantity and closes; the popup spends nothing itself.
class ShopItemQuantityPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<ShopItemQuantityPopupView, ShopItemQuantityData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ShopItemQuantityPopupPresenter> Declared{
        "Quellmark", "ShopItemQuantityPopupPresenter"};

    std::int32_t Quantity() const { return _quantity; }
    std::int32_t MaxQuantity() const { return _maxQuantity; }

    void OnMinusClicked();
    void OnPlusClicked();
    void OnPurchaseClicked();
    void OnCloseClicked();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void RefreshQuantity();
    void StepBy(std::int32_t delta);

    Contracts::IShopService* _shopService = nullptr;
    std::int32_t _quantity = 1;
    std::int32_t _maxQuantity = 1;
};

} // namespace Quellmark
