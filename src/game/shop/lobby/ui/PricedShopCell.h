#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/shop/lobby/ui/ShopCellIcon.h"

#include <string>

namespace Engine::Ui {
class Image;
}

namespace Quellmark {
class PriceButtonView;
}

namespace Quellmark::Shop {

// What the shop's cells share: an icon loaded by address, and the price button, whose tap hands the
// cell's product id (a row id or a store product id) to the section that listens.
template <typename TId>
class PricedShopCell : public Engine::Component
{
public:
    const TId& ProductId() const { return _productId; }
    const Engine::Handle<PriceButtonView>& PriceButton() const { return _priceButton; }

    // Hides the icon until the sprite at the address has loaded; an empty address leaves it hidden.
    void SetIconAddressable(std::string addressableKey);
    void SetClickListener(Engine::Callback<void(TId)> callback);
    void RemoveClickListener();

protected:
    // A cell lists the icon and the price button under its own type.
    template <typename T>
    static void DescribeCellReferences(Engine::ReferenceList<T>& list)
    {
        list.Optional("iconImage", static_cast<Engine::Handle<Engine::Ui::Image> T::*>(&PricedShopCell::_iconImage));
        list.Optional("priceButton", static_cast<Engine::Handle<PriceButtonView> T::*>(&PricedShopCell::_priceButton));
    }

    void OnDestroy() override;

    TId _productId{};

private:
    void OnClicked();

    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<PriceButtonView> _priceButton;
    Engine::Callback<void(TId)> _clickCallback;
    ShopCellIcon _icon;
};

} // namespace Quellmark::Shop
