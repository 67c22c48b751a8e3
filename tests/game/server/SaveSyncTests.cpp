#include "game/server/SaveSyncTestSupport.h"

#include <gtest/gtest.h>

namespace Testing::SaveSync {
namespace {

// An empty address, like a blank one, is the built-in one; a trailing "/" is dropped.
TEST_F(SaveSyncTest, AnEmptyOrBlankServerAddressIsTheBuiltInOne)
{
    for (const auto& [given, used] :
         {std::pair<std::string, std::string>{"", std::string(ServerEnvironments::LiveBaseUrl)},
          {" \t", std::string(ServerEnvironments::LiveBaseUrl)},
          {"http://game.test//", "http://game.test"}})
    {
        Build(given);
        EXPECT_EQ(_stack->BaseUrl(), used) << "'" << given << "'";
    }
}

TEST_F(SaveSyncTest, SavesWithinTheWindowArePushedOnceAboutHalfASecondLater)
{
    const int deviceWrites = _preferences.SaveCount();
    SaveGold(10);
    RunSeconds(0.2);
    SaveGold(25);
    DataServiceExtensions::GetOrLoadData<UserProfileData>(Data());
    Data().SaveData<UserProfileData>();
    EXPECT_TRUE(_pushed.empty());
    RunSeconds(0.35);
    EXPECT_EQ(PushedKeys(), (std::vector<std::string>{"currency", "player"}));
    EXPECT_EQ(_pushed[0].second,
              R"({"gold":25,"gem":0,"relickey":0,"unidentifiedskill":0,"reinforcementstone":0,)"
              R"("researchreset":0,"resonancestone":0,"skinrankupstone":0,"skinrankupstoneweapon":0,)"
              R"("skinpasstoken":0,"arkcore":0,"traitreroll":0,"traitrerollpremium":0})");
    EXPECT_NE(_pushed[1].second.find(R"("nickname":"")"), std::string::npos);
    EXPECT_FALSE(_preferences.HasKey("WalletData"));
    EXPECT_EQ(_preferences.SaveCount(), deviceWrites + 1) << "the device keeps only the push's write number";

    // A save after the window opens the next one.
    SaveGold(30);
    RunSeconds(0.45);
    EXPECT_EQ(_pushed.size(), 2u);
    RunSeconds(0.1);
    EXPECT_EQ(PushedKeys().back(), "currency");
}

TEST_F(SaveSyncTest, AFailedPushIsTriedAgainAfterTheNextWindow)
{
    _failing.insert("currency");
    SaveGold(5);
    RunSeconds(0.6);
    EXPECT_TRUE(Sync().IsDirty(TypeKey::Of<WalletData>()));
    _failing.clear();
    RunSeconds(0.6);
    EXPECT_EQ(PushedKeys(), std::vector<std::string>{"currency"});
    EXPECT_FALSE(Sync().IsDirty(TypeKey::Of<WalletData>()));
}

// Every load and push names a write of the device above the last, kept on the device before it goes out,
// and a start after a restart goes on from there under the same writer, so that the server can tell a
// push that reaches it late from a newer one, or from the load that the next start went on from.
TEST_F(SaveSyncTest, EachPushNamesAWriteAboveTheLastAcrossARestart)
{
    _failing.insert("currency");
    SaveGold(5);
    RunSeconds(0.6);
    _failing.clear();
    RunSeconds(0.6);
    Build();
    ASSERT_TRUE(Sync().LoadAllAsync({}).IsCompleted());
    SaveGold(6);
    RunSeconds(0.6);
    ASSERT_EQ(_writes.size(), 4u);
    EXPECT_TRUE(_writes[2].Load) << "the next start's load names a write between the two starts' pushes";
    EXPECT_FALSE(_writes[0].WriterId.empty());
    for (std::size_t i = 0; i < _writes.size(); ++i)
    {
        EXPECT_EQ(_writes[i].WriterId, _writes[0].WriterId) << i;
        EXPECT_TRUE(_writes[i].KeptBeforeSent) << i;
        if (i > 0)
            EXPECT_GT(_writes[i].Sequence, _writes[i - 1].Sequence) << i;
    }
    EXPECT_GE(_writes[0].Sequence, 1);

    // A device whose preferences were cleared is another writer, so that none of its numbers is compared
    // with the ones it used before.
    _preferences.DeleteAll();
    Build();
    SaveGold(7);
    RunSeconds(0.6);
    ASSERT_EQ(_writes.size(), 5u);
    EXPECT_NE(_writes[4].WriterId, _writes[0].WriterId);
}

// Off the network a push asks the player once, after its own retries, whether to try again. Declined,
// its tables wait for the next change, the pause or the quit: they do not ask again half a second
// later, over and over while the network stays away.
TEST_F(SaveSyncTest, ADeclinedRetryQuestionWaitsForTheNextChange)
{
    _questions = std::make_shared<RetryQuestions>(&_prompt);
    Build();
    _offline = true;
    SaveGold(5);
    RunSeconds(2.5);
    ASSERT_TRUE(_prompt.IsOpen());
    _prompt.Answer(false);
    RunSeconds(10);
    EXPECT_EQ(_prompt.Asked(), 1);
    EXPECT_FALSE(_prompt.IsOpen());
    EXPECT_TRUE(Sync().IsDirty(TypeKey::Of<WalletData>()));

    // Back on the network, the next change takes the waiting wallet along.
    _offline = false;
    DataServiceExtensions::GetOrLoadData<UserProfileData>(Data());
    Data().SaveData<UserProfileData>();
    RunSeconds(0.6);
    EXPECT_EQ(PushedKeys(), (std::vector<std::string>{"currency", "player"}));
    EXPECT_FALSE(Sync().IsDirty(TypeKey::Of<WalletData>()));

    // Asked again and answered yes, the same call goes on and lands once the network is back.
    _offline = true;
    SaveGold(9);
    RunSeconds(2.5);
    ASSERT_TRUE(_prompt.IsOpen());
    _offline = false;
    _prompt.Answer(true);
    RunSeconds(1);
    EXPECT_EQ(_prompt.Asked(), 2);
    EXPECT_EQ(PushedKeys().back(), "currency");
    EXPECT_FALSE(Sync().IsDirty(TypeKey::Of<WalletData>()));
}

// A milestone's gold and its claim are saved in one frame: they travel in one call, so a refused call
// stores neither and both go again together, never one without the other.
TEST_F(SaveSyncTest, TheTablesOfOneWindowGoTogetherAndAreTriedAgainTogether)
{
    SaveGold(158);
    auto progress = DataServiceExtensions::GetOrLoadData<PlayerProgressData>(Data());
    progress->StageClaimedMilestoneWaves[1] = {1};
    Data().SaveData<PlayerProgressData>();
    _failing.insert("progress");
    RunSeconds(0.6);
    EXPECT_EQ(_calls, 1);
    EXPECT_TRUE(_pushed.empty()) << "the gold is not stored without its claim";
    EXPECT_TRUE(Sync().IsDirty(TypeKey::Of<WalletData>()));
    EXPECT_TRUE(Sync().IsDirty(TypeKey::Of<PlayerProgressData>()));

    _failing.clear();
    RunSeconds(0.6);
    EXPECT_EQ(_calls, 2);
    EXPECT_EQ(PushedKeys(), (std::vector<std::string>{"currency", "progress"}));
    EXPECT_FALSE(Sync().IsDirty(TypeKey::Of<WalletData>()));
    EXPECT_FALSE(Sync().IsDirty(TypeKey::Of<PlayerProgressData>()));
}

// A milestone's gold and its claim are under way together, in a flush or a durable save, when more gold
// is saved. Should their call be refused, the push of the wallet that waited for it takes the claim along:
// stored alone, the gold would hold the reward while the claim was still open, and a game cut off then
// could claim it again.
TEST_F(SaveSyncTest, APushThatWaitedForARefusedOneTakesItsTablesAlong)
{
    for (const bool durable : {false, true})
    {
        SCOPED_TRACE(durable ? "a durable save refused" : "a flush refused");
        Build();
        _pushed.clear();
        SaveGold(158);
        auto progress = DataServiceExtensions::GetOrLoadData<PlayerProgressData>(Data());
        progress->StageClaimedMilestoneWaves[1] = {1};
        Data().SaveData<PlayerProgressData>();
        _hold = "progress";
        std::optional<Engine::Task<bool>> save;
        if (durable)
            save = Sync().SaveImmediateAsync(std::nullopt, false, false, {});
        RunSeconds(0.6);
        ASSERT_EQ(_http.PendingCount(), 1u);
        _hold.clear();
        SaveGold(200);
        RunSeconds(0.6);
        ASSERT_EQ(_http.PendingCount(), 1u);

        _http.Respond(0, Testing::Answered(200, Testing::Envelope(500, {}, true).ToText()));
        RunSeconds(0.1);
        EXPECT_EQ(PushedKeys(), (std::vector<std::string>{"currency", "progress"}));
        ASSERT_FALSE(_pushed.empty());
        EXPECT_NE(_pushed[0].second.find(R"("gold":200)"), std::string::npos);
        if (save)
            EXPECT_FALSE(save->Result());
    }
}

// A durable save of some tables carries every table dirty when its texts are written: a spin's progress
// asked for at once takes the wallet of the same batch along, rather than leave it to the window.
TEST_F(SaveSyncTest, ADurableSaveOfSomeTablesCarriesEveryDirtyTable)
{
    SaveGold(3000);
    DataServiceExtensions::GetOrLoadData<PlayerProgressData>(Data());
    Data().SaveData<PlayerProgressData>();
    auto durable = Sync().SaveImmediateAsync(std::vector<TypeKey>{TypeKey::Of<PlayerProgressData>()}, false, false, {});
    RunSeconds(0.05);
    ASSERT_TRUE(durable.IsCompleted());
    EXPECT_TRUE(durable.Result());
    EXPECT_EQ(_calls, 1);
    EXPECT_EQ(PushedKeys(), (std::vector<std::string>{"progress", "currency"}));
    EXPECT_FALSE(Sync().IsDirty(TypeKey::Of<WalletData>()));

    // Refused, the table taken along stays the sync's to send again.
    _failing.insert("progress");
    SaveGold(3100);
    auto refused = Sync().SaveImmediateAsync(std::vector<TypeKey>{TypeKey::Of<PlayerProgressData>()}, false, false, {});
    RunSeconds(0.05);
    EXPECT_FALSE(refused.Result());
    EXPECT_TRUE(Sync().IsDirty(TypeKey::Of<WalletData>()));
    EXPECT_TRUE(Sync().IsDirty(TypeKey::Of<PlayerProgressData>()));
}

// A push started while a write batch of the store is open takes no text until the outermost batch has
// ended, and then carries all that the batch wrote, also what it wrote after the push was asked for.
TEST_F(SaveSyncTest, APushStartedInsideABatchWaitsForItsEnd)
{
    std::optional<Engine::Task<bool>> durable;
    {
        BatchScope outer = _stack->Batching().BeginBatch();
        {
            BatchScope inner = _stack->Batching().BeginBatch();
            SaveGold(3000);
            durable = Sync().SaveImmediateAsync(std::vector<TypeKey>{TypeKey::Of<WalletData>()}, false, false, {});
        }
        RunSeconds(0.05);
        EXPECT_EQ(_calls, 0) << "the outer batch is still open";
        SaveGold(3200);
        DataServiceExtensions::GetOrLoadData<PlayerProgressData>(Data());
        Data().SaveData<PlayerProgressData>();
    }
    RunSeconds(0.05);
    ASSERT_TRUE(durable->IsCompleted());
    EXPECT_TRUE(durable->Result());
    EXPECT_EQ(_calls, 1);
    EXPECT_EQ(PushedKeys(), (std::vector<std::string>{"currency", "progress"}));
    EXPECT_NE(_pushed[0].second.find(R"("gold":3200)"), std::string::npos);
}

TEST_F(SaveSyncTest, APushWaitsForTheOneUnderWaySoTheNewerTextLandsLast)
{
    _hold = "currency";
    SaveGold(1);
    RunSeconds(0.6);
    ASSERT_EQ(_http.PendingCount(), 1u);
    SaveGold(2);
    auto durable = Sync().SaveImmediateAsync(std::vector<TypeKey>{TypeKey::Of<WalletData>()}, false, false, {});
    RunSeconds(0.6);
    EXPECT_EQ(_http.PendingCount(), 1u);

    _hold.clear();
    const std::string first = Engine::JsonValue::Parse(_http.Pending(0).Body)["tables"].AsArray()[0]["data"].AsString();
    _http.Respond(0, Testing::Answered(200, Testing::Envelope().ToText()));
    RunSeconds(0.1);
    ASSERT_TRUE(durable.IsCompleted());
    EXPECT_TRUE(durable.Result());
    EXPECT_NE(first.find(R"("gold":1)"), std::string::npos);
    ASSERT_EQ(_pushed.size(), 1u);
    EXPECT_NE(_pushed[0].second.find(R"("gold":2)"), std::string::npos);
}

// A push that waits for one under way leaves its tables waiting until it writes their texts, so that the
// push that writes first carries them all. Taken out while it waited, a battle's experience stayed behind
// while its gold went with another push, and a kill before the battle's own push kept the gold alone.
TEST_F(SaveSyncTest, APushThatWaitsLeavesItsTablesWaitingForThePushThatWritesFirst)
{
    _hold = "currency";
    SaveGold(1);
    auto underWay = Sync().FlushAsync({});
    ASSERT_EQ(_http.PendingCount(), 1u);
    SaveGold(2);
    auto spent = Sync().FlushAsync({});
    {
        const BatchScope battle = _stack->Batching().BeginBatch();
        SaveGold(102);
        DataServiceExtensions::GetOrLoadData<UserProfileData>(Data())->Experience = 77;
        Data().SaveData<UserProfileData>();
    }
    auto battle = Sync().FlushAsync({});
    EXPECT_EQ(_http.PendingCount(), 1u);

    _hold.clear();
    _http.Respond(0, Testing::Answered(200, Testing::Envelope().ToText()));
    RunSeconds(0.1);
    ASSERT_TRUE(spent.IsCompleted() && battle.IsCompleted());
    EXPECT_EQ(PushedKeys(), (std::vector<std::string>{"currency", "player"}));
    EXPECT_NE(_pushed[0].second.find(R"("gold":102)"), std::string::npos);
    EXPECT_NE(_pushed[1].second.find(R"("experience":77)"), std::string::npos);
}

// A new account's tables and the marker that commits them travel in one call: a refused one stores
// nothing, and the next flush carries every table with the marker again.
TEST_F(SaveSyncTest, AFirstUploadIsStoredWholeWithItsMarkerOrNotAtAll)
{
    _failing.insert("shop");
    auto upload = Sync().UploadInitialAsync({});
    RunSeconds(0.1);
    ASSERT_TRUE(upload.IsCompleted());
    EXPECT_EQ(_calls, 1);
    EXPECT_TRUE(_pushed.empty());
    EXPECT_TRUE(Sync().IsCommitPending());
    EXPECT_TRUE(Sync().IsDirty(TypeKey::Of<WalletData>()));
    EXPECT_TRUE(Sync().IsDirty(TypeKey::Of<ShopProgressData>()));

    _failing.clear();
    RunSeconds(0.6);
    EXPECT_EQ(_calls, 2);
    ASSERT_EQ(_pushed.size(), 37u);
    EXPECT_EQ(PushedKeys().front(), "currency");
    EXPECT_EQ(PushedKeys().back(), "newuserstate");
    EXPECT_FALSE(Sync().IsCommitPending());
    EXPECT_FALSE(Sync().IsDirty(TypeKey::Of<ShopProgressData>()));
}

TEST_F(SaveSyncTest, AnUploadThatGetsThroughStoresEveryTableAndTheMarkerInOneCall)
{
    Sync().UploadInitialAsync({});
    RunSeconds(0.1);
    EXPECT_EQ(_calls, 1);
    ASSERT_EQ(_pushed.size(), 37u);
    EXPECT_EQ(PushedKeys().front(), "currency");
    EXPECT_EQ(PushedKeys().back(), "newuserstate");
    EXPECT_FALSE(Sync().IsCommitPending());
}

// A refused first upload leaves every table to the sync. A durable save that takes some of them while a
// flush takes the rest must not let the two calls store the whole save between them without its marker:
// a game cut off before the marker followed alone would start again as a new account over that save.
// Whether the durable save's call is stored or refused, the first call stored holds every table and the
// marker.
TEST_F(SaveSyncTest, OverlappingCallsAfterARefusedFirstUploadStoreNoTableWithoutTheMarker)
{
    for (const bool refused : {false, true})
    {
        SCOPED_TRACE(refused ? "durable save refused" : "durable save stored");
        Build();
        _pushed.clear();
        _failing = {"shop"};
        Sync().UploadInitialAsync({});
        RunSeconds(0.1);
        ASSERT_TRUE(Sync().IsCommitPending());
        _failing.clear();

        _hold = "currency";
        auto durable = Sync().SaveImmediateAsync(std::vector<TypeKey>{TypeKey::Of<WalletData>()}, false, false, {});
        RunSeconds(0.6);
        ASSERT_EQ(_http.PendingCount(), 1u);
        EXPECT_TRUE(_pushed.empty()) << "the flush stored part of the first save without its marker";

        _hold.clear();
        const Engine::HttpRequest held = _http.Pending(0);
        _http.Respond(0, refused ? Testing::Answered(200, Testing::Envelope(500, {}, true).ToText()) : *Serve(held));
        RunSeconds(0.6);
        ASSERT_TRUE(durable.IsCompleted());
        EXPECT_EQ(durable.Result(), !refused);
        const std::vector<std::string> keys = PushedKeys();
        ASSERT_GE(keys.size(), 37u);
        EXPECT_EQ(keys[36], "newuserstate");
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.begin() + 36).size(), 36u);
        EXPECT_EQ(std::count(keys.begin(), keys.end(), "newuserstate"), 1);
        EXPECT_FALSE(Sync().IsCommitPending());
        EXPECT_FALSE(Sync().IsDirty(TypeKey::Of<ShopProgressData>()));
    }
}

