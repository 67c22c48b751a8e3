// The coupon service against a scripted server: what each answer grants and shows.

#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/coupons/CouponService.h"

#include "engine/device/Preferences.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ShopRecords.h"
#include "game/data/support/BatchLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/server/ScriptedServer.h"
#include "game/server/ServerSaveTables.h"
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
    Testing::BatchLog batches{store};
    Testing::RecordingCosmetics cosmetics;
    CouponService service{server, sync, store, granter, &cosmetics, toasts, localization, nullptr, &batches};

    const PendingCouponUse* Kept() { return Record().PendingCoupon ? &*Record().PendingCoupon : nullptr; }
    ShopProgressData& Record() { return *DataServiceExtensions::GetOrLoadData<ShopProgressData>(store); }

    static Testing::ScriptedServer::Response Failure(Server::ServerErrorKind kind, std::int32_t code = 0)
    {
        Testing::ScriptedServer::Response failure;
        failure.HasError = true;
        failure.ErrorKind = kind;
        failure.Code = code;
        return failure;
    }
};

TEST_F(CouponServiceTest, AnEmptyCodeIsNotSent)
{
    for (const char* code : {"", "   "})
        EXPECT_FALSE(Use(code));
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"enter a code", "enter a code"}));
    EXPECT_TRUE(server.Requests.empty());
    EXPECT_EQ(sync.Saves, 0);
}

// The kept use reaches the server before the code does; one that does not get there stays kept for the
// next try. A refusal and a success without data both read the same.
TEST_F(CouponServiceTest, TheKeptUseReachesTheServerBeforeTheCodeAndARefusalReadsTheSame)
{
    sync.Answers = {Answer::NotStored};
    EXPECT_FALSE(Use("AB12CD"));
    EXPECT_TRUE(server.Requests.empty()) << "a use whose record is not on the server does not go out";
    ASSERT_TRUE(Kept());
    const std::string useId = Kept()->UseId;

    server.Answers[std::string(Server::ServerEndpoints::UseCoupon)] = Testing::ScriptedServer::Response{};
    EXPECT_FALSE(Use("AB12CD"));
    ASSERT_TRUE(Kept()) << "an answer without data may follow a use that landed";
    server.Answers[std::string(Server::ServerEndpoints::UseCoupon)] = Failure(Server::ServerErrorKind::Server, 3002);
    EXPECT_FALSE(Use("AB12CD"));
    EXPECT_FALSE(Kept());
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>(3, "cannot redeem")));
    ASSERT_EQ(server.Requests.size(), 2u);
    for (const auto& request : server.Requests)
    {
        EXPECT_EQ(request.second.Find("coupon_number")->AsString(), "AB12CD");
        EXPECT_EQ(request.second.Find("use_id")->AsString(), useId) << "the kept use, tried again";
    }
    EXPECT_EQ(sync.Saves, 3);
}

// What the coupon gave is granted here, its currencies through the granter whatever balances the answer
// carries (an older server's), its profile icons and frames owned: nothing is laid over the wallet.
TEST_F(CouponServiceTest, WhatTheCouponGaveIsGrantedHereAndNoBalancesAreLaidOverTheWallet)
{
    wallet.Gem().SetValue(40);
    Answer(R"({"success": true, "changedItems": [{"item_id": "gem", "item_count": 500},
               {"item_id": "stamina", "item_count": 10}, {"item_id": "profile_frame_7", "item_count": 1}],
               "updatedUserCurrencyData": {"gem": 9999}})");
    EXPECT_TRUE(Use("AB12CD"));
    EXPECT_EQ(wallet.Gem().Value(), 40);
    EXPECT_EQ(granter.Total(StageRewardType::Gem), 500);
    EXPECT_EQ(granter.Total(StageRewardType::Stamina), 10);
    EXPECT_EQ(cosmetics.Granted, (std::vector<std::pair<bool, std::int32_t>>{{true, 7}}))
        << "the frame is the player's";
    EXPECT_TRUE(toasts.Shown.empty()) << "the reward popup shows it";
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
    EXPECT_EQ(cosmetics.Granted, (std::vector<std::pair<bool, std::int32_t>>{{true, 12}})) << "given, with no picture";
}

