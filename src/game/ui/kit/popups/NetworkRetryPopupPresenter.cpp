#include "game/ui/kit/popups/NetworkRetryPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/localization/BootLocalization.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark {

void NetworkRetryPopupView::DescribeReferences(Engine::ReferenceList<NetworkRetryPopupView>& list)
{
    list.Optional("messageText", &NetworkRetryPopupView::_messageText);
    list.Optional("retryButton", &NetworkRetryPopupView::_retryButton);
    list.Optional("cancelButton", &NetworkRetryPopupView::_cancelButton);
}

Engine::Handle<Engine::SceneObject> NetworkRetryPopupView::Panel() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame && frame->Body() ? frame->Body()->OwnerHandle() : Engine::Handle<Engine::SceneObject>();
}

void NetworkRetryPopupView::SetMessage(std::string text)
{
    SetPlainText(_messageText, std::move(text));
}

void NetworkRetryPopupView::SetCancelVisible(bool visible)
{
    if (_cancelButton)
        _cancelButton->Owner().SetActive(visible);
}

void NetworkRetryPopupView::SetCancelLabel(const std::string& label)
{
    if (label.empty() || !_cancelButton)
        return;
    SetPlainText(_cancelButton->Owner().GetComponentInChildren<Engine::Ui::Label>(true), label);
}

void NetworkRetryPopupView::SetCaptions(const std::string& title, const std::string& retry, const std::string& cancel)
{
    if (auto frame = Owner().GetComponent<PopupFrame>())
        SetPlainText(frame->Title(), title);
    if (_retryButton)
        SetPlainText(_retryButton->Owner().GetComponentInChildren<Engine::Ui::Label>(true), retry);
    if (_cancelButton)
        SetPlainText(_cancelButton->Owner().GetComponentInChildren<Engine::Ui::Label>(true), cancel);
}

void NetworkRetryPopupView::SetRetryListener(Engine::Callback<void()> callback)
{
    _retryCallback = std::move(callback);
    ButtonBinding::Bind(_retryButton, {this, &NetworkRetryPopupView::OnRetryClicked});
}

void NetworkRetryPopupView::SetCancelListener(Engine::Callback<void()> callback)
{
    _cancelCallback = std::move(callback);
    ButtonBinding::Bind(_cancelButton, {this, &NetworkRetryPopupView::OnCancelClicked});
}

void NetworkRetryPopupView::RemoveListeners()
{
    ButtonBinding::Unbind(_retryButton, {this, &NetworkRetryPopupView::OnRetryClicked});
    ButtonBinding::Unbind(_cancelButton, {this, &NetworkRetryPopupView::OnCancelClicked});
    _retryCallback = {};
    _cancelCallback = {};
}

void NetworkRetryPopupView::Show()
{
    if (auto panel = Panel())
        panel->SetActive(true);
}

void NetworkRetryPopupView::Hide()
{
    if (auto panel = Panel())
        panel->SetActive(false);
}

void NetworkRetryPopupView::OnRetryClicked()
{
    if (auto callback = _retryCallback)
        callback();
}

void NetworkRetryPopupView::OnCancelClicked()
{
    if (auto callback = _cancelCallback)
        callback();
}

NetworkRetryPopupView* NetworkRetryPopupPresenter::View()
{
    if (!_view)
        _view = Owner().GetComponent<NetworkRetryPopupView>();
    return _view.TryGet();
}

void NetworkRetryPopupPresenter::OnSetData()
{
    auto* view = View();
    if (!view)
        return;
    const auto data = Data();
    // Start-up asks before the texts are loaded, when the scene's keys would show as they are.
    view->SetCaptions(BootLocalization::Resolve("network.retry.title", "연결 오류"),
                      BootLocalization::Resolve("network.retry.button", "다시 시도"),
                      BootLocalization::Resolve("common.cancel", "취소"));
    view->SetMessage(data.Message);
    view->SetCancelVisible(data.ShowCancel);
    view->SetCancelLabel(data.CancelLabel);
}

void NetworkRetryPopupPresenter::OnOpened()
{
    if (auto* view = View())
    {
        view->SetRetryListener({this, &NetworkRetryPopupPresenter::Retry});
        view->SetCancelListener({this, &NetworkRetryPopupPresenter::Cancel});
        view->Show();
    }
}

void NetworkRetryPopupPresenter::OnClosed()
{
    if (auto* view = View())
    {
        view->RemoveListeners();
        view->Hide();
    }
}

void NetworkRetryPopupPresenter::Retry()
{
    const auto data = Data();
    if (data.OnRetry)
        data.OnRetry();
    Close();
}

void NetworkRetryPopupPresenter::Cancel()
{
    const auto data = Data();
    if (data.OnCancel)
        data.OnCancel();
    Close();
}

} // namespace Quellmark
