/*
 * Sits between the settings popup's template elements and the code that runs the popup. Presses
 * travel out through stored callbacks, and texts, toggle states and the active tab travel in
 * through setters. The view keeps no setting of its own: it has handles, callbacks and notice
 * cells, but no flag or text that could be read back. A caller therefore installs its listeners,
 * pushes the current values in, and pushes again after a change.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>
#include <vector>

namespace Engine::Ui {
// Naming these is enough here because the class holds them through handles; code that calls into a
// button or label needs the full header.
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class CellListView;
}

namespace Quellmark::Ui {

class NoticeCellView;

// Used in both directions: passed in to choose the active tab, and passed out to the tab listener.
enum class SettingsTab
{
    Settings = 0,
    Mail = 1,
    Notice = 2,
};

// The settings popup's face: three tabs with their panels, the four sound and device toggles, the
// language row, the account, coupon and support buttons, the version, the notice board and the empty
// views of the mail and notice lists. Every operation skips an element the template leaves out, and binding a
// button's handler again keeps one subscription.
class OutgameSettingsView final : public Engine::TemplateBound<OutgameSettingsView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<OutgameSettingsView> Declared{"Quellmark.Ui",
                                                                                     "OutgameSettingsView"};
    using Listener = Engine::Callback<void()>;

    // Ties the template's entries to the handle fields below, which is where the elements come
    // from.
    static void DescribeReferences(Engine::ReferenceList<OutgameSettingsView>& list);

    // An action has a single Callback field rather than a CallbackList, so there is room for one
    // listener per action.
    void SetCloseListener(Listener callback);
    void SetBgmListener(Listener callback);
    void SetSfxListener(Listener callback);
    void SetVibrationListener(Listener callback);
    void SetNotificationListener(Listener callback);
    void SetLanguageListener(Listener callback);
    void SetAccountLinkListener(Listener callback);
    void SetCouponListener(Listener callback);
    void SetInquiryListener(Listener callback);
    void SetTermsListener(Listener callback);
    void SetPrivacyListener(Listener callback);
    // One listener serves all three tabs and learns from its argument which one is meant.
    void SetTabListener(Engine::Callback<void(SettingsTab)> callback);

    void SetActiveTab(SettingsTab tab);
    void SetTitle(const std::string& text);
    void SetLanguageText(const std::string& text);
    void SetVersion(const std::string& text);
    // No toggle value is stored in the view, so whoever owns the setting has to pass the new value
    // in after it changes.
    void SetBgmState(bool on);
    void SetSfxState(bool on);
    void SetVibrationState(bool on);
    void SetNotificationState(bool on);
    void SetCouponButtonActive(bool active);
    void SetAccountLinkButtonActive(bool active);
    // An empty text hides the hint.
    void SetAccountLinkRewardText(const std::string& text);
    void SetNoticeEmptyActive(bool active);

    // Gives out the stored handle as it is, which is empty if the template has no such element, so
    // test it before use.
    const Engine::Handle<Engine::SceneObject>& MailContent() const { return _mailContent; }
    // The mailbox's list; none when the template leaves it out.
    Engine::Handle<CellListView> MailList() const;
    const Engine::Handle<Engine::SceneObject>& NoticeContent() const { return _noticeContent; }
    // The notice board's cells, made as needed from the template and reused; the rest are hidden. None
    // without a cell template.
    const std::vector<Engine::Handle<NoticeCellView>>& BuildNoticeCells(std::size_t count);

    // A listener may be bound to an object that goes away before the view does, so its owner needs
    // a way to drop them all together.
    void RemoveAllListeners();

private:
    // Takes the handle rather than the object, so a missing element can be passed without a test
    // at the call.
    static void SetShown(const Engine::Handle<Engine::SceneObject>& target, bool shown);
    // Fixed handlers that stand between the buttons and the stored listeners, so replacing a
    // listener does not call for a new button subscription.
    void OnClose();
    void OnBgm();
    void OnSfx();
    void OnVibration();
    void OnNotification();
    void OnLanguage();
    void OnAccountLink();
    void OnCoupon();
    void OnInquiry();
    void OnTerms();
    void OnPrivacy();
    // The tab handlers share _tabCallback and differ in the SettingsTab value, which is why there
    // is no listener field per tab.
    void OnSettingsTab();
    void OnMailTab();
    void OnNoticeTab();

    Engine::Handle<Engine::Ui::Button> _settingsTabButton;
    Engine::Handle<Engine::Ui::Button> _mailTabButton;
    Engine::Handle<Engine::Ui::Button> _noticeTabButton;
    // A tab or toggle is a button plus a separate on icon: the button reports the press, the icon
    // shows the state.
    Engine::Handle<Engine::SceneObject> _settingsTabOnIcon;
    Engine::Handle<Engine::SceneObject> _mailTabOnIcon;
    Engine::Handle<Engine::SceneObject> _noticeTabOnIcon;
    Engine::Handle<Engine::SceneObject> _settingsPanel;
    Engine::Handle<Engine::SceneObject> _mailPanel;
    Engine::Handle<Engine::SceneObject> _noticePanel;
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::SceneObject> _mailContent;
    Engine::Handle<Engine::SceneObject> _noticeContent;
    Engine::Handle<Engine::SceneObject> _noticeEmptyView;
    Engine::Handle<NoticeCellView> _noticeCellPrefab;
    // The pool of cells made so far. After a build of 5 and then one of 3, it still holds 5, two
    // of them hidden.
    std::vector<Engine::Handle<NoticeCellView>> _noticeCells;
    // The cells in use, kept apart from the pool. BuildNoticeCells returns its list by reference,
    // so a later build can change a list that a caller still holds.
    std::vector<Engine::Handle<NoticeCellView>> _activeNoticeCells;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Button> _bgmButton;
    Engine::Handle<Engine::SceneObject> _bgmOnIcon;
    Engine::Handle<Engine::Ui::Button> _sfxButton;
    Engine::Handle<Engine::SceneObject> _sfxOnIcon;
    Engine::Handle<Engine::Ui::Button> _vibrationButton;
    Engine::Handle<Engine::SceneObject> _vibrationOnIcon;
    Engine::Handle<Engine::Ui::Button> _notificationButton;
    Engine::Handle<Engine::SceneObject> _notificationOnIcon;
    Engine::Handle<Engine::Ui::Button> _languageButton;
    Engine::Handle<Engine::Ui::Label> _languageText;
    Engine::Handle<Engine::Ui::Button> _accountLinkButton;
    Engine::Handle<Engine::Ui::Label> _accountLinkRewardText;
    Engine::Handle<Engine::Ui::Button> _couponButton;
    Engine::Handle<Engine::Ui::Button> _inquiryButton;
    Engine::Handle<Engine::Ui::Button> _termsOfServiceButton;
    Engine::Handle<Engine::Ui::Button> _privacyPolicyButton;
    Engine::Handle<Engine::Ui::Label> _versionText;

    // Callback slots, empty until the matching setter has been called.
    Listener _closeCallback;
    Listener _bgmCallback;
    Listener _sfxCallback;
    Listener _vibrationCallback;
    Listener _notificationCallback;
    Listener _languageCallback;
    Listener _accountLinkCallback;
    Listener _couponCallback;
    Listener _inquiryCallback;
    Listener _termsCallback;
    Listener _privacyCallback;
    Engine::Callback<void(SettingsTab)> _tabCallback;
};

} // namespace Quellmark::Ui
