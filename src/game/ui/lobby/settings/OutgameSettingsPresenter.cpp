/*
 * Fills the settings popup and answers its buttons. Opening resolves the services, observes the
 * settings model and the current language, gives the view its listeners and then paints the first
 * state. A toggle only writes the model, and the observer of that value repaints the icon. The
 * mail and notice tabs each load a list into a member vector, and the code that shows the list or
 * answers a tap reads that vector, finding an entry by its id. After waiting for an answer, the
 * coroutines check that the popup is still alive and open before they touch the view.
 */
#include "game/ui/lobby/settings/OutgameSettingsPresenter.h"

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/LinkOpener.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/IGameSettingsModel.h"
#include "game/meta/account/IAccountService.h"
#include "game/meta/mail/MailService.h"
#include "game/meta/mail/ui/MailCellView.h"
#include "game/meta/mail/ui/MailDetailPopupPresenter.h"
#include "game/meta/notices/INoticeService.h"
#include "game/meta/notices/ui/NoticeCellView.h"
#include "game/meta/notices/ui/NoticePopupPresenter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LanguageCode.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/review/ReviewPromptPopupController.h"
#include "game/server/IServerService.h"
#include "game/ui/kit/lists/CellListView.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"
#include "game/ui/lobby/account/AccountManagementPopupPresenter.h"
#include "game/ui/lobby/coupons/CouponInputPopupPresenter.h"
#include "game/ui/lobby/settings/LanguageSelectionPresenter.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {

// Nothing reads this object. It exists for what its constructor does with the presenter's type
// while static objects are initialized.
const Tavrik::UiService::PresenterRegistrar<OutgameSettingsPresenter> registrar;

} // namespace

using Tavrik::Services::MainInstaller;

// The order matters: services first, because observing, the tab title and the language text all
// use them, then the listeners, then the first painting.
void OutgameSettingsPresenter::OnOpened()
{
    _settings = MainInstaller::Resolve<IGameSettingsModel>();
    _localizationService = MainInstaller::Resolve<ILocalizationService>();
    _supportLinksService = MainInstaller::ResolveOrNull<ISettingsSupportLinks>();
    // Without the service the default value has null pointers and empty strings, which is exactly
    // what OpenInquiry, OpenLink and the version text below test for.
    _supportLinks = _supportLinksService ? _supportLinksService->Get() : SettingsSupportLinks{};
    _accountService = MainInstaller::ResolveOrNull<IAccountService>();
    _broker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
    Subscribe<AccountLinkStateChangedMessage>(_broker, {this, &OutgameSettingsPresenter::OnAccountLinkStateChanged});

    // Each observer repaints only its own part of the view with the new value it is handed.
    Observe(_settings->BgmEnabled(), {this, &OutgameSettingsPresenter::OnBgmChanged});
    Observe(_settings->SfxEnabled(), {this, &OutgameSettingsPresenter::OnSfxChanged});
    Observe(_settings->VibrationEnabled(), {this, &OutgameSettingsPresenter::OnVibrationChanged});
    Observe(_settings->NotificationEnabled(), {this, &OutgameSettingsPresenter::OnNotificationChanged});
    Observe(_localizationService->CurrentLanguage(), {this, &OutgameSettingsPresenter::OnLanguageChanged});

    auto& view = View();
    // Ties the view's RemoveAllListeners to closing, so that no button keeps a callback into this
    // presenter afterwards. A listener added to the view must be released there too.
    UnbindViewOnClose(&OutgameSettingsView::RemoveAllListeners);
    view.SetCloseListener({this, &OutgameSettingsPresenter::CloseAndDestroy});
    view.SetTabListener({this, &OutgameSettingsPresenter::SelectTab});
    view.SetBgmListener({this, &OutgameSettingsPresenter::ToggleBgm});
    view.SetSfxListener({this, &OutgameSettingsPresenter::ToggleSfx});
    view.SetVibrationListener({this, &OutgameSettingsPresenter::ToggleVibration});
    view.SetNotificationListener({this, &OutgameSettingsPresenter::ToggleNotification});
    view.SetLanguageListener({this, &OutgameSettingsPresenter::OpenLanguageSelection});
    view.SetInquiryListener({this, &OutgameSettingsPresenter::OpenInquiry});
    view.SetTermsListener({this, &OutgameSettingsPresenter::OpenTermsOfService});
    view.SetPrivacyListener({this, &OutgameSettingsPresenter::OpenPrivacyPolicy});
    view.SetAccountLinkListener({this, &OutgameSettingsPresenter::OpenAccountLink});
    view.SetCouponListener({this, &OutgameSettingsPresenter::OnCouponClicked});

    // Every opening starts on the settings tab, which loads nothing; mail and notices are fetched
    // only when their tab is chosen.
    SelectTab(SettingsTab::Settings);
    // The first values are painted from the model directly, so the icons are right even if no
    // setting changes while the popup is open.
    view.SetBgmState(_settings->BgmEnabled().Value());
    view.SetSfxState(_settings->SfxEnabled().Value());
    view.SetVibrationState(_settings->VibrationEnabled().Value());
    view.SetNotificationState(_settings->NotificationEnabled().Value());
    ShowLanguage(_localizationService->CurrentLanguage().Value());
    view.SetVersion(_supportLinks.Device ? _supportLinks.Device->AppVersion() : std::string());
    view.SetCouponButtonActive(true);
    view.SetAccountLinkButtonActive(_accountService != nullptr);
    ShowAccountLinkHint();
}

