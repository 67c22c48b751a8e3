#pragma once

#include "backend/Clock.h"
#include "backend/Server.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Preferences.h"
#include "engine/net/HttpClient.h"
#include "framework/services/TimeService.h"
#include "game/data/models/WalletModel.h"
#include "game/server/BatchingDataService.h"
#include "game/server/DataAndServerStack.h"
#include "game/server/ServerSaveSyncService.h"
#include "game/server/ServerService.h"
#include "game/server/ServerSyncDataService.h"
#include "game/server/wire/AesServerPayloadCodec.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

// The server's clock, which a test moves on to the next week.
class SettableServerClock final : public Backend::IClock
{
public:
    Engine::DateTime UtcNow() const override { return Engine::DateTime::FromUnixMilliseconds(_unixMilliseconds); }
    void Advance(std::int64_t milliseconds) { _unixMilliseconds += milliseconds; }

private:
    std::atomic<std::int64_t> _unixMilliseconds{1'798'473'600'000}; // Monday 2026-12-28 16:00 UTC
};

// One start's connection, cut off by a kill: the calls under way lose their answers (the server may
// have taken them already) and later ones reach nothing; all of them end as cancelled, so that nothing
// of the dead game waits to try again.
class KillSwitchHttp final : public Engine::IHttpClient
{
public:
    explicit KillSwitchHttp(Engine::IHttpClient& inner)
        : _inner(inner)
    {}

    Engine::Task<Engine::HttpResponse> PostAsync(Engine::HttpRequest request,
                                                 Engine::CancellationToken cancellation = {}) override
    {
        if (_killed)
            throw Engine::CancelledError();
        if (_posted && request.Url.ends_with(_whenPosting))
            std::exchange(_posted, {})();
        const bool lose = _lost > 0 && request.Url.ends_with(_losing);
        const bool refuse = _refused > 0 && request.Url.ends_with(_refusing);
        const std::string path = request.Url.substr(request.Url.find("/v1/"));
        auto linked = Engine::CancellationSource::Linked({cancellation, _kill.Token()});
        auto answer = co_await _inner.PostAsync(std::move(request), linked.Token());
        if (refuse && answer.Outcome == Engine::HttpOutcome::Answered)
        {
            --_refused;
            co_return Refused(std::move(answer), path);
        }
        if (!lose)
            co_return answer;
        --_lost;
        Engine::HttpResponse lost;
        lost.Outcome = Engine::HttpOutcome::TimedOut;
        lost.Error = "answer lost";
        co_return lost;
    }

    // The next `count` calls to an endpoint that ends with `path` reach the server, and their answers are
    // lost on the way back: each call times out, and the client's own tries send it again.
    void LoseAnswersTo(std::string path, int count)
    {
        _losing = std::move(path);
        _lost = count;
    }

    // The next `count` calls to an endpoint that ends with `path` reach the server, and their answers come
    // back as a refusal with `code` in place of what the server answered: as a handler that failed, or a
    // call the server could not read, for a call that the server answers from what it kept.
    void RefuseAnswersTo(std::string path, std::int32_t code, int count)
    {
        _refusing = std::move(path);
        _refusal = code;
        _refused = count;
    }

    // Runs `action` once, as the next call to an endpoint that ends with `path` goes out: what the game does
    // while that call is under way.
    void WhenPosted(std::string path, std::function<void()> action)
    {
        _whenPosting = std::move(path);
        _posted = std::move(action);
    }

    void Kill()
    {
        _killed = true;
        _kill.Cancel();
    }

private:
    Engine::HttpResponse Refused(Engine::HttpResponse answer, const std::string& path) const
    {
        Engine::JsonValue envelope = Engine::JsonValue::Parse(_codec.DecodeResponse(path, answer.Body));
        envelope["code"] = Engine::JsonValue(_refusal);
        envelope["hasError"] = Engine::JsonValue(true);
        envelope["message"] = Engine::JsonValue(std::string("refused for the test"));
        envelope["data"] = Engine::JsonValue();
        answer.Body = _codec.EncodeResponse(path, envelope.ToText());
        return answer;
    }

    Quellmark::Server::AesServerPayloadCodec _codec{"testPassphrase16"};
    std::string _refusing;
    std::int32_t _refusal = 0;
    int _refused = 0;
    std::string _whenPosting;
    std::function<void()> _posted;
    Engine::IHttpClient& _inner;
    Engine::CancellationSource _kill;
    bool _killed = false;
    std::string _losing;
    int _lost = 0;
};

// The moments of a claim at which a sweep kills the game: a count of frames after the claim began, or
// the moment its answer has been taken, before the debounced push of what it granted.
inline constexpr int AnswerTaken = -1;
inline const std::vector<int> KillPoints{0, 1, 2, 3, 5, 8, 13, 21, 34, AnswerTaken, 400};

