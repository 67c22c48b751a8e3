// The server's handling of a call: a real server on a fresh folder, called over loopback HTTP with
// bodies of the fuzzer's choice, ciphered as the game ciphers them, once with the session of a guest
// account and once without. Every call must be answered in the envelope; an answer of 500 (a handler
// failed on what it was sent) stops the run.

#include "backend/Server.h"
#include "engine/core/JsonValue.h"
#include "game/server/wire/AccountRecords.h"
#include "game/server/wire/AesServerPayloadCodec.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/server/wire/ServerJson.h"
#include "game/server/wire/ServerResponse.h"

#include <httplib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {

namespace Endpoints = Quellmark::Server::ServerEndpoints;
using Quellmark::Server::AesServerPayloadCodec;
using Quellmark::Server::UntypedServerResponse;
namespace ServerJson = Quellmark::Server::ServerJson;

constexpr std::string_view Passphrase = "fuzzing passphrase";

// Every call but the account's withdrawal, which would leave the rest of the run without a session.
constexpr std::array<std::string_view, 36> Calls = {
    Endpoints::CreateAccountOrLogin,
    Endpoints::LoginAccountByToken,
    Endpoints::LoginByGamerId,
    Endpoints::SearchPlatformLoginData,
    Endpoints::LinkOtherPlatformAccount,
    Endpoints::UnlinkOtherPlatformAccount,
    Endpoints::UpdateNickName,
    Endpoints::LoadAll,
    Endpoints::Save,
    Endpoints::SaveBatch,
    Endpoints::ConnInfo,
    Endpoints::GetBalanceHash,
    Endpoints::GetBalanceData,
    Endpoints::NoticeList,
    Endpoints::PostFind,
    Endpoints::PostHasUnreadMail,
    Endpoints::PostRead,
    Endpoints::PostReceive,
    Endpoints::PostReceiveAll,
    Endpoints::PostDelete,
    Endpoints::PostDeleteAll,
    Endpoints::GetStageRanking,
    Endpoints::GetStageRankingSeasonMeta,
    Endpoints::StageClear,
    Endpoints::UseCoupon,
    Endpoints::ArkEnter,
    Endpoints::ArkClear,
    Endpoints::ArkGetRank,
    Endpoints::ArkResetLastSeasonData,
    Endpoints::InfinityRankingEnter,
    Endpoints::InfinityRankingGetRank,
    Endpoints::InfinityRankingClaimSeasonReward,
    Endpoints::InfinityStageClear,
    Endpoints::LuckyminionRecord,
    Endpoints::LuckyminionGetRank,
    Endpoints::AppleAuthStart,
};

struct Harness
{
    std::filesystem::path Folder;
    AesServerPayloadCodec Codec{Passphrase};
    std::unique_ptr<Backend::Server> Server;
    std::unique_ptr<httplib::Client> Client;
    std::string Token;

    Harness()
    {
        char pattern[] = "/tmp/fuzz-server-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        Folder = pattern;
        Backend::ServerOptions options;
        options.Folder = Folder;
        options.Passphrase = std::string(Passphrase);
        Server = std::make_unique<Backend::Server>(std::move(options));
        Server->Start();
        Client = std::make_unique<httplib::Client>("127.0.0.1", Server->Port());
        Client->set_keep_alive(true);
        Client->set_tcp_nodelay(true);

        UntypedServerResponse login =
            Call(Endpoints::CreateAccountOrLogin,
                 R"({"platform_type":"GUEST","platform_data":"fuzzing-device","originalSystemCode":"en"})", "");
        std::optional<Quellmark::Server::LoginResultData> result;
        if (login.Data)
            result = ServerJson::TryDeserialize<Quellmark::Server::LoginResultData>(Engine::ToJsonText(*login.Data));
        if (!result || !result->UserData || result->UserData->AccessToken.empty())
        {
            std::fprintf(stderr, "The guest's sign-in failed: %s\n", login.Message.c_str());
            std::abort();
        }
        Token = result->UserData->AccessToken;
    }

    ~Harness()
    {
        Client.reset();
        Server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    UntypedServerResponse Call(std::string_view path, std::string_view json, const std::string& token)
    {
        httplib::Headers headers = {{"AppVersion", "0.1.0"}};
        if (!token.empty())
            headers.emplace("Authorization", "Bearer " + token);
        std::string body = Codec.EncodeRequest(path, json);
        httplib::Result result = Client->Post(std::string(path), headers, body, std::string(Codec.ContentType(path)));
        if (!result)
        {
            std::fprintf(stderr, "%s: no answer\n", std::string(path).c_str());
            std::abort();
        }
        std::optional<UntypedServerResponse> envelope =
            ServerJson::TryDeserialize<UntypedServerResponse>(Codec.DecodeResponse(path, result->body));
        if (path != Endpoints::AppleAuthStart && !envelope)
        {
            std::fprintf(stderr, "%s: the answer is no envelope (HTTP %d)\n", std::string(path).c_str(),
                         result->status);
            std::abort();
        }
        if (envelope && envelope->Code == 500)
        {
            std::fprintf(stderr, "%s: the server failed: %s\n", std::string(path).c_str(), envelope->Message.c_str());
            std::abort();
        }
        return envelope.value_or(UntypedServerResponse{});
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness harness;
    if (size < 1)
        return 0;
    std::string_view call = Calls[data[0] % Calls.size()];
    std::string_view json(reinterpret_cast<const char*>(data) + 1, size - 1);
    harness.Call(call, json, harness.Token);
    harness.Call(call, json, "");
    return 0;
}
