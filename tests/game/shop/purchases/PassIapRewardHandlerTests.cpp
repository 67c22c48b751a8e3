/*
 * Checks how PassIapRewardHandler finds the pass track that a bought product opens. It searches
 * real PassTrackConfig rows by product id and unlock method, then calls the pass service, here a
 * recorder that keeps the ids it was given. A product without a match or without an id logs an
 * error and returns false, and no track is opened.
 */
#include "game/shop/purchases/IapRewardHandlers.h"

#include "engine/core/Error.h"
#include "framework/data/ConfigsProvider.h"
#include "game/contracts/IPassService.h"
#include "game/data/configs/PassConfigs.h"
#include "game/data/support/NeutralPasses.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Quellmark::Shop {
namespace {

// Records the tracks that purchases opened and answers nothing else.
class RecordingPassUnlocks final : public ::Testing::NeutralPasses
{
public:
    std::vector<std::pair<std::int32_t, std::int32_t>> Granted;

    void GrantTrackUnlock(std::int32_t passId, std::int32_t trackIndex) override
    {
        Granted.emplace_back(passId, trackIndex);
    }
};

// The rows share one product id and one track index, so the pass id and the unlock method are all
// that can decide between them.
PassTrackConfig Track(std::int32_t pass, PassUnlockMethod method)
{
    PassTrackConfig row;
    row.PassId = pass;
    row.TrackIndex = 1;
    row.UnlockMethod = method;
    row.IapProductId = "premium";
    return row;
}

IapProductConfig Product(std::int32_t id, std::string productId)
{
    IapProductConfig row;
    row.Id = id;
    row.ProductId = std::move(productId);
    row.Kind = IapProductKind::Pass;
    return row;
}

TEST(PassIapRewardHandlerTest, APurchaseOpensTheFirstStoreTrackThatSellsItsProduct)
{
    Tavrik::DataExtensions::ConfigsProvider configs;
    // The key must be unique per row; here the rows get 11, 21 and 31.
    configs.AddConfigs<PassTrackConfig>([](const PassTrackConfig& row) { return row.PassId * 10 + row.TrackIndex; },
                                        std::vector<PassTrackConfig>{Track(1, PassUnlockMethod::Gem),
                                                                     Track(2, PassUnlockMethod::Iap),
                                                                     Track(3, PassUnlockMethod::Iap)});
    RecordingPassUnlocks passes;
    PassIapRewardHandler handler{&configs, &passes};

    EXPECT_TRUE(handler.HandleAsync(Product(1, "premium")).Result());
    // Pass 1 sells the same product id but opens by gems, so it is passed over. Pass 2 is the
    // first store track, and pass 3 stays closed.
    EXPECT_EQ(passes.Granted, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 1}}));

    {
        Testing::ExpectLogError expected{"[PassIap] 패스 유료트랙 정의를 찾지 못함 productId=other"};
        EXPECT_FALSE(handler.HandleAsync(Product(2, "other")).Result());
    }
    {
        Testing::ExpectLogError expected{"[PassIap] 상품 ID 누락 id=3"};
        EXPECT_FALSE(handler.HandleAsync(Product(3, "")).Result());
    }
    EXPECT_EQ(passes.Granted.size(), 1u);
    EXPECT_THROW(PassIapRewardHandler(nullptr, &passes), Engine::ArgumentNullError);
}

} // namespace
} // namespace Quellmark::Shop
