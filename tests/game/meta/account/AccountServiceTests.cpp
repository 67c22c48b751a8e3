// The account flows against a scripted server, with the real confirmation popup of the kit.

#include "support/LogGuard.h"
#include "support/ScreenTest.h"

#include "engine/device/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/DataService.h"
#include "game/contracts/IToastService.h"
#include "game/data/records/SettingsRecords.h"
#include "game/meta/account/AccountService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/IServerService.h"
#include "game/server/ScriptedServer.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/ui/kit/KitScreens.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"
#include "game/ui/kit/popups/CommonMessagePopupView.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace Quellmark;

using Testing::GoogleSignIn;
using Testing::ScriptedServer;

class NoSignIn final : public IPlatformAuthProvider
{
public:
    Engine::Task<PlatformCredential> GetGoogleCredentialAsync(Engine::CancellationToken) override
    {
        co_return PlatformCredential::Failure();
    }
    Engine::Task<PlatformCredential> GetAppleCredentialAsync(Engine::CancellationToken) override
    {
        co_return PlatformCredential::Failure();
    }
};

// Writes down what the account service asks of the sync, with the number of server calls made by then.
class RecordingSync final : public Server::IServerSaveSyncService
{
public:
    explicit RecordingSync(const Testing::ScriptedServer& server)
        : _server(server)
    {}

    std::vector<std::pair<std::string, std::size_t>> Log;
    bool StoresRecord = true;
    bool Flushes = true;

    Engine::Task<Server::ServerLoadResult> LoadAllAsync(Engine::CancellationToken) override
    {
        co_return Server::ServerLoadResult{};
    }
    void MarkDirty(Tavrik::Services::TypeKey) override {}
    Engine::Task<> UploadInitialAsync(Engine::CancellationToken) override { co_return; }
    Engine::Task<> FlushAsync(Engine::CancellationToken) override { co_return; }
    Engine::Task<bool> SaveImmediateAsync(std::optional<std::vector<Tavrik::Services::TypeKey>>, bool, bool,
                                          Engine::CancellationToken) override
    {
        Note("store");
        co_return StoresRecord;
    }
    Engine::Task<bool> FlushBeforeQuitAsync(double) override
    {
        Note("flush");
        co_return Flushes;
    }
    bool HasUnreadableTables() const override { return false; }
    void Stop() override { Note("stop"); }
    void Resume() override { Note("resume"); }
    void Dispose() override {}

private:
    void Note(std::string what) { Log.emplace_back(std::move(what), _server.Requests.size()); }

    const Testing::ScriptedServer& _server;
};

Engine::Task<> Done()
{
    co_return;
}

Engine::Task<AccountDataChoice> Answering(AccountDataChoice choice)
{
    co_return choice;
}

Server::AccountLinkData Link(std::string type, bool active, std::string userId = "u")
{
    Server::AccountLinkData link;
    link.PlatformType = std::move(type);
    link.Active = active;
    link.PlatformUserId = std::move(userId);
    return link;
}

class AccountServiceTest : public Testing::ScreenTest
{
public:
    static void SetUpTestSuite()
    {
        OpenWindow("account tests");
        KitScreens::Register();
    }

protected:
    AccountServiceTest()
    {
        InitUi();
        AccountService::Dependencies d;
        d.Server = server;
        d.Auth = std::make_shared<NoSignIn>();
        d.Ui = service;
        d.QuitApp = [this] { ++quits; };
        account = std::make_unique<AccountService>(std::move(d));
    }

    // Answers the confirmation popup that is open.
    void Answer(bool confirm)
    {
        loop.RunFrames(10);
        auto popup = service->GetUi<CommonMessagePopupPresenter>();
        ASSERT_TRUE(popup && popup->IsOpen());
        auto view = popup->Owner().GetComponent<CommonMessagePopupView>();
        askedAsDanger.push_back(view->IsConfirmDanger());
        (confirm ? view->ConfirmButton() : view->CancelButton())->Click();
        loop.RunFrames(2);
    }

    std::shared_ptr<ScriptedServer> server = std::make_shared<ScriptedServer>();
    std::unique_ptr<AccountService> account;
    int quits = 0;
    // Whether each question answered showed its confirm button as danger.
    std::vector<bool> askedAsDanger;
};

