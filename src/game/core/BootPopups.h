#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/IRetryPrompt.h"

#include <memory>
#include <string>

namespace Engine {
class IDeviceInfo;
class ILinkOpener;
} // namespace Engine

namespace Quellmark::Core {

// The popups of start-up: the blocking maintenance, update and ban notices, the optional update's
// question, and the two retry questions that the server and save layers ask the player. Their texts
// come from the loaded texts once they are in, and from the built-in Korean ones before.
class BootPopups final : public Contracts::IRetryPrompt, public std::enable_shared_from_this<BootPopups>
{
public:
    struct Dependencies
    {
        std::shared_ptr<Tavrik::UiService::IUiService> Ui;
        Engine::ILinkOpener* Links = nullptr;
        const Engine::IDeviceInfo* Device = nullptr;
        std::string SupportMail;
        // The game's store page, where an update goes.
        std::string StoreUrl;
        // The app's end, and the end that first brings the last changes to the server.
        Engine::Callback<void()> QuitGame;
        Engine::Callback<void()> GracefulQuit;
    };

    explicit BootPopups(Dependencies dependencies);

    // The only button quits.
    void ShowMaintenanceBlockingPopup(std::string maintenanceMessage);
    // The only button opens the store page; the popup stays.
    void ShowForceUpdateBlockingPopup();
    // Ends when either button is pressed, or when `token` is cancelled.
    Engine::Task<> ShowOptionalUpdatePopupAsync(Engine::CancellationToken token);
    // Quits, or writes to the support with the account's gamer id; the popup stays.
    void ShowBannedBlockingPopup(std::string gamerId);
    void OpenBannedInquiryEmail(const std::string& gamerId);
    void OpenStorePage();

    Engine::Task<bool> AskNetworkRetryAsync() override;
    Engine::Task<bool> AskCriticalSaveRetryAsync(bool allowCancel, Engine::CancellationToken cancellation) override;

    // Once the game has quit, a failed request is given up without a question.
    void StopAsking() { _quitting = true; }

private:
    Engine::Task<> WaitRetryPopupClosedAsync();

    Dependencies _dependencies;
    bool _quitting = false;
};

} // namespace Quellmark::Core
