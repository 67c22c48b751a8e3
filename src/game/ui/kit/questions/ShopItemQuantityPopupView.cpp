/*
 * Shows the count of a purchase question and passes button taps on to whoever listens. A tap runs
 * from the bound button to a private click handler and on to the stored callback; the new number
 * comes back through SetQuantity. The view keeps no count and checks no bounds, so its owner must
 * do both. RemoveListeners undoes what the two listener setters did, on top of the base popup's
 * own removal.
 */
#include "game/ui/kit/questions/ShopItemQuantityPopupView.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark {

void ShopItemQuantityPopupView::DescribeReferences(Engine::ReferenceList<ShopItemQuantityPopupView>& list)
{
    using Engine::Ui::Button;
    using Engine::Ui::Label;
    using Self = ShopItemQuantityPopupView;
    // A pointer to an inherited member carries the base class's type, so the entries for inherited
    // parts name the component type instead of leaving it to be deduced.
    list.Optional<CurrencyIconView>("currencyIconView", &Self::_currencyIconView);
    list.Optional<Label>("titleText", &Self::_titleText);
    list.Optional<Label>("costText", &Self::_costText);
    list.Optional<Button>("purchaseButton", &Self::_purchaseButton);
    list.Optional<Button>("closeButton", &Self::_closeButton);
    list.Optional("minusButton", &Self::_minusButton);
    list.Optional("plusButton", &Self::_plusButton);
    list.Optional("quantityText", &Self::_quantityText);
    list.Optional("minusLabel", &Self::_minusLabel);
    list.Optional("plusLabel", &Self::_plusLabel);
}

// The base remaps the handles it declares. A handle added to this class needs a line here as well
// as in DescribeReferences, or a copy would keep pointing at the original's part.
void ShopItemQuantityPopupView::RemapReferences(const Engine::CloneMap& map)
{
    ShopItemConfirmPopupView::RemapReferences(map);
    _minusButton = map.Remap(_minusButton);
    _plusButton = map.Remap(_plusButton);
    _quantityText = map.Remap(_quantityText);
    _minusLabel = map.Remap(_minusLabel);
    _plusLabel = map.Remap(_plusLabel);
}

void ShopItemQuantityPopupView::Awake()
{
    ShopItemConfirmPopupView::Awake();
    SetPlainText(_minusLabel, "-");
    SetPlainText(_plusLabel, "+");
}

void ShopItemQuantityPopupView::SetQuantity(std::int32_t quantity)
{
    SetPlainText(_quantityText, std::to_string(quantity));
}

void ShopItemQuantityPopupView::SetMinusListener(Engine::Callback<void()> callback)
{
    _minusCallback = std::move(callback);
    // Binds the view's own method rather than the callback, so that RemoveListeners can unbind
    // with the same pair without knowing the callback.
    ButtonBinding::Bind(_minusButton, {this, &ShopItemQuantityPopupView::OnMinusClicked});
}

void ShopItemQuantityPopupView::SetPlusListener(Engine::Callback<void()> callback)
{
    _plusCallback = std::move(callback);
    ButtonBinding::Bind(_plusButton, {this, &ShopItemQuantityPopupView::OnPlusClicked});
}

void ShopItemQuantityPopupView::RemoveListeners()
{
    ShopItemConfirmPopupView::RemoveListeners();
    ButtonBinding::Unbind(_minusButton, {this, &ShopItemQuantityPopupView::OnMinusClicked});
    ButtonBinding::Unbind(_plusButton, {this, &ShopItemQuantityPopupView::OnPlusClicked});
    _minusCallback = {};
    _plusCallback = {};
}

void ShopItemQuantityPopupView::OnMinusClicked()
{
    // Runs a copy, because the callback may itself lead to RemoveListeners, which empties the
    // member while the call is still going on.
    if (auto callback = _minusCallback)
        callback();
}

void ShopItemQuantityPopupView::OnPlusClicked()
{
    if (auto callback = _plusCallback)
        callback();
}

} // namespace Quellmark
