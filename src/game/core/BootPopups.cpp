/*
 * Puts the startup's questions and dead ends on screen as popups and turns the pressed button into
 * an action or an answer. Maintenance, ban and forced update only open a message whose buttons
 * quit, write a mail or open the store. The optional update and the two retry questions are
 * coroutines: their button callbacks complete a shared completion source, and the coroutine waits
 * on it before it returns to its caller. The two retry questions use the same presenter, so each
 * first waits until an earlier one has closed.
 */
#include "game/core/BootPopups.h"

#include "engine/async/CompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/core/Format.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/LinkOpener.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/ILoadingIndicatorService.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/BootLocalization.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"
#include "game/ui/kit/popups/NetworkRetryPopupPresenter.h"

#include <cctype>

namespace Quellmark::Core {

using Tavrik::Services::MainInstaller;

namespace {

// The stored texts write a line break as backslash and n.
std::string WithLineBreaks(std::string text)
{
    // Two characters become one, so the search goes on right behind the new line break. In
    // "a\\n\\nb" the first match is at 1; after the replacement the next search starts at 2 and
    // finds the second pair there.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// Percent-encodes everything but the unreserved characters, as a URI's data.
std::string EscapeUriData(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    // The bytes are read as unsigned, since std::isalnum must not get a negative value and the
    // shift has to give an index from 0 to 15. A line break, byte 10, gives Hex[0] and Hex[10], so
    // "%0A"; a character of several bytes gives one such group for each byte.
    for (const unsigned char c : text)
    {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            escaped += static_cast<char>(c);
        else
        {
            escaped += '%';
            escaped += Hex[c >> 4];
            escaped += Hex[c & 15];
        }
    }
    return escaped;
}

} // namespace

BootPopups::BootPopups(Dependencies dependencies)
    : _dependencies(std::move(dependencies))
{}

void BootPopups::ShowMaintenanceBlockingPopup(std::string maintenanceMessage)
{
    CommonMessagePopupData data;
    data.Title = BootLocalization::Resolve(LocalizationKeys::MaintenanceTitle, "점검 안내");
    data.Message = std::move(maintenanceMessage);
    data.ConfirmText = BootLocalization::Resolve(LocalizationKeys::MaintenanceConfirm, "확인");
    data.OnConfirm = {this, [this] { _dependencies.QuitGame(); }};
    _dependencies.Ui->OpenUiAsync<CommonMessagePopupPresenter>(std::move(data));
}

void BootPopups::ShowBannedBlockingPopup(std::string gamerId)
{
    CommonMessagePopupData data;
    data.Title = BootLocalization::Resolve(LocalizationKeys::BanTitle, "이용 제한 안내");
    // The conversion runs on the resolved text, so a stored text and the wording given here can
    // both write their breaks as backslash and n.
    data.Message = WithLineBreaks(BootLocalization::Resolve(
        LocalizationKeys::BanMessage,
        "해당 계정은 게임 이용이 제한되었습니다.\\n자세한 사항은 문의하기를 통해 문의해 주세요."));
    data.ConfirmText = BootLocalization::Resolve(LocalizationKeys::BanQuit, "게임 종료");
    data.CancelText = BootLocalization::Resolve(LocalizationKeys::SettingsInquiry, "문의하기");
    data.ShowCancel = true;
    // Cancel is the inquiry button here, so the popup is told to stay open behind the mail;
    // quitting is the way out that remains.
    data.KeepOpenOnCancel = true;
    data.OnConfirm = {this, [this] { _dependencies.QuitGame(); }};
    // The id is captured by value because the button is pressed after this method has returned.
    data.OnCancel = {this, [this, gamerId] { OpenBannedInquiryEmail(gamerId); }};
    _dependencies.Ui->OpenUiAsync<CommonMessagePopupPresenter>(std::move(data));
}

void BootPopups::OpenBannedInquiryEmail(const std::string& gamerId)
{
    if (!_dependencies.Links)
        return;
    const std::string subject =
        BootLocalization::Resolve(LocalizationKeys::SettingsInquirySubject, "[Quellmark] 문의하기");
    // The values fill {0} to {2} in the order app version, gamer id, device model, with a dash for
    // what is not known. Breaks are converted after the filling and before the escaping, so each
    // reaches the mail link as "%0A".
    const std::string body = WithLineBreaks(Engine::Format(
        BootLocalization::Resolve(LocalizationKeys::SettingsInquiryBody,
                                  "문의 내용을 아래에 작성해 주세요.\\n\\n\\n--------------------\\n앱 버전: {0}\\n"
                                  "게이머 ID: {1}\\n기기 모델: {2}"),
        _dependencies.Device ? _dependencies.Device->AppVersion() : std::string("-"),
        gamerId.empty() ? std::string("-") : gamerId,
        _dependencies.Device ? _dependencies.Device->Model() : std::string("-")));
    // Subject and body are escaped one by one, as a bare "&" or "#" in either would end its field
    // early; "&" becomes "%26". The separators between the fields have to stay unescaped.
    _dependencies.Links->Open("mailto:" + _dependencies.SupportMail + "?subject=" + EscapeUriData(subject) +
                              "&body=" + EscapeUriData(body));
}

void BootPopups::ShowForceUpdateBlockingPopup()
{
    CommonMessagePopupData data;
    data.Title = BootLocalization::Resolve(LocalizationKeys::ForceUpdateTitle, "업데이트 안내");
    data.Message = BootLocalization::Resolve(LocalizationKeys::ForceUpdateMessage,
                                             "원활한 플레이를 위해 최신 버전으로 업데이트해 주세요.");
    data.ConfirmText = BootLocalization::Resolve(LocalizationKeys::UpdateConfirm, "업데이트");
    // Opening the store does not lift the block: the popup stays, and the button can be pressed
    // again when the player returns without the update.
    data.KeepOpenOnConfirm = true;
    data.OnConfirm = {this, [this] { OpenStorePage(); }};
    _dependencies.Ui->OpenUiAsync<CommonMessagePopupPresenter>(std::move(data));
}

Engine::Task<> BootPopups::ShowOptionalUpdatePopupAsync(Engine::CancellationToken token)
{
    // Shared, because the button callbacks and this coroutine all hold it and any of them may be
    // the last to let go.
    auto answered = std::make_shared<Engine::CompletionSource<>>();
    CommonMessagePopupData data;
    data.Title = BootLocalization::Resolve(LocalizationKeys::OptionalUpdateTitle, "업데이트 안내");
    data.Message =
        BootLocalization::Resolve(LocalizationKeys::OptionalUpdateMessage,
                                  "새로운 버전이 출시되었어요. 더 나은 플레이를 위해 업데이트를 권장합니다.");
    data.ConfirmText = BootLocalization::Resolve(LocalizationKeys::UpdateConfirm, "업데이트");
    data.CancelText = BootLocalization::Resolve(LocalizationKeys::UpdateLater, "나중에");
    data.ShowCancel = true;
    // The answer follows the store call even when there is no page to open, so the startup goes on
    // after either button.
    data.OnConfirm = {this, [this, answered] {
                          OpenStorePage();
                          answered->TrySetResult();
                      }};
    data.OnCancel = {this, [answered] { answered->TrySetResult(); }};
    _dependencies.Ui->OpenUiAsync<CommonMessagePopupPresenter>(std::move(data));
    // A restart ends the wait.
    auto done = answered->Task();
    co_await Engine::WaitUntil([done] { return done.IsCompleted(); }, token);
}

void BootPopups::OpenStorePage()
{
    if (_dependencies.Links && !_dependencies.StoreUrl.empty())
        _dependencies.Links->Open(_dependencies.StoreUrl);
}

// A question asked from the answer to the one before it (a declined call whose save then asks) comes
// while that popup still stands: it waits for it to close, or its text would go with the closing one.
Engine::Task<> BootPopups::WaitRetryPopupClosedAsync()
{
    // No token is passed, so the closing is what ends this wait; with no such popup visible the
    // condition already holds.
    co_await Engine::WaitUntil([ui = _dependencies.Ui] { return !ui->IsVisible<NetworkRetryPopupPresenter>(); });
}

Engine::Task<bool> BootPopups::AskNetworkRetryAsync()
{
    // A quit under way opens no further question and counts as a declined retry.
    if (_quitting)
        co_return false;
    // Set only when the indicator was blocking and its visual was suspended here, so the resume
    // further down matches that one suspend. The shared pointer also keeps the service alive
    // across the waits.
    std::shared_ptr<Contracts::ILoadingIndicatorService> loading;
    if (auto bound = MainInstaller::TryResolve<Contracts::ILoadingIndicatorService>();
        bound && *bound && (*bound)->IsBlocking())
    {
        loading = *bound;
        loading->SuspendVisual();
    }
    auto answer = std::make_shared<Engine::CompletionSource<bool>>();
    NetworkRetryPopupData data;
    data.Message = BootLocalization::Resolve(LocalizationKeys::NetworkRetryMessage,
                                             "네트워크 연결에 실패했습니다. 다시 시도하시겠습니까?");
    data.ShowCancel = true;
    data.OnRetry = {this, [answer] { answer->TrySetResult(true); }};
    data.OnCancel = {this, [answer] { answer->TrySetResult(false); }};
    // Stays false when the popup fails to open: the error is logged and the caller hears a
    // declined retry. Since the error is caught, the loading visual is resumed on that path too.
    bool retry = false;
    try
    {
        co_await WaitRetryPopupClosedAsync();
        co_await _dependencies.Ui->OpenUiAsync<NetworkRetryPopupPresenter>(std::move(data));
        retry = co_await answer->Task();
    }
    catch (const std::exception& error)
    {
        DevLog::LogError(std::string("[Network] 재시도 팝업 표출 실패. 재시도를 취소합니다: ") + error.what());
    }
    if (loading)
        loading->ResumeVisual();
    co_return retry;
}

Engine::Task<bool> BootPopups::AskCriticalSaveRetryAsync(bool allowCancel, Engine::CancellationToken)
{
    if (_quitting)
        co_return false;
    auto answer = std::make_shared<Engine::CompletionSource<bool>>();
    NetworkRetryPopupData data;
    data.Message = BootLocalization::Resolve(LocalizationKeys::CriticalSaveRetryMessage,
                                             "데이터 저장에 실패했습니다. 통신 상태를 확인한 뒤 다시 시도해주세요.");
    data.ShowCancel = true;
    // Where the save may not be given up, the second button becomes the quit and its callback
    // starts GracefulQuit before it answers. With allowCancel set, the button only answers false.
    if (!allowCancel)
        data.CancelLabel = BootLocalization::Resolve(LocalizationKeys::CriticalSaveQuitLabel, "게임 종료");
    data.OnRetry = {this, [answer] { answer->TrySetResult(true); }};
    // The quit answers too: the save that asked ends at once, unstored, its tables back with the sync for
    // the quit's last push, and whoever waits on it (a purchase confirmed only once it is stored) hears
    // that it failed, rather than all of it waiting until the quit tears the game down.
    data.OnCancel = {this, [this, answer, allowCancel] {
                         if (!allowCancel)
                             _dependencies.GracefulQuit();
                         answer->TrySetResult(false);
                     }};
    try
    {
        co_await WaitRetryPopupClosedAsync();
        co_await _dependencies.Ui->OpenUiAsync<NetworkRetryPopupPresenter>(std::move(data));
    }
    catch (const std::exception& error)
    {
        DevLog::LogError(std::string("[CriticalSave] 재시도 팝업 표출 실패: ") + error.what());
        // A popup that failed to open has no button to complete the answer, so waiting for it
        // below would never end.
        co_return false;
    }
    co_return co_await answer->Task();
}

} // namespace Quellmark::Core
