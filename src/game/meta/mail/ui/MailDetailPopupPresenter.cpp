/*
 * Fills the mail popup from its data, listens to the view's buttons while the popup is open, and
 * tells the caller of a receive and of the close. Both button paths end in Close; OnClosed then
 * hides the view before it runs the caller's callback.
 */
#include "game/meta/mail/ui/MailDetailPopupPresenter.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark::Ui {

namespace {

const Tavrik::UiService::PresenterRegistrar<MailDetailPopupPresenter> registrar;

std::string Localized(std::string_view key)
{
    auto localization = Tavrik::Services::MainInstaller::ResolveOrNull<ILocalizationService>();
    // Without a localization service the key itself is shown, so a label is not left blank.
    return localization ? localization->Get(key) : std::string(key);
}

} // namespace

void MailDetailPopupPresenter::OnSetData()
{
    auto& view = View();
    const auto data = Data();
    // The heading is the mailbox's own and the same for each mail; the mail's Title is not read.
    view.SetTitle(Localized(LocalizationKeys::SettingsTabMail));
    view.SetContent(data.Content);
    view.BuildRewards(data.Rewards);
    view.SetReceiveState(Localized(LocalizationKeys::MailReceive), Localized(LocalizationKeys::CommonConfirm),
                         data.Receivable);
}

void MailDetailPopupPresenter::OnOpened()
{
    auto& view = View();
    UnbindViewOnClose(&MailDetailPopupView::RemoveListeners);
    view.SetReceiveListener({this, &MailDetailPopupPresenter::Receive});
    view.SetCloseListener({this, &MailDetailPopupPresenter::Dismiss});
    view.Show();
}

void MailDetailPopupPresenter::OnClosed()
{
    View().Hide();
    if (const auto onClosed = Data().OnClosed)
        onClosed();
}

void MailDetailPopupPresenter::Receive()
{
    // A copy, so the uuid and the callback stay valid whatever OnReceive does to the popup's data.
    const auto data = Data();
    if (data.Receivable && data.OnReceive)
        data.OnReceive(data.MailUuid);
    Close();
}

void MailDetailPopupPresenter::Dismiss()
{
    Close();
}

} // namespace Quellmark::Ui
