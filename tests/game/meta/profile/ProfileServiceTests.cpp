/*
 * Tests the nickname change from the checks on the device to the server's answer and the name that
 * is kept. A paid change first takes its price from the wallet and is stored as pending, then a
 * durable save must succeed, and after that the request goes out. The answer either completes the
 * change, drops it with the price given back, or leaves it pending for another try. A scripted
 * server supplies the answers, and the fake save sync counts the requests made at each save, which
 * shows the order of the two.
 */
#include "game/meta/profile/ProfileService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/AccountRecords.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/ScriptedServer.h"
#include "game/server/wire/ServerEndpoints.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

// Notes each durable save of the player's record, which keeps the pending change, with the number of
// server calls made by then.
class WalletSync final : public Server::IServerSaveSyncService
{
public:
    explicit WalletSync(const Testing::ScriptedServer& server)
        : _server(server)
    {}

    // An entry of 0 means that the save came before the first request.
    std::vector<std::size_t> StoredAt;
    // Set to false, the save runs and is noted but reports failure, as when the push does not get
    // through.
    bool Stores = true;

    Engine::Task<Server::ServerLoadResult> LoadAllAsync(Engine::CancellationToken) override
    {
        co_return Server::ServerLoadResult{};
    }
    void MarkDirty(Tavrik::Services::TypeKey type) override { _marked = type; }
    Engine::Task<> UploadInitialAsync(Engine::CancellationToken) override { co_return; }
    Engine::Task<> FlushAsync(Engine::CancellationToken) override { co_return; }
    Engine::Task<bool> SaveImmediateAsync(std::optional<std::vector<Tavrik::Services::TypeKey>> types, bool, bool,
                                          Engine::CancellationToken) override
    {
        const auto player = Tavrik::Services::TypeKey::Of<UserProfileData>();
        // The service must name exactly the player's table; an absent list or a further table
        // fails here.
        EXPECT_EQ(types, std::vector{player})
            << "the record's own table, which the push carries with every one that waits";
        // The record has to be marked dirty before it is saved. The mark is then cleared, so the
        // next save needs a new one and cannot pass on an old mark.
        EXPECT_EQ(_marked, player);
        _marked.reset();
        StoredAt.push_back(_server.Requests.size());
        co_return Stores;
    }
    Engine::Task<bool> FlushBeforeQuitAsync(double) override { co_return true; }
    bool HasUnreadableTables() const override { return false; }
    void Stop() override {}
    void Resume() override {}
    void Dispose() override {}

private:
    const Testing::ScriptedServer& _server;
    std::optional<Tavrik::Services::TypeKey> _marked;
};

class ProfileServiceTest : public ::testing::Test
{
protected:
    ProfileServiceTest()
    {
        // The record with its name is in the store before the model is built over it, so the tests
        // start from "Pilot" with no change made yet.
        auto record = std::make_shared<UserProfileData>();
        record->Nickname = "Pilot";
        store.AddOrReplaceData(record);
        store.SaveData<UserProfileData>();
        profile = std::make_unique<UserProfileModel>(store, configs);
        profileCommands = std::make_unique<Tavrik::Services::CommandService<UserProfileModel>>(*profile, log);
        service = std::make_shared<ProfileService>(*profile, *profileCommands, wallet, walletCommands, toasts,
                                                   localization, server, store, &guide, &sync);
        // Each text is its own key, so a toast can be compared directly with the key it came from.
        for (auto key : {LocalizationKeys::ToastNicknameEmpty, LocalizationKeys::ToastNicknameInvalid,
                         LocalizationKeys::ToastNicknameSame, LocalizationKeys::ToastNicknameDuplicated,
                         LocalizationKeys::ToastNicknameChanged, LocalizationKeys::ToastNicknameChangeFailed,
                         LocalizationKeys::ToastNicknameSlang, LocalizationKeys::ToastGemInsufficient})
            localization.Texts[key] = key;
    }

