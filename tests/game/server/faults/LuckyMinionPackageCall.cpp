#include "engine/async/Waits.h"
#include "engine/device/DataFolder.h"
#include "game/contracts/IAdService.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/meta/luckyminion/LuckyMinionFixture.h"
#include "game/meta/luckyminion/LuckyMinionIapRewardHandler.h"
#include "game/meta/luckyminion/LuckyMinionShopService.h"
#include "game/server/ServerSession.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"
#include "game/server/faults/LuckyMinionEventStart.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/shop/purchases/IapCatalog.h"
#include "game/shop/purchases/PurchaseFulfillmentPipeline.h"
#include "game/shop/purchases/PurchaseHistory.h"
#include "game/shop/store/StandInStoreIapService.h"

#include <fmt/format.h>

namespace Testing::Faults {
namespace {

// The event of a season of the player's own, whose wins the server lists apart from other players'.
Quellmark::LuckyMinionEventConfig Season(const FaultWorld& world)
{
    auto row = LuckyMinionFixture::Event();
    // Player 0 gets season 1 and player 7 gets season 8, so two players with different numbers
    // never share a season.
    row.SeasonNumber = world.Player() + 1;
    return row;
}

constexpr std::int32_t PackageId = 3;
constexpr std::int32_t PackageTickets = 10;
// A limit above one leaves room for the second purchase of a double tap. Counted subtracts from
// this same constant, so the config row and the count cannot drift apart.
constexpr std::int32_t PackageLimit = 2;

// Says yes without suspending, so a purchase never waits for a player at the sheet.
class BuyingSheet final : public Quellmark::Shop::IStandInStoreSheet
{
public:
    Engine::Task<bool> AskAsync(Quellmark::StoreListingConfig) override { co_return true; }
};

// Fills the shop's ad dependency. The one package prepared here is of the Iap type, and an ad
// asked for anyway would count as not watched.
class NoAds final : public Quellmark::Contracts::IAdService
{
public:
    Engine::Task<bool> ShowRewardedAdAsync(std::string) override { co_return false; }
};

// A Lucky Minion ticket package of 10 tickets, at most 2 a season, bought through the store of this build
// and its fulfilment, which grants the tickets and saves them durably before the store confirms the
// order. The faults fall on the saves: a durable save that fails must leave the purchase counted with
// its tickets, or neither.
class LuckyMinionPackageCall final : public FaultCall
{
public:
    std::vector<std::string> Endpoints() const override
    {
        return {std::string(Quellmark::Server::ServerEndpoints::Save),
                std::string(Quellmark::Server::ServerEndpoints::SaveBatch)};
    }
    RefusalCodes Codes() const override { return {.NotTaken = {}, .Other = {400, 413, 500}}; }
    // The gain is in tickets, which are not declared here as gold or gems; Check reads them from
    // the event instead.
    Payment Pays() const override { return {}; }
    std::vector<std::string> ExpectedErrors() const override { return {"[IAP]"}; }

    void Prepare(FaultWorld& world) override
    {
        auto& configs = world.Configs();
        PutLuckyMinionRows(configs, std::vector<Quellmark::LuckyMinionEventConfig>{Season(world)});
        PutLuckyMinionRows(configs, std::vector<Quellmark::LuckyMinionSlotConfig>{
                                        LuckyMinionFixture::Slot(1, 0, Quellmark::StageRewardType::Gem, 3000, 1)});
        // An empty set of rows leaves the event without progress rewards.
        PutLuckyMinionRows(configs, std::vector<Quellmark::LuckyMinionProgressRewardConfig>{});
        PutLuckyMinionRows(configs, std::vector<Quellmark::LuckyMinionPackageConfig>{
                                        {.Id = PackageId,
                                         .PurchaseType = Quellmark::LuckyMinionPurchaseType::Iap,
                                         .TicketAmount = PackageTickets,
                                         .IapProductId = "tickets_10",
                                         .PurchaseLimit = PackageLimit,
                                         .CycleType = Quellmark::LuckyMinionCycleType::Seasonal,
                                         .DisplayNameKey = ""}});
        Quellmark::IapProductConfig product;
        product.Id = 20;
        product.ProductId = "tickets_10";
        // Start files the reward handler under this same kind; with another kind here, the handler
        // map would have no entry for the product.
        product.Kind = Quellmark::IapProductKind::LuckyMinion;
        configs.AddConfigs<Quellmark::IapProductConfig>([](const auto& row) { return row.Id; },
                                                        std::vector<Quellmark::IapProductConfig>{product});
    }