// An upload cut off by the end of the sync (a restart to the title) leaves nothing stored and no marker.
TEST_F(SaveSyncTest, AnUploadCutOffStoresNothing)
{
    _hold = "skill";
    auto upload = Sync().UploadInitialAsync({});
    RunSeconds(0.1);
    ASSERT_EQ(_http.PendingCount(), 1u);
    Sync().Stop();
    RunSeconds(0.1);
    EXPECT_TRUE(upload.IsCompleted());
    EXPECT_TRUE(_pushed.empty());
    EXPECT_TRUE(Sync().IsCommitPending());
    EXPECT_TRUE(Sync().IsDirty(TypeKey::Of<PlayerProgressData>()));
}

TEST_F(SaveSyncTest, DurableSaves)
{
    // Nothing dirty: true at once, without the indicator.
    EXPECT_TRUE(Sync().SaveImmediateAsync(std::nullopt, true, false, {}).Result());
    EXPECT_EQ(_ux.Shown, 0);

    // A purchase's wallet and its history go together: one refused table, given up, stores none of
    // the three, and all three stay dirty with a flush scheduled.
    _failing.insert("purchasehistory");
    const std::vector<TypeKey> three{TypeKey::Of<WalletData>(), TypeKey::Of<PurchaseHistoryData>(),
                                     TypeKey::Of<StaminaData>()};
    auto save = Sync().SaveImmediateAsync(three, true, false, {});
    ASSERT_TRUE(save.IsCompleted());
    EXPECT_FALSE(save.Result());
    EXPECT_EQ(_ux.Asked, 1);
    EXPECT_EQ(_ux.Shown, 1);
    EXPECT_EQ(_ux.Hidden, 1);
    EXPECT_EQ(_calls, 1);
    EXPECT_TRUE(_pushed.empty());
    for (TypeKey type : three)
        EXPECT_TRUE(Sync().IsDirty(type));
    EXPECT_TRUE(Sync().IsFlushScheduled());

    // Retried at the player's word, the group goes again whole.
    _ux.Answer = true;
    _failing.clear();
    SaveGold(40);
    int asked = 0;
    _http.SetResponder([&](const Engine::HttpRequest& request) {
        if (asked++ == 0)
            return std::optional(Testing::Answered(200, Testing::Envelope(500, {}, true).ToText()));
        return Serve(request);
    });
    auto retried = Sync().SaveImmediateAsync(std::nullopt, true, false, {});
    ASSERT_TRUE(retried.IsCompleted());
    EXPECT_TRUE(retried.Result());
    EXPECT_EQ(_ux.Asked, 2);
    EXPECT_EQ(_calls, 2);
    EXPECT_EQ(PushedKeys(), (std::vector<std::string>{"currency", "purchasehistory", "stamina"}));
    EXPECT_NE(_pushed[0].second.find(R"("gold":40)"), std::string::npos);
    for (TypeKey type : three)
        EXPECT_FALSE(Sync().IsDirty(type));
}

