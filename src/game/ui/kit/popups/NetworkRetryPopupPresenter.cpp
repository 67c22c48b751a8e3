#include "game/ui/kit/popups/NetworkRetryPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/platform/localization/BootLocalization.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark {

void NetworkRetryPopupView::DescribeReferences(Engine::ReferenceList<NetworkRetryPopupView>& list)
{
    using Engine::Ui::Button;
    using Engine::Ui::Label;
    list.Optional<Label>("messageText", &NetworkRetryPopupView::_messageText);
    list.Optional<Button>("retryButton", &NetworkRetryPopupView::_confirmButton);
    list.Optional<Button>("cancelButton", &NetworkRetryPopupView::_cancelButton);
}

NetworkRetryPopupView* NetworkRetryPopupPresenter::View()
{
    if (!_view)
        _view = Owner().GetComponent<NetworkRetryPopupView>();
    return _view.TryGet();
}

CommonMessagePopupData NetworkRetryPopupPresenter::Question() const
{
    auto data = Data();
    // Start-up asks before the texts are loaded, when the scene's keys would show as they are.
    return CommonMessagePopupData{
        .Title = BootLocalization::Resolve(LocalizationKeys::NetworkRetryTitle, "연결 오류"),
        .Message = std::move(data.Message),
        .ConfirmText = BootLocalization::Resolve(LocalizationKeys::NetworkRetryButton, "다시 시도"),
        .CancelText = data.CancelLabel.empty() ? BootLocalization::Resolve(LocalizationKeys::CommonCancel, "취소")
                                               : std::move(data.CancelLabel),
        .ShowCancel = data.ShowCancel,
        .OnConfirm = std::move(data.OnRetry),
        .OnCancel = std::move(data.OnCancel),
    };
}

void NetworkRetryPopupPresenter::OnSetData()
{
    if (auto* view = View())
        CommonMessagePopupSteps::ApplyTexts(*view, Question());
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
    if (CommonMessagePopupSteps::Confirm(Question()))
        Close();
}

void NetworkRetryPopupPresenter::Cancel()
{
    if (CommonMessagePopupSteps::Cancel(Question()))
        Close();
}

} // namespace Quellmark
