#pragma once

#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "framework/services/TypeKey.h"

#include <memory>
#include <string>

namespace Engine {
class ILinkOpener;
}

namespace Quellmark {

class IInAppReviewKit;

// Sends the player to rate the game in the store. The game learns nothing of what they wrote.
class IStoreReviewService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IStoreReviewService> Declared{"Quellmark",
                                                                                     "IStoreReviewService"};

    virtual ~IStoreReviewService() = default;
    // Runs in the background; returns at once.
    virtual void RequestReview() = 0;
};

// Starts the store's in-app review. Whatever step of it fails, the game's store page opens in the
// browser instead, and the failure is logged: the player who asked to rate is never left with nothing.
class StoreReviewService final : public IStoreReviewService, public std::enable_shared_from_this<StoreReviewService>
{
public:
    // Without a link opener or a store page, a failed review opens nothing.
    StoreReviewService(IInAppReviewKit& kit, Engine::ILinkOpener* linkOpener, std::string storeUrl);

    void RequestReview() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    Engine::Task<> RequestReviewAsync();
    void OpenStorePage();

    IInAppReviewKit& _kit;
    Engine::ILinkOpener* _linkOpener;
    std::string _storeUrl;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
