/*
 * Routes the tap of whichever button a cell has to one stored callback, together with the cell's
 * product id, and ties the icon's loading to the cell's lifetime.
 */
#include "game/shop/lobby/ui/PricedShopCell.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/shop/PriceButtonView.h"

#include <cstdint>

namespace Quellmark::Shop {

template <typename TId>
void PricedShopCell<TId>::SetIconAddressable(std::string addressableKey)
{
    _icon.Set(_iconImage, std::move(addressableKey), DestroyToken());
}

template <typename TId>
Engine::Handle<Engine::Ui::Button> PricedShopCell<TId>::ClickTarget() const
{
    // The cell's own button wins over the price button; with neither, the handle is empty.
    if (_buyButton)
        return _buyButton;
    return _priceButton ? _priceButton->Button() : Engine::Handle<Engine::Ui::Button>();
}

template <typename TId>
void PricedShopCell<TId>::SetClickListener(Engine::Callback<void(TId)> callback)
{
    _clickCallback = std::move(callback);
    ButtonBinding::Bind(ClickTarget(), {this, &PricedShopCell::OnClicked});
}

template <typename TId>
void PricedShopCell<TId>::RemoveClickListener()
{
    _clickCallback = {};
    ButtonBinding::Unbind(ClickTarget(), {this, &PricedShopCell::OnClicked});
}

template <typename TId>
void PricedShopCell<TId>::OnClicked()
{
    if (_clickCallback)
        _clickCallback(_productId);
}

template <typename TId>
void PricedShopCell<TId>::OnDestroy()
{
    _icon.Dispose();
}

// The member bodies live in this source file, so a cell with another id type needs its own
// instantiation here to link.
template class PricedShopCell<std::int32_t>;
template class PricedShopCell<std::string>;

} // namespace Quellmark::Shop
