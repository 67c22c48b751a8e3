#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/shop/lobby/ui/ShopCellIcon.h"

#include <string>

namespace Engine::Ui {
class Button;
class Image;
} // namespace Engine::Ui

namespace Quellmark {
class PriceButtonView;
}

namespace Quellmark::Shop {

// What the shop's cells share: an icon loaded by address, and the buy button (the kit's price button,
// or a button of the cell's own), whose tap hands the cell's product id (a row id, a display index or a
// store product id) to the section that listens.
template <typename TId>
class PricedShopCell : public Engine::Component
{
public:
    const TId& ProductId() const { return _productId; }
    const Engine::Handle<PriceButtonView>& PriceButton() const { return _priceButton; }
    const Engine::Handle<Engine::Ui::Button>& BuyButton() const { return _buyButton; }

    // Hides the icon until the sprite at the address has loaded; an empty address leaves it hidden.
    void SetIconAddressable(std::string addressableKey);
    void SetClickListener(Engine::Callback<void(TId)> callback);
    void RemoveClickListener();

protected:
    // A cell lists the icon and its buy button under its own type.
    template <typename T>
    static void DescribeCellReferences(Engine::ReferenceList<T>& list)
    {
        list.Optional("iconImage", static_cast<Engine::Handle<Engine::Ui::Image> T::*>(&PricedShopCell::_iconImage));
        list.Optional("priceButton", static_cast<Engine::Handle<PriceButtonView> T::*>(&PricedShopCell::_priceButton));
        list.Optional("buyButton", static_cast<Engine::Handle<Engine::Ui::Button> T::*>(&PricedShopCell::_buyButton));
    }

    void OnDestroy() override;

    TId _productId{};

private:
    void OnClicked();
    Engine::Handle<Engine::Ui::Button> ClickTarget() const;

    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<PriceButtonView> _priceButton;
    Engine::Handle<Engine::Ui::Button> _buyButton;
    Engine::Callback<void(TId)> _clickCallback;
    ShopCellIcon _icon;
};

} // namespace Quellmark::Shop
