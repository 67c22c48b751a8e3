#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/UiPresenter.h"
#include "game/ui/kit/questions/ShopItemPopupData.h"

namespace Quellmark {

class ShopItemConfirmPopupView;

// Asks whether to buy one shop item at its price; a purchase runs the opener's `OnConfirm` and closes.
// The popup spends nothing itself.
class ShopItemConfirmPopupPresenter final : public Tavrik::UiService::UiPresenter<ShopItemConfirmData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ShopItemConfirmPopupPresenter> Declared{
        "Quellmark", "ShopItemConfirmPopupPresenter"};

    ShopItemConfirmPopupPresenter() = default;
    ShopItemConfirmPopupPresenter(const ShopItemConfirmPopupPresenter&) = default;

    void OnPurchaseClicked();
    void OnCloseClicked();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    ShopItemConfirmPopupView* View();

    Engine::Handle<ShopItemConfirmPopupView> _view;
};

// Draws an offer's reward, `amount` of it, on the purchase question by its kind.
void ApplyReward(ShopItemConfirmPopupView& view, const ShopItemOffer& offer, std::int32_t amount);

} // namespace Quellmark
