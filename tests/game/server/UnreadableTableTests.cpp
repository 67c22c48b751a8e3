#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/ShopRecords.h"
#include "game/server/KilledGame.h"
#include "game/server/PendingOperation.h"
#include "game/server/wire/GameDataRecords.h"
#include "game/server/wire/ServerEndpoints.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using namespace Quellmark::Server;

class UnreadableTableTest : public Testing::KilledGameTest
{
protected:
    // The server's copy of a table as it holds it.
    Engine::JsonValue ServerCopy(const std::string& key)
    {
        auto answer = Run(Game().Server().PostAsync<std::vector<GameDataItem>>(ServerEndpoints::LoadAll));
        EXPECT_TRUE(answer.IsSuccess());
        for (const GameDataItem& item : answer.Data.value_or(std::vector<GameDataItem>{}))
            if (item.Key == key)
                return item.Data.IsString() ? Engine::JsonValue::Parse(item.Data.AsString()) : item.Data;
        return {};
    }

    ShopProgressData& Shop() { return *DataServiceExtensions::GetOrLoadData<ShopProgressData>(Game().Data()); }
};

// The shop's copy on the server holds 7 relic draws and a pending coupon whose code came as a number. A
// start that cannot read the table plays it from its defaults and saves a draw, and its pushes and its
// quit leave the server's copy as it was: the 7 draws are there for the start that can read them.
TEST_F(UnreadableTableTest, TheRelicDrawsOfATableThatCannotBeReadSurviveAStartAndItsSaves)
{
    Launch();
    Shop().RelicGachaCount = 7;
    Game().Data().SaveData<ShopProgressData>();
    Quit();
    Launch();
    GameDataSaveBatchRequest damage;
    damage.Tables.push_back({.Key = "shop", .Data = R"({"relicGachaCount":7,"pendingCoupon":{"code":12345}})"});
    ASSERT_TRUE(Run(Game().Server().PostAsync<Engine::JsonValue>(ServerEndpoints::SaveBatch, damage)).IsSuccess());
    Kill();

    Launch();
    EXPECT_EQ(Game().Sync().UnreadableTables(), std::vector<std::string>{"shop"});
    EXPECT_EQ(Shop().RelicGachaCount, 0);
    Shop().RelicGachaCount = 1;
    Game().Data().SaveData<ShopProgressData>();
    Game().Data().SaveAllData();
    Frames(60);
    Quit();

    Launch();
    Engine::JsonValue copy = ServerCopy("shop");
    ASSERT_TRUE(copy.IsObject());
    EXPECT_EQ(copy["relicGachaCount"].AsInt64(), 7);
    EXPECT_EQ(copy["pendingCoupon"]["code"].AsInt64(), 12345) << "the copy is the server's, untouched";
    Kill();
}

// A pending record in the shop table, which this start could not read, never reaches the server: storing
// it first answers false, so the call it is kept for is not sent.
TEST_F(UnreadableTableTest, APendingRecordInATableThatCannotBeReadIsNotStored)
{
    Launch();
    GameDataSaveBatchRequest damage;
    damage.Tables.push_back({.Key = "shop", .Data = R"({"relicGachaCount":7,"pendingCoupon":{"code":12345}})"});
    ASSERT_TRUE(Run(Game().Server().PostAsync<Engine::JsonValue>(ServerEndpoints::SaveBatch, damage)).IsSuccess());
    Kill();

    Launch();
    ASSERT_EQ(Game().Sync().UnreadableTables(), std::vector<std::string>{"shop"});
    Shop().PendingCoupon = PendingCouponUse{.Code = "SPRING", .UseId = PendingOperation::NewId()};
    Game().Data().SaveData<ShopProgressData>();
    EXPECT_FALSE(
        Run(PendingOperation::StoreFirstAsync(&Game().Sync(), Tavrik::Services::TypeKey::Of<ShopProgressData>(), {})));
    Kill();
}

} // namespace
