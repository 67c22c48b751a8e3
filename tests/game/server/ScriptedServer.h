#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/core/JsonValue.h"
#include "game/server/IServerService.h"
#include "game/server/wire/ServerEndpoints.h"

#include <exception>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

// A signed-in server that answers each endpoint with what the test scripted ("no answer", a network
// failure, where it scripted none) and keeps every request; it holds the link list it is given and
// counts logouts. Its logins answer with an empty response.
class ScriptedServer final : public Quellmark::Server::IServerService
{
public:
    using Response = Quellmark::Server::UntypedServerResponse;
    using LoginResponse = Quellmark::Server::LoginResponse;
    using Links = std::optional<std::vector<Quellmark::Server::AccountLinkData>>;

    std::map<std::string, Response> Answers;
    std::vector<std::pair<std::string, Engine::JsonValue>> Requests;
    Links LinkList;
    std::string SignedInGamerId = "G1";
    int Logouts = 0;
    // What a platform login answers; each one is kept in Requests under its endpoint.
    LoginResponse PlatformLoginAnswer;
    // A platform login that takes this account's session and then fails, as one whose session the device
    // cannot write.
    std::optional<std::string> PlatformLoginFailsAfterTaking;
    // An endpoint listed here throws its error as the call is made, before any task exists.
    std::map<std::string, std::exception_ptr> ThrownOnCall;
    // A call to an endpoint listed here waits until the test answers it through HeldCalls, in any order.
    std::set<std::string> Held;
    std::vector<Engine::CompletionSource<Response>> HeldCalls;

    static Response Success(Engine::JsonValue data = Engine::JsonValue::MakeObject())
    {
        Response response;
        response.Data = std::move(data);
        return response;
    }

    std::vector<std::string> Endpoints() const
    {
        std::vector<std::string> endpoints;
        for (const auto& request : Requests)
            endpoints.push_back(request.first);
        return endpoints;
    }

    Engine::Task<Response> PostJsonAsync(std::string endpoint, Engine::JsonValue body,
                                         Engine::CancellationToken cancellation) override
    {
        if (auto thrown = ThrownOnCall.find(endpoint); thrown != ThrownOnCall.end())
            std::rethrow_exception(thrown->second);
        return Answer(std::move(endpoint), std::move(body), std::move(cancellation));
    }

    bool IsAuthenticated() const override { return true; }
    std::string GamerId() const override { return SignedInGamerId; }
    const Links& LastLinkAccountData() const override { return LinkList; }
    void SetLastLinkAccountData(Links list) override { LinkList = std::move(list); }
    const std::string& LastNickname() const override { return _text; }
    std::int32_t LastNicknameChangeCount() const override { return 0; }
    const std::string& LastCountryCode() const override { return _text; }
    Engine::Task<LoginResponse> LoginAsGuestAsync(Engine::CancellationToken) override { co_return LoginResponse{}; }
    Engine::Task<LoginResponse> CreateAccountOrLoginAsync(std::string platformType, std::string platformData,
                                                          Engine::CancellationToken) override
    {
        auto body = Engine::JsonValue::MakeObject();
        body.AsObject().Set("platform_type", Engine::JsonValue(platformType));
        body.AsObject().Set("platform_data", Engine::JsonValue(platformData));
        Requests.emplace_back(std::string(Quellmark::Server::ServerEndpoints::CreateAccountOrLogin), std::move(body));
        if (PlatformLoginFailsAfterTaking)
        {
            SignedInGamerId = *PlatformLoginFailsAfterTaking;
            throw std::runtime_error("No space left on device");
        }
        co_return PlatformLoginAnswer;
    }
    Engine::Task<LoginResponse> LoginByTokenAsync(std::string, Engine::CancellationToken) override
    {
        co_return LoginResponse{};
    }
    Engine::Task<LoginResponse> LoginAutoAsync(Engine::CancellationToken) override { co_return LoginResponse{}; }
    Engine::Task<LoginResponse> LoginByGamerIdAsync(std::string, Engine::CancellationToken) override
    {
        co_return LoginResponse{};
    }
    void Logout() override { ++Logouts; }

private:
    Engine::Task<Response> Answer(std::string endpoint, Engine::JsonValue body, Engine::CancellationToken cancellation)
    {
        cancellation.ThrowIfCancellationRequested();
        Requests.emplace_back(endpoint, std::move(body));
        if (Held.contains(endpoint))
        {
            auto held = HeldCalls.emplace_back().Task();
            co_return co_await std::move(held);
        }
        auto answer = Answers.find(endpoint);
        co_return answer == Answers.end()
            ? Response::Failure(Quellmark::Server::ServerErrorKind::Network, 0, "no answer")
            : answer->second;
    }

    std::string _text;
};

} // namespace Testing
