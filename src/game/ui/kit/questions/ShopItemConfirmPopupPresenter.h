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

// Draws a shop item's reward on the purchase question by its kind.
void ApplyReward(ShopItemConfirmPopupView& view, DailyShopRewardKind kind, StageRewardType rewardType,
                 std::int32_t rewardId, const std::string& customIcon, const std::string& customName,
                 std::int32_t amount);

} // namespace Quellmark
