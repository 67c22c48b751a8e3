#include "backend/Server.h"
#include "engine/async/Loop.h"
#include "engine/device/Preferences.h"
#include "engine/net/HttpClient.h"
#include "framework/services/DataService.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/AccountRecords.h"
#include "game/server/DataAndServerStack.h"
#include "game/server/RetryQuestions.h"
#include "game/server/ServerSaveSyncService.h"
#include "game/server/ServerService.h"
#include "game/server/ServerSyncDataService.h"
#include "game/server/ServerTestSupport.h"
#include "game/server/wire/GameDataRecords.h"
#include "game/server/wire/ServerEndpoints.h"
#include "support/LogGuard.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace Quellmark;
using namespace Quellmark::Server;

// The game's store and client over real HTTP, against the game server on a loopback port in a fresh
// folder. The device's preferences outlive a game, so a new stack is the game started again.
class LiveServerTest : public ::testing::Test
{
protected:
    LiveServerTest()
    {
        _device.Id = "live-device-1";
        _questions = std::make_shared<RetryQuestions>(&_prompt);
        StartServer();
    }

    ~LiveServerTest() override
    {
        _stacks.clear();
        _server.reset();
    }

    void StartServer()
    {
        Backend::ServerOptions options = Backend::InProcessServerOptions(_folder.Path(), Testing::TestPassphrase);
        options.Port = _port;
        _server = std::make_unique<Backend::Server>(std::move(options));
        _server->Start();
        _port = _server->Port();
    }

    void StopServer() { _server.reset(); }

    DataAndServerStack& StartGame(const Engine::IDeviceInfo* device = nullptr)
    {
        DataAndServerStackOptions options;
        options.ServerBaseUrl = "http://127.0.0.1:" + std::to_string(_port);
        options.Passphrase = Testing::TestPassphrase;
        options.Preferences = &_preferences;
        options.Http = &_http;
        options.Device = device ? device : &_device;
        options.Loop = &_loop;
        options.Questions = _questions;
        options.OnSessionExpired = Engine::Callback<void()>(+[] { ++Expired; });
        _stacks.push_back(std::make_unique<DataAndServerStack>(std::move(options)));
        return *_stacks.back();
    }

    // Logs in and loads as start-up does. The first upload of a new account is left out: each of its
    // 37 tables waits for the disk, and the tests here need only the tables they change.
    void Boot(DataAndServerStack& game)
    {
        ASSERT_TRUE(Run(game.Server().LoginAutoAsync({})).IsSuccess());
        Run(game.Sync().LoadAllAsync({}));
    }

    template <typename T>
    T Run(Engine::Task<T> task)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline)
            Frame();
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    void RunFor(double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end)
            Frame();
    }

    void Frame()
    {
        _loop.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // The gold of the account as the server holds it, through a second client on the same session.
    int ServerGold()
    {
        DataAndServerStack& probe = StartGame();
        auto items = Run(probe.Server().PostAsync<std::vector<GameDataItem>>(ServerEndpoints::LoadAll));
        _stacks.pop_back();
        EXPECT_TRUE(items.IsSuccess());
        for (const GameDataItem& item : items.Data.value_or(std::vector<GameDataItem>{}))
            if (item.Key == "currency")
                return static_cast<int>(item.Data.Find("gold")->AsInt64());
        return -1;
    }

    static inline int Expired = 0;

    Testing::TempFolder _folder;
    std::uint16_t _port = 0;
    std::unique_ptr<Backend::Server> _server;
    Engine::Loop _loop;
    Engine::HttpClient _http{_loop};
    Engine::MemoryPreferences _preferences;
    Engine::FixedDeviceInfo _device;
    Testing::ManualRetryPrompt _prompt;
    std::shared_ptr<RetryQuestions> _questions;
    std::vector<std::unique_ptr<DataAndServerStack>> _stacks;
};

TEST_F(LiveServerTest, GoldReachesTheServerAboutHalfASecondLaterAndSurvivesRestarts)
{
    DataAndServerStack& game = StartGame();
    Boot(game);
    WalletModel wallet(game.Data());
    wallet.Gold().SetValue(120);
    wallet.Save();
    RunFor(0.25);
    EXPECT_NE(ServerGold(), 120);
    RunFor(0.6);
    EXPECT_EQ(ServerGold(), 120);

    // Gold earned just before the window closes goes out with the quit.
    wallet.Gold().SetValue(150);
    wallet.Save();
    EXPECT_TRUE(Run(game.Sync().FlushBeforeQuitAsync(3.0)));
    const std::string gamerId = game.Server().GamerId();
    _stacks.clear();
    StopServer();
    StartServer();

    DataAndServerStack& again = StartGame();
    Boot(again);
    EXPECT_EQ(again.Server().GamerId(), gamerId);
    EXPECT_EQ(WalletModel(again.Data()).Gold().Value(), 150);
}