    void Start(FaultWorld& world, FaultGame& game) override
    {
        // The event comes first because both the shop and the reward handler are given it.
        _event = StartLuckyMinionEvent(world, game, _clock, _rng, _reminders, _preferences);
        _folder = std::make_unique<Engine::DataFolder>(world.DeviceFolder());
        _catalog = std::make_unique<Quellmark::Shop::IapCatalog>(world.Configs());
        _history = std::make_unique<Quellmark::Shop::PurchaseHistory>(game.stack.Data());
        // The handler map is still empty at this point. The handler needs the shop, the shop needs
        // the store, the store the pipeline and the pipeline this dispatcher, so the map can be
        // filled only at the end of Start.
        _dispatcher = std::make_unique<Quellmark::Shop::RewardDispatcher>(*_catalog, _handlers);
        _pipeline = std::make_unique<Quellmark::Shop::PurchaseFulfillmentPipeline>(
            *_dispatcher, *_history, &game.stack.Batching(), game.log, game.stack.Time(), game.stack.Sync(),
            &game.stack.Session());
        _store = std::make_unique<Quellmark::Shop::StandInStoreIapService>(
            *_catalog,
            std::vector<Quellmark::StoreListingConfig>{{.ProductId = "tickets_10",
                                                        .PriceText = "$0.99",
                                                        .Price = 0.99,
                                                        .CurrencyCode = "USD",
                                                        .Title = "10 tickets"}},
            *_pipeline, _folder.get(), &game.stack.Session());
        _store->SetSheet(std::make_shared<BuyingSheet>());
        // Not awaited here, since Start is no coroutine; the task is kept so that EnterAsync and
        // Arrange can watch for its end.
        _started = _store->InitializeAsync();
        _shop = std::make_shared<Quellmark::LuckyMinionShopService>(Quellmark::LuckyMinionShopServiceDependencies{
            .ConfigsProvider = &world.Configs(),
            .DataService = &game.stack.Data(),
            .LuckyMinionService = _event.get(),
            .IapService = _store.get(),
            .AdService = &_ads,
            .ToastService = &game.toasts,
            .LocalizationService = &game.localization,
            .RedDotService = &game.redDots,
            .TimeService = &_clock,
        });
        _shop->Initialize();
        _handlers[Quellmark::IapProductKind::LuckyMinion] =
            std::make_shared<Quellmark::LuckyMinionIapRewardHandler>(world.Configs(), *_event, *_shop);
    }

    void Stop() override
    {
        // The shop goes before the store and the event it holds by plain pointer, the store before
        // its pipeline, catalog and folder, and the pipeline before its dispatcher and history.
        // Changing the order could leave a live object pointing at a destroyed one.
        _shop.reset();
        _store.reset();
        _pipeline.reset();
        _dispatcher.reset();
        _handlers.clear();
        _history.reset();
        _catalog.reset();
        _folder.reset();
        _event.reset();
    }

    Engine::Task<bool> TapAsync() override { return _shop->PurchaseIapAsync(PackageId); }
    // The store's start delivers again an order that a cut-off game did not confirm, while the lobby
    // opens: a kill may fall on its grant.
    Engine::Task<> EnterAsync() override { return Settle(&_started); }
    void Arrange(FaultWorld& world) override
    {
        // Lets the store finish starting, so that what follows does not meet it half started.
        world.RunUntil([this] { return _started.IsCompleted(); });
    }
    // One or two counted purchases end the offer. A package absent from the shop's list counts as
    // -1 and is not offered either.
    bool Offered(FaultWorld&) override { return Counted() == 0; }
    // The store keeps every order until its fulfilment confirms it.
    bool Kept(FaultWorld&) override { return true; }

    // Tickets are measured against the shop's own count, not against times: one counted purchase
    // needs 10 tickets and two need 20. With times at 1 a count of 1 or 2 passes; with times at 0
    // the count must stay below 1. A missing package counts as -1 and would need -10 tickets, so
    // it shows up as a finding rather than passing as no purchase.
    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        // The player may have bought a second package by tapping twice.
        if (_event->Tickets() != PackageTickets * Counted() || (Counted() >= 1) != (times == 1))
            findings.push_back(fmt::format("{} tickets where {} purchase{} of {} tickets {} counted", _event->Tickets(),
                                           Counted(), Counted() == 1 ? "" : "s", PackageTickets,
                                           Counted() == 1 ? "is" : "are"));
    }

private:
    // Derives the purchases from what the shop says is left: with a limit of 2 and 1 remaining, 1
    // was bought. The -1 keeps a package that is not listed apart from one never bought.
    std::int32_t Counted() const
    {
        for (const auto& package : _shop->GetPackages())
            if (package.Config.Id == PackageId)
                return PackageLimit - package.RemainingCount;
        return -1;
    }

    // Polls the start through a pointer instead of awaiting it, which leaves the member task in
    // place for Arrange to query. The task must outlive this wait. A further second passes before
    // the entry counts as finished.
    static Engine::Task<> Settle(const Engine::Task<>* started)
    {
        co_await Engine::WaitUntil([started] { return started->IsCompleted(); });
        co_await Engine::Delay(1.0);
    }

    // The event and the shop are given this clock, while the fulfilment pipeline takes the time
    // service of the game's stack.
    FixedClock _clock{Engine::DateTime::FromParts(2026, 12, 28, 12, 0, 0, 0, Engine::DateTimeKind::Utc)};
    FixedRng _rng;
    RecordingReminders _reminders;
    Engine::MemoryPreferences _preferences;
    NoAds _ads;
    // Members are destroyed in reverse order of declaration, so from here down the order gives the
    // same teardown as Stop: shop first, event last. A new member belongs after the ones it refers
    // to.
    std::shared_ptr<Quellmark::LuckyMinionService> _event;
    std::unique_ptr<Engine::DataFolder> _folder;
    std::unique_ptr<Quellmark::Shop::IapCatalog> _catalog;
    std::unique_ptr<Quellmark::Shop::PurchaseHistory> _history;
    Quellmark::Contracts::IapRewardHandlerMap _handlers;
    std::unique_ptr<Quellmark::Shop::RewardDispatcher> _dispatcher;
    std::unique_ptr<Quellmark::Shop::PurchaseFulfillmentPipeline> _pipeline;
    std::unique_ptr<Quellmark::Shop::StandInStoreIapService> _store;
    Engine::Task<> _started;
    std::shared_ptr<Quellmark::LuckyMinionShopService> _shop;
};

// Initialising this constant is what registers the call; nothing reads its value. The factory
// builds a fresh call object each time it is invoked.
[[maybe_unused]] const bool Registered =
    FaultCalls::Register("luckyminion.package", [] { return std::make_unique<LuckyMinionPackageCall>(); });

} // namespace
} // namespace Testing::Faults
