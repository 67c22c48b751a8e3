/*
 * Tells the player that the session has expired and returns the game to the title. HandleAsync
 * opens a popup whose confirm button calls the restart callback; if the popup fails to open, the
 * restart follows at once.
 */
#include "game/core/SessionRestartHandler.h"

#include "engine/core/Error.h"
#include "framework/ui/IUiService.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/BootLocalization.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"

namespace Quellmark::Core {

SessionRestartHandler::SessionRestartHandler(std::shared_ptr<Tavrik::UiService::IUiService> uiService,
                                             Restart restartToTitleAsync)
    : _uiService(std::move(uiService))
    , _restartToTitleAsync(std::move(restartToTitleAsync))
{
    // Tests the member, because the parameter has already been moved from.
    if (!_uiService)
        throw Engine::ArgumentNullError("uiService");
    if (!_restartToTitleAsync)
        throw Engine::ArgumentNullError("restartToTitleAsync");
}

Engine::Task<> SessionRestartHandler::HandleAsync()
{
    if (_handling)
        co_return;
    // Set before the first suspension, so a second call during the opening returns at once.
    _handling = true;
    CommonMessagePopupData data;
    data.Title = BootLocalization::Resolve(LocalizationKeys::SessionExpiredTitle, FallbackTitle);
    data.Message = BootLocalization::Resolve(LocalizationKeys::SessionExpiredMessage, FallbackMessage);
    data.ConfirmText = BootLocalization::Resolve(LocalizationKeys::SessionExpiredConfirm, FallbackConfirm);
    // Holds a plain pointer to this handler, which must outlive the popup.
    data.OnConfirm = {this, &SessionRestartHandler::OnConfirmRestart};
    try
    {
        co_await _uiService->OpenUiAsync<CommonMessagePopupPresenter>(std::move(data));
    }
    catch (const std::exception& error)
    {
        DevLog::LogError(std::string("[Session] 세션 만료 팝업 표출 실패. 즉시 타이틀로 재시작합니다: ") +
                         error.what());
        // No popup means no button to press, so the restart is called directly.
        OnConfirmRestart();
    }
}

void SessionRestartHandler::OnConfirmRestart()
{
    _restartToTitleAsync();
}

} // namespace Quellmark::Core