// While the player is asked whether to try a durable save again, its tables wait as any other: the
// pause's push meanwhile carries them with what was saved beside them. Held back, a game killed with the
// question up lost a battle's gold and experience that the pause could have stored.
TEST_F(SaveSyncTest, APushWhileADurableSavesQuestionStandsCarriesItsTables)
{
    {
        const BatchScope battle = _stack->Batching().BeginBatch();
        SaveGold(100);
        DataServiceExtensions::GetOrLoadData<UserProfileData>(Data())->Experience = 77;
        Data().SaveData<UserProfileData>();
    }
    // A purchase's durable save of every waiting table is refused, and the player is asked.
    _failing.insert("currency");
    _ux.Held = std::make_shared<Engine::CompletionSource<bool>>();
    auto save = Sync().SaveImmediateAsync(std::nullopt, true, false, {});
    ASSERT_FALSE(save.IsCompleted());
    EXPECT_EQ(_ux.Asked, 1);

    // The network is back and the player leaves the game with the question up: the pause pushes both.
    _failing.clear();
    auto pause = Sync().FlushAsync({});
    ASSERT_TRUE(pause.IsCompleted());
    auto pushed = PushedKeys();
    std::sort(pushed.begin(), pushed.end());
    EXPECT_EQ(pushed, (std::vector<std::string>{"currency", "player"}));
    for (const auto& [key, data] : _pushed)
        EXPECT_NE(data.find(key == "currency" ? R"("gold":100)" : R"("experience":77)"), std::string::npos) << key;

    // Answered, the save goes again and is durable; nothing waits after it.
    _ux.Held->TrySetResult(true);
    ASSERT_TRUE(save.IsCompleted());
    EXPECT_TRUE(save.Result());
    EXPECT_FALSE(Sync().IsDirty(TypeKey::Of<WalletData>()));
    EXPECT_FALSE(Sync().IsDirty(TypeKey::Of<UserProfileData>()));
}

