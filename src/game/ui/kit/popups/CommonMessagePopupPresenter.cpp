/*
 * Connects a message popup's data to its view and settles what a tap does. The free steps hold the
 * rules: they run the opener's callback and return whether to close, but never close anything
 * themselves. The presenter hands them its data and calls Close when they return true. Presenters
 * with another view or data type can therefore follow the same rules.
 */
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"

#include "framework/ui/PresenterTypes.h"

namespace Quellmark {

namespace {

const Tavrik::UiService::PresenterRegistrar<CommonMessagePopupPresenter> registrar;

} // namespace

namespace CommonMessagePopupSteps {

void ApplyTexts(CommonMessagePopupView& view, const CommonMessagePopupData& data)
{
    view.SetTitle(data.Title);
    view.SetMessage(data.Message);
    view.SetConfirmText(data.ConfirmText);
    view.SetCancelText(data.CancelText);
    view.SetCancelVisible(data.ShowCancel);
    // Passed on when false too, so a view used again for a harmless question loses the danger
    // look.
    view.SetConfirmDanger(data.Danger);
}

// A missing callback is allowed: the tap then just closes the popup, unless KeepOpenOnConfirm is
// set.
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

// With CloseOnBackground false the tap does nothing at all, and OnCancel is not run either.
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

void CommonMessagePopupPresenter::OnSetData()
{
    CommonMessagePopupSteps::ApplyTexts(View(), Data());
}

void CommonMessagePopupPresenter::OnOpened()
{
    View().SetConfirmListener({this, &CommonMessagePopupPresenter::Confirm});
    View().SetCancelListener({this, &CommonMessagePopupPresenter::Cancel});
    View().SetBackgroundListener({this, &CommonMessagePopupPresenter::BackgroundTap});
    UnbindViewOnClose(&CommonMessagePopupView::RemoveListeners);
    View().Show();
}

void CommonMessagePopupPresenter::OnClosed()
{
    View().Hide();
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
