#include "engine/async/Waits.h"
#include "engine/device/DataFolder.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/server/ServerSession.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/shop/gems/GemPackageService.h"
#include "game/shop/purchases/IapCatalog.h"
#include "game/shop/purchases/PurchaseFulfillmentPipeline.h"
#include "game/shop/purchases/PurchaseHistory.h"
#include "game/shop/store/StandInStoreIapService.h"

namespace Testing::Faults {
namespace {

constexpr std::int32_t PackageGems = 300;

class BuyingSheet final : public Quellmark::Shop::IStandInStoreSheet
{
public:
    Engine::Task<bool> AskAsync(Quellmark::StoreListingConfig) override { co_return true; }
};

// A gem package of 300 gems, twice that on its first purchase, bought through the store of this build
// and its fulfilment, which grants the gems with the first purchase's mark and saves them durably before
// the store confirms the order. The faults fall on the saves: a durable save that fails leaves the
// order to the store, which delivers it again at the next start; it must be paid once, its gems with the
// mark of its first purchase.
class GemPackagePurchaseCall final : public FaultCall
{
public:
    std::vector<std::string> Endpoints() const override
    {
        return {std::string(Quellmark::Server::ServerEndpoints::Save),
                std::string(Quellmark::Server::ServerEndpoints::SaveBatch)};
    }
    RefusalCodes Codes() const override { return {.NotTaken = {}, .Other = {400, 413, 500}}; }
    Payment Pays() const override { return {.Gems = 2 * PackageGems}; }
    std::vector<std::string> ExpectedErrors() const override { return {"[IAP]"}; }

    void Prepare(FaultWorld& world) override
    {
        Quellmark::IapProductConfig product;
        product.Id = 30;
        product.ProductId = "gems_300";
        product.Kind = Quellmark::IapProductKind::GemPackage;
        product.RewardType = Quellmark::StageRewardType::Gem;
        product.Amount = PackageGems;
        world.Configs().AddConfigs<Quellmark::IapProductConfig>([](const auto& row) { return row.Id; },
                                                                std::vector<Quellmark::IapProductConfig>{product});
    }

    void Start(FaultWorld& world, FaultGame& game) override
    {
        _folder = std::make_unique<Engine::DataFolder>(world.DeviceFolder());
        _catalog = std::make_unique<Quellmark::Shop::IapCatalog>(world.Configs());
        _history = std::make_unique<Quellmark::Shop::PurchaseHistory>(game.stack.Data());
        _dispatcher = std::make_unique<Quellmark::Shop::RewardDispatcher>(*_catalog, _handlers);
        _pipeline = std::make_unique<Quellmark::Shop::PurchaseFulfillmentPipeline>(
            *_dispatcher, *_history, &game.stack.Batching(), game.log, game.stack.Time(), game.stack.Sync(),
            &game.stack.Session());
        _store = std::make_unique<Quellmark::Shop::StandInStoreIapService>(
            *_catalog,
            std::vector<Quellmark::StoreListingConfig>{{.ProductId = "gems_300",
                                                        .PriceText = "$4.99",
                                                        .Price = 4.99,
                                                        .CurrencyCode = "USD",
                                                        .Title = "300 gems"}},
            *_pipeline, _folder.get(), &game.stack.Session());
        _store->SetSheet(std::make_shared<BuyingSheet>());
        _packages = std::make_unique<Quellmark::Shop::GemPackageService>(
            &world.Configs(), _store.get(), &game.stack.Data(), &game.toasts, &game.localization);
        _packages->Initialize();
        _handlers[Quellmark::IapProductKind::GemPackage] =
            std::make_shared<Quellmark::Shop::GemPackageRewardHandler>(*_packages, game.granter);
        _started = _store->InitializeAsync();
    }

    void Stop() override
    {
        _packages.reset();
        _store.reset();
        _pipeline.reset();
        _dispatcher.reset();
        _handlers.clear();
        _history.reset();
        _catalog.reset();
        _folder.reset();
    }

    // The player buys the package while its first purchase is offered: a tap once it is bought is a
    // second purchase, paid for, not the same one again.
    Engine::Task<bool> TapAsync() override
    {
        if (!_packages->IsFirstPurchaseAvailable("gems_300"))
            return Already();
        return Buy(_packages.get());
    }
    // The store's start delivers again an order that a cut-off game did not confirm, while the lobby
    // opens: a kill may fall on its grant.
    Engine::Task<> EnterAsync() override { return Settle(&_started); }
    void Arrange(FaultWorld& world) override
    {
        world.RunUntil([this] { return _started.IsCompleted(); });
    }
    bool Offered(FaultWorld&) override { return _packages->IsFirstPurchaseAvailable("gems_300"); }
    // The store keeps every order until its fulfilment confirms it.
    bool Kept(FaultWorld&) override { return true; }

    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        if (_packages->IsFirstPurchaseAvailable("gems_300") != (times == 0))
            findings.push_back(times == 1 ? "the package's first purchase is still offered"
                                          : "the package's first purchase is used unpaid");
    }

private:
    static Engine::Task<bool> Buy(Quellmark::Shop::GemPackageService* packages)
    {
        const auto result = co_await packages->PurchaseAsync("gems_300");
        co_return result.IsSuccess();
    }
    static Engine::Task<> Settle(const Engine::Task<>* started)
    {
        co_await Engine::WaitUntil([started] { return started->IsCompleted(); });
        co_await Engine::Delay(1.0);
    }
    static Engine::Task<bool> Already() { co_return false; }

    std::unique_ptr<Engine::DataFolder> _folder;
    std::unique_ptr<Quellmark::Shop::IapCatalog> _catalog;
    std::unique_ptr<Quellmark::Shop::PurchaseHistory> _history;
    Quellmark::Contracts::IapRewardHandlerMap _handlers;
    std::unique_ptr<Quellmark::Shop::RewardDispatcher> _dispatcher;
    std::unique_ptr<Quellmark::Shop::PurchaseFulfillmentPipeline> _pipeline;
    std::unique_ptr<Quellmark::Shop::StandInStoreIapService> _store;
    std::unique_ptr<Quellmark::Shop::GemPackageService> _packages;
    Engine::Task<> _started;
};

[[maybe_unused]] const bool Registered =
    FaultCalls::Register("purchase.gems", [] { return std::make_unique<GemPackagePurchaseCall>(); }, "coupon");

} // namespace
} // namespace Testing::Faults