// A durable save of every waiting table answers for the pushes already under way as well: a purchase
// delivered again while the flush that carries its wallet is still out is confirmed only once that wallet
// is stored, here by the durable save itself after the flush was refused.
TEST_F(SaveSyncTest, ADurableSaveOfAllTablesWaitsForThePushesUnderWay)
{
    _hold = "currency";
    SaveGold(5);
    RunSeconds(0.6);
    ASSERT_EQ(_http.PendingCount(), 1u);
    ASSERT_FALSE(Sync().IsDirty(TypeKey::Of<WalletData>()));
    auto durable = Sync().SaveImmediateAsync(std::nullopt, false, false, {});
    RunSeconds(0.1);
    EXPECT_FALSE(durable.IsCompleted()) << "answered while the wallet's push was still out";

    _hold.clear();
    _http.Respond(0, Testing::Answered(200, Testing::Envelope(500, {}, true).ToText()));
    RunSeconds(0.1);
    ASSERT_TRUE(durable.IsCompleted());
    EXPECT_TRUE(durable.Result());
    ASSERT_EQ(PushedKeys(), std::vector<std::string>{"currency"});
    EXPECT_NE(_pushed[0].second.find(R"("gold":5)"), std::string::npos);
    EXPECT_FALSE(Sync().IsDirty(TypeKey::Of<WalletData>()));

    // A push under way that ends refused once another account is logged in stored nothing, and puts
    // nothing back for the save to send: the save answers false.
    Build();
    _pushed.clear();
    _stack->Session().SetSession("token-A", "G1");
    auto load = Sync().LoadAllAsync({});
    ASSERT_TRUE(load.IsCompleted());
    load.Result();
    _hold = "currency";
    SaveGold(6);
    RunSeconds(0.6);
    ASSERT_EQ(_http.PendingCount(), 1u);
    auto cut = Sync().SaveImmediateAsync(std::nullopt, false, false, {});
    _stack->Session().SetSession("token-B", "G2");
    _hold.clear();
    _http.Respond(0, Testing::Answered(200, Testing::Envelope(500, {}, true).ToText()));
    RunSeconds(0.1);
    ASSERT_TRUE(cut.IsCompleted());
    EXPECT_FALSE(cut.Result());
    EXPECT_TRUE(_pushed.empty());
}