// Runs on opening and again after each account link message. While neither platform is linked, the
// text is the gem sprite tag, a plus sign and the formatted amount of 100. An empty text makes the
// view hide the label.
void OutgameSettingsPresenter::ShowAccountLinkHint()
{
    auto& view = View();
    if (!_accountService)
    {
        view.SetAccountLinkRewardText({});
        return;
    }
    _accountService->RefreshLinkedAccounts();
    // One linked platform is enough: with Google linked and Apple not, this is true and the reward
    // is no longer offered.
    const bool linked =
        _accountService->IsLinked(AccountPlatform::Apple) || _accountService->IsLinked(AccountPlatform::Google);
    view.SetAccountLinkRewardText(
        linked ? std::string()
               : std::string(GemSpriteTag) + "+" +
                     Engine::FormatValue(FirstAccountLinkRewardGem, CurrencySpriteHelper::AmountFormat));
}

// The message only serves as a signal. Its content is not read; the link state is asked from the
// account service again.
void OutgameSettingsPresenter::OnAccountLinkStateChanged(const AccountLinkStateChangedMessage&)
{
    ShowAccountLinkHint();
}

void OutgameSettingsPresenter::OpenAccountLink()
{
    // The opening is not awaited, and without a UI service the tap does nothing.
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        (void)ui->OpenUiAsync<AccountManagementPopupPresenter>();
}

// The listeners and observers end by themselves; what was changed is saved.
void OutgameSettingsPresenter::OnCouponClicked()
{
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        (void)ui->OpenUiAsync<CouponInputPopupPresenter>(CouponInputPopupData{});
}

void OutgameSettingsPresenter::OnClosed()
{
    // Toggles change the model in memory, and this is where the popup has it saved. The pointer is
    // null if OnOpened has not resolved the model.
    if (_settings)
        _settings->Save();
}

// Switches the panels before any loading starts, so the tab responds at once. The loads are
// coroutines that are not awaited here, so this returns while an answer may still be on its way.
// Choosing the same tab again starts another load.
void OutgameSettingsPresenter::SelectTab(SettingsTab tab)
{
    auto& view = View();
    view.SetActiveTab(tab);
    switch (tab)
    {
    case SettingsTab::Settings: view.SetTitle(_localizationService->Get(LocalizationKeys::SettingsTabSettings)); break;
    case SettingsTab::Mail:
        view.SetTitle(_localizationService->Get(LocalizationKeys::SettingsTabMail));
        LoadMailListAsync(true);
        break;
    case SettingsTab::Notice:
        view.SetTitle(_localizationService->Get(LocalizationKeys::SettingsTabNotice));
        LoadNoticeBoardAsync();
        break;
    }
}

