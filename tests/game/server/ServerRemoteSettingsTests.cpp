/*
 * Reads remote settings from an in-process backend over loopback HTTP and checks when fetched
 * values replace the built-in defaults. The fixture starts the server on a temporary folder,
 * points the client at the port it got and sets two defaults. Both tests hand the fetch task to
 * Run, which turns the loop until the task ends. Fetched values stay out of sight until Activate()
 * is called.
 */
#include "game/server/ServerRemoteSettings.h"

#include "ServerTestSupport.h"
#include "backend/Server.h"
#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "engine/device/DeviceInfo.h"
#include "engine/net/HttpClient.h"
#include "game/server/ServerConfig.h"
#include "game/server/WebRequestServerHttpClient.h"
#include "game/server/wire/AesServerPayloadCodec.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

using namespace Quellmark::Server;

// The game's remote settings read over HTTP from the game server on a loopback port.
class ServerRemoteSettingsTest : public ::testing::Test
{
protected:
    ServerRemoteSettingsTest()
    {
        _server =
            std::make_unique<Backend::Server>(Backend::InProcessServerOptions(_folder.Path(), Testing::TestPassphrase));
        _server->Start();
        _client = std::make_shared<WebRequestServerHttpClient>(
            ServerConfig("http://127.0.0.1:" + std::to_string(_server->Port())), _codec, _tokens, _http, _device);
        _settings = std::make_unique<ServerRemoteSettings>(*_client);
        _settings->SetDefaults({{"is_maintenance", "false"}, {"live_server_url", "http://built-in"}});
    }

    // Turns the loop by hand, because the HTTP client is built on it. A fetch that hangs fails the
    // assertion after 15 seconds, and Result() passes a failed task's error on to the caller.
    void Run(Engine::Task<> task)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline)
        {
            _loop.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(task.IsCompleted());
        task.Result();
    }

    Testing::TempFolder _folder;
    std::unique_ptr<Backend::Server> _server;
    Engine::Loop _loop;
    Engine::HttpClient _http{_loop};
    Engine::FixedDeviceInfo _device;
    AesServerPayloadCodec _codec{Testing::TestPassphrase};
    Testing::FixedTokenSource _tokens;
    std::shared_ptr<WebRequestServerHttpClient> _client;
    std::unique_ptr<ServerRemoteSettings> _settings;
};

TEST_F(ServerRemoteSettingsTest, TheServersSettingsTakeEffectAtActivationAndTheRestKeepTheirDefaults)
{
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // fetch. The 5 is neither text nor switch, so live_server_url keeps its default.
    std::ofstream(_folder.Path() / "server" / "remote-settings.json")
        << R"({"is_maintenance": true, "maintenance_message": "Back at ten.", "live_server_url": 5})";
    Run(_settings->FetchAsync());
    EXPECT_FALSE(_settings->GetBool("is_maintenance")) << "nothing changes before activation";

    EXPECT_TRUE(_settings->Activate());
    EXPECT_TRUE(_settings->GetBool("is_maintenance"));
    EXPECT_EQ(_settings->GetString("maintenance_message"), "Back at ten.");
    EXPECT_EQ(_settings->GetString("live_server_url"), "http://built-in") << "only texts and switches are taken";
}

TEST_F(ServerRemoteSettingsTest, AServerThatCannotBeReachedFailsTheFetch)
{
    // The client still holds this server's port, so the fetch meets a port without its listener.
    _server.reset();
    EXPECT_THROW(Run(_settings->FetchAsync()), Engine::Error);
    EXPECT_FALSE(_settings->Activate());
    EXPECT_EQ(_settings->GetString("live_server_url"), "http://built-in");
}

} // namespace