    bool Change(std::string name)
    {
        auto task = service->ChangeNicknameAsync(std::move(name));
        // The scripted server and the fake sync answer at once, so the whole change runs inside
        // the call. A task still open here would have no result to read.
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    // A change, and the gems it took as the server names them; an older server's balances beside them
    // are never read.
    void AnswerSuccess(std::string name, std::int32_t count, std::int32_t charged)
    {
        // The charge is written as a negative item count: 200 gems become -200, and a free change
        // gives an empty list.
        auto data = Engine::JsonValue::Parse(
            "{\"userDataObject\":{\"nick_name\":\"" + name + "\",\"nick_name_change_count\":" + std::to_string(count) +
            "},\"updatedUserCurrencyData\":{\"gem\":9999},\"changedItems\":" +
            (charged > 0 ? "[{\"item_id\":\"gem\",\"item_count\":-" + std::to_string(charged) + "}]" : "[]") + "}");
        server.Answers[std::string(Server::ServerEndpoints::UpdateNickName)] = Testing::ScriptedServer::Success(data);
    }

    // An error that the server itself returned, with its code; the service picks the toast and the
    // fate of the pending change from it.
    static Testing::ScriptedServer::Response Refusal(std::int32_t code)
    {
        Testing::ScriptedServer::Response refused;
        refused.HasError = true;
        refused.ErrorKind = Server::ServerErrorKind::Server;
        refused.Code = code;
        return refused;
    }

    // Points into the stored record, or is null when no change waits. Read it afresh after each
    // call, since completing or dropping a change empties the field.
    const PendingNicknameChange* Pending()
    {
        const auto& kept = store.GetData<UserProfileData>()->PendingNickname;
        return kept ? &*kept : nullptr;
    }

    Engine::MemoryPreferences preferences;
    // The order of the members matters: the sync holds a reference to the server, and the models
    // one store between them, so these come first and the service, which uses them all, is
    // declared last and destroyed first.
    Testing::RecordStore store{preferences};
    Testing::MessageLog log;
    Testing::RecordingToasts toasts;
    Testing::RecordingGuide guide;
    Testing::FakeLocalization localization;
    Testing::ScriptedServer server;
    WalletSync sync{server};
    Tavrik::DataExtensions::ConfigsProvider configs;
    WalletModel wallet{store};
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, log};
    std::unique_ptr<UserProfileModel> profile;
    std::unique_ptr<Tavrik::Services::CommandService<UserProfileModel>> profileCommands;
    std::shared_ptr<ProfileService> service;
};

TEST_F(ProfileServiceTest, TheDeviceRefusesBadNamesBeforeAnyCall)
{
    struct Case
    {
        std::string Name;
        std::string Toast;
    };
    // One letter is too short and thirteen are too many; a space, an underscore and a letter
    // outside ASCII are refused too. Together with the names below, this puts the allowed length
    // at 2 to 12.
    for (const auto& [name, toast] :
         std::vector<Case>{{"", std::string(LocalizationKeys::ToastNicknameEmpty)},
                           {"a", std::string(LocalizationKeys::ToastNicknameInvalid)},
                           {"abcdefghijklm", std::string(LocalizationKeys::ToastNicknameInvalid)},
                           {"ab cd", std::string(LocalizationKeys::ToastNicknameInvalid)},
                           {"ab_cd", std::string(LocalizationKeys::ToastNicknameInvalid)},
                           {"Jägerin", std::string(LocalizationKeys::ToastNicknameInvalid)},
                           {"Pilot", std::string(LocalizationKeys::ToastNicknameSame)}})
    {
        toasts.Shown.clear();
        EXPECT_FALSE(Change(name)) << name;
        EXPECT_EQ(toasts.Shown, (std::vector<std::string>{toast})) << name;
    }
    // Checked once after the loop, so a request sent by any of the refused names would show here.
    EXPECT_TRUE(server.Requests.empty());

    // The bounds and a change of letter case alone pass the device and go to the server.
    for (auto name : {"ab", "abcdefghijkl", "pilot"})
        Change(name);
    // One request for each of the three names. The changes are still free here, so the empty
    // wallet does not stop them, and "pilot" shows that the comparison with the current name is
    // case sensitive.
    EXPECT_EQ(server.Requests.size(), 3u);
}

