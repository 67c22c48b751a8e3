#pragma once

#include "backend/Clock.h"
#include "backend/Server.h"
#include "engine/core/JsonValue.h"
#include "game/server/wire/AesServerPayloadCodec.h"
#include "game/server/wire/ServerJson.h"
#include "game/server/wire/ServerResponse.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Testing {

// A clock that stands still until the test moves it.
class FixedClock final : public Backend::IClock
{
public:
    Engine::DateTime UtcNow() const override;
    void Set(std::int64_t unixMilliseconds) { _unixMilliseconds = unixMilliseconds; }
    void Advance(std::int64_t milliseconds) { _unixMilliseconds += milliseconds; }
    std::int64_t UnixMilliseconds() const { return _unixMilliseconds; }

private:
    std::atomic<std::int64_t> _unixMilliseconds{1'798'473'600'000}; // 2026-12-28 16:00 UTC
};

struct RawAnswer
{
    int Status = 0;
    std::string Body;
};

struct Session
{
    std::string Token;
    std::string GamerId;
};

// A local server on a free loopback port in a fresh folder, and the smallest client of it: the
// shared wire records and cipher over plain HTTP.
class BackendTest : public ::testing::Test
{
protected:
    static constexpr const char* Passphrase = "testPassphrase16";

    BackendTest();
    ~BackendTest() override;

    // Starts the server again over the same folder, with options changed by `change`.
    void Restart(const std::function<void(Backend::ServerOptions&)>& change = {});

    void WriteContent(const std::string& name, const std::string& text);

    // Posts the body as it stands, with an optional bearer token and headers.
    RawAnswer PostRaw(const std::string& path, const std::string& body, const std::string& token = "",
                      const std::map<std::string, std::string>& headers = {});

    // Adds "deviceUniqId", enciphers where the path asks for it, posts, and reads the envelope.
    Quellmark::Server::UntypedServerResponse Post(const std::string& path, Engine::JsonValue body,
                                                  const std::string& token = "",
                                                  const std::map<std::string, std::string>& headers = {});

    template <typename T, typename R>
    Quellmark::Server::ServerResponse<T> Call(const std::string& path, const R& record, const std::string& token = "")
    {
        auto answer = Post(path, Engine::ToJson(record), token);
        Quellmark::Server::ServerResponse<T> typed;
        Engine::FromJson(Engine::ToJson(answer), typed);
        return typed;
    }

    // The envelope of a raw answer, deciphered by the path's rules; fails the test when it does not read.
    Quellmark::Server::UntypedServerResponse ReadEnvelope(const std::string& path, const RawAnswer& answer);

    Session GuestLogin(const std::string& deviceId);
    void SaveTable(const Session& session, const std::string& key, const std::string& json);
    Engine::JsonValue LoadAll(const Session& session);

    TempFolder _folder;
    std::shared_ptr<FixedClock> _clock = std::make_shared<FixedClock>();
    Quellmark::Server::AesServerPayloadCodec _codec{Passphrase};
    std::unique_ptr<Backend::Server> _server;
};

} // namespace Testing
