#pragma once

#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "framework/FrameworkForward.h"

#include <memory>
#include <string_view>

namespace Quellmark::Core {

// Tells the player, once, that the session ended because the account signed in elsewhere, and goes
// back to the title when they confirm.
class SessionRestartHandler final : public std::enable_shared_from_this<SessionRestartHandler>
{
public:
    static constexpr std::string_view FallbackTitle = "세션 만료";
    static constexpr std::string_view FallbackMessage =
        "다른 기기에서 로그인되어 연결이 종료되었습니다.\n타이틀로 돌아갑니다.";
    static constexpr std::string_view FallbackConfirm = "확인";

    using Restart = Engine::Callback<Engine::Task<>()>;

    // Throws ArgumentNullError "uiService" or "restartToTitleAsync" for a missing one.
    SessionRestartHandler(std::shared_ptr<Tavrik::UiService::IUiService> uiService, Restart restartToTitleAsync);

    // Shows the popup the first time; later calls do nothing.
    Engine::Task<> HandleAsync();
    void OnConfirmRestart();

private:
    std::shared_ptr<Tavrik::UiService::IUiService> _uiService;
    Restart _restartToTitleAsync;
    bool _handling = false;
};

} // namespace Quellmark::Core
