#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/popups/CommonMessagePopupView.h"

namespace Quellmark {

CommonMessagePopupView* CommonMessagePopupPresenter::View()
{
    if (!_view)
        _view = Owner().GetComponent<CommonMessagePopupView>();
    return _view.TryGet();
}

void CommonMessagePopupPresenter::OnInitialized()
{
    View();
}

void CommonMessagePopupPresenter::OnSetData()
{
    auto* view = View();
    if (!view)
        return;
    const auto data = Data();
    view->SetTitle(data.Title);
    view->SetMessage(data.Message);
    view->SetConfirmText(data.ConfirmText);
    view->SetCancelText(data.CancelText);
    view->SetCancelVisible(data.ShowCancel);
}

void CommonMessagePopupPresenter::OnOpened()
{
    auto* view = View();
    if (!view)
        return;
    view->SetConfirmListener({this, &CommonMessagePopupPresenter::Confirm});
    view->SetCancelListener({this, &CommonMessagePopupPresenter::Cancel});
    view->SetBackgroundListener({this, &CommonMessagePopupPresenter::BackgroundTap});
    view->Show();
}

void CommonMessagePopupPresenter::OnClosed()
{
    if (auto* view = View())
    {
        view->RemoveListeners();
        view->Hide();
    }
}

void CommonMessagePopupPresenter::Confirm()
{
    const auto data = Data();
    if (data.OnConfirm)
        data.OnConfirm();
    if (!data.KeepOpenOnConfirm)
        Close();
}

void CommonMessagePopupPresenter::Cancel()
{
    const auto data = Data();
    if (data.OnCancel)
        data.OnCancel();
    if (!data.KeepOpenOnCancel)
        Close();
}

void CommonMessagePopupPresenter::BackgroundTap()
{
    const auto data = Data();
    if (!data.CloseOnBackground)
        return;
    if (data.OnCancel)
        data.OnCancel();
    Close();
}

} // namespace Quellmark