// A durable save cut off by the end of pushing keeps its tables for the sync, which sends them on resume.
TEST_F(SaveSyncTest, ACutOffDurableSaveKeepsItsTablesForTheSync)
{
    _hold = "currency";
    SaveGold(7);
    DataServiceExtensions::GetOrLoadData<PlayerProgressData>(Data());
    Data().SaveData<PlayerProgressData>();
    auto save = Sync().SaveImmediateAsync(std::nullopt, false, false, {});
    ASSERT_EQ(_http.PendingCount(), 1u);
    Sync().Stop();
    RunSeconds(0.1);
    ASSERT_TRUE(save.IsCompleted());
    EXPECT_TRUE(save.IsCancelled());
    EXPECT_TRUE(_pushed.empty());
    EXPECT_TRUE(Sync().IsDirty(TypeKey::Of<WalletData>()));
    EXPECT_TRUE(Sync().IsDirty(TypeKey::Of<PlayerProgressData>()));

    _hold.clear();
    Sync().Resume();
    RunSeconds(0.6);
    EXPECT_EQ(PushedKeys(), (std::vector<std::string>{"currency", "progress"}));
}

// The records in memory are those of the account whose save was loaded. Once the session changes hands
// (an account switch's login), no push carries them under the new one: not the player's retry of a
// durable save refused before the login, which answers false without asking; not the window's push of
// a later save; and not a push cut off by the login, whose tables wait for no later push.
TEST_F(SaveSyncTest, NoPushCarriesTheLoadedAccountsRecordsUnderAnotherSession)
{
    enum class Login
    {
        WhileADurableSaveIsRefused,
        BeforeTheWindowEnds,
        WhileAPushIsUnderWay,
    };
    for (Login login : {Login::WhileADurableSaveIsRefused, Login::BeforeTheWindowEnds, Login::WhileAPushIsUnderWay})
    {
        SCOPED_TRACE(static_cast<int>(login));
        Build();
        _ux = {};
        _ux.Answer = true;
        _stack->Session().SetSession("token-A", "G1");
        auto load = Sync().LoadAllAsync({});
        ASSERT_TRUE(load.IsCompleted());
        load.Result();
        const std::size_t before = _http.Requests().size();
        auto loginToB = [this] { _stack->Session().SetSession("token-B", "G2"); };

        if (login == Login::WhileADurableSaveIsRefused)
        {
            _http.SetResponder([this, loginToB, first = true](const Engine::HttpRequest& request) mutable {
                if (Testing::PathOf(request) == SaveBatchPath && std::exchange(first, false))
                {
                    loginToB();
                    return std::optional(Testing::Answered(200, Testing::Envelope(500, {}, true).ToText()));
                }
                return Serve(request);
            });
            SaveGold(5);
            auto save = Sync().SaveImmediateAsync(std::nullopt, true, false, {});
            RunSeconds(1.0);
            ASSERT_TRUE(save.IsCompleted());
            EXPECT_FALSE(save.Result());
            EXPECT_EQ(_ux.Asked, 0);
        }
        else if (login == Login::BeforeTheWindowEnds)
        {
            SaveGold(6);
            loginToB();
            RunSeconds(0.6);
        }
        else
        {
            _hold = "currency";
            SaveGold(7);
            RunSeconds(0.6);
            ASSERT_EQ(_http.PendingCount(), 1u);
            loginToB();
            _http.Respond(0, Testing::TimedOut());
            RunSeconds(5.0);
            EXPECT_FALSE(Sync().IsDirty(TypeKey::Of<WalletData>()));
        }
        _hold.clear();
        SaveGold(9);
        RunSeconds(5.0);
        for (std::size_t i = before; i < _http.Requests().size(); ++i)
        {
            const std::string* authorization = Testing::HeaderOf(_http.Requests()[i], "Authorization");
            EXPECT_FALSE(authorization && *authorization == "Bearer token-B")
                << Testing::PathOf(_http.Requests()[i]) << " went under the account logged in to";
        }
    }
}