TEST_F(LiveServerTest, TheQuitWaitsForThePushThatThePauseHadStarted)
{
    DataAndServerStack& game = StartGame();
    Boot(game);
    WalletModel wallet(game.Data());
    wallet.Gold().SetValue(90);
    wallet.Save();
    // The pause as the window closes takes the dirty table; the quit then finds nothing dirty, yet the
    // push under way must end before the game goes.
    auto pause = game.Sync().FlushAsync({});
    EXPECT_FALSE(pause.IsCompleted());
    EXPECT_TRUE(Run(game.Sync().FlushBeforeQuitAsync(3.0)));
    EXPECT_TRUE(pause.IsCompleted());
    _stacks.clear();
    EXPECT_EQ(ServerGold(), 90);
}

TEST_F(LiveServerTest, WithTheServerDownThreeAttemptsEndInOneQuestionAndRetryCompletesEveryCall)
{
    DataAndServerStack& game = StartGame();
    Boot(game);
    StopServer();

    auto load = game.Server().PostAsync<std::vector<GameDataItem>>(ServerEndpoints::LoadAll);
    WalletModel wallet(game.Data());
    wallet.Gold().SetValue(7);
    wallet.Save();
    auto durable = game.Sync().SaveImmediateAsync(std::nullopt, false, true, {});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!_prompt.IsOpen() && std::chrono::steady_clock::now() < deadline)
        Frame();
    ASSERT_TRUE(_prompt.IsOpen());
    RunFor(0.3);
    EXPECT_EQ(_prompt.Asked(), 1);
    EXPECT_FALSE(load.IsCompleted());
    EXPECT_FALSE(durable.IsCompleted());

    StartServer();
    _prompt.Answer(true);
    EXPECT_TRUE(Run(load).IsSuccess());
    EXPECT_TRUE(Run(durable));
    EXPECT_EQ(_prompt.Asked(), 1);
    EXPECT_EQ(ServerGold(), 7);
}

TEST_F(LiveServerTest, ASupersededTokenReportsTheExpiredSessionOnce)
{
    Expired = 0;
    DataAndServerStack& game = StartGame();
    Boot(game);
    // A new guest login on the same device replaces the token that the game holds.
    DataAndServerStack& other = StartGame();
    ASSERT_TRUE(Run(other.Server().LoginAsGuestAsync({})).IsSuccess());

    Testing::ExpectLogError expired("세션 만료");
    auto first = Run(game.Server().PostAsync<Engine::JsonValue>(ServerEndpoints::LoadAll));
    auto second = Run(game.Server().PostAsync<Engine::JsonValue>(ServerEndpoints::LoadAll));
    EXPECT_EQ(first.Code, ServerService::SessionExpiredCode);
    EXPECT_EQ(second.Code, ServerService::SessionExpiredCode);
    EXPECT_EQ(Expired, 1);

    // A token login keeps the newer token; the older one stays refused, and the guest fallback takes over.
    DataAndServerStack& restarted = StartGame();
    EXPECT_TRUE(Run(restarted.Server().LoginAutoAsync({})).IsSuccess());
    EXPECT_EQ(restarted.Server().GamerId(), game.Server().GamerId());
}

// Changes that an expired session could not push reach the same account under a new login before the
// game starts again; where that login lands on another account, none of them goes there.
TEST_F(LiveServerTest, WhatAnExpiredSessionLeftWaitingGoesToItsOwnAccountUnderANewLogin)
{
    Testing::ExpectLogError expired("세션 만료");
    DataAndServerStack& game = StartGame();
    Boot(game);
    _server->ReplaceGuestSession(_device.Id);
    WalletModel wallet(game.Data());
    wallet.Gold().SetValue(300);
    wallet.Save();
    RunFor(0.8);
    ASSERT_TRUE(game.Sync().IsDirty(Tavrik::Services::TypeKey::Of<WalletData>())) << "refused under the old token";
    EXPECT_TRUE(Run(game.SaveAfterSessionEndedAsync(5.0)));
    EXPECT_EQ(ServerGold(), 300);

    // An account of another platform, whose session a login on another device takes: the new login of
    // this device lands on its own guest account, which gets nothing of the other's records.
    Engine::FixedDeviceInfo elsewhere;
    elsewhere.Id = "live-device-2";
    DataAndServerStack& switched = StartGame();
    ASSERT_TRUE(Run(switched.Server().CreateAccountOrLoginAsync("IOS", "apple-player", {})).IsSuccess());
    Run(switched.Sync().LoadAllAsync({}));
    const std::string platformAccount = switched.Server().GamerId();
    DataAndServerStack& other = StartGame(&elsewhere);
    ASSERT_TRUE(Run(other.Server().CreateAccountOrLoginAsync("IOS", "apple-player", {})).IsSuccess());
    WalletModel switchedWallet(switched.Data());
    switchedWallet.Gold().SetValue(900);
    switchedWallet.Save();
    RunFor(0.8);
    EXPECT_FALSE(Run(switched.SaveAfterSessionEndedAsync(5.0)));
    EXPECT_NE(switched.Server().GamerId(), platformAccount);
    EXPECT_EQ(ServerGold(), 300);
}

} // namespace
