#pragma once

#include "engine/async/Task.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/LocalizationConfigs.h"
#include "game/server/wire/MailRecords.h"
#include "game/server/wire/NoticeRecords.h"
#include "game/ui/lobby/settings/OutgameSettingsView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class IDeviceInfo;
class ILinkOpener;
} // namespace Engine

namespace Quellmark {
class IAccountService;
class IGameSettingsModel;
struct AccountLinkStateChangedMessage;
} // namespace Quellmark

namespace Quellmark::Ui {

// Where the support buttons of the settings lead: the mail address of support and the pages of
// the terms of service and the privacy policy, with the device's link opener and facts.
struct SettingsSupportLinks
{
    Engine::ILinkOpener* Links = nullptr;
    const Engine::IDeviceInfo* Device = nullptr;
    std::string SupportMail;
    std::string TermsOfServiceUrl;
    std::string PrivacyPolicyUrl;
    // The device's language as the system names it ("de_DE.UTF-8"), one of the language screen's choices.
    std::string SystemLanguage;
};

// The support links as the composition binds them; without them the support buttons do nothing and
// the version stays empty.
class ISettingsSupportLinks
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISettingsSupportLinks> Declared{"Quellmark.Ui",
                                                                                       "ISettingsSupportLinks"};
    virtual ~ISettingsSupportLinks() = default;
    virtual const SettingsSupportLinks& Get() const = 0;
};

class FixedSettingsSupportLinks final : public ISettingsSupportLinks
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<FixedSettingsSupportLinks> Declared{"Quellmark.Ui",
                                                                                           "FixedSettingsSupportLinks"};

    explicit FixedSettingsSupportLinks(SettingsSupportLinks links)
        : _links(std::move(links))
    {}

    const SettingsSupportLinks& Get() const override { return _links; }

private:
    SettingsSupportLinks _links;
};

// The settings popup behind the lobby HUD's settings button: the sound, vibration and notification
// toggles, the language, account linking with the first link's reward, support and the version, with
// the mail tab and the notice board beside them. It
// changes the settings model only; the services observing the model carry the changes out at once,
// and the model is saved when the popup closes.
class OutgameSettingsPresenter final : public Tavrik::UiService::ViewPresenter<OutgameSettingsView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<OutgameSettingsPresenter> Declared{"Quellmark.Ui",
                                                                                          "OutgameSettingsPresenter"};
    static constexpr std::int32_t FirstAccountLinkRewardGem = 100;
    static constexpr std::string_view MailDetailLogTag = "[MailDetail]";
    static constexpr std::string_view GemSpriteTag = "<sprite name=\"icon_gem\">";

    OutgameSettingsPresenter() = default;
    OutgameSettingsPresenter(const OutgameSettingsPresenter& other)
        : ViewPresenter(other)
    {}

    // What the buttons call.
    void SelectTab(SettingsTab tab);
    void ToggleBgm();
    void ToggleSfx();
    void ToggleVibration();
    void ToggleNotification();
    void OpenLanguageSelection();
    void OpenAccountLink();
    void OnCouponClicked();
    void OpenInquiry();
    void OpenTermsOfService();
    void OpenPrivacyPolicy();
    void CloseAndDestroy();

    // When a mail expires, in local time as "yyyy-MM-dd HH:mm"; empty for mail without an expiry, and
    // the server's own text when it is not a date.
    static std::string MailExpiryText(const std::string& expiredTime);
    // The start of a notice in local time as "yyyy.MM.dd"; empty when it does not read.
    static std::string NoticeDateText(const std::string& startDate);

    // The support mail's link: subject and body in the current language, each escaped as URI data,
    // the body's "\n" pairs made line breaks.
    static std::string BuildInquiryLink(const ILocalizationService& localization, std::string_view supportMail,
                                        std::string_view appVersion, std::string_view gamerId,
                                        std::string_view deviceModel);

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void OnBgmChanged(const bool& previous, const bool& current);
    void OnSfxChanged(const bool& previous, const bool& current);
    void OnVibrationChanged(const bool& previous, const bool& current);
    void OnNotificationChanged(const bool& previous, const bool& current);
    void OnLanguageChanged(const Language& previous, const Language& current);
    void ShowLanguage(Language language);
    // The first link's reward while no platform is linked; nothing once one is.
    void ShowAccountLinkHint();
    void OnAccountLinkStateChanged(const AccountLinkStateChangedMessage& message);
    void OpenLink(const std::string& link);
    // The board is fetched again each time its tab opens.
    Engine::Task<> LoadNoticeBoardAsync();
    void ShowNoticeBoard();
    void OnNoticeClicked(const std::string& noticeId);
    // A forced load asks the server; one after a receive shows the list that the receive answered.
    Engine::Task<> LoadMailListAsync(bool forceRefresh);
    void ShowMailList();
    void OnMailClicked(const std::string& mailUuid);
    void OnMailReceive(const std::string& mailUuid);
    Engine::Task<> ReceiveMailAsync(std::string mailUuid);

    std::shared_ptr<IGameSettingsModel> _settings;
    std::shared_ptr<ILocalizationService> _localizationService;
    std::shared_ptr<ISettingsSupportLinks> _supportLinksService;
    std::shared_ptr<IAccountService> _accountService;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _broker;
    SettingsSupportLinks _supportLinks;
    std::vector<Server::NoticeData> _loadedNotices;
    std::vector<Server::MailData> _loadedMails;
};

} // namespace Quellmark::Ui
