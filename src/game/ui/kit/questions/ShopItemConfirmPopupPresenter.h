#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/ui/kit/questions/ShopItemConfirmPopupView.h"
#include "game/ui/kit/questions/ShopItemPopupData.h"

namespace Quellmark {

// Asks whether to buy one shop item at its price; a purchase runs the opener's `OnConfirm` and closes.
// The popup spends nothing itself.
class ShopItemConfirmPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<ShopItemConfirmPopupView, ShopItemConfirmData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ShopItemConfirmPopupPresenter> Declared{
        "Quellmark", "ShopItemConfirmPopupPresenter"};

    void OnPurchaseClicked();
    void OnCloseClicked();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
};

// Draws an offer's reward, `amount` of it, on the purchase question by its kind.
void ApplyReward(ShopItemConfirmPopupView& view, const ShopItemOffer& offer, std::int32_t amount);

} // namespace Quellmark