Engine::Task<> OutgameSettingsPresenter::LoadNoticeBoardAsync()
{
    // Hides the empty note and brings the list back while loading, so an earlier empty result does
    // not stand there as if it were the new answer.
    View().SetNoticeEmptyActive(false);
    // Until the answer comes, the board on screen is the last one loaded, and a tap opens its notices.
    std::vector<Server::NoticeData> loaded;
    if (auto notices = MainInstaller::ResolveOrNull<INoticeService>())
    {
        const auto answer = co_await notices->GetNoticeListAsync(true, {});
        // The player may have closed the settings while the list was on its way.
        if (!IsAlive() || !IsOpen())
            co_return;
        // A failed answer, or one without data or notices, leaves the local list empty, so the
        // board then shows the empty note instead of the earlier entries.
        if (answer.IsSuccess() && answer.Data && answer.Data->Notices)
            loaded = *answer.Data->Notices;
    }
    // Stored before showing, because ShowNoticeBoard and OnNoticeClicked read the member and not
    // the answer.
    _loadedNotices = std::move(loaded);
    ShowNoticeBoard();
}

void OutgameSettingsPresenter::ShowNoticeBoard()
{
    auto& view = View();
    auto notices = MainInstaller::ResolveOrNull<INoticeService>();
    // The unread marks come from the service, so without it no cell is bound. The empty note
    // replaces the list, which also hides any cells built before.
    if (!notices)
    {
        view.SetNoticeEmptyActive(true);
        return;
    }
    view.SetNoticeEmptyActive(_loadedNotices.empty());
    const auto& cells = view.BuildNoticeCells(_loadedNotices.size());
    // Both bounds are needed: the view may return fewer cells than asked for, and none at all when
    // its template has no notice cell.
    for (std::size_t i = 0; i < cells.size() && i < _loadedNotices.size(); ++i)
    {
        const auto& notice = _loadedNotices[i];
        cells[i]->Bind(notice.Id, notice.Title, NoticeDateText(notice.StartDate), notices->IsNoticeUnread(notice.Id));
        // The view reuses its cells from one showing to the next. Removing the handler before
        // adding it keeps one registration per cell; without that, a board shown twice would
        // handle one tap twice.
        cells[i]->MainClicked().Remove({this, &OutgameSettingsPresenter::OnNoticeClicked});
        cells[i]->MainClicked().Add({this, &OutgameSettingsPresenter::OnNoticeClicked});
    }
}

void OutgameSettingsPresenter::OnNoticeClicked(const std::string& noticeId)
{
    auto notices = MainInstaller::ResolveOrNull<INoticeService>();
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!notices)
        return;
    // Read even when the list no longer holds it, so that its red dot goes out.
    notices->MarkNoticeRead(noticeId);
    const auto notice = std::ranges::find(_loadedNotices, noticeId, &Server::NoticeData::Id);
    // The id may be missing if the list was replaced after the cell was bound. The notice is then
    // marked as read, but no popup opens.
    if (!ui || notice == _loadedNotices.end())
        return;
    ui->OpenUiAsync<NoticePopupPresenter>(NoticePopupData{
        .Title = notice->Title,
        .Content = notice->Content,
        .UrlLink = notice->UrlLink,
        .UrlText = notice->UrlText,
        .ShowTodayClose = false,
        .NoticeId = notice->Id,
        .OnClosed = {},
    });
}

// Shows the waiting state, asks the mail service and then replaces the stored mails and the lines
// on screen together. SelectTab forces the load, while ReceiveMailAsync does not.
Engine::Task<> OutgameSettingsPresenter::LoadMailListAsync(bool forceRefresh)
{
    auto mail = MainInstaller::ResolveOrNull<IMailService>();
    auto list = View().MailList();
    // With no service the list is emptied and shown with zero lines. With no list in the view,
    // ShowMailList returns by itself.
    if (!mail || !list)
    {
        _loadedMails.clear();
        ShowMailList();
        co_return;
    }
    list->ShowWaiting();
    auto answer = co_await mail->GetMailListAsync(forceRefresh, {});
    // The player may have closed the settings while the list was on its way.
    if (!IsAlive() || !IsOpen())
        co_return;
    // Cleared before the answer is examined, so a failed load ends in an empty list and not in old
    // mails. This comes after the check above, so a closed popup leaves the stored mails as they
    // were.
    _loadedMails.clear();
    if (answer.IsSuccess() && answer.Data && answer.Data->UserMailData)
        _loadedMails = std::move(*answer.Data->UserMailData);
    ShowMailList();
}

