#include "engine/async/AsyncTestSupport.h"
#include "engine/device/Preferences.h"
#include "framework/services/DataService.h"
#include "game/server/RetryingServerHttpClient.h"
#include "game/server/ServerService.h"
#include "game/server/ServerSession.h"
#include "game/server/ServerTestSupport.h"
#include "game/server/WebRequestServerHttpClient.h"
#include "game/server/wire/ServerEndpoints.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Quellmark::Server;

// The client stack as the game builds it, from the server service down to the transport, over one
// session and a scripted connection: a coupon's first answer is lost, every later one is the use's.
class CallSessionTest : public Testing::LoopTest
{
protected:
    CallSessionTest()
    {
        _device.Id = "install-1";
        _http.SetResponder([this](const Engine::HttpRequest& request) -> std::optional<Engine::HttpResponse> {
            const std::string path = Testing::PathOf(request);
            if (path == ServerEndpoints::UseCoupon)
            {
                const std::string* authorization = Testing::HeaderOf(request, "Authorization");
                _couponTokens.push_back(authorization ? *authorization : std::string("(none)"));
                if (_couponTokens.size() == 1)
                    return Testing::TimedOut();
                return Testing::Answered(200, Testing::EncodedEnvelope(_codec, path, Testing::Envelope()));
            }
            return Testing::Answered(
                200, Testing::EncodedEnvelope(_codec, path, Testing::Envelope(_otherCallsCode, {}, true)));
        });
    }

    // A fresh stack over the session of token-A, as a start builds it.
    void Build()
    {
        _session->SetSession("token-A", "G1");
        auto transport = std::make_shared<WebRequestServerHttpClient>(ServerConfig("http://game.test", 0), _codec,
                                                                      *_session, _http, _device);
        _server =
            std::make_shared<ServerService>(std::make_shared<RetryingServerHttpClient>(
                                                transport, RetryingServerHttpClient::RetryQuestion(), _session.get()),
                                            _session, ServerServiceOptions{});
        _couponTokens.clear();
        _otherCallsCode = 0;
    }

    Engine::FixedDeviceInfo _device;
    Engine::MemoryPreferences _preferences;
    Tavrik::Services::DataService _store{_preferences};
    std::shared_ptr<ServerSession> _session = std::make_shared<ServerSession>(_store);
    AesServerPayloadCodec _codec{Testing::TestPassphrase};
    Engine::ScriptedHttpClient _http;
    std::shared_ptr<ServerService> _server;
    std::vector<std::string> _couponTokens;
    // What the server answers every call but the coupon's.
    std::int32_t _otherCallsCode = 0;
};

// A coupon's answer is lost and its resend waits half a second. Should the session change hands or end in
// that time, the resend never goes out, under the new token nor the old one: the call ends as one whose
// session ended, neither refused nor answered, which the coupon keeps pending. Unchanged, the same session
// sends it again.
TEST_F(CallSessionTest, AResendGoesOnlyUnderTheSessionThatTheCallStartedUnder)
{
    struct Case
    {
        const char* Name;
        std::function<void()> Between;
        bool Ends;
    };
    const std::vector<Case> cases{
        {"an account switch", [this] { _session->SetSession("token-B", "G2"); }, true},
        {"a withdrawal", [this] { _server->Logout(); }, true},
        {"a ban",
         [this] {
             _otherCallsCode = ServerCodes::BannedPrimary;
             (void)_server->PostAsync<Engine::JsonValue>(ServerEndpoints::NoticeList);
         },
         true},
        {"an expired session",
         [this] {
             _otherCallsCode = ServerService::SessionExpiredCode;
             (void)_server->PostAsync<Engine::JsonValue>(ServerEndpoints::NoticeList);
         },
         true},
        {"a new login of the same account", [this] { _session->SetSession("token-A", "G1"); }, false},
        {"nothing", [] {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Build();
        Testing::ExpectLogError expected("[Server]");

        auto use = _server->PostAsync<Engine::JsonValue>(ServerEndpoints::UseCoupon);
        Frames(5);
        ASSERT_EQ(_couponTokens.size(), 1u) << "the first answer is lost, the resend waits";
        c.Between();
        Frames(60);
        ASSERT_TRUE(use.IsCompleted());
        if (c.Ends)
        {
            EXPECT_EQ(use.Result().ErrorKind, ServerErrorKind::SessionEnded);
            EXPECT_FALSE(ServerErrorKindExtensions::IsTransient(use.Result().ErrorKind));
            EXPECT_EQ(_couponTokens, std::vector<std::string>{"Bearer token-A"});
        }
        else
        {
            EXPECT_TRUE(use.Result().IsSuccess());
            EXPECT_EQ(_couponTokens, (std::vector<std::string>{"Bearer token-A", "Bearer token-A"}));
        }
    }
}

// The session's term changes with its token, its account, a sign-out and an end the server declares, and
// stays for a login that hands the same session back.
TEST(ServerSessionTest, TheTermChangesWheneverTheSessionChangesHandsOrEnds)
{
    Engine::MemoryPreferences preferences;
    Tavrik::Services::DataService store{preferences};
    ServerSession session(store);
    std::uint64_t term = session.SessionTerm();
    const auto changed = [&] {
        const bool moved = session.SessionTerm() != term;
        term = session.SessionTerm();
        return moved;
    };
    session.SetSession("token-A", "G1");
    EXPECT_TRUE(changed());
    session.SetSession("token-A", "G1");
    EXPECT_FALSE(changed());
    session.SetSession("token-B", "G1");
    EXPECT_TRUE(changed());
    session.SetSession("token-B", "G2");
    EXPECT_TRUE(changed());
    session.EndTerm();
    EXPECT_TRUE(changed());
    session.Clear();
    EXPECT_TRUE(changed());
}

} // namespace
