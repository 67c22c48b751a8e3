/*
 * Draws the purchase question and forwards its button taps. The presenter sets the contents and
 * hands over two callbacks; the buttons are bound to this view's own methods, which call whatever
 * callback is stored at that moment. The title, background and panel can come from a PopupFrame on
 * the same object, looked up when needed, and a missing part is skipped. RemoveListeners undoes
 * both the bindings and the callbacks.
 */
#include "game/ui/kit/questions/ShopItemConfirmPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"
#include "game/ui/kit/rewards/RelicDetailIconBinder.h"
#include "game/ui/kit/rewards/SkillDetailIconBinder.h"
#include "game/ui/kit/rewards/SkinDetailBinder.h"

namespace Quellmark {

void ShopItemConfirmPopupView::DescribeReferences(Engine::ReferenceList<ShopItemConfirmPopupView>& list)
{
    list.Optional("currencyIconView", &ShopItemConfirmPopupView::_currencyIconView);
    list.Optional("titleText", &ShopItemConfirmPopupView::_titleText);
    list.Optional("costText", &ShopItemConfirmPopupView::_costText);
    list.Optional("purchaseButton", &ShopItemConfirmPopupView::_purchaseButton);
    list.Optional("closeButton", &ShopItemConfirmPopupView::_closeButton);
}

void ShopItemConfirmPopupView::Awake()
{
    // Without an icon view there is nothing to bind details to. All four binders are attached once
    // here, because the same icon may later show a currency, a skill, a relic or a custom reward.
    if (!_currencyIconView)
        return;
    CurrencyDetailBinder::Bind(_currencyIconView.TryGet());
    SkillDetailIconBinder::Bind(_currencyIconView.TryGet());
    RelicDetailIconBinder::Bind(_currencyIconView.TryGet());
    SkinDetailBinder::Bind(_currencyIconView.TryGet());
}

Engine::Handle<Engine::Ui::Button> ShopItemConfirmPopupView::BackgroundButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

Engine::Handle<Engine::SceneObject> ShopItemConfirmPopupView::Panel() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    // Both the frame and its body are tested before the body's owner is taken; if either is
    // missing the result is an empty handle, which Show and Hide ignore.
    return frame && frame->Body() ? frame->Body()->OwnerHandle() : Engine::Handle<Engine::SceneObject>();
}

void ShopItemConfirmPopupView::SetReward(StageRewardType rewardType, std::int32_t rewardAmount)
{
    if (_currencyIconView)
        _currencyIconView->SetData(rewardType, rewardAmount);
}

void ShopItemConfirmPopupView::SetRewardCustom(std::string iconAddressable, std::string displayName,
                                               std::int32_t rewardAmount)
{
    // The strings were taken by value, so they can be moved on; with no icon view they are simply
    // dropped.
    if (_currencyIconView)
        _currencyIconView->SetCustomData(std::move(iconAddressable), std::move(displayName), rewardAmount);
}

void ShopItemConfirmPopupView::SetRewardSkill(std::int32_t skillConfigId, std::int32_t rewardAmount)
{
    if (_currencyIconView)
        _currencyIconView->SetSkillData(skillConfigId, rewardAmount);
}

void ShopItemConfirmPopupView::SetRewardRelic(std::int32_t relicConfigId, std::int32_t rewardAmount)
{
    if (_currencyIconView)
        _currencyIconView->SetRelicData(relicConfigId, rewardAmount);
}

void ShopItemConfirmPopupView::SetTitle(std::string title)
{
    auto frame = Owner().GetComponent<PopupFrame>();
    // The view's own title label wins; the frame's title is used only when the template names
    // none, and an empty handle is passed when there is neither.
    SetPlainText(_titleText ? _titleText : (frame ? frame->Title() : Engine::Handle<Engine::Ui::Label>()),
                 std::move(title));
}

void ShopItemConfirmPopupView::SetCost(StageRewardType currencyType, std::int32_t amount)
{
    // The price is one text made from currency and amount together, so a change of either needs a
    // new call.
    SetPlainText(_costText, CurrencySpriteHelper::FormatCost(currencyType, amount));
}

void ShopItemConfirmPopupView::SetPurchaseListener(Engine::Callback<void()> callback)
{
    // A second call replaces the stored callback, and the button keeps pointing at the same
    // method.
    _purchaseCallback = std::move(callback);
    ButtonBinding::Bind(_purchaseButton, {this, &ShopItemConfirmPopupView::OnPurchaseClicked});
}

void ShopItemConfirmPopupView::SetCloseListener(Engine::Callback<void()> callback)
{
    _closeCallback = std::move(callback);
    // A tap beside the panel closes it as the close button does.
    ButtonBinding::Bind(_closeButton, {this, &ShopItemConfirmPopupView::OnCloseClicked});
    // Both buttons lead to one method and so to one stored callback, which keeps the two ways of
    // closing alike.
    ButtonBinding::Bind(BackgroundButton(), {this, &ShopItemConfirmPopupView::OnCloseClicked});
}

void ShopItemConfirmPopupView::RemoveListeners()
{
    // Each Unbind names the same button and method pair as its Bind; a binding added in one of the
    // setters needs its counterpart here. The method is virtual so that a derived view can release
    // its own listeners as well.
    ButtonBinding::Unbind(_purchaseButton, {this, &ShopItemConfirmPopupView::OnPurchaseClicked});
    ButtonBinding::Unbind(_closeButton, {this, &ShopItemConfirmPopupView::OnCloseClicked});
    ButtonBinding::Unbind(BackgroundButton(), {this, &ShopItemConfirmPopupView::OnCloseClicked});
    _purchaseCallback = {};
    _closeCallback = {};
}

void ShopItemConfirmPopupView::Show()
{
    // Only the body's object is switched, not the object that holds this view.
    if (auto panel = Panel())
        panel->SetActive(true);
}

void ShopItemConfirmPopupView::Hide()
{
    if (auto panel = Panel())
        panel->SetActive(false);
}

void ShopItemConfirmPopupView::OnPurchaseClicked()
{
    // The copy stays valid while it runs, even if the action closes the popup and RemoveListeners
    // empties the member. OnCloseClicked does the same.
    if (auto callback = _purchaseCallback)
        callback();
}

void ShopItemConfirmPopupView::OnCloseClicked()
{
    if (auto callback = _closeCallback)
        callback();
}

} // namespace Quellmark