void OutgameSettingsPresenter::ShowMailList()
{
    auto list = View().MailList();
    if (!list)
        return;
    // The callback uses the index straight into _loadedMails. The count passed here keeps it in
    // range as long as the vector does not change before a line is filled.
    list->Show(_loadedMails.size(), [&](Engine::SceneObject& cellObject, std::size_t index) {
        // Scripts reach a line by its place in the list.
        cellObject.SetId("mailCell" + std::to_string(index));
        auto cell = cellObject.GetComponent<MailCellView>();
        if (!cell)
            return;
        const auto& mail = _loadedMails[index];
        cell->Bind(mail.MailUuid, mail.PostTitle, MailExpiryText(mail.ExpiredTime), mail.HasRewardAttachment(),
                   mail.Received, mail.IsRead);
        // Removed first so that a line filled again, for instance after a reward was received,
        // still reports a tap once.
        cell->MainClicked().Remove({this, &OutgameSettingsPresenter::OnMailClicked});
        cell->MainClicked().Add({this, &OutgameSettingsPresenter::OnMailClicked});
    });
}

// Marks the mail as read with the service, then in the local copy, and then opens the detail. The
// first step needs only the service, the second the list entry, the third also the UI service, so
// each missing part stops only what depends on it.
void OutgameSettingsPresenter::OnMailClicked(const std::string& mailUuid)
{
    auto mailService = MainInstaller::ResolveOrNull<IMailService>();
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!mailService)
        return;
    // Not awaited: the detail opens at once. Read even when the list no longer holds it.
    (void)mailService->MarkReadAsync(mailUuid, {});
    const auto mail = std::ranges::find(_loadedMails, mailUuid, &Server::MailData::MailUuid);
    if (mail == _loadedMails.end())
        return;
    // Keeps the local copy in step, so that the next ShowMailList shows the mail as read without
    // asking the server again.
    mail->IsRead = true;
    if (!ui)
        return;
    // Points into the stored mail, or is null for a mail without reward items. It is used only to
    // build the rewards below, before anything can replace _loadedMails.
    const auto* items = mail->RewardItems ? &*mail->RewardItems : nullptr;
    ui->OpenUiAsync<MailDetailPopupPresenter>(MailDetailPopupData{
        .Title = mail->PostTitle,
        .Content = mail->PostContent,
        .Rewards = ShopRewardHelper::BuildServerRewards(items).PopupItems,
        .Receivable = mail->IsReceivable(),
        .MailUuid = mail->MailUuid,
        .OnReceive = {this, &OutgameSettingsPresenter::OnMailReceive},
        .OnClosed = {},
    });
}

void OutgameSettingsPresenter::OnMailReceive(const std::string& mailUuid)
{
    // The popup's callback has no result to wait for, so the coroutine is started and left to
    // finish by itself.
    ReceiveMailAsync(mailUuid);
}

// Takes the id by value: the coroutine may go on after OnMailReceive has returned, when a
// reference to the popup's string might no longer hold.
Engine::Task<> OutgameSettingsPresenter::ReceiveMailAsync(std::string mailUuid)
{
    auto mail = MainInstaller::ResolveOrNull<IMailService>();
    if (!mail)
        co_return;
    const bool received = co_await mail->ReceiveAsync(std::move(mailUuid), {});
    // A refused or failed receive leaves the list as it is. After a success the list is loaded
    // again without force, so that the line shows its new state.
    if (received && IsAlive() && IsOpen())
        co_await LoadMailListAsync(false);
}

// Tells an absent expiry from an unreadable one: the first gives an empty text, the second comes
// back unchanged. A time of 10:00 UTC reads 12:00 on a device two hours ahead.
std::string OutgameSettingsPresenter::MailExpiryText(const std::string& expiredTime)
{
    if (expiredTime.empty())
        return {};
    const auto expiry = Engine::DateTime::TryParseIso(expiredTime);
    if (!expiry)
        return expiredTime;
    return expiry->ToLocalTime().ToString("yyyy-MM-dd HH:mm");
}

std::string OutgameSettingsPresenter::NoticeDateText(const std::string& startDate)
{
    const auto start = Engine::DateTime::TryParseIso(startDate);
    if (!start)
        return {};
    // Only a time marked as UTC is shifted; any other is taken as it stands. On a device two hours
    // ahead, a start at 23:00 UTC therefore shows the next day's date.
    const auto local = start->Kind() == Engine::DateTimeKind::Utc ? start->ToLocalTime() : *start;
    return local.ToString("yyyy.MM.dd");
}

