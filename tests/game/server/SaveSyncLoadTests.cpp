#include "game/server/SaveSyncTestSupport.h"

#include <gtest/gtest.h>

namespace Testing::SaveSync {
namespace {

TEST_F(SaveSyncTest, LoadingFillsTheTablesItHasAndResetsTheRest)
{
    Engine::JsonValue wallet = Engine::JsonValue::MakeObject();
    wallet["gold"] = Engine::JsonValue(70);
    Engine::JsonValue profile = Engine::JsonValue::MakeObject();
    profile["NICKNAME"] = Engine::JsonValue(std::string("Ada"));
    profile["level"] = Engine::JsonValue(4);
    auto item = [](std::string key, Engine::JsonValue data) {
        Engine::JsonValue value = Engine::JsonValue::MakeObject();
        value["key"] = Engine::JsonValue(std::move(key));
        value["data"] = std::move(data);
        return value;
    };
    _loadAnswer.Add(item("currency", Engine::JsonValue(wallet.ToText())));
    _loadAnswer.Add(item("player", profile));
    _loadAnswer.Add(item("unknown", profile));
    _loadAnswer.Add(item("", profile));
    _loadAnswer.Add(item("stamina", Engine::JsonValue(std::string("not json"))));
    _loadAnswer.Add(item("progress", Engine::JsonValue(std::string(""))));

    auto stale = DataServiceExtensions::GetOrLoadData<UserProfileData>(Data());
    stale->Level = 99;
    auto load = Sync().LoadAllAsync({});
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_TRUE(load.Result().IsNewUser);
    // The stamina's text is no JSON: a copy that cannot be read. Empty text is a copy with nothing in it.
    EXPECT_EQ(load.Result().LoadedTableCount, 3);
    EXPECT_EQ(load.Result().UnreadableTables, std::vector<std::string>{"stamina"});
    EXPECT_EQ(Data().GetData<WalletData>()->Gold, 70);
    EXPECT_EQ(Data().GetData<UserProfileData>()->Nickname, "Ada");
    EXPECT_EQ(Data().GetData<UserProfileData>()->Level, 4);
    EXPECT_FALSE(Data().GetData<NewUserStateData>()->InitialStateApplied);
    // Loading marks nothing.
    RunSeconds(0.6);
    EXPECT_TRUE(_pushed.empty());
}

// One malformed field (a pending coupon's code sent as a number) makes the shop's server copy unreadable.
// The load names the table and the reason in the log and keeps the copy as the server has it: the relic
// draws saved in this start, the pushes that carry the table's neighbours, a durable save that asks for it
// and a new account's upload never send it.
TEST_F(SaveSyncTest, AnUnreadableTableIsNamedAndNeverWrittenOverTheServersCopy)
{
    Engine::JsonValue shop = Engine::JsonValue::Parse(R"({"relicGachaCount":7,"pendingCoupon":{"code":12345}})");
    Engine::JsonValue item = Engine::JsonValue::MakeObject();
    item["key"] = Engine::JsonValue(std::string("shop"));
    item["data"] = shop;
    _loadAnswer.Add(item);
    std::vector<std::string> warnings;
    std::optional<Engine::Task<ServerLoadResult>> load;
    {
        Engine::ScopedLogSink sink([&](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Warning)
                warnings.emplace_back(line);
        });
        load = Sync().LoadAllAsync({});
    }
    ASSERT_TRUE(load->IsCompleted());
    EXPECT_EQ(load->Result().UnreadableTables, std::vector<std::string>{"shop"});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("[ServerSync] shop "), std::string::npos) << warnings[0];
    EXPECT_TRUE(Sync().IsUnreadable(TypeKey::Of<ShopProgressData>()));

    auto record = DataServiceExtensions::GetOrLoadData<ShopProgressData>(Data());
    EXPECT_EQ(record->RelicGachaCount, 0) << "this start plays from the defaults";
    record->RelicGachaCount = 1;
    Data().SaveData<ShopProgressData>();
    SaveGold(10);
    RunSeconds(0.6);
    Data().SaveAllData();
    EXPECT_FALSE(
        Sync().SaveImmediateAsync(std::vector<TypeKey>{TypeKey::Of<ShopProgressData>()}, false, false, {}).Result());
    RunSeconds(0.6);
    Sync().UploadInitialAsync({});
    RunSeconds(0.6);
    ASSERT_FALSE(_pushed.empty());
    for (const auto& [key, data] : _pushed)
        EXPECT_NE(key, "shop");
}

// A server copy held as text that does not read as JSON (cut short, say), and a wallet that is not an
// object, cannot be read either: each is named, kept as the server has it and never pushed in this start,
// so that the defaults the start plays from are not written over the stamina and every balance.
TEST_F(SaveSyncTest, ACopyThatIsNotJsonAndAWalletThatIsNotAnObjectAreKeptAsTheServerHasThem)
{
    auto item = [](std::string key, Engine::JsonValue data) {
        Engine::JsonValue value = Engine::JsonValue::MakeObject();
        value["key"] = Engine::JsonValue(std::move(key));
        value["data"] = std::move(data);
        return value;
    };
    _loadAnswer.Add(item("stamina", Engine::JsonValue(std::string(R"({"currentStamina":40)"))));
    _loadAnswer.Add(item("currency", Engine::JsonValue(std::string("[1,2]"))));
    auto load = Sync().LoadAllAsync({});
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_EQ(load.Result().LoadedTableCount, 0);
    EXPECT_EQ(load.Result().UnreadableTables, (std::vector<std::string>{"stamina", "currency"}));

    SaveGold(12);
    DataServiceExtensions::GetOrLoadData<StaminaData>(Data());
    Data().SaveData<StaminaData>();
    DataServiceExtensions::GetOrLoadData<PlayerProgressData>(Data());
    Data().SaveData<PlayerProgressData>();
    RunSeconds(0.6);
    EXPECT_EQ(PushedKeys(), std::vector<std::string>{"progress"});
}