TEST_F(AccountServiceTest, LinksAreFoundByActiveEntryAndTypeInAnyCaseAndAnUnlinkWithoutAListDropsOnlyItsPlatform)
{
    server->LinkList = std::vector{Link("AOS", false, "old"), Link("aos", true, "g"), Link("IOS", true, "a")};
    account->RefreshLinkedAccounts();
    ASSERT_TRUE(account->IsLinked(AccountPlatform::Google));
    EXPECT_EQ(account->GetLinkedAccount(AccountPlatform::Google)->PlatformUserId, "g");
    EXPECT_TRUE(account->IsLinked(AccountPlatform::Apple));

    server->Answers[std::string(Server::ServerEndpoints::UnlinkOtherPlatformAccount)] = ScriptedServer::Success();
    auto unlink = account->UnlinkAsync(AccountPlatform::Google, {});
    loop.RunFrames(2);
    ASSERT_TRUE(unlink.IsCompleted());
    EXPECT_TRUE(unlink.Result());
    EXPECT_FALSE(account->IsLinked(AccountPlatform::Google));
    EXPECT_TRUE(account->IsLinked(AccountPlatform::Apple));
    ASSERT_TRUE(server->LinkList);
    EXPECT_EQ(server->LinkList->size(), 1u);
}

TEST_F(AccountServiceTest, AFailedSignInEndsALinkBeforeAnyServerCall)
{
    auto link = account->LinkAsync(AccountPlatform::Google, {}, {});
    loop.RunFrames(2);
    ASSERT_TRUE(link.IsCompleted());
    EXPECT_FALSE(link.Result());
    EXPECT_TRUE(server->Endpoints().empty());
}

TEST_F(AccountServiceTest, AWithdrawalThatTheServerRefusesKeepsTheSessionAndTheLinks)
{
    server->LinkList = std::vector{Link("AOS", true)};
    account->RefreshLinkedAccounts();
    auto withdraw = account->WithdrawAsync({});
    Answer(true);
    ASSERT_TRUE(withdraw.IsCompleted());
    EXPECT_FALSE(withdraw.Result());
    EXPECT_EQ(server->Logouts, 0);
    EXPECT_TRUE(account->IsLinked(AccountPlatform::Google));
    EXPECT_EQ(quits, 0);
}

TEST_F(AccountServiceTest, AWithdrawalAsksFirstThenLogsOutAndQuitsTwoSecondsLater)
{
    server->Answers[std::string(Server::ServerEndpoints::WithdrawAccount)] = ScriptedServer::Success();
    auto declined = account->WithdrawAsync({});
    Answer(false);
    ASSERT_TRUE(declined.IsCompleted());
    EXPECT_FALSE(declined.Result());
    EXPECT_TRUE(server->Endpoints().empty());

    server->LinkList = std::vector{Link("AOS", true)};
    account->RefreshLinkedAccounts();
    auto withdraw = account->WithdrawAsync({});
    Answer(true);
    EXPECT_EQ(server->Endpoints(), (std::vector<std::string>{std::string(Server::ServerEndpoints::WithdrawAccount)}));
    EXPECT_EQ(server->Logouts, 1);
    EXPECT_FALSE(account->IsLinked(AccountPlatform::Google));
    loop.RunFrames(60);
    EXPECT_EQ(quits, 0);
    loop.RunFrames(90);
    EXPECT_EQ(quits, 1);
    ASSERT_TRUE(withdraw.IsCompleted());
    EXPECT_TRUE(withdraw.Result());
    // The account cannot come back.
    EXPECT_EQ(askedAsDanger, (std::vector<bool>{true, true}));
}

// The toasts shown and put away, in order, each shown by its text.
class ToastLog final : public Contracts::IToastService
{
public:
    std::vector<std::string> Log;
    void Show(std::string message, float) override { Log.push_back(std::move(message)); }
    void Hide() override { Log.emplace_back("(hidden)"); }
};

class SignedInAccountServiceTest : public AccountServiceTest
{
protected:
    SignedInAccountServiceTest()
    {
        AccountService::Dependencies d;
        d.Server = server;
        d.Sync = sync;
        d.Toasts = toasts;
        d.DeviceData = device;
        d.Auth = std::make_shared<GoogleSignIn>();
        d.Ui = service;
        d.RestartToTitleAsync = [this]() -> Engine::Task<> {
            if (restartFails)
                throw std::runtime_error("no title to go to");
            ++restarts;
            return Done();
        };
        d.QuitApp = [this] { ++quits; };
        account = std::make_unique<AccountService>(std::move(d));
    }

