#pragma once

#include "game/platform/review/IInAppReviewKit.h"

namespace Quellmark::Ui {

// The store's in-app review on a machine without a store: a plainly labelled message stands in for
// the store's review window and says that nothing is sent. The flow is granted on the next frame and
// launching it ends when the player closes the message.
class StandInInAppReviewKit final : public IInAppReviewKit
{
public:
    Engine::Task<ReviewFlowRequest> RequestReviewFlowAsync() override;
    Engine::Task<ReviewErrorCode> LaunchReviewFlowAsync(std::string reviewInfo) override;
};

} // namespace Quellmark::Ui