// The use is kept, and stored, before it goes out; what it gave and the drop of the kept use land in one
// write batch. A second answer to the same use, which finds it dropped, grants nothing.
TEST_F(CouponServiceTest, TheUseIsKeptBeforeItGoesOutAndDroppedWithItsGrantsInOneBatch)
{
    server.Held.insert(std::string(Server::ServerEndpoints::UseCoupon));
    auto used = service.UseCouponAsync("AB12CD");
    ASSERT_EQ(server.HeldCalls.size(), 1u);
    ASSERT_TRUE(Kept());
    EXPECT_EQ(Kept()->Code, "AB12CD");
    EXPECT_EQ(Kept()->UseId.size(), 32u);
    EXPECT_EQ(server.Requests[0].second.Find("use_id")->AsString(), Kept()->UseId);
    EXPECT_EQ(sync.Saves, 1) << "the kept use went first";

    granter.Batches = &batches;
    server.HeldCalls[0].TrySetResult(Testing::ScriptedServer::Success(Engine::JsonValue::Parse(
        R"({"success": true, "changedItems": [{"item_id": "gem", "item_count": 500}, {"item_id": "exp", "item_count": 30}]})")));
    ASSERT_TRUE(used.IsCompleted());
    EXPECT_TRUE(used.Result());
    EXPECT_FALSE(Kept());
    const int batch = batches.BatchOf("ShopProgressData");
    EXPECT_GT(batch, 0);
    EXPECT_EQ(batches.BatchOf("grant"), batch);
    EXPECT_EQ(granter.Total(StageRewardType::Gem), 500);

    // Two sends of one use at once (the lobby's finish and a tap): the answer that comes second pays nothing.
    const PendingCouponUse use{.Code = "XY99", .UseId = "use-9"};
    Record().PendingCoupon = use;
    auto first = service.FinishPendingAsync();
    ASSERT_EQ(server.HeldCalls.size(), 2u);
    Record().PendingCoupon.reset();
    server.HeldCalls[1].TrySetResult(Testing::ScriptedServer::Success(
        Engine::JsonValue::Parse(R"({"success": true, "changedItems": [{"item_id": "gem", "item_count": 500}]})")));
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(granter.Total(StageRewardType::Gem), 500) << "the use was no longer kept";
}

// A lost answer keeps the use, which the next use or the start's finish sends again under its id; a
// refusal drops it. The finish tells the player of a refusal and of a grant, not of another lost answer.
TEST_F(CouponServiceTest, ALostAnswerKeepsTheUseToBeSentAgainUnderItsIdAndARefusalDropsIt)
{
    const std::string endpoint(Server::ServerEndpoints::UseCoupon);
    struct Case
    {
        const char* Name;
        Testing::ScriptedServer::Response Again;
        bool Granted;
    };
    const Case cases[] = {
        {"taken",
         Testing::ScriptedServer::Success(Engine::JsonValue::Parse(
             R"({"success": true, "changedItems": [{"item_id": "stamina", "item_count": 10}]})")),
         true},
        {"lost again", Failure(Server::ServerErrorKind::Timeout), false},
        {"a handler failed", Failure(Server::ServerErrorKind::Server, 500), false},
        {"not read", Failure(Server::ServerErrorKind::Server, 400), false},
        {"refused", Failure(Server::ServerErrorKind::Server, 3002), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        granter.Granted.clear();
        toasts.Shown.clear();
        server.Requests.clear();
        Record().PendingCoupon.reset();

        for (auto kind : {Server::ServerErrorKind::Network, Server::ServerErrorKind::Timeout})
        {
            server.Answers[endpoint] = Failure(kind);
            EXPECT_FALSE(Use("AB12CD"));
        }
        ASSERT_TRUE(Kept());
        ASSERT_EQ(server.Requests.size(), 2u);
        const std::string useId = Kept()->UseId;
        EXPECT_EQ(server.Requests[1].second.Find("use_id")->AsString(), useId) << "the same code is the kept use";

        server.Answers[endpoint] = c.Again;
        auto finished = service.FinishPendingAsync();
        ASSERT_TRUE(finished.IsCompleted());
        ASSERT_EQ(server.Requests.size(), 3u);
        EXPECT_EQ(server.Requests[2].second.Find("coupon_number")->AsString(), "AB12CD");
        EXPECT_EQ(server.Requests[2].second.Find("use_id")->AsString(), useId);
        EXPECT_EQ(granter.Total(StageRewardType::Stamina), c.Granted ? 10 : 0);
        EXPECT_EQ(Kept() != nullptr, std::string_view(c.Name) != "taken" && std::string_view(c.Name) != "refused")
            << "only the server's refusals of the code drop a use that may have landed";
        const std::vector<std::string> told = c.Granted ? std::vector<std::string>{"redeemed"}
                                              : Kept()  ? std::vector<std::string>{}
                                                        : std::vector<std::string>{"cannot redeem"};
        EXPECT_EQ(std::vector<std::string>(toasts.Shown.begin() + 2, toasts.Shown.end()), told);

        // Another code first finishes the kept use; one that is still not answered holds the new code back.
        server.Requests.clear();
        server.Answers[endpoint] = Failure(Server::ServerErrorKind::Network);
        EXPECT_FALSE(Use("XY99"));
        EXPECT_EQ(server.Requests.size(), 1u);
        EXPECT_EQ(server.Requests[0].second.Find("coupon_number")->AsString(), Kept() ? Kept()->Code : "");
    }
}

// An older save has no kept use, and loads as before.
TEST_F(CouponServiceTest, AShopRecordWithoutAKeptUseLoads)
{
    ShopProgressData record;
    Engine::FromJson(Engine::JsonValue::Parse(R"({"LastDailyResetDate": "2026-12-28", "RelicGachaCount": 3})"), record);
    EXPECT_EQ(record.RelicGachaCount, 3);
    EXPECT_FALSE(record.PendingCoupon);
    record.PendingCoupon = PendingCouponUse{.Code = "AB12CD", .UseId = "u1"};
    ShopProgressData back;
    Engine::FromJson(Engine::JsonValue::Parse(Server::ServerSaveJson::Serialize(record)), back,
                     Server::ServerSaveJson::Naming);
    ASSERT_TRUE(back.PendingCoupon);
    EXPECT_EQ(back.PendingCoupon->UseId, "u1");
}

} // namespace
} // namespace Quellmark::Shop