// A new token of the same account (an account link's answer may carry one) leaves the records its: the
// pushes go on under the new token.
TEST_F(SaveSyncTest, ANewTokenOfTheSameAccountKeepsThePushesGoing)
{
    _stack->Session().SetSession("token-A", "G1");
    auto load = Sync().LoadAllAsync({});
    ASSERT_TRUE(load.IsCompleted());
    load.Result();
    _stack->Session().SetSession("token-A2", "G1");
    SaveGold(3);
    RunSeconds(0.6);
    SaveGold(4);
    auto save = Sync().SaveImmediateAsync(std::nullopt, true, false, {});
    RunSeconds(0.1);
    ASSERT_TRUE(save.IsCompleted());
    EXPECT_TRUE(save.Result());
    ASSERT_EQ(_pushed.size(), 2u);
    EXPECT_NE(_pushed.back().second.find(R"("gold":4)"), std::string::npos);
    const std::string* authorization = Testing::HeaderOf(_http.Requests().back(), "Authorization");
    ASSERT_TRUE(authorization);
    EXPECT_EQ(*authorization, "Bearer token-A2");
}

TEST_F(SaveSyncTest, StoppedSyncCollectsSavesAndPushesThemOnResume)
{
    Sync().Stop();
    SaveGold(8);
    RunSeconds(0.6);
    EXPECT_TRUE(_pushed.empty());
    EXPECT_FALSE(Sync().FlushBeforeQuitAsync(1.0).Result());
    Sync().Resume();
    RunSeconds(0.6);
    EXPECT_EQ(PushedKeys(), std::vector<std::string>{"currency"});
}

