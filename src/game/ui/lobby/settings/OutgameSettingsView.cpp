/*
 * Draws the settings popup and passes its taps on. Setting a listener stores the callback and
 * binds the button to a private handler, which calls whatever is stored at the time of the tap.
 * The state methods write labels or show and hide objects, without deciding anything about
 * settings or tabs themselves. Notice cells are cloned when needed and kept for reuse.
 * RemoveAllListeners undoes the listener setters and has to cover each of them.
 */
#include "game/ui/lobby/settings/OutgameSettingsView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/meta/notices/ui/NoticeCellView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/lists/CellListView.h"

namespace Quellmark::Ui {

// The strings are the names under which the template supplies its objects, so they must match it.
// Each one is optional, which is why the methods below must cope with an empty handle. A new
// member needs an entry here to be filled from the template.
void OutgameSettingsView::DescribeReferences(Engine::ReferenceList<OutgameSettingsView>& list)
{
    list.Optional("settingsTabButton", &OutgameSettingsView::_settingsTabButton);
    list.Optional("mailTabButton", &OutgameSettingsView::_mailTabButton);
    list.Optional("noticeTabButton", &OutgameSettingsView::_noticeTabButton);
    list.Optional("settingsTabOnIcon", &OutgameSettingsView::_settingsTabOnIcon);
    list.Optional("mailTabOnIcon", &OutgameSettingsView::_mailTabOnIcon);
    list.Optional("noticeTabOnIcon", &OutgameSettingsView::_noticeTabOnIcon);
    list.Optional("settingsPanel", &OutgameSettingsView::_settingsPanel);
    list.Optional("mailPanel", &OutgameSettingsView::_mailPanel);
    list.Optional("noticePanel", &OutgameSettingsView::_noticePanel);
    list.Optional("titleText", &OutgameSettingsView::_titleText);
    list.Optional("mailContent", &OutgameSettingsView::_mailContent);
    list.Optional("noticeContent", &OutgameSettingsView::_noticeContent);
    list.Optional("noticeEmptyView", &OutgameSettingsView::_noticeEmptyView);
    list.Optional("noticeCellPrefab", &OutgameSettingsView::_noticeCellPrefab);
    list.Optional("closeButton", &OutgameSettingsView::_closeButton);
    list.Optional("bgmButton", &OutgameSettingsView::_bgmButton);
    list.Optional("bgmOnIcon", &OutgameSettingsView::_bgmOnIcon);
    list.Optional("sfxButton", &OutgameSettingsView::_sfxButton);
    list.Optional("sfxOnIcon", &OutgameSettingsView::_sfxOnIcon);
    list.Optional("vibrationButton", &OutgameSettingsView::_vibrationButton);
    list.Optional("vibrationOnIcon", &OutgameSettingsView::_vibrationOnIcon);
    list.Optional("notificationButton", &OutgameSettingsView::_notificationButton);
    list.Optional("notificationOnIcon", &OutgameSettingsView::_notificationOnIcon);
    list.Optional("languageButton", &OutgameSettingsView::_languageButton);
    list.Optional("languageText", &OutgameSettingsView::_languageText);
    list.Optional("accountLinkButton", &OutgameSettingsView::_accountLinkButton);
    list.Optional("accountLinkRewardText", &OutgameSettingsView::_accountLinkRewardText);
    list.Optional("couponButton", &OutgameSettingsView::_couponButton);
    list.Optional("inquiryButton", &OutgameSettingsView::_inquiryButton);
    list.Optional("termsOfServiceButton", &OutgameSettingsView::_termsOfServiceButton);
    list.Optional("privacyPolicyButton", &OutgameSettingsView::_privacyPolicyButton);
    list.Optional("versionText", &OutgameSettingsView::_versionText);
}

// Accepts an empty handle and skips a call that would change nothing. It compares the object's own
// flag and not its visibility on screen, so an icon inside a hidden panel can be set correctly
// before the panel is shown.
void OutgameSettingsView::SetShown(const Engine::Handle<Engine::SceneObject>& target, bool shown)
{
    if (target && target->IsActiveSelf() != shown)
        target->SetActive(shown);
}

// The pattern of all the listener setters: the callback is stored before the button is bound, so
// the handler finds it on the first tap. The button knows only the view's handler, which lets
// RemoveAllListeners unbind it without knowing the caller's callback.
void OutgameSettingsView::SetCloseListener(Listener callback)
{
    _closeCallback = std::move(callback);
    ButtonBinding::Bind(_closeButton, {this, &OutgameSettingsView::OnClose});
}

void OutgameSettingsView::SetBgmListener(Listener callback)
{
    _bgmCallback = std::move(callback);
    ButtonBinding::Bind(_bgmButton, {this, &OutgameSettingsView::OnBgm});
}

void OutgameSettingsView::SetSfxListener(Listener callback)
{
    _sfxCallback = std::move(callback);
    ButtonBinding::Bind(_sfxButton, {this, &OutgameSettingsView::OnSfx});
}

void OutgameSettingsView::SetVibrationListener(Listener callback)
{
    _vibrationCallback = std::move(callback);
    ButtonBinding::Bind(_vibrationButton, {this, &OutgameSettingsView::OnVibration});
}

void OutgameSettingsView::SetNotificationListener(Listener callback)
{
    _notificationCallback = std::move(callback);
    ButtonBinding::Bind(_notificationButton, {this, &OutgameSettingsView::OnNotification});
}

void OutgameSettingsView::SetLanguageListener(Listener callback)
{
    _languageCallback = std::move(callback);
    ButtonBinding::Bind(_languageButton, {this, &OutgameSettingsView::OnLanguage});
}

void OutgameSettingsView::SetAccountLinkListener(Listener callback)
{
    _accountLinkCallback = std::move(callback);
    ButtonBinding::Bind(_accountLinkButton, {this, &OutgameSettingsView::OnAccountLink});
}

void OutgameSettingsView::SetCouponListener(Listener callback)
{
    _couponCallback = std::move(callback);
    ButtonBinding::Bind(_couponButton, {this, &OutgameSettingsView::OnCoupon});
}

void OutgameSettingsView::SetInquiryListener(Listener callback)
{
    _inquiryCallback = std::move(callback);
    ButtonBinding::Bind(_inquiryButton, {this, &OutgameSettingsView::OnInquiry});
}

void OutgameSettingsView::SetTermsListener(Listener callback)
{
    _termsCallback = std::move(callback);
    ButtonBinding::Bind(_termsOfServiceButton, {this, &OutgameSettingsView::OnTerms});
}

void OutgameSettingsView::SetPrivacyListener(Listener callback)
{
    _privacyCallback = std::move(callback);
    ButtonBinding::Bind(_privacyPolicyButton, {this, &OutgameSettingsView::OnPrivacy});
}

// One callback serves three buttons; the handlers differ only in the tab they pass. A tap does not
// switch the panel here: the listener decides and calls SetActiveTab.
void OutgameSettingsView::SetTabListener(Engine::Callback<void(SettingsTab)> callback)
{
    _tabCallback = std::move(callback);
    ButtonBinding::Bind(_settingsTabButton, {this, &OutgameSettingsView::OnSettingsTab});
    ButtonBinding::Bind(_mailTabButton, {this, &OutgameSettingsView::OnMailTab});
    ButtonBinding::Bind(_noticeTabButton, {this, &OutgameSettingsView::OnNoticeTab});
}

// Sets all six objects on each call, so no earlier tab stays visible. For Mail, the mail panel and
// its icon are shown and the other four are hidden.
void OutgameSettingsView::SetActiveTab(SettingsTab tab)
{
    SetShown(_settingsPanel, tab == SettingsTab::Settings);
    SetShown(_mailPanel, tab == SettingsTab::Mail);
    SetShown(_noticePanel, tab == SettingsTab::Notice);
    SetShown(_settingsTabOnIcon, tab == SettingsTab::Settings);
    SetShown(_mailTabOnIcon, tab == SettingsTab::Mail);
    SetShown(_noticeTabOnIcon, tab == SettingsTab::Notice);
}

void OutgameSettingsView::SetTitle(const std::string& text)
{
    SetPlainText(_titleText, text);
}

void OutgameSettingsView::SetLanguageText(const std::string& text)
{
    SetPlainText(_languageText, text);
}

void OutgameSettingsView::SetVersion(const std::string& text)
{
    SetPlainText(_versionText, text);
}

// Only the icon for the on state changes; the button stays visible and can be tapped in both
// states. The other three state setters work alike.
void OutgameSettingsView::SetBgmState(bool on)
{
    SetShown(_bgmOnIcon, on);
}

void OutgameSettingsView::SetSfxState(bool on)
{
    SetShown(_sfxOnIcon, on);
}

void OutgameSettingsView::SetVibrationState(bool on)
{
    SetShown(_vibrationOnIcon, on);
}

void OutgameSettingsView::SetNotificationState(bool on)
{
    SetShown(_notificationOnIcon, on);
}

void OutgameSettingsView::SetCouponButtonActive(bool active)
{
    // The whole button object is hidden, and it is reached through the button's handle, so that
    // handle must be tested before SetShown can do its own test.
    if (_couponButton)
        SetShown(_couponButton->OwnerHandle(), active);
}

void OutgameSettingsView::SetAccountLinkButtonActive(bool active)
{
    if (_accountLinkButton)
        SetShown(_accountLinkButton->OwnerHandle(), active);
}

// The text decides the visibility: an empty one hides the label, any other is written and shown.
void OutgameSettingsView::SetAccountLinkRewardText(const std::string& text)
{
    if (!_accountLinkRewardText)
        return;
    // Written before the label is shown, so it never appears with its previous text. When hiding,
    // the old text is left in place, unseen.
    if (!text.empty())
        SetPlainText(_accountLinkRewardText, text);
    SetShown(_accountLinkRewardText->OwnerHandle(), !text.empty());
}

// Returns an empty handle when the template has no mail container, so callers have to test the
// result before using it.
Engine::Handle<CellListView> OutgameSettingsView::MailList() const
{
    return _mailContent ? _mailContent->GetComponent<CellListView>() : Engine::Handle<CellListView>();
}

void OutgameSettingsView::SetNoticeEmptyActive(bool active)
{
    // The list and the empty note share the panel: the note stands alone in its middle.
    SetShown(_noticeContent, !active);
    SetShown(_noticeEmptyView, active);
}

// Keeps a pool that grows and is never shortened. Asked for 3 cells, it clones 3; asked then for
// 1, it clones none, hides two and returns one; asked then for 5, it clones two more. The result
// refers to a member that the next call overwrites, so it should be used at once and not kept.
const std::vector<Engine::Handle<NoticeCellView>>& OutgameSettingsView::BuildNoticeCells(std::size_t count)
{
    _activeNoticeCells.clear();
    if (!_noticeCellPrefab)
        return _activeNoticeCells;
    // The cell in the template is only a pattern for copies and must not appear as an entry. The
    // copies are placed under the same parent, so they join the list it belongs to.
    _noticeCellPrefab->Owner().SetActive(false);
    const auto list = _noticeCellPrefab->Owner().Parent();
    while (_noticeCells.size() < count)
    {
        auto copy = Engine::SceneObject::Clone(_noticeCellPrefab->OwnerHandle(), list);
        // The pool's size before the copy is added serves as its number, so names and ids count
        // from 0 and stay with a cell when it is reused for another notice.
        copy->SetName("Notice" + std::to_string(_noticeCells.size()));
        copy->SetId("noticeCell" + std::to_string(_noticeCells.size()));
        // Stored even if the copy has no cell component: the pool must grow with each pass or the
        // loop would not end. The loop below skips such empty handles, so fewer cells than asked
        // for may be returned.
        _noticeCells.push_back(copy->GetComponent<NoticeCellView>());
    }
    // Goes through the whole pool and not just the first cells, because those beyond the count may
    // still be showing from a longer list.
    for (std::size_t i = 0; i < _noticeCells.size(); ++i)
        if (const auto& cell = _noticeCells[i])
        {
            cell->Owner().SetActive(i < count);
            if (i < count)
                _activeNoticeCells.push_back(cell);
        }
    return _activeNoticeCells;
}

// Each Unbind names the same button, object and handler as the Bind in the matching setter.
// Clearing the stored callback as well drops the view's hold on the listener, so a handler called
// later finds nothing to call.
void OutgameSettingsView::RemoveAllListeners()
{
    ButtonBinding::Unbind(_closeButton, {this, &OutgameSettingsView::OnClose});
    _closeCallback = {};
    ButtonBinding::Unbind(_bgmButton, {this, &OutgameSettingsView::OnBgm});
    _bgmCallback = {};
    ButtonBinding::Unbind(_sfxButton, {this, &OutgameSettingsView::OnSfx});
    _sfxCallback = {};
    ButtonBinding::Unbind(_vibrationButton, {this, &OutgameSettingsView::OnVibration});
    _vibrationCallback = {};
    ButtonBinding::Unbind(_notificationButton, {this, &OutgameSettingsView::OnNotification});
    _notificationCallback = {};
    ButtonBinding::Unbind(_languageButton, {this, &OutgameSettingsView::OnLanguage});
    _languageCallback = {};
    ButtonBinding::Unbind(_accountLinkButton, {this, &OutgameSettingsView::OnAccountLink});
    _accountLinkCallback = {};
    ButtonBinding::Unbind(_couponButton, {this, &OutgameSettingsView::OnCoupon});
    _couponCallback = {};
    ButtonBinding::Unbind(_inquiryButton, {this, &OutgameSettingsView::OnInquiry});
    _inquiryCallback = {};
    ButtonBinding::Unbind(_termsOfServiceButton, {this, &OutgameSettingsView::OnTerms});
    _termsCallback = {};
    ButtonBinding::Unbind(_privacyPolicyButton, {this, &OutgameSettingsView::OnPrivacy});
    _privacyCallback = {};
    // The three tab buttons share one callback, so it is cleared once, after all of them are
    // unbound.
    ButtonBinding::Unbind(_settingsTabButton, {this, &OutgameSettingsView::OnSettingsTab});
    ButtonBinding::Unbind(_mailTabButton, {this, &OutgameSettingsView::OnMailTab});
    ButtonBinding::Unbind(_noticeTabButton, {this, &OutgameSettingsView::OnNoticeTab});
    _tabCallback = {};
}

void OutgameSettingsView::OnClose()
{
    // Calls a copy. The callback may close the popup and so lead to RemoveAllListeners, which
    // empties the member while the call is still running; the copy stays whole until it returns.
    // With no callback stored, the tap does nothing.
    if (auto callback = _closeCallback)
        callback();
}

void OutgameSettingsView::OnBgm()
{
    // The copy also lets a callback set a new listener during its own call. The handlers below
    // follow the same form.
    if (auto callback = _bgmCallback)
        callback();
}

void OutgameSettingsView::OnSfx()
{
    if (auto callback = _sfxCallback)
        callback();
}

void OutgameSettingsView::OnVibration()
{
    if (auto callback = _vibrationCallback)
        callback();
}

void OutgameSettingsView::OnNotification()
{
    if (auto callback = _notificationCallback)
        callback();
}

void OutgameSettingsView::OnLanguage()
{
    if (auto callback = _languageCallback)
        callback();
}

void OutgameSettingsView::OnAccountLink()
{
    if (auto callback = _accountLinkCallback)
        callback();
}

void OutgameSettingsView::OnCoupon()
{
    if (auto callback = _couponCallback)
        callback();
}

void OutgameSettingsView::OnInquiry()
{
    if (auto callback = _inquiryCallback)
        callback();
}

void OutgameSettingsView::OnTerms()
{
    if (auto callback = _termsCallback)
        callback();
}

void OutgameSettingsView::OnPrivacy()
{
    if (auto callback = _privacyCallback)
        callback();
}

// The tab handlers turn a button without a value into a call with one, so the listener can tell
// which of the three buttons was tapped.
void OutgameSettingsView::OnSettingsTab()
{
    if (auto callback = _tabCallback)
        callback(SettingsTab::Settings);
}

void OutgameSettingsView::OnMailTab()
{
    if (auto callback = _tabCallback)
        callback(SettingsTab::Mail);
}

void OutgameSettingsView::OnNoticeTab()
{
    if (auto callback = _tabCallback)
        callback(SettingsTab::Notice);
}

} // namespace Quellmark::Ui
