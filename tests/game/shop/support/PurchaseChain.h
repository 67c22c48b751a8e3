/*
 * Builds the whole purchase path for tests and can take it down and build it again as a restart
 * would. A purchase goes from the store, past its sheet, to the pipeline, which uses the
 * dispatcher to reach the handler for the product's kind and the history to know what was granted.
 * Start makes these pieces anew, while the preferences, the folder, the clock and the recording
 * fakes stay, so tests can compare totals over several runs. Tests advance the loop through Run or
 * RunFrames, since nothing else moves it.
 */
#pragma once

#include "engine/device/Preferences.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/MessageBrokerService.h"
#include "game/data/support/BatchLog.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/server/ServerSession.h"
#include "game/shop/membership/MembershipService.h"
#include "game/shop/purchases/EntitlementService.h"
#include "game/shop/purchases/IapCatalog.h"
#include "game/shop/purchases/IapRewardHandlers.h"
#include "game/shop/purchases/PurchaseFulfillmentPipeline.h"
#include "game/shop/purchases/PurchaseHistory.h"
#include "game/shop/store/StandInStoreIapService.h"
#include "game/shop/support/PurchaseFakes.h"
#include "support/TempFolder.h"

#include "engine/async/Loop.h"
#include "engine/device/DataFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace Testing {

// Answers the store's sheet as the test chose, at once (buy when nothing is queued); counts the asks.
class AnsweringSheet final : public Quellmark::Shop::IStandInStoreSheet
{
public:
    std::deque<bool> Answers;
    std::vector<std::string> Asked;

    // With Answers at {false}, the first ask is refused and the next one accepted, because the
    // queue is then empty. The product is noted whatever the answer is.
    Engine::Task<bool> AskAsync(Quellmark::StoreListingConfig listing) override
    {
        Asked.push_back(listing.ProductId);
        bool answer = Answers.empty() || Answers.front();
        if (!Answers.empty())
            Answers.pop_front();
        co_return answer;
    }
};

// What the start-up builds for purchases, over a save and a data folder that outlive a restart: the
// catalogue, the history, the handlers, the pipeline, the stand-in store and the memberships.
class PurchaseChain
{
public:
    PurchaseChain(std::vector<Quellmark::IapProductConfig> products,
                  std::vector<Quellmark::StoreListingConfig> listings,
                  std::vector<Quellmark::MembershipConfig> memberships = {},
                  std::vector<Quellmark::MembershipDailyRewardConfig> daily = {})
        : _listings(std::move(listings))
        , _memberships(std::move(memberships))
        , _daily(std::move(daily))
    {
        // Filled once here; each Start builds a new catalogue over the same configs.
        configs.AddConfigs<Quellmark::IapProductConfig>([](const auto& row) { return row.Id; }, products);
        localization.Texts = {{Quellmark::LocalizationKeys::ToastMembershipNotFound, "no such membership"},
                              {Quellmark::LocalizationKeys::ToastShopPurchaseFailed, "purchase failed"}};
        // The nodes are registered before Start, which creates the membership service that works
        // with them.
        for (const auto& row : _memberships)
            redDots.RegisterNode(Quellmark::Contracts::RedDotPaths::MembershipNode(row.MembershipId));
        Start();
    }

    // Member order alone would destroy the entitlements before the handlers, which hold a raw
    // pointer to them. Stop clears the handlers first.
    ~PurchaseChain() { Stop(); }

    // Takes the pieces down against the order in which Start builds them, as later ones hold
    // pointers or references to earlier ones. The granter outlives the run, so its pointer is
    // cleared before the batches go. Resetting an empty pointer does nothing, so a second call is
    // harmless.
    void Stop()
    {
        memberships.reset();
        store.reset();
        pipeline.reset();
        dispatcher.reset();
        handlers.clear();
        history.reset();
        entitlements.reset();
        catalog.reset();
        granter.Batches = nullptr;
        batches.reset();
        data.reset();
        folderLock.reset();
    }

