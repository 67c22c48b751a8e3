/*
 * Runs the review kit's two steps in one coroutine, first asking for a review flow and then
 * launching it with the info received. An error code from either step, or a standard exception on
 * the way, is logged and leads to OpenStorePage.
 */
#include "game/platform/review/StoreReviewService.h"

#include "engine/device/LinkOpener.h"
#include "game/platform/DevLog.h"
#include "game/platform/review/IInAppReviewKit.h"

#include <exception>

namespace Quellmark {

StoreReviewService::StoreReviewService(IInAppReviewKit& kit, Engine::ILinkOpener* linkOpener, std::string storeUrl)
    : _kit(kit)
    , _linkOpener(linkOpener)
    , _storeUrl(std::move(storeUrl))
{}

void StoreReviewService::RequestReview()
{
    // Nobody awaits this task, so the coroutine has to deal with its failures itself.
    RequestReviewAsync();
}

Engine::Task<> StoreReviewService::RequestReviewAsync()
{
    std::string exceptionMessage;
    try
    {
        const ReviewFlowRequest request = co_await _kit.RequestReviewFlowAsync();
        if (request.Error != ReviewErrorCode::NoError)
        {
            DevLog::LogError("[StoreReviewService] 리뷰 요청 실패: " + Engine::EnumToString(request.Error));
            OpenStorePage();
            co_return;
        }
        const ReviewErrorCode launched = co_await _kit.LaunchReviewFlowAsync(request.ReviewInfo);
        if (launched != ReviewErrorCode::NoError)
        {
            DevLog::LogError("[StoreReviewService] 리뷰 창 실행 실패: " + Engine::EnumToString(launched));
            OpenStorePage();
        }
        // Without this return a finished review would run on into the exception path below the
        // catch.
        co_return;
    }
    catch (const std::exception& error)
    {
        // Copied, since the text behind what() need not outlive the handler.
        exceptionMessage = error.what();
    }
    DevLog::LogError("[StoreReviewService] 인앱 리뷰 호출 중 예외: " + exceptionMessage);
    OpenStorePage();
}

void StoreReviewService::OpenStorePage()
{
    // Open is tried last, and a false from it is logged just like a missing opener or address.
    if (_linkOpener == nullptr || _storeUrl.empty() || !_linkOpener->Open(_storeUrl))
        DevLog::LogError("[StoreReviewService] 스토어 페이지를 열지 못했습니다.");
}

} // namespace Quellmark
