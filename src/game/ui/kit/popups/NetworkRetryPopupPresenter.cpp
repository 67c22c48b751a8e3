/*
 * Asks whether to retry a failed step by translating its own small data into that of the common
 * message popup. Question does the translation afresh at each use, once for the texts and again
 * for each answer, so nothing translated is stored. The shared steps then write the texts, run the
 * matching callback and say whether to close.
 */
#include "game/ui/kit/popups/NetworkRetryPopupPresenter.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ui/PresenterTypes.h"
#include "game/platform/localization/BootLocalization.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark {

namespace {

const Tavrik::UiService::PresenterRegistrar<NetworkRetryPopupPresenter> registrar;

} // namespace

void NetworkRetryPopupView::DescribeReferences(Engine::ReferenceList<NetworkRetryPopupView>& list)
{
    using Engine::Ui::Button;
    using Engine::Ui::Label;
    list.Optional<Label>("messageText", &NetworkRetryPopupView::_messageText);
    // The template's retryButton fills the inherited confirm slot, so the base view's confirm code
    // serves it unchanged. With no caption label bound, the text goes to the first label under the
    // button.
    list.Optional<Button>("retryButton", &NetworkRetryPopupView::_confirmButton);
    list.Optional<Button>("cancelButton", &NetworkRetryPopupView::_cancelButton);
}

CommonMessagePopupData NetworkRetryPopupPresenter::Question() const
{
    // Works on a copy, since the fields are moved out below and a later tap calls Question again
    // and still needs the callbacks. The keep-open flags stay false, so either answer closes the
    // popup.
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
    CommonMessagePopupSteps::ApplyTexts(View(), Question());
}

void NetworkRetryPopupPresenter::OnOpened()
{
    View().SetRetryListener({this, &NetworkRetryPopupPresenter::Retry});
    // No background listener is set, so a tap on the dim gives no answer here.
    View().SetCancelListener({this, &NetworkRetryPopupPresenter::Cancel});
    UnbindViewOnClose(&NetworkRetryPopupView::RemoveListeners);
    View().Show();
}

void NetworkRetryPopupPresenter::OnClosed()
{
    View().Hide();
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