    static Engine::JsonValue Summary(bool hasData)
    {
        Server::AccountPlatformLoginData data;
        data.HasData = hasData;
        data.Gold = 5000;
        return Engine::ToJson(data);
    }

    std::shared_ptr<RecordingSync> sync = std::make_shared<RecordingSync>(*server);
    std::shared_ptr<ToastLog> toasts = std::make_shared<ToastLog>();
    Engine::MemoryPreferences devicePreferences;
    std::shared_ptr<Tavrik::Services::DataService> device =
        std::make_shared<Tavrik::Services::DataService>(devicePreferences);
    int restarts = 0;
    bool restartFails = false;
};

TEST_F(SignedInAccountServiceTest, ASwitchStopsTheSyncBeforeItsLoginAndStartsItAgainWhenTheLoginFails)
{
    const auto login = std::string(Server::ServerEndpoints::CreateAccountOrLogin);
    server->PlatformLoginAnswer = Server::LoginResponse::Failure(Server::ServerErrorKind::Server, 200, "refused");
    auto failed = account->SwitchAccountAsync(AccountPlatform::Google, {});
    Answer(true);
    // The old account stays to be switched back to.
    EXPECT_EQ(askedAsDanger, std::vector<bool>{false});
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_FALSE(failed.Result());
    EXPECT_EQ(server->Endpoints(), std::vector<std::string>{login});
    // Pushed and stopped with no login made yet, going again after it failed.
    EXPECT_EQ(sync->Log, (std::vector<std::pair<std::string, std::size_t>>{{"flush", 0}, {"stop", 0}, {"resume", 1}}));
    EXPECT_EQ(restarts, 0);

    sync->Log.clear();
    server->PlatformLoginAnswer = {};
    auto switched = account->SwitchAccountAsync(AccountPlatform::Google, {});
    Answer(true);
    Answer(true);
    ASSERT_TRUE(switched.IsCompleted());
    EXPECT_TRUE(switched.Result());
    // The sync stays stopped into the restart, so the old account's records go nowhere.
    EXPECT_EQ(sync->Log, (std::vector<std::pair<std::string, std::size_t>>{{"flush", 1}, {"stop", 1}}));
    EXPECT_EQ(restarts, 1);

    // A restart that fails after the new session was taken quits the game: the saves stay stopped, as
    // what memory holds is still the old account's, and the player must not play on with nothing saved.
    sync->Log.clear();
    restartFails = true;
    const Testing::ExpectLogError failedRestart("다시 시작하지 못해");
    auto broken = account->SwitchAccountAsync(AccountPlatform::Google, {});
    Answer(true);
    Answer(true);
    ASSERT_TRUE(broken.IsCompleted());
    EXPECT_TRUE(broken.Result());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(sync->Log, (std::vector<std::pair<std::string, std::size_t>>{{"flush", 2}, {"stop", 2}}));
}

// A switch's login that took the new session and then failed (the device could not write the session down)
// has switched all the same: the game starts again under the new account, rather than play on with the
// saves stopped and the old account's records in memory.
TEST_F(SignedInAccountServiceTest, ASwitchWhoseLoginFailsAfterTakingTheNewSessionStartsAgainUnderIt)
{
    server->PlatformLoginFailsAfterTaking = "G2";
    auto switched = account->SwitchAccountAsync(AccountPlatform::Google, {});
    Answer(true);
    ASSERT_TRUE(switched.IsCompleted());
    EXPECT_TRUE(switched.Result());
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(sync->Log, (std::vector<std::pair<std::string, std::size_t>>{{"flush", 0}, {"stop", 0}}));
}

// The switch pushes what is pending to the old account before its login takes the new session. When that
// push does not get through (the save refused, or out of time), the switch goes no further: after the login
// the old account's unsaved progress would be left in memory, for the restart to drop.
TEST_F(SignedInAccountServiceTest, ASwitchWhoseLastPushToTheOldAccountFailsDoesNotLogIn)
{
    sync->Flushes = false;
    auto switched = account->SwitchAccountAsync(AccountPlatform::Google, {});
    Answer(true);
    ASSERT_TRUE(switched.IsCompleted());
    EXPECT_FALSE(switched.Result());
    EXPECT_TRUE(server->Endpoints().empty());
    EXPECT_EQ(sync->Log, (std::vector<std::pair<std::string, std::size_t>>{{"flush", 0}}));
    ASSERT_FALSE(toasts->Log.empty());
    EXPECT_EQ(toasts->Log.back(), LocalizationKeys::AccountSwitchFailed);
    EXPECT_EQ(restarts, 0);
}

