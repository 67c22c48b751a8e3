#include "backend/BackendFixture.h"

#include "game/server/wire/CouponRecords.h"
#include "game/server/wire/ServerEndpoints.h"

namespace {

namespace Wire = Quellmark::Server;
using Testing::BackendTest;
using Testing::Session;

class CouponTest : public BackendTest
{
protected:
    CouponTest()
    {
        WriteContent("coupons.json", R"({"coupons": [
            {"code": "AB12CD", "rewards": [{"item_id": "gem", "item_count": 500}, {"item_id": "random_box_7", "item_count": 1}]},
            {"code": "BOXONLY", "rewards": [{"item_id": "random_box_7", "item_count": 2}]},
            {"code": "LATER", "rewards": [{"item_id": "gold", "item_count": 5}], "start_date": "2027-01-01T00:00:00Z"},
            {"code": "GONE", "rewards": [{"item_id": "gold", "item_count": 5}], "end_date": "2026-12-01T00:00:00Z"}
        ]})");
    }

    Wire::ServerResponse<Wire::CouponUseCouponResponse> Use(const Session& session, const std::string& code)
    {
        return Call<Wire::CouponUseCouponResponse>(std::string(Wire::ServerEndpoints::UseCoupon),
                                                   Wire::CouponUseCouponRequest{code}, session.Token);
    }

    std::int64_t StoredGems(const Session& session)
    {
        Engine::JsonValue tables = LoadAll(session);
        for (const auto& table : tables.AsArray())
            if (table.Find("key")->AsString() == "currency")
                return table.Find("data")->Find("gem")->AsInt64();
        return 0;
    }
};

TEST_F(CouponTest, ACodeGivesItsRewardsOncePerAccountAlsoAfterARestart)
{
    Session player = GuestLogin("device-a");
    SaveTable(player, "currency", R"({"gem": 40, "gold": 7})");

    auto used = Use(player, "AB12CD");
    ASSERT_TRUE(used.IsSuccess()) << used.Message;
    ASSERT_TRUE(used.Data);
    EXPECT_TRUE(used.Data->Success);
    ASSERT_TRUE(used.Data->ChangedItems);
    ASSERT_EQ(used.Data->ChangedItems->size(), 2u);
    EXPECT_EQ((*used.Data->ChangedItems)[1].ItemId, "random_box_7");
    const Engine::JsonValue& balances = used.Data->UpdatedUserCurrencyData;
    EXPECT_EQ(balances.Size(), 13u);
    EXPECT_EQ(balances.Find("gem")->AsInt64(), 540) << "balances, not the amounts given";
    EXPECT_EQ(balances.Find("gold")->AsInt64(), 7);
    EXPECT_EQ(StoredGems(player), 540);

    for (bool restart : {false, true})
    {
        if (restart)
            Restart();
        auto again = Use(player, "AB12CD");
        EXPECT_TRUE(again.HasError);
        EXPECT_EQ(again.Code, 3002);
        EXPECT_FALSE(again.Data);
    }
    EXPECT_EQ(StoredGems(player), 540);

    Session other = GuestLogin("device-b");
    EXPECT_TRUE(Use(other, "AB12CD").IsSuccess()) << "another account still can";
}

TEST_F(CouponTest, WithoutAWalletCurrencyTheBalancesAreLeftToTheClient)
{
    Session player = GuestLogin("device-a");
    auto used = Use(player, "BOXONLY");
    ASSERT_TRUE(used.IsSuccess());
    EXPECT_TRUE(used.Data->UpdatedUserCurrencyData.IsNull());
    EXPECT_EQ(used.Data->ChangedItems->size(), 1u);
}

TEST_F(CouponTest, UnknownExpiredAndMalformedCodesAreRefused)
{
    Session player = GuestLogin("device-a");
    struct Case
    {
        std::string Code;
        std::int32_t Expected;
    };
    for (const Case& c : {Case{"NOSUCH", 3000}, Case{"LATER", 3001}, Case{"GONE", 3001}, Case{"ab12cd", 400},
                          Case{"", 400}, Case{"AB-12", 400}, Case{std::string(21, 'A'), 400}})
    {
        SCOPED_TRACE(c.Code);
        auto refused = Use(player, c.Code);
        EXPECT_TRUE(refused.HasError);
        EXPECT_EQ(refused.Code, c.Expected);
    }
    // A refused code is not spent: once in effect it works.
    _clock->Set(1'798'848'000'000); // 2027-01-02
    EXPECT_TRUE(Use(player, "LATER").IsSuccess());
    EXPECT_EQ(Use({}, "AB12CD").Code, 9997) << "no session";
}

} // namespace
