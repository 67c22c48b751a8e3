/*
 * Plays both steps of an in-app review without a store: the request succeeds after one frame, and
 * the launch shows a message popup and waits until it is gone.
 */
#include "game/ui/lobby/review/StandInInAppReviewKit.h"

#include "engine/async/Waits.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

Engine::Task<ReviewFlowRequest> StandInInAppReviewKit::RequestReviewFlowAsync()
{
    // Keeps the request truly asynchronous: the caller gets its answer a frame later, not within
    // the same call.
    co_await Engine::NextFrame();
    co_return ReviewFlowRequest{.Error = ReviewErrorCode::NoError, .ReviewInfo = "stand-in"};
}

// The review info is not used. LaunchFailed means that a service was missing or the popup did not
// open.
Engine::Task<ReviewErrorCode> StandInInAppReviewKit::LaunchReviewFlowAsync(std::string)
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    auto texts = MainInstaller::ResolveOrNull<ILocalizationService>();
    if (!ui || !texts)
        co_return ReviewErrorCode::LaunchFailed;
    CommonMessagePopupData data;
    data.Title = texts->Get(LocalizationKeys::ReviewStoreSheetTitle);
    data.Message = texts->Get(LocalizationKeys::ReviewStoreSheetMessage);
    data.ConfirmText = texts->Get(LocalizationKeys::CommonClose);
    data.CloseOnBackground = true;
    auto popup = co_await ui->OpenUiAsync<CommonMessagePopupPresenter>(std::move(data));
    if (!popup)
        co_return ReviewErrorCode::LaunchFailed;
    // The message being closed and its object being gone both end the wait, and both count as
    // success.
    co_await Engine::WaitUntil([popup] { return !popup || !popup->IsOpen(); });
    co_return ReviewErrorCode::NoError;
}

} // namespace Quellmark::Ui
