#include "game/platform/review/StoreReviewService.h"

#include "engine/device/LinkOpener.h"
#include "game/platform/DevLog.h"

namespace Quellmark {

StoreReviewService::StoreReviewService(Engine::ILinkOpener& linkOpener, std::string storeUrl)
    : _linkOpener(linkOpener)
    , _storeUrl(std::move(storeUrl))
{}

void StoreReviewService::RequestReview()
{
    if (!_linkOpener.Open(_storeUrl))
        DevLog::LogError("[StoreReviewService] 스토어 페이지를 열지 못했습니다.");
}

} // namespace Quellmark