// "Switching accounts..." tells of the login; once the login has answered, it pops out, so that it stands
// over nothing of the restart question, which a local server brings up at once. A failed login's toast
// takes its place instead.
TEST_F(SignedInAccountServiceTest, TheSwitchingToastIsPutAwayOnceTheLoginAnswersBeforeTheRestartQuestion)
{
    const std::vector<std::string> verifyingAndSwitching{std::string(LocalizationKeys::AccountGoogleVerifying),
                                                         std::string(LocalizationKeys::AccountSwitching)};
    server->PlatformLoginAnswer = Server::LoginResponse::Failure(Server::ServerErrorKind::Server, 200, "refused");
    auto failed = account->SwitchAccountAsync(AccountPlatform::Google, {});
    Answer(true);
    ASSERT_TRUE(failed.IsCompleted());
    auto expected = verifyingAndSwitching;
    expected.emplace_back(LocalizationKeys::AccountSwitchFailed);
    EXPECT_EQ(toasts->Log, expected);

    toasts->Log.clear();
    server->PlatformLoginAnswer = {};
    auto switched = account->SwitchAccountAsync(AccountPlatform::Google, {});
    Answer(true);
    // The restart question is open now.
    ASSERT_FALSE(switched.IsCompleted());
    expected = verifyingAndSwitching;
    expected.emplace_back("(hidden)");
    EXPECT_EQ(toasts->Log, expected);
    Answer(true);
    ASSERT_TRUE(switched.IsCompleted());
    EXPECT_EQ(toasts->Log, expected);
}

// The device keeps the settled language for the next login. A switch that took the new session makes it
// forget the old account's, which would otherwise be reported for the new account once after the restart;
// a switch whose login failed keeps it.
TEST_F(SignedInAccountServiceTest, ASwitchMakesTheDeviceForgetTheOldAccountsLanguageOnceTheNewSessionIsTaken)
{
    device->LoadData<GameSettingsData>()->SettledLanguage = static_cast<std::int32_t>(Language::Ja);
    device->SaveData<GameSettingsData>();
    server->PlatformLoginAnswer = Server::LoginResponse::Failure(Server::ServerErrorKind::Server, 200, "refused");
    auto failed = account->SwitchAccountAsync(AccountPlatform::Google, {});
    Answer(true);
    // The old account stays to be switched back to.
    EXPECT_EQ(askedAsDanger, std::vector<bool>{false});
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_EQ(device->GetData<GameSettingsData>()->SettledLanguage, static_cast<std::int32_t>(Language::Ja));

    server->PlatformLoginAnswer = {};
    auto switched = account->SwitchAccountAsync(AccountPlatform::Google, {});
    Answer(true);
    EXPECT_EQ(device->GetData<GameSettingsData>()->SettledLanguage, -1) << "forgotten before the restart is asked";
    Answer(true);
    ASSERT_TRUE(switched.IsCompleted());
    EXPECT_EQ(restarts, 1);
    // What the next start reads from the device.
    Tavrik::Services::DataService next(devicePreferences);
    EXPECT_EQ(next.LoadData<GameSettingsData>()->SettledLanguage, -1);
}

TEST_F(SignedInAccountServiceTest, ALinkEndsWithoutLinkingWhenTheSearchOrItsRecordFailsOrThePlayerDeclines)
{
    const auto search = std::string(Server::ServerEndpoints::SearchPlatformLoginData);
    const auto link = std::string(Server::ServerEndpoints::LinkOtherPlatformAccount);
    int asked = 0;
    Engine::LifetimeToken life;
    AccountDataChoice choice = AccountDataChoice::Cancel;
    const IAccountService::DataConflict conflict{life, [&](const Server::AccountPlatformLoginData& data) {
                                                     ++asked;
                                                     EXPECT_EQ(data.Gold, 5000);
                                                     return Answering(choice);
                                                 }};

    // A search that fails does not count as "no save there".
    auto unanswered = account->LinkAsync(AccountPlatform::Google, conflict, {});
    loop.RunFrames(2);
    EXPECT_FALSE(unanswered.Result());
    EXPECT_EQ(server->Endpoints(), std::vector<std::string>{search});

    // A save there: cancelled, or the move to it declined at its question.
    server->Answers[search] = ScriptedServer::Success(Summary(true));
    auto cancelled = account->LinkAsync(AccountPlatform::Google, conflict, {});
    loop.RunFrames(2);
    EXPECT_FALSE(cancelled.Result());
    choice = AccountDataChoice::UsePlatform;
    auto declined = account->LinkAsync(AccountPlatform::Google, conflict, {});
    Answer(false);
    EXPECT_FALSE(declined.Result());
    EXPECT_EQ(asked, 2);

    // No save there, but the kept link cannot be put on the server before the call goes out.
    server->Answers[search] = ScriptedServer::Success(Summary(false));
    sync->StoresRecord = false;
    auto unstored = account->LinkAsync(AccountPlatform::Google, conflict, {});
    loop.RunFrames(2);
    EXPECT_FALSE(unstored.Result());
    EXPECT_EQ(asked, 2);
    for (const auto& endpoint : server->Endpoints())
        EXPECT_NE(endpoint, link);
}