TEST_F(ProfileServiceTest, APaidChangeWithTooFewGemsOpensTheGuideAndSendsNothing)
{
    auto record = store.GetData<UserProfileData>();
    // A change count of 1 uses up the free change, so the next one has a price.
    profile->ApplyServerProfile("Pilot", 1);
    // One gem short of the price, to test the bound; exactly 200 is enough further down.
    wallet.Gem().SetValue(199);
    EXPECT_EQ(service->NicknameChangeCost(), 200);

    EXPECT_FALSE(Change("Rookie"));
    EXPECT_EQ(guide.Shown, (std::vector<ShopSectionKind>{ShopSectionKind::Gem}));
    EXPECT_TRUE(server.Requests.empty());
    EXPECT_TRUE(toasts.Shown.empty());
    EXPECT_EQ(wallet.Gem().Value(), 199);

    // The gems are checked before anything is decided, so there is no pending change to save.
    EXPECT_TRUE(sync.StoredAt.empty());

    // The price leaves the wallet with the decision, kept with the change, which reaches the server before
    // the call goes out; one that does not get there waits, paid for, for the next try.
    wallet.Gem().SetValue(200);
    AnswerSuccess("Rookie", 2, 200);
    sync.Stores = false;
    EXPECT_FALSE(Change("Rookie"));
    // The answer is ready on the server, but a failed save stops the change before the request.
    EXPECT_TRUE(server.Requests.empty());
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{std::string(LocalizationKeys::ToastNicknameChangeFailed)}));
    EXPECT_EQ(wallet.Gem().Value(), 0);
    ASSERT_TRUE(Pending());
    EXPECT_EQ(Pending()->ReservedGems, 200);
    sync.Stores = true;
    // The wallet holds 0 by now, so this passes only because the pending change for the same name
    // brings its 200 reserved gems along and is not priced again.
    EXPECT_TRUE(Change("Rookie"));
    // Two saves, one for each try, and both with no request made before them.
    EXPECT_EQ(sync.StoredAt, (std::vector<std::size_t>{0, 0}));
    ASSERT_EQ(server.Requests.size(), 1u);
    // The request carries an operation id of 32 characters.
    EXPECT_EQ(server.Requests[0].second.Find("op_id")->AsString().size(), 32u);
    // The answer also names a balance of 9999 gems, which must not reach the wallet.
    EXPECT_EQ(wallet.Gem().Value(), 0) << "charged once, whatever balances the answer carries";
    EXPECT_FALSE(Pending());
    EXPECT_EQ(profile->Nickname().Value(), "Rookie");
    // The count comes from the answer, which was scripted with 2.
    EXPECT_EQ(profile->NicknameChangeCount(), 2);
}

TEST_F(ProfileServiceTest, TheFirstChangeIsFreeAndARefusalLeavesTheNameAlone)
{
    EXPECT_TRUE(service->IsFirstNicknameChangeFree());
    EXPECT_EQ(service->NicknameChangeCost(), 0);
    server.Answers[std::string(Server::ServerEndpoints::UpdateNickName)] =
        Refusal(ProfileService::CodeNicknameDuplicated);

    EXPECT_FALSE(Change("Taken"));
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{std::string(LocalizationKeys::ToastNicknameDuplicated)}));
    EXPECT_EQ(profile->Nickname().Value(), "Pilot");
    // A refusal of the name ends the change, so nothing is left to send again.
    EXPECT_FALSE(Pending());

    // A success without the player's data is a failure too, which may follow a change that landed: the
    // change stays, and the lobby's entry takes its answer.
    server.Answers[std::string(Server::ServerEndpoints::UpdateNickName)] = Testing::ScriptedServer::Success();
    toasts.Shown.clear();
    EXPECT_FALSE(Change("Other"));
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{std::string(LocalizationKeys::ToastNicknameChangeFailed)}));
    ASSERT_TRUE(Pending());
    AnswerSuccess("Other", 1, 0);
    // The retry needs no name from the caller: it takes "Other" from the pending change, and finds
    // the full answer this time.
    EXPECT_TRUE(service->FinishPendingAsync().IsCompleted());
    EXPECT_FALSE(Pending());
    EXPECT_EQ(profile->Nickname().Value(), "Other");

    // "Other" brought the count to 1, so this change costs 200, and the wallet is given exactly
    // that.
    AnswerSuccess("Fresh", 2, 200);
    wallet.Gem().SetValue(200);
    toasts.Shown.clear();
    EXPECT_TRUE(Change("Fresh"));
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{std::string(LocalizationKeys::ToastNicknameChanged)}));
    // The name must be in the stored record as well as in the model.
    EXPECT_EQ(store.GetData<UserProfileData>()->Nickname, "Fresh");
}

