/*
 * Runs a real server on the loopback address for each test and talks to it over HTTP. A call
 * passes its body through the codec, goes out in PostRaw and comes back through ReadEnvelope,
 * which reports transport and format errors. The folder and the clock belong to the fixture and
 * not to the server, so accounts and time carry over a Restart.
 */
#include "backend/BackendFixture.h"

#include "game/server/wire/AccountRecords.h"
#include "game/server/wire/GameDataRecords.h"
#include "game/server/wire/ServerEndpointPolicy.h"

#include <httplib.h>

#include <fstream>

namespace Testing {

// Time stands still unless a test moves it, which makes exact times comparable.
Engine::DateTime FixedClock::UtcNow() const
{
    return Engine::DateTime::FromUnixMilliseconds(_unixMilliseconds);
}

BackendTest::BackendTest()
{
    Restart();
}

// Stops the server while the folder and clock members still exist.
BackendTest::~BackendTest()
{
    _server.reset();
}

void BackendTest::Restart(const std::function<void(Backend::ServerOptions&)>& change)
{
    // The old server must be gone first. Assigning alone would build the new one while the old
    // still held the same folder.
    _server.reset();
    Backend::ServerOptions options;
    options.Folder = _folder / "server";
    options.Passphrase = Passphrase;
    options.Clock = _clock;
    // Runs after the defaults, so it can override them. The options are built afresh each time, so
    // a change lasts only until the next Restart.
    if (change)
        change(options);
    _server = std::make_unique<Backend::Server>(options);
    _server->Start();
}

void BackendTest::WriteContent(const std::string& name, const std::string& text)
{
    std::filesystem::path file = _folder / "server" / name;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the call returns.
    std::ofstream(file, std::ios::binary) << text;
}

RawAnswer BackendTest::PostRaw(const std::string& path, const std::string& body, const std::string& token,
                               const std::map<std::string, std::string>& headers)
{
    httplib::Client client("127.0.0.1", _server->Port());
    client.set_read_timeout(10);
    httplib::Headers sent = {{"Platform", "ANDROID"}, {"AppVersion", "0.1.0"}};
    for (const auto& [name, value] : headers)
    {
        // Headers is a multimap: without the erase, a test's own value would be sent beside the
        // default.
        sent.erase(name);
        sent.emplace(name, value);
    }
    if (!token.empty())
        sent.emplace("Authorization", "Bearer " + token);
    std::string contentType(Quellmark::Server::ServerEndpointPolicy::ContentType(std::string_view(path)));
    httplib::Result result = client.Post(path, sent, body, contentType);
    // No HTTP answer becomes status 0, which then fails the check for 200 in ReadEnvelope.
    if (!result)
        return {0, {}};
    return {result->status, result->body};
}

Quellmark::Server::UntypedServerResponse BackendTest::ReadEnvelope(const std::string& path, const RawAnswer& answer)
{
    // Refusals also arrive with HTTP status 200; their code is in the envelope.
    EXPECT_EQ(answer.Status, 200) << path;
    std::string json = _codec.DecodeResponse(std::string_view(path), answer.Body);
    auto envelope = Quellmark::Server::ServerJson::TryDeserialize<Quellmark::Server::UntypedServerResponse>(json);
    EXPECT_TRUE(envelope) << path << ": " << answer.Body;
    // An unreadable answer has already been reported, so an empty envelope lets the test go on.
    return envelope.value_or(Quellmark::Server::UntypedServerResponse{});
}

Quellmark::Server::UntypedServerResponse BackendTest::Post(const std::string& path, Engine::JsonValue body,
                                                           const std::string& token,
                                                           const std::map<std::string, std::string>& headers)
{
    if (body.IsNull())
        body = Engine::JsonValue::MakeObject();
    // Overwrites any device id that the body already had.
    body["deviceUniqId"] = Engine::JsonValue("test-device");
    std::string encoded = _codec.EncodeRequest(std::string_view(path), body.ToText());
    return ReadEnvelope(path, PostRaw(path, encoded, token, headers));
}

Session BackendTest::GuestLogin(const std::string& deviceId)
{
    Quellmark::Server::CreateAccountOrLoginRequest request{"GUEST", deviceId, "ko", "Korean"};
    auto answer = Call<Quellmark::Server::LoginResultData>("/v1/account/createAccountOrLogin", request);
    EXPECT_TRUE(answer.IsSuccess()) << answer.Message;
    // Returns an empty Session after a failed login, so callers get an empty token and not a
    // crash.
    if (!answer.Data || !answer.Data->UserData)
        return {};
    return {answer.Data->UserData->AccessToken, answer.Data->UserData->GamerId};
}

void BackendTest::SaveTable(const Session& session, const std::string& key, const std::string& json)
{
    auto answer =
        Call<Engine::JsonValue>("/v1/gameData/save", Quellmark::Server::GameDataSaveRequest{key, json}, session.Token);
    EXPECT_TRUE(answer.IsSuccess()) << key << ": " << answer.Message;
}

Engine::JsonValue BackendTest::LoadAll(const Session& session)
{
    auto answer = Post("/v1/gameData/loadAll", {}, session.Token);
    EXPECT_TRUE(answer.IsSuccess()) << answer.Message;
    return answer.Data.value_or(Engine::JsonValue());
}

} // namespace Testing
