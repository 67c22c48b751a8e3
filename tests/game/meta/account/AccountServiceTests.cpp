// The account flows against a scripted server, with the real confirmation popup of the kit.

#include "support/ScreenTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/meta/account/AccountService.h"
#include "game/server/IServerService.h"
#include "game/server/ScriptedServer.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/ui/kit/KitScreens.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"
#include "game/ui/kit/popups/CommonMessagePopupView.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace Quellmark;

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
        (confirm ? view->ConfirmButton() : view->CancelButton())->Click();
        loop.RunFrames(2);
    }

    std::shared_ptr<ScriptedServer> server = std::make_shared<ScriptedServer>();
    std::unique_ptr<AccountService> account;
    int quits = 0;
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
}

} // namespace
