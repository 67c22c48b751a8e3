/*
 * Checks the shared purchase step against a store that records which products it was asked for and
 * toasts that record what the player reads. One call goes to a store that is not ready, one to no
 * store at all, and three to a ready store with differing answers. The fakes finish without
 * waiting, so the results are read directly and no loop is run.
 */
#include "game/platform/store/StorePurchase.h"

#include "game/contracts/IToastService.h"
#include "game/platform/FakeLocalization.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quellmark::StorePurchase;
using Quellmark::Contracts::IapPurchaseResult;
using Quellmark::Contracts::IapPurchaseStatus;

class RecordingStore final : public Quellmark::Contracts::IIapService
{
public:
    bool Ready = false;
    IapPurchaseStatus Status = IapPurchaseStatus::Success;
    std::vector<std::string> Asked;

    bool IsInitialized() const override { return Ready; }
    void SubscribeProductsUpdated(Engine::Callback<void()>) override {}
    void UnsubscribeProductsUpdated(const Engine::Callback<void()>&) override {}
    Engine::Task<> InitializeAsync() override { co_return; }
    // Notes the product and answers with the Status set at that moment, so a test chooses the
    // outcome before it buys.
    Engine::Task<IapPurchaseResult> PurchaseAsync(std::string productId) override
    {
        Asked.push_back(productId);
        co_return IapPurchaseResult{Status, productId, {}};
    }
    Engine::Task<> RestoreAsync() override { co_return; }
    std::string GetLocalizedPrice(const std::string&) const override { return {}; }
};

class RecordingToasts final : public Quellmark::Contracts::IToastService
{
public:
    void Show(std::string message, float duration) override
    {
        Shown.push_back(std::move(message));
        Seconds = duration;
    }
    void Hide() override {}
    std::vector<std::string> Shown;
    // The duration of the latest toast, overwritten by the next one.
    float Seconds = 0;
};

// A store whose products are not known yet is never asked, and the player reads that it is not ready;
// a ready one is asked once and its answer, a failure too, is the caller's to tell.
TEST(StorePurchaseTest, AStoreNotReadyIsNotAskedAndSaysSoAReadyOneAnswersAsItDoes)
{
    RecordingStore store;
    RecordingToasts toasts;
    Testing::FakeLocalization localization;
    localization.Texts = {{Quellmark::LocalizationKeys::ToastShopStoreNotReady, "The store isn't ready yet."}};

    auto refused = StorePurchase::BuyAsync(&store, "gems_100", &toasts, &localization).Result();
    // A refusal has the same Failed status that a ready store may answer with, so the status
    // cannot tell them apart. ReachedStore does: false here, true for the store's own failure in
    // the loop below.
    EXPECT_EQ(refused.Status, IapPurchaseStatus::Failed);
    EXPECT_FALSE(StorePurchase::ReachedStore(refused));
    EXPECT_TRUE(store.Asked.empty());
    EXPECT_EQ(toasts.Shown, std::vector<std::string>{"The store isn't ready yet."});
    EXPECT_FLOAT_EQ(toasts.Seconds, 1);
    // No store at all is a store not ready.
    EXPECT_FALSE(StorePurchase::ReachedStore(StorePurchase::BuyAsync(nullptr, "gems_100", nullptr, nullptr).Result()));

    store.Ready = true;
    for (const auto status : {IapPurchaseStatus::Success, IapPurchaseStatus::Failed, IapPurchaseStatus::InProgress})
    {
        store.Status = status;
        const auto answer = StorePurchase::BuyAsync(&store, "gems_100", &toasts, &localization).Result();
        EXPECT_EQ(answer.Status, status);
        EXPECT_TRUE(StorePurchase::ReachedStore(answer));
    }
    // One request for each of the three statuses; the refused purchase added none.
    EXPECT_EQ(store.Asked.size(), 3u);
    // Still the one toast from the refusal: the ready store's answers, Failed and InProgress among
    // them, showed nothing.
    EXPECT_EQ(toasts.Shown.size(), 1u);
}

} // namespace