// A durable save of every waiting table answers false once a table that this start could not read has been
// written: the gems of a purchase granted into a wallet that cannot be read reach no server, and the order
// must not be confirmed as if they had.
TEST_F(SaveSyncTest, ADurableSaveOfEveryTableIsNotDurableOnceATableThatCannotBeReadWasWritten)
{
    Engine::JsonValue item = Engine::JsonValue::MakeObject();
    item["key"] = Engine::JsonValue(std::string("currency"));
    item["data"] = Engine::JsonValue(std::string("[1,2]"));
    _loadAnswer.Add(item);
    auto load = Sync().LoadAllAsync({});
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_TRUE(Sync().SaveImmediateAsync(std::nullopt, false, false, {}).Result()) << "nothing written yet";
    SaveGold(600);
    auto save = Sync().SaveImmediateAsync(std::nullopt, false, false, {});
    ASSERT_TRUE(save.IsCompleted());
    EXPECT_FALSE(save.Result());
}

// A marker that is there but cannot be read still tells that this account's first save was committed: the
// account is not taken for a new one, whose starting grants would be given again over its save and whose
// first upload would be sent over every table.
TEST_F(SaveSyncTest, AMarkerThatCannotBeReadStillTellsAnAccountThatIsNotNew)
{
    Engine::JsonValue marker = Engine::JsonValue::MakeObject();
    marker["key"] = Engine::JsonValue(std::string("newuserstate"));
    marker["data"] = Engine::JsonValue::Parse(R"({"initialStateApplied":"yes"})");
    _loadAnswer.Add(marker);
    auto load = Sync().LoadAllAsync({});
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_FALSE(load.Result().IsNewUser);
    EXPECT_EQ(load.Result().LoadedTableCount, 0);
    EXPECT_TRUE(Data().GetData<NewUserStateData>()->InitialStateApplied);
}

TEST_F(SaveSyncTest, AWalletBalanceThatIsNullOrLeftOutIsZeroAndTheOthersAreRead)
{
    SaveGold(12);
    auto held = DataServiceExtensions::GetOrLoadData<WalletData>(Data());
    held->Gem = 5;
    held->ArkCore = 9;
    Engine::JsonValue item = Engine::JsonValue::MakeObject();
    item["key"] = Engine::JsonValue(std::string("currency"));
    item["data"] = Engine::JsonValue::Parse(R"({"gold":null,"gem":40,"traitreroll":3})");
    _loadAnswer.Add(item);
    auto load = Sync().LoadAllAsync({});
    EXPECT_EQ(load.Result().LoadedTableCount, 1);
    const auto wallet = Data().GetData<WalletData>();
    EXPECT_EQ(wallet->Gold, 0);
    EXPECT_EQ(wallet->Gem, 40);
    EXPECT_EQ(wallet->TraitReroll, 3);
    EXPECT_EQ(wallet->ArkCore, 0);
}

TEST_F(SaveSyncTest, AFailedLoadRaisesAndChangesNothing)
{
    _http.SetResponder([](const Engine::HttpRequest&) { return Testing::Answered(500, "down"); });
    SaveGold(3);
    auto load = Sync().LoadAllAsync({});
    ASSERT_TRUE(load.IsFailed());
    EXPECT_THROW(load.Result(), ServerSyncException);
    EXPECT_EQ(Data().GetData<WalletData>()->Gold, 3);
}

// A load answered as a success but without the list of tables is no save: taken for a new account's,
// every table would start from its defaults and the first upload would go over the account's save.
TEST_F(SaveSyncTest, ALoadAnsweredWithoutItsListIsAFailedLoadAndNoNewAccount)
{
    for (const bool dataLeftOut : {false, true})
    {
        SCOPED_TRACE(dataLeftOut ? "no data member" : "data null");
        _http.SetResponder([dataLeftOut](const Engine::HttpRequest&) {
            Engine::JsonValue envelope = Testing::Envelope(0, {});
            if (dataLeftOut)
                envelope.AsObject().Remove("data");
            return Testing::Answered(200, envelope.ToText());
        });
        SaveGold(3);
        auto load = Sync().LoadAllAsync({});
        ASSERT_TRUE(load.IsCompleted());
        EXPECT_THROW(load.Result(), ServerSyncException);
        EXPECT_EQ(Data().GetData<WalletData>()->Gold, 3);
    }
    // An empty list is a new account's.
    _http.SetResponder([this](const Engine::HttpRequest& request) { return Serve(request); });
    auto load = Sync().LoadAllAsync({});
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_TRUE(load.Result().IsNewUser);
}

} // namespace
} // namespace Testing::SaveSync
