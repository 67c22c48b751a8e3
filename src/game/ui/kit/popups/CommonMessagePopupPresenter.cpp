#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/popups/CommonMessagePopupView.h"

namespace Quellmark {

namespace CommonMessagePopupSteps {

void ApplyTexts(CommonMessagePopupView& view, const CommonMessagePopupData& data)
{
    view.SetTitle(data.Title);
    view.SetMessage(data.Message);
    view.SetConfirmText(data.ConfirmText);
    view.SetCancelText(data.CancelText);
    view.SetCancelVisible(data.ShowCancel);
    view.SetConfirmDanger(data.Danger);
}

bool Confirm(CommonMessagePopupData data)
{
    if (data.OnConfirm)
        data.OnConfirm();
    return !data.KeepOpenOnConfirm;
}

bool Cancel(CommonMessagePopupData data)
{
    if (data.OnCancel)
        data.OnCancel();
    return !data.KeepOpenOnCancel;
}

bool BackgroundTap(CommonMessagePopupData data)
{
    // Closes whatever KeepOpenOnCancel says.
    if (!data.CloseOnBackground)
        return false;
    if (data.OnCancel)
        data.OnCancel();
    return true;
}

} // namespace CommonMessagePopupSteps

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
    if (auto* view = View())
        CommonMessagePopupSteps::ApplyTexts(*view, Data());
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
    if (CommonMessagePopupSteps::Confirm(Data()))
        Close();
}

void CommonMessagePopupPresenter::Cancel()
{
    if (CommonMessagePopupSteps::Cancel(Data()))
        Close();
}

void CommonMessagePopupPresenter::BackgroundTap()
{
    if (CommonMessagePopupSteps::BackgroundTap(Data()))
        Close();
}

} // namespace Quellmark