TEST_F(SaveSyncTest, AQuitFlushPushesWhatIsDirtyWithinItsTime)
{
    SaveGold(9);
    auto quit = Sync().FlushBeforeQuitAsync(1.0);
    RunSeconds(0.05);
    ASSERT_TRUE(quit.IsCompleted());
    EXPECT_TRUE(quit.Result());
    EXPECT_EQ(PushedKeys(), std::vector<std::string>{"currency"});

    _hold = "currency";
    SaveGold(10);
    auto stuck = Sync().FlushBeforeQuitAsync(0.5);
    RunSeconds(0.6);
    ASSERT_TRUE(stuck.IsCompleted());
    EXPECT_FALSE(stuck.Result());
}

// A push under way as the quit begins that is then refused puts its tables back, and the quit's own push
// takes them: before, the quit pushed only what was dirty as it began and lost them.
TEST_F(SaveSyncTest, AQuitPushesTheTablesOfAPushUnderWayThatIsRefused)
{
    _hold = "currency";
    SaveGold(11);
    auto underWay = Sync().FlushAsync({});
    ASSERT_EQ(_http.PendingCount(), 1u);
    auto quit = Sync().FlushBeforeQuitAsync(2.0);
    _hold.clear();
    _http.Respond(0, Testing::Answered(200, Testing::Envelope(500, {}, true).ToText()));
    RunSeconds(0.1);
    ASSERT_TRUE(quit.IsCompleted());
    EXPECT_TRUE(quit.Result());
    ASSERT_EQ(PushedKeys(), std::vector<std::string>{"currency"});
    EXPECT_NE(_pushed[0].second.find(R"("gold":11)"), std::string::npos);
}

