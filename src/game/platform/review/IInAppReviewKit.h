#pragma once

#include "engine/async/Task.h"
#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string>

namespace Quellmark {

// How a step of the store's in-app review ended.
enum class ReviewErrorCode : std::int32_t
{
    NoError = 0,
    StoreNotFound = 1,
    RequestFailed = 2,
    LaunchFailed = 3,
};
ENGINE_ENUM_NAMES(ReviewErrorCode, NoError, StoreNotFound, RequestFailed, LaunchFailed)

// The store's answer to a request for a review flow: the information that launching it needs.
struct ReviewFlowRequest
{
    ReviewErrorCode Error = ReviewErrorCode::NoError;
    std::string ReviewInfo;
};

// The store's in-app review: first a flow is requested, then it is launched over the game. Neither
// tells whether the player wrote a review.
class IInAppReviewKit
{
public:
    virtual ~IInAppReviewKit() = default;

    virtual Engine::Task<ReviewFlowRequest> RequestReviewFlowAsync() = 0;
    virtual Engine::Task<ReviewErrorCode> LaunchReviewFlowAsync(std::string reviewInfo) = 0;
};

} // namespace Quellmark
