#pragma once

#include "framework/services/TypeKey.h"

#include <string>

namespace Engine {
class ILinkOpener;
}

namespace Quellmark {

// Sends the player to rate the game in the store. The game learns nothing of what they wrote.
class IStoreReviewService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IStoreReviewService> Declared{"Quellmark",
                                                                                     "IStoreReviewService"};

    virtual ~IStoreReviewService() = default;
    virtual void RequestReview() = 0;
};

// This device has no in-app review flow to start, so the review is written on the game's store page,
// opened in the browser.
class StoreReviewService final : public IStoreReviewService
{
public:
    StoreReviewService(Engine::ILinkOpener& linkOpener, std::string storeUrl);

    void RequestReview() override;

private:
    Engine::ILinkOpener& _linkOpener;
    std::string _storeUrl;
};

} // namespace Quellmark