inline std::string KillPointName(const ::testing::TestParamInfo<int>& info)
{
    return info.param == AnswerTaken ? std::string("AnswerTaken") : "Frame" + std::to_string(info.param);
}

// The game killed and started again against the same server: the server keeps its database and the
// device its preferences, while each start builds the store, the client and the services anew. A kill
// drops what the game held in memory at that moment: nothing more is pushed, the answers under way are
// lost, and what the server had stored is all that the next start finds.
class KilledGameTest : public ::testing::Test
{
protected:
    KilledGameTest()
    {
        _device.Id = "killed-device";
        Backend::ServerOptions options = Backend::InProcessServerOptions(_folder.Path(), "testPassphrase16");
        options.Clock = _clock;
        _server = std::make_unique<Backend::Server>(std::move(options));
        _server->Start();
    }

    ~KilledGameTest() override
    {
        if (_game)
            Kill();
        _dead.clear();
        _server.reset();
    }

    // A new start: login and the load of the save, as the boot does before the services are made.
    Quellmark::Server::DataAndServerStack& Launch()
    {
        if (_game)
            Kill();
        _connections.push_back(std::make_unique<KillSwitchHttp>(_http));
        Quellmark::Server::DataAndServerStackOptions options;
        options.ServerBaseUrl = "http://127.0.0.1:" + std::to_string(_server->Port());
        options.Passphrase = "testPassphrase16";
        options.Preferences = &_preferences;
        options.Http = _connections.back().get();
        options.Device = &_device;
        options.Loop = &_loop;
        _game = std::make_unique<Quellmark::Server::DataAndServerStack>(std::move(options));
        EXPECT_TRUE(Run(_game->Server().LoginAutoAsync({})).IsSuccess());
        Run(_game->Sync().LoadAllAsync({}));
        return *_game;
    }

    // Drops the game where it stands. The services made over it go first, by the test's own hand, after
    // this returns: their calls under way have ended by then.
    void Kill()
    {
        _game->Sync().Dispose();
        _connections.back()->Kill();
        for (int i = 0; i < 3; ++i)
            _loop.RunFrame();
        _dead.push_back(std::move(_game));
    }

    // Kills the game at the kill point of a claim under way and lets the dead game's claim end; the
    // services made over it are still there to be looked at.
    template <typename T>
    void KillDuring(const Engine::Task<T>& claim, int point)
    {
        for (int frame = 0; point == AnswerTaken ? !claim.IsCompleted() && frame < 5000 : frame < point; ++frame)
            Frame();
        Kill();
        for (int i = 0; i < 100 && !claim.IsCompleted(); ++i)
            Frame();
        ASSERT_TRUE(claim.IsCompleted()) << "the dead game's claim has ended";
    }

    // A battle's end while a call is under way: its gold is saved and every waiting table pushed.
    void SaveABattlesGold(Quellmark::WalletModel& wallet, std::int32_t gold)
    {
        wallet.Gold().SetValue(gold);
        wallet.Save();
        Run(_game->Sync().FlushAsync({}));
    }

    // Everything waiting pushed, as an ordinary quit does.
    void Quit()
    {
        EXPECT_TRUE(Run(_game->Sync().FlushBeforeQuitAsync(5.0)));
        Kill();
    }

    // The task's result once it has ended, at most 15 s of frames later.
    template <typename T>
    T Run(Engine::Task<T> task)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        for (; !task.IsCompleted() && std::chrono::steady_clock::now() < giveUp;)
            Frame();
        EXPECT_TRUE(task.IsCompleted()) << "still running after 15 s";
        return task.Result();
    }

    void Frame()
    {
        _loop.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // A file of the server's folder, which the server reads when a call needs it (its mail, its notices).
    void WriteServerFile(const std::string& name, const std::string& text)
    {
        std::ofstream(_folder.Path() / "server" / name, std::ios::binary) << text;
    }

    Quellmark::Server::DataAndServerStack& Game() { return *_game; }
    KillSwitchHttp& Connection() { return *_connections.back(); }
    Backend::Server& GameServer() { return *_server; }
    SettableServerClock& ServerClock() { return *_clock; }

private:
    TempFolder _folder;
    std::shared_ptr<SettableServerClock> _clock = std::make_shared<SettableServerClock>();
    std::unique_ptr<Backend::Server> _server;
    Engine::Loop _loop;
    Engine::HttpClient _http{_loop};
    Engine::MemoryPreferences _preferences;
    Engine::FixedDeviceInfo _device;
    std::vector<std::unique_ptr<KillSwitchHttp>> _connections;
    std::unique_ptr<Quellmark::Server::DataAndServerStack> _game;
    std::vector<std::unique_ptr<Quellmark::Server::DataAndServerStack>> _dead;
};

// A kill test over one kind of game: its services are made anew over each start.
template <typename Services>
class KilledGameOf : public KilledGameTest
{
protected:
    void Start() { game = std::make_unique<Services>(Launch()); }

    std::unique_ptr<Services> game;
};

} // namespace Testing
