#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

class CurrencyIconView;

// The shop's purchase question: what the player gets on the universal reward icon (a tap on it shows
// its detail), the title, the price with its currency's icon, a purchase button, and a close button
// that a tap on the dim also presses. The quantity question adds its counter to this.
class ShopItemConfirmPopupView : public Engine::TemplateBound<ShopItemConfirmPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ShopItemConfirmPopupView> Declared{"Quellmark",
                                                                                          "ShopItemConfirmPopupView"};

    static void DescribeReferences(Engine::ReferenceList<ShopItemConfirmPopupView>& list);

    void SetReward(StageRewardType rewardType, std::int32_t rewardAmount);
    void SetRewardCustom(std::string iconAddressable, std::string displayName, std::int32_t rewardAmount);
    void SetRewardSkill(std::int32_t skillConfigId, std::int32_t rewardAmount);
    void SetRewardRelic(std::int32_t relicConfigId, std::int32_t rewardAmount);
    void SetTitle(std::string title);
    void SetCost(StageRewardType currencyType, std::int32_t amount);
    void SetPurchaseListener(Engine::Callback<void()> callback);
    void SetCloseListener(Engine::Callback<void()> callback);
    virtual void RemoveListeners();
    void Show();
    void Hide();

    const Engine::Handle<Engine::Ui::Button>& PurchaseButton() const { return _purchaseButton; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<Engine::Ui::Label>& CostText() const { return _costText; }
    const Engine::Handle<CurrencyIconView>& RewardIcon() const { return _currencyIconView; }
    Engine::Handle<Engine::Ui::Button> BackgroundButton() const;

protected:
    void Awake() override;

    Engine::Handle<CurrencyIconView> _currencyIconView;
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::Ui::Label> _costText;
    Engine::Handle<Engine::Ui::Button> _purchaseButton;
    Engine::Handle<Engine::Ui::Button> _closeButton;

private:
    void OnPurchaseClicked();
    void OnCloseClicked();
    Engine::Handle<Engine::SceneObject> Panel() const;

    Engine::Callback<void()> _purchaseCallback;
    Engine::Callback<void()> _closeCallback;
};

} // namespace Quellmark
