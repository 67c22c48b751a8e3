/*
 * Drives the notice popup from its data to its closing. Setting the data fills the view, opening
 * attaches the listeners, and the close, confirm and background buttons all lead to Dismiss.
 * Dismiss stores the silencing if it was asked for and closes; OnClosed then hides the panel and
 * tells whoever opened the popup.
 */
#include "game/meta/notices/ui/NoticePopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/meta/notices/INoticeService.h"
#include "game/meta/notices/ui/NoticePopupView.h"

namespace Quellmark::Ui {

namespace {

const Tavrik::UiService::PresenterRegistrar<NoticePopupPresenter> registrar;

} // namespace

void NoticePopupPresenter::OnSetData()
{
    auto& view = View();
    const auto data = Data();
    view.SetTitle(data.Title);
    view.SetContent(data.Content);
    view.SetLink(data.UrlLink, data.UrlText);
    view.SetStopTodayVisible(data.ShowTodayClose);
    // The popup is reused: one alert's tick must not carry over to the next.
    view.StopTodayToggle()->SetIsOnWithoutNotify(false);
}

void NoticePopupPresenter::OnOpened()
{
    auto& view = View();
    // Pairs the listeners added below with their removal at closing; otherwise a reused popup
    // would gather a second set.
    UnbindViewOnClose(&NoticePopupView::RemoveListeners);
    view.SetLinkListener({this, &NoticePopupPresenter::OpenLink});
    view.SetCloseListener({this, &NoticePopupPresenter::Dismiss});
    view.SetConfirmListener({this, &NoticePopupPresenter::Dismiss});
    view.SetBackgroundListener({this, &NoticePopupPresenter::Dismiss});
    view.Show();
}

void NoticePopupPresenter::OnClosed()
{
    View().Hide();
    // The callback is copied out and called last, after the panel is hidden, because it may let
    // the next alert open this same popup.
    if (const auto onClosed = Data().OnClosed)
        onClosed();
}

void NoticePopupPresenter::OpenLink()
{
    const auto data = Data();
    if (data.UrlLink.empty())
        return;
    if (auto actions = Tavrik::Services::MainInstaller::ResolveOrNull<INoticePopupActions>())
        actions->OpenLink(data.UrlLink);
}

void NoticePopupPresenter::Dismiss()
{
    const auto data = Data();
    auto& view = View();
    // The toggle counts only where it was offered, and a notice without an id has nothing to store
    // the mark under.
    if (data.ShowTodayClose && view.IsStopTodayOn() && !data.NoticeId.empty())
        if (auto actions = Tavrik::Services::MainInstaller::ResolveOrNull<INoticePopupActions>())
            actions->StopToday(data.NoticeId);
    // Closing comes last, while the toggle and data read above still belong to this notice.
    Close();
}

} // namespace Quellmark::Ui
