// The coupon service against a scripted server: what each answer grants and shows.

#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/coupons/CouponService.h"

#include "engine/device/Preferences.h"
#include "game/data/models/WalletModel.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/server/ScriptedServer.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/shop/support/PurchaseFakes.h"

#include <gtest/gtest.h>

namespace Quellmark::Shop {
namespace {

using Answer = Testing::ScriptedSync::Answer;

class CouponServiceTest : public ::testing::Test
{
protected:
    CouponServiceTest()
    {
        localization.Texts = {{LocalizationKeys::CouponEmpty, "enter a code"},
                              {LocalizationKeys::CouponFailed, "cannot redeem"},
                              {LocalizationKeys::CouponSuccess, "redeemed"}};
    }

    bool Use(std::string code)
    {
        auto used = service.UseCouponAsync(std::move(code));
        EXPECT_TRUE(used.IsCompleted());
        return used.Result();
    }

    void Answer(const std::string& json)
    {
        server.Answers[std::string(Server::ServerEndpoints::UseCoupon)] =
            Testing::ScriptedServer::Success(Engine::JsonValue::Parse(json));
    }

    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    WalletModel wallet{store};
    Testing::ScriptedServer server;
    Testing::ScriptedSync sync;
    Testing::RecordingGranter granter;
    Testing::RecordingToasts toasts;
    Testing::FakeLocalization localization;
    CouponService service{server, sync, granter, wallet, toasts, localization, nullptr};
};

TEST_F(CouponServiceTest, AnEmptyCodeIsNotSent)
{
    for (const char* code : {"", "   "})
        EXPECT_FALSE(Use(code));
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"enter a code", "enter a code"}));
    EXPECT_TRUE(server.Requests.empty());
    EXPECT_EQ(sync.Saves, 0);
}

TEST_F(CouponServiceTest, TheWalletReachesTheServerBeforeTheCodeAndARefusalReadsTheSame)
{
    sync.Answers = {Answer::NotStored};
    EXPECT_FALSE(Use("AB12CD"));
    EXPECT_TRUE(server.Requests.empty()) << "balances that would replace an unsent wallet are not asked for";

    // A refusal, and a success without data, both read coupon.failed.
    Testing::ScriptedServer::Response refused;
    refused.HasError = true;
    refused.Code = 3002;
    server.Answers[std::string(Server::ServerEndpoints::UseCoupon)] = refused;
    EXPECT_FALSE(Use("AB12CD"));
    server.Answers[std::string(Server::ServerEndpoints::UseCoupon)] = Testing::ScriptedServer::Response{};
    EXPECT_FALSE(Use("AB12CD"));
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>(3, "cannot redeem")));
    ASSERT_EQ(server.Requests.size(), 2u);
    EXPECT_EQ(server.Requests[0].second.Find("coupon_number")->AsString(), "AB12CD");
    EXPECT_EQ(sync.Saves, 3);
}

TEST_F(CouponServiceTest, TheServersBalancesReplaceTheWalletAndTheRestIsGrantedHere)
{
    wallet.Gem().SetValue(40);
    Answer(R"({"success": true, "changedItems": [{"item_id": "gem", "item_count": 500},
               {"item_id": "stamina", "item_count": 10}, {"item_id": "profile_icon_3", "item_count": 1}],
               "updatedUserCurrencyData": {"gem": 540}})");
    EXPECT_TRUE(Use("AB12CD"));
    EXPECT_EQ(wallet.Gem().Value(), 540) << "the balance, not a second grant";
    EXPECT_EQ(granter.Total(StageRewardType::Gem), 0);
    EXPECT_EQ(granter.Total(StageRewardType::Stamina), 10);
    EXPECT_TRUE(toasts.Shown.empty()) << "the reward popup shows it";

    // Without balances every item is granted here.
    Answer(
        R"({"success": true, "changedItems": [{"item_id": "Gem", "item_count": 500}], "updatedUserCurrencyData": null})");
    EXPECT_TRUE(Use("XY99"));
    EXPECT_EQ(granter.Total(StageRewardType::Gem), 500);
}

TEST_F(CouponServiceTest, ACouponWithNothingToShowSaysItWasRedeemed)
{
    for (const char* json :
         {R"({"success": true, "changedItems": []})",
          R"({"success": false, "changedItems": [{"item_id": "profile_frame_12", "item_count": 1}]})"})
    {
        Answer(json);
        EXPECT_TRUE(Use("AB12CD"));
    }
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>(2, "redeemed")));
}

} // namespace
} // namespace Quellmark::Shop