// Does not touch the view. With the value true, this sets false, and OnBgmChanged then receives
// false and hides the icon. The other three toggles take the same path through their own values.
void OutgameSettingsPresenter::ToggleBgm()
{
    _settings->BgmEnabled().SetValue(!_settings->BgmEnabled().Value());
}

void OutgameSettingsPresenter::ToggleSfx()
{
    _settings->SfxEnabled().SetValue(!_settings->SfxEnabled().Value());
}

void OutgameSettingsPresenter::ToggleVibration()
{
    _settings->VibrationEnabled().SetValue(!_settings->VibrationEnabled().Value());
}

void OutgameSettingsPresenter::ToggleNotification()
{
    _settings->NotificationEnabled().SetValue(!_settings->NotificationEnabled().Value());
}

void OutgameSettingsPresenter::OnBgmChanged(const bool&, const bool& current)
{
    View().SetBgmState(current);
}

void OutgameSettingsPresenter::OnSfxChanged(const bool&, const bool& current)
{
    View().SetSfxState(current);
}

void OutgameSettingsPresenter::OnVibrationChanged(const bool&, const bool& current)
{
    View().SetVibrationState(current);
}

void OutgameSettingsPresenter::OnNotificationChanged(const bool&, const bool& current)
{
    View().SetNotificationState(current);
}

void OutgameSettingsPresenter::OnLanguageChanged(const Language&, const Language& current)
{
    ShowLanguage(current);
}

// The text key is chosen by the language itself, and the localization service turns it into the
// name shown. Used for the first painting and for each later change.
void OutgameSettingsPresenter::ShowLanguage(Language language)
{
    View().SetLanguageText(_localizationService->Get(LanguageDisplayNames::NativeKeyOf(language)));
}

// Nothing is handed to the language popup to report back: a new choice arrives through the
// observed CurrentLanguage and OnLanguageChanged. The UI service is used without a null test, so
// it must be registered here.
void OutgameSettingsPresenter::OpenLanguageSelection()
{
    MainInstaller::Resolve<Tavrik::UiService::IUiService>()->OpenUiAsync<LanguageSelectionPresenter>();
}

// Static and given all its facts as arguments, so a link can be built without an open popup. The
// views are copied into strings that the mail owns, and the mail composes the link.
std::string OutgameSettingsPresenter::BuildInquiryLink(const ILocalizationService& localization,
                                                       std::string_view supportMail, std::string_view appVersion,
                                                       std::string_view gamerId, std::string_view deviceModel)
{
    const ReviewInquiryMail mail{.SupportAddress = std::string(supportMail),
                                 .AppVersion = std::string(appVersion),
                                 .GamerId = std::string(gamerId),
                                 .DeviceModel = std::string(deviceModel)};
    return mail.BuildLink(localization);
}

// Only the support address is required. A missing server or device contributes an empty string,
// and the link is still built.
void OutgameSettingsPresenter::OpenInquiry()
{
    if (_supportLinks.SupportMail.empty())
        return;
    std::string gamerId;
    if (auto server = MainInstaller::ResolveOrNull<Server::IServerService>())
        gamerId = server->GamerId();
    const auto* device = _supportLinks.Device;
    // The temporary strings live until this statement ends, so the views that BuildInquiryLink
    // takes of them stay valid while it runs.
    OpenLink(BuildInquiryLink(*_localizationService, _supportLinks.SupportMail,
                              device ? device->AppVersion() : std::string(), gamerId,
                              device ? device->Model() : std::string()));
}

void OutgameSettingsPresenter::OpenTermsOfService()
{
    OpenLink(_supportLinks.TermsOfServiceUrl);
}

void OutgameSettingsPresenter::OpenPrivacyPolicy()
{
    OpenLink(_supportLinks.PrivacyPolicyUrl);
}

// The one way out to the link opener for all support buttons; an absent opener or an empty link
// makes the tap do nothing.
void OutgameSettingsPresenter::OpenLink(const std::string& link)
{
    if (_supportLinks.Links && !link.empty())
        _supportLinks.Links->Open(link);
}

// Gives the view's close listener a function without arguments.
void OutgameSettingsPresenter::CloseAndDestroy()
{
    Close(true);
}

} // namespace Quellmark::Ui
