// The server's handling of a call, in this process, on a database in memory: bodies of the
// fuzzer's choice, ciphered as the game ciphers them, sent with the session of a guest account or
// without. Every call must be answered in the envelope; an answer of 500 (a handler failed
// on what it was sent) stops the run.

#include "backend/CallHandler.h"
#include "backend/Database.h"
#include "backend/Server.h"
#include "engine/core/JsonValue.h"
#include "game/server/wire/AccountRecords.h"
#include "game/server/wire/AesServerPayloadCodec.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/server/wire/ServerJson.h"
#include "game/server/wire/ServerResponse.h"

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

// Every call but the account's withdrawal, which would leave the rest of the run without a session, and
// the sign-in page, which is a fixed text.
constexpr std::array<std::string_view, 35> Calls = {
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
};

struct Harness
{
    std::filesystem::path Folder;
    AesServerPayloadCodec Codec{Passphrase};
    std::unique_ptr<Backend::CallHandler> Handler;
    std::string Token;

    Harness()
    {
        // The folder of the operators' files stays empty: every call finds them missing.
        char pattern[] = "/tmp/fuzz-server-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        Folder = pattern;
        Backend::CallHandlerOptions options;
        options.ContentFolder = Folder;
        options.Passphrase = std::string(Passphrase);
        // The game's own config rows, by which runs are bounded.
        options.ConfigFolder = Backend::ServerOptions::DefaultConfigFolder();
        Handler = std::make_unique<Backend::CallHandler>(std::move(options), Backend::Database::InMemory());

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
        Handler.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    UntypedServerResponse Call(std::string_view path, std::string_view json, const std::string& token)
    {
        const std::string body = Codec.EncodeRequest(path, json);
        const std::string authorization = token.empty() ? std::string() : "Bearer " + token;
        Backend::IncomingCall call;
        call.Path = path;
        call.Body = body;
        call.AppVersion = "0.1.0";
        call.Authorization = authorization;
        Backend::CallAnswer answer = Handler->Handle(call);
        std::optional<UntypedServerResponse> envelope =
            ServerJson::TryDeserialize<UntypedServerResponse>(Codec.DecodeResponse(path, answer.Body));
        if (!envelope)
        {
            std::fprintf(stderr, "%s: the answer is no envelope\n", std::string(path).c_str());
            std::abort();
        }
        if (envelope->Code == 500)
        {
            std::fprintf(stderr, "%s: the server failed: %s\n", std::string(path).c_str(), envelope->Message.c_str());
            std::abort();
        }
        return *envelope;
    }
};

} // namespace

// The fake stacks that catch a use after return take half of every run's time here; the dev build's
// tests keep that check, and every other one stays on.
extern "C" const char* __asan_default_options()
{
    return "detect_stack_use_after_return=0";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness harness;
    if (size < 1)
        return 0;
    // The first byte's low bits pick the call and its high bit whether it carries the session.
    std::string_view call = Calls[(data[0] & 0x7F) % Calls.size()];
    const bool signedIn = (data[0] & 0x80) != 0;
    std::string_view json(reinterpret_cast<const char*>(data) + 1, size - 1);
    harness.Call(call, json, signedIn ? harness.Token : std::string());
    return 0;
}
