/*
 * Checks the sale of gem packages from the catalogue to the paid gems, over a purchase chain with
 * a store, a saved record and a recording granter. The fixture joins the gem service and its
 * reward handler to that chain; Buy sends a product through the service, and the handler pays out
 * once the store has approved. The first purchase of a package pays double, and which packages
 * have used that bonus is kept in the save. Restart rebuilds the service over the same saved data,
 * so it must run after the chain is up and renew the handler too.
 */
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/gems/GemPackageService.h"

#include "game/data/records/PackageRecords.h"
#include "game/shop/support/PurchaseChain.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Quellmark::Shop {
namespace {

// The kind defaults to a gem package; a test passes another kind to get a product the catalogue
// must leave out.
IapProductConfig Product(std::int32_t id, std::string productId, std::int32_t amount,
                         IapProductKind kind = IapProductKind::GemPackage)
{
    IapProductConfig row;
    row.Id = id;
    row.ProductId = std::move(productId);
    row.Kind = kind;
    row.RewardType = StageRewardType::Gem;
    row.Amount = amount;
    return row;
}

// Only the id and the price text vary. The values are positional, so a new field in
// StoreListingConfig would shift them.
StoreListingConfig Listing(std::string productId, std::string priceText)
{
    return {std::move(productId), std::move(priceText), 1.0, "USD", "Gems"};
}

// The chain's start-up as the game's: the gem packages and their handler join after the pipeline.
class GemPackageServiceTest : public ::testing::Test
{
protected:
    // Passes false because the chain is already running once constructed; here only the service
    // and the handler are added.
    GemPackageServiceTest()
    {
        chain.localization.Texts[LocalizationKeys::ToastShopStoreNotReady] = "store not ready";
        Restart(false);
    }

    // The order counts. The service takes raw pointers to the chain's store and data, so the chain
    // starts first. The handler holds a reference to the service, so it is replaced right after
    // it; until then the map still has a handler pointing at the service just destroyed, and no
    // purchase may run in between.
    void Restart(bool newRun = true)
    {
        if (newRun)
            chain.Start();
        packages = std::make_unique<GemPackageService>(&chain.configs, chain.store.get(), chain.data.get(),
                                                       &chain.toasts, &chain.localization);
        packages->Initialize();
        chain.handlers[IapProductKind::GemPackage] =
            std::make_shared<GemPackageRewardHandler>(*packages, chain.granter);
    }

    Contracts::IapPurchaseResult Buy(const std::string& productId)
    {
        return chain.Run(packages->PurchaseAsync(productId));
    }