TEST_F(SaveSyncTest, AfterDisposalNothingIsMarkedOrSaved)
{
    Sync().Dispose();
    SaveGold(4);
    RunSeconds(0.6);
    EXPECT_TRUE(_pushed.empty());
    EXPECT_FALSE(Sync().SaveImmediateAsync(std::nullopt, false, false, {}).Result());
}

TEST_F(SaveSyncTest, OnlyTheSettingsAndTheSessionReachTheDeviceEnciphered)
{
    _stack->Session().SetSession("secret-token", "G7");
    DataServiceExtensions::GetOrLoadData<GameSettingsData>(Data())->BgmVolume = 0.25f;
    Data().SaveData<GameSettingsData>();
    SaveGold(3);
    EXPECT_FALSE(_preferences.HasKey("WalletData"));
    const std::string stored = _preferences.GetString("ServerSessionData");
    EXPECT_EQ(stored.find("secret-token"), std::string::npos);
    EXPECT_EQ(ServerAesCipher::Decrypt(stored, ServerAesCipher::DeriveKey(Testing::TestPassphrase)),
              R"({"AccessToken":"secret-token","GamerId":"G7"})");

    Build();
    EXPECT_EQ(_stack->Session().GamerId(), "G7");
    EXPECT_EQ(DataServiceExtensions::GetOrLoadData<GameSettingsData>(Data())->BgmVolume, 0.25f);
    EXPECT_EQ(DataServiceExtensions::GetOrLoadData<WalletData>(Data())->Gold, 0);

    // A damaged entry reads as a fresh record.
    _preferences.SetString("GameSettingsData", "garbage");
    Build();
    EXPECT_EQ(DataServiceExtensions::GetOrLoadData<GameSettingsData>(Data())->BgmVolume, 1.0f);
}

struct Unregistered
{
    static constexpr std::string_view TypeName = "Unregistered";
    int Value = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Value", Value);
    }
};

TEST_F(SaveSyncTest, SavingARecordKeptNowhereIsReported)
{
    Testing::ExpectLogError lost("SaveData<Unregistered>");
    DataServiceExtensions::GetOrLoadData<Unregistered>(Data());
    Data().SaveData<Unregistered>();
    EXPECT_EQ(lost.Count(), 1);
}

} // namespace
} // namespace Testing::SaveSync
