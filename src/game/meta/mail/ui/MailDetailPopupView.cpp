/*
 * Draws one mail popup and passes its clicks on. Buttons are bound to the view's own handlers,
 * which forward to two stored callbacks, so the presenter never touches a button. The reward icons
 * are clones of a hidden template; the view keeps their handles and destroys them on the next
 * build or on Hide.
 */
#include "game/meta/mail/ui/MailDetailPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/SkinDetailBinder.h"

namespace Quellmark::Ui {

void MailDetailPopupView::DescribeReferences(Engine::ReferenceList<MailDetailPopupView>& list)
{
    // Each reference may be missing from a template, so the methods that dereference one test it
    // first.
    list.Optional("popupContainer", &MailDetailPopupView::_popupContainer);
    list.Optional("closeButton", &MailDetailPopupView::_closeButton);
    list.Optional("contentText", &MailDetailPopupView::_contentText);
    list.Optional("rewardSection", &MailDetailPopupView::_rewardSection);
    list.Optional("rewardListContent", &MailDetailPopupView::_rewardListContent);
    list.Optional("currencyIconTemplate", &MailDetailPopupView::_currencyIconTemplate);
    list.Optional("receiveButton", &MailDetailPopupView::_receiveButton);
    list.Optional("receiveButtonText", &MailDetailPopupView::_receiveButtonText);
}

Engine::Handle<Engine::Ui::Button> MailDetailPopupView::BackgroundButton() const
{
    // The dim belongs to the PopupFrame on the same object. Without a frame the handle is empty
    // and only the close button closes the popup.
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void MailDetailPopupView::SetTitle(std::string title)
{
    if (auto frame = Owner().GetComponent<PopupFrame>())
        SetPlainText(frame->Title(), std::move(title));
}

void MailDetailPopupView::SetContent(std::string content)
{
    if (_contentText)
        SetPlainText(_contentText, std::move(content));
}

void MailDetailPopupView::ClearRewards()
{
    for (auto& icon : _icons)
        if (icon)
            icon->Owner().Destroy();
    _icons.clear();
}

void MailDetailPopupView::BuildRewards(const std::vector<RewardItem>& rewards)
{
    // Clearing first makes a second call replace the icons instead of adding to them.
    ClearRewards();
    if (_rewardSection)
        _rewardSection->SetActive(!rewards.empty());
    if (rewards.empty() || !_currencyIconTemplate || !_rewardListContent)
        return;
    // The template stays hidden beside its copies, so each copy has to be switched on after
    // cloning.
    _currencyIconTemplate->Owner().SetActive(false);
    for (std::size_t i = 0; i < rewards.size(); ++i)
    {
        // Amounts 5, 0 and 3 give two icons, RewardIcon_0 and RewardIcon_2: the name keeps the
        // item's place in the list.
        if (rewards[i].Amount <= 0)
            continue;
        auto copy = Engine::SceneObject::Clone(_currencyIconTemplate->OwnerHandle(), _rewardListContent->OwnerHandle());
        copy->SetName("RewardIcon_" + std::to_string(i));
        copy->SetActive(true);
        auto icon = copy->GetComponent<CurrencyIconView>();
        icon->SetData(rewards[i]);
        SkinDetailBinder::Bind(icon.TryGet());
        _icons.push_back(icon);
    }
}

void MailDetailPopupView::SetReceiveState(std::string receiveLabel, std::string confirmLabel, bool receivable)
{
    // Only the label changes; whether a press receives anything is decided in the presenter.
    if (_receiveButtonText)
        SetPlainText(_receiveButtonText, receivable ? std::move(receiveLabel) : std::move(confirmLabel));
}

void MailDetailPopupView::SetReceiveListener(Engine::Callback<void()> callback)
{
    _receiveCallback = std::move(callback);
    if (_receiveButton)
        _receiveButton->AddListener({this, &MailDetailPopupView::OnReceiveClicked});
}

void MailDetailPopupView::SetCloseListener(Engine::Callback<void()> callback)
{
    _closeCallback = std::move(callback);
    if (_closeButton)
        _closeButton->AddListener({this, &MailDetailPopupView::OnCloseClicked});
    if (auto background = BackgroundButton())
        background->AddListener({this, &MailDetailPopupView::OnCloseClicked});
}

void MailDetailPopupView::RemoveListeners()
{
    // Each pair of object and method must match the one that was added. The callbacks are emptied
    // too, so that a handler still reached afterwards does nothing.
    ButtonBinding::Unbind(_receiveButton, {this, &MailDetailPopupView::OnReceiveClicked});
    ButtonBinding::Unbind(_closeButton, {this, &MailDetailPopupView::OnCloseClicked});
    ButtonBinding::Unbind(BackgroundButton(), {this, &MailDetailPopupView::OnCloseClicked});
    _receiveCallback = {};
    _closeCallback = {};
}

void MailDetailPopupView::Show()
{
    if (_popupContainer)
        _popupContainer->SetActive(true);
}

void MailDetailPopupView::Hide()
{
    ClearRewards();
    if (_popupContainer)
        _popupContainer->SetActive(false);
}

void MailDetailPopupView::OnReceiveClicked()
{
    // Called through a copy: the callback may close the popup, and RemoveListeners would then
    // empty the member while it is still running.
    if (auto callback = _receiveCallback)
        callback();
}

void MailDetailPopupView::OnCloseClicked()
{
    if (auto callback = _closeCallback)
        callback();
}

} // namespace Quellmark::Ui