// Each refusal shows its toast; the name's refusals took nothing and give the price back, and any other
// failure keeps the change, paid for, to be sent again.
TEST_F(ProfileServiceTest, EachServerRefusalCodeShowsItsOwnToast)
{
    // With one change already made, every case below is a paid one, so a refund can be told from a
    // price that was kept.
    profile->ApplyServerProfile("Pilot", 1);
    wallet.Gem().SetValue(500);
    struct Case
    {
        std::int32_t Code;
        std::string Toast;
    };
    // The two codes that leave the change pending stand last on purpose of the sums: the cases
    // before them each start again from a full 500.
    for (const auto& [code, toast] : std::vector<Case>{{2000, std::string(LocalizationKeys::ToastNicknameSame)},
                                                       {2001, std::string(LocalizationKeys::ToastGemInsufficient)},
                                                       {2002, std::string(LocalizationKeys::ToastNicknameSlang)},
                                                       {2003, std::string(LocalizationKeys::ToastNicknameDuplicated)},
                                                       {2004, std::string(LocalizationKeys::ToastNicknameInvalid)},
                                                       {2005, std::string(LocalizationKeys::ToastNicknameInvalid)},
                                                       {2006, std::string(LocalizationKeys::ToastNicknameInvalid)},
                                                       {2007, std::string(LocalizationKeys::ToastNicknameChangeFailed)},
                                                       {500, std::string(LocalizationKeys::ToastNicknameChangeFailed)}})
    {
        // A refusal's balances, were they read, would take gems that were never spent.
        Testing::ScriptedServer::Response refused = Refusal(code);
        // The refusal also carries a different name, so the checks below would notice if its
        // player data were applied.
        refused.Data =
            Engine::JsonValue::Parse("{\"userDataObject\":{\"nick_name\":\"Other\",\"nick_name_change_count\":1},"
                                     "\"updatedUserCurrencyData\":{\"gem\":0}}");
        server.Answers[std::string(Server::ServerEndpoints::UpdateNickName)] = refused;
        toasts.Shown.clear();
        EXPECT_FALSE(Change("Other")) << code;
        EXPECT_EQ(toasts.Shown, (std::vector<std::string>{toast})) << code;
        EXPECT_EQ(profile->Nickname().Value(), "Pilot") << code;
        EXPECT_EQ(profile->NicknameChangeCount(), 1) << code;
        EXPECT_EQ(store.GetData<UserProfileData>()->Nickname, "Pilot") << code;
        // These two codes do not settle the change, so it stays pending with its price; the others
        // drop it.
        const bool taken = code == 2007 || code == 500;
        EXPECT_EQ(Pending() != nullptr, taken) << code;
        // A kept change leaves 500 - 200 = 300. Code 500 follows 2007 with the same name still
        // pending, so its price is not taken again and the wallet stays at 300 instead of falling
        // to 100.
        EXPECT_EQ(wallet.Gem().Value(), taken ? 300 : 500) << code;
    }
}

} // namespace
} // namespace Quellmark