TEST_F(SignedInAccountServiceTest, ALinkKeepsTheSessionWithoutATokenAndTakesTheNewLinkList)
{
    server->Answers[std::string(Server::ServerEndpoints::SearchPlatformLoginData)] =
        ScriptedServer::Success(Summary(false));
    Server::AccountLinkResponse answer;
    answer.LinkAccountData = std::vector{Link("AOS", true, "L1")};
    server->Answers[std::string(Server::ServerEndpoints::LinkOtherPlatformAccount)] =
        ScriptedServer::Success(Engine::ToJson(answer));
    auto link = account->LinkAsync(AccountPlatform::Google, {}, {});
    loop.RunFrames(2);
    ASSERT_TRUE(link.IsCompleted());
    EXPECT_TRUE(link.Result());
    EXPECT_EQ(account->GetLinkedAccount(AccountPlatform::Google)->PlatformUserId, "L1");
    EXPECT_EQ(sync->Log.front().first, "store");
    const auto& sent = server->Requests.back().second;
    EXPECT_EQ(sent.Find("platform_data")->AsString(), "google-secret");
    EXPECT_EQ(sent.Find("platform_user_email")->AsString(), "player@example.org");
}

TEST_F(SignedInAccountServiceTest, ALinksRewardShowsEveryCurrencyAndBoxItGaveAndTheLinkEndsOnceThePopupCloses)
{
    server->Answers[std::string(Server::ServerEndpoints::SearchPlatformLoginData)] =
        ScriptedServer::Success(Summary(false));
    Server::AccountLinkResponse answer;
    answer.LinkAccountData = std::vector{Link("AOS", true, "L1")};
    answer.ChangedItems = std::vector<Server::ServerRewardItem>{{.ItemId = "gem", .ItemCount = 100},
                                                                {.ItemId = "random_box_7", .ItemCount = 1},
                                                                {.ItemId = "profile_frame_2", .ItemCount = 1},
                                                                {.ItemId = "unknown", .ItemCount = 3}};
    server->Answers[std::string(Server::ServerEndpoints::LinkOtherPlatformAccount)] =
        ScriptedServer::Success(Engine::ToJson(answer));
    Tavrik::Services::MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
        std::make_shared<Tavrik::DataExtensions::ConfigsProvider>());
    auto link = account->LinkAsync(AccountPlatform::Google, {}, {});
    loop.RunFrames(10);
    auto popup = service->GetUi<RewardPopupPresenter>();
    ASSERT_TRUE(popup && popup->IsOpen());
    const auto rewards = popup->Data().Rewards;
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].Type, StageRewardType::Gem);
    EXPECT_EQ(rewards[0].Amount, 100);
    EXPECT_EQ(rewards[1].RandomBoxId, 7) << "without a granter the box is shown unopened";
    EXPECT_FALSE(link.IsCompleted());
    service->CloseUi<RewardPopupPresenter>();
    loop.RunFrames(10);
    ASSERT_TRUE(link.IsCompleted());
    EXPECT_TRUE(link.Result());
}

TEST_F(SignedInAccountServiceTest, AWithdrawalStopsTheSyncAndStartsItAgainWhenTheServerRefuses)
{
    auto refused = account->WithdrawAsync({});
    Answer(true);
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_FALSE(refused.Result());
    EXPECT_EQ(sync->Log, (std::vector<std::pair<std::string, std::size_t>>{{"stop", 0}, {"resume", 1}}));
}

} // namespace