    // The rows are deliberately out of id order. "coins" has the lowest id but another kind, and
    // "gems_none" is a gem package worth 0 gems, for the refusal test.
    Testing::PurchaseChain chain{{Product(30, "gems_1000", 1000), Product(10, "gems_100", 100),
                                  Product(20, "gems_500", 500), Product(5, "coins", 50, IapProductKind::Currency),
                                  Product(40, "gems_none", 0)},
                                 {Listing("gems_100", "$0.99"), Listing("gems_500", "$4.99"),
                                  Listing("gems_1000", "$9.99"), Listing("gems_none", "$0.10")}};
    std::unique_ptr<GemPackageService> packages;
};

// The ids 30, 10, 20 and 40 come back as 10, 20, 30 and 40. The currency product with id 5 is
// filtered out, while the package of 0 gems stays listed.
TEST_F(GemPackageServiceTest, TheCatalogueHoldsTheGemPackagesByIdWithTheStoresPrices)
{
    std::vector<std::string> ids;
    for (const auto& row : packages->Packages())
        ids.push_back(row.ProductId);
    EXPECT_EQ(ids, (std::vector<std::string>{"gems_100", "gems_500", "gems_1000", "gems_none"}));
    EXPECT_TRUE(packages->IsIapReady());
    EXPECT_EQ(packages->GetLocalizedPrice("gems_500"), "$4.99");
}

// The first purchase pays 100 x 2 = 200 gems. After the restart the bonus is still used up, so the
// second adds 100 and the total is 300. The id is stored once although it was bought twice.
TEST_F(GemPackageServiceTest, AHundredGemPackagePaysTwoHundredThenAHundredAlsoAfterARestart)
{
    ASSERT_TRUE(packages->IsFirstPurchaseAvailable("gems_100"));
    EXPECT_TRUE(Buy("gems_100").IsSuccess());
    EXPECT_EQ(chain.granter.Total(StageRewardType::Gem), 200);
    EXPECT_FALSE(packages->IsFirstPurchaseAvailable("gems_100"));
    EXPECT_TRUE(packages->IsFirstPurchaseAvailable("gems_500")) << "each package has its own bonus";

    Restart();
    EXPECT_FALSE(packages->IsFirstPurchaseAvailable("gems_100"));
    EXPECT_TRUE(Buy("gems_100").IsSuccess());
    EXPECT_EQ(chain.granter.Total(StageRewardType::Gem), 300);
    EXPECT_EQ(chain.data->GetData<GemPackageProgressData>()->PurchasedProductIds,
              (std::vector<std::string>{"gems_100"}));
    EXPECT_TRUE(chain.toasts.Shown.empty());
}

TEST_F(GemPackageServiceTest, AFailedOrRefusedPurchaseToastsAndUsesNoBonus)
{
    // Makes the purchase sheet decline, so this purchase fails at the store and not at the reward.
    chain.sheet->Answers = {false};
    EXPECT_EQ(Buy("gems_100").Status, Contracts::IapPurchaseStatus::Failed);
    {
        // The failed grant is expected to log an error naming the product; the inner scope limits
        // that expectation to this one purchase.
        Testing::ExpectLogError refused("gems_none");
        EXPECT_FALSE(Buy("gems_none").IsSuccess()) << "a package of no gems grants nothing";
    }
    EXPECT_EQ(chain.toasts.Shown, (std::vector<std::string>{"purchase failed", "purchase failed"}));
    // A purchase that ended without gems must leave the doubled first purchase available, whether
    // the sheet declined it or the reward was refused.
    EXPECT_TRUE(packages->IsFirstPurchaseAvailable("gems_100"));
    EXPECT_TRUE(packages->IsFirstPurchaseAvailable("gems_none"));
    EXPECT_FALSE(packages->IsFirstPurchaseAvailable(""));
    EXPECT_FALSE(packages->ConsumeFirstPurchase(""));
    EXPECT_EQ(chain.granter.Total(StageRewardType::Gem), 0);
}

TEST_F(GemPackageServiceTest, AStoreNotYetReadyIsNotAsked)
{
    // The running chain is taken down and its parts are rebuilt by hand, each after those it
    // refers to: the history needs the data, the dispatcher the catalogue, and the pipeline both
    // the dispatcher and the history.
    chain.Stop();
    chain.folderLock = std::make_unique<Engine::DataFolder>(chain.folder.Path());
    chain.data = std::make_unique<Testing::RecordStore>(chain.preferences);
    chain.catalog = std::make_unique<IapCatalog>(chain.configs);
    chain.history = std::make_unique<PurchaseHistory>(*chain.data);
    chain.dispatcher = std::make_unique<RewardDispatcher>(*chain.catalog, chain.handlers);
    chain.pipeline = std::make_unique<PurchaseFulfillmentPipeline>(*chain.dispatcher, *chain.history, &chain.gate,
                                                                   chain.broker, chain.clock, chain.sync);
    // The store is constructed but not started, so it reports itself as not ready.
    StandInStoreIapService store(*chain.catalog, {Listing("gems_100", "$0.99")}, *chain.pipeline,
                                 chain.folderLock.get());
    GemPackageService waiting(&chain.configs, &store, chain.data.get(), &chain.toasts, &chain.localization);
    waiting.Initialize();
    EXPECT_FALSE(waiting.IsIapReady());
    EXPECT_EQ(chain.Run(waiting.PurchaseAsync("gems_100")).Message, "store_not_ready");
    EXPECT_EQ(chain.toasts.Shown, (std::vector<std::string>{"store not ready"}));
    // The service turns the purchase away before the sheet is shown.
    EXPECT_TRUE(chain.sheet->Asked.empty());
}

// Tries a null store and null toasts. The configs are null in both cases too, but the last case
// shows that this alone is accepted and just gives an empty catalogue.
TEST_F(GemPackageServiceTest, EveryCollaboratorButTheConfigsIsRequired)
{
    EXPECT_THROW(GemPackageService(nullptr, nullptr, chain.data.get(), &chain.toasts, &chain.localization),
                 Engine::ArgumentNullError);
    EXPECT_THROW(GemPackageService(nullptr, chain.store.get(), chain.data.get(), nullptr, &chain.localization),
                 Engine::ArgumentNullError);
    GemPackageService noConfigs(nullptr, chain.store.get(), chain.data.get(), &chain.toasts, &chain.localization);
    EXPECT_TRUE(noConfigs.Packages().empty());
}

} // namespace
} // namespace Quellmark::Shop