    // A new run on the same save and folder; the store's start-up runs over the next frame, which
    // passes here unless `storeStarts` is false.
    void Start(bool storeStarts = true)
    {
        // Ends the last run first, so the folder and the save are not held by two runs at once.
        Stop();
        folderLock = std::make_unique<Engine::DataFolder>(folder.Path());
        data = std::make_unique<RecordStore>(preferences);
        batches = std::make_unique<BatchLog>(*data);
        granter.Batches = batches.get();
        catalog = std::make_unique<Quellmark::Shop::IapCatalog>(configs);
        entitlements = std::make_shared<Quellmark::Shop::EntitlementService>(*data, clock);
        history = std::make_unique<Quellmark::Shop::PurchaseHistory>(*data);
        handlers[Quellmark::IapProductKind::Currency] =
            std::make_shared<Quellmark::Shop::CurrencyRewardHandler>(&granter);
        handlers[Quellmark::IapProductKind::Entitlement] =
            std::make_shared<Quellmark::Shop::EntitlementRewardHandler>(entitlements.get());
        dispatcher = std::make_unique<Quellmark::Shop::RewardDispatcher>(*catalog, handlers);
        pipeline = std::make_unique<Quellmark::Shop::PurchaseFulfillmentPipeline>(*dispatcher, *history, &gate, broker,
                                                                                  clock, sync, session);
        store = std::make_unique<Quellmark::Shop::StandInStoreIapService>(*catalog, _listings, *pipeline,
                                                                          folderLock.get(), session);
        // Each new store gets the chain's own sheet, so a sheet that a test set on the store
        // itself lasts until the next Start.
        store->SetSheet(sheet);
        started = store->InitializeAsync();
        memberships = std::make_unique<Quellmark::Shop::MembershipService>(
            _memberships, _daily, entitlements.get(), store.get(), &granter, data.get(), &clock, &broker, &toasts,
            &localization, &redDots, batches.get());
        memberships->Initialize();
        // The membership handler wraps the plain one, which is read from the map before the
        // assignment replaces it. It needs the membership service, and that needs the store, so it
        // cannot be put in earlier. It is in place before the frames below let the store deliver
        // orders it kept.
        handlers[Quellmark::IapProductKind::Entitlement] = std::make_shared<Quellmark::Shop::MembershipRewardHandler>(
            handlers[Quellmark::IapProductKind::Entitlement], *memberships);
        // When false, the store is left in its start-up and the test runs the frames itself.
        if (storeStarts)
            loop.RunFrames(2);
    }

    // Also takes a Task<>, as a function returning void may return a void expression.
    template <typename T>
    T Run(Engine::Task<T> task)
    {
        // The cap of ten frames makes a task that never completes fail the check below instead of
        // hanging the test.
        for (int frame = 0; frame < 10 && !task.IsCompleted(); ++frame)
            loop.RunFrames(1);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    // Declared first and so destroyed last, after the store and the tasks that may be waiting on
    // it.
    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    // Comes before folderLock so that the directory outlives the object opened on it.
    TempFolder folder;
    std::unique_ptr<Engine::DataFolder> folderLock;
    Tavrik::DataExtensions::ConfigsProvider configs;
    Engine::MemoryPreferences preferences;
    std::unique_ptr<RecordStore> data;
    // The memberships' write batches; the fulfilment keeps its own gate.
    std::unique_ptr<BatchLog> batches;
    FixedClock clock{Engine::DateTime::FromParts(2026, 12, 30, 9, 0, 0, 0, Engine::DateTimeKind::Utc)};
    RecordingGranter granter;
    CountingGate gate;
    ScriptedSync sync;
    Tavrik::Services::MessageBrokerService broker;
    RecordingToasts toasts;
    FakeLocalization localization;
    RecordingRedDots redDots;
    // Shared by all runs, so queued answers and the list of asks carry over a restart.
    std::shared_ptr<AnsweringSheet> sheet = std::make_shared<AnsweringSheet>();
    Quellmark::Contracts::IapRewardHandlerMap handlers;
    std::unique_ptr<Quellmark::Shop::IapCatalog> catalog;
    std::shared_ptr<Quellmark::Shop::EntitlementService> entitlements;
    std::unique_ptr<Quellmark::Shop::PurchaseHistory> history;
    std::unique_ptr<Quellmark::Shop::RewardDispatcher> dispatcher;
    std::unique_ptr<Quellmark::Shop::PurchaseFulfillmentPipeline> pipeline;
    std::unique_ptr<Quellmark::Shop::StandInStoreIapService> store;
    std::unique_ptr<Quellmark::Shop::MembershipService> memberships;
    // Holds the store's start-up task while frames are run for it.
    Engine::Task<> started;
    // The account logged in, when a test plays one; read at each start.
    const Quellmark::Server::IServerSession* session = nullptr;

private:
    // Kept because Start passes these rows to a new store and a new membership service on each
    // run.
    std::vector<Quellmark::StoreListingConfig> _listings;
    std::vector<Quellmark::MembershipConfig> _memberships;
    std::vector<Quellmark::MembershipDailyRewardConfig> _daily;
};

} // namespace Testing
