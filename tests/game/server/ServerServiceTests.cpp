/*
 * Drives the server service through its HTTP transport with scripted answers, and checks how
 * logins, expired sessions, bans, server time and logout change the session and the clock. A test
 * fills the session if it needs one, scripts an answer for each path, makes the call and then
 * looks at the recorded requests and the service's state. Transport and service share one session
 * object, so what a login stores there also decides what later requests carry.
 */
#include "engine/async/AsyncTestSupport.h"
#include "engine/device/Preferences.h"
#include "framework/services/DataService.h"
#include "framework/services/TimeService.h"
#include "game/server/ServerService.h"
#include "game/server/ServerSession.h"
#include "game/server/ServerTestSupport.h"
#include "game/server/WebRequestServerHttpClient.h"
#include "game/server/wire/ServerEndpoints.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark::Server;
using Testing::Answered;
using Testing::Envelope;

// Builds the data part of a login answer, with the account fields nested under userData. The
// nickname, its change count of 2 and the country code are fixed, and the guest login test reads
// them back from the service.
Engine::JsonValue LoginData(std::string token, std::string gamerId)
{
    Engine::JsonValue user = Engine::JsonValue::MakeObject();
    user["access_token"] = Engine::JsonValue(std::move(token));
    user["gamerId"] = Engine::JsonValue(std::move(gamerId));
    user["nick_name"] = Engine::JsonValue(std::string("Nick"));
    user["nick_name_change_count"] = Engine::JsonValue(2);
    user["countryCode"] = Engine::JsonValue(std::string("KR"));
    Engine::JsonValue data = Engine::JsonValue::MakeObject();
    data["userData"] = std::move(user);
    return data;
}

class ServerServiceTest : public Testing::LoopTest
{
protected:
    ServerServiceTest()
    {
        // Set first, because the options below take the device id from here; a guest login then
        // sends it as platform_data.
        _device.Id = "install-1";
        _session = std::make_shared<ServerSession>(_data);
        auto transport = std::make_shared<WebRequestServerHttpClient>(ServerConfig("http://game.test"), _codec,
                                                                      *_session, _http, _device);
        ServerServiceOptions options;
        options.TimeManipulator = &_time;
        // The unary plus turns each lambda into a plain function pointer, which works only without
        // captures. The callbacks therefore cannot reach the fixture object and write to static
        // members instead.
        options.OnSessionExpired = Engine::Callback<void()>(+[] { ++Expired; });
        options.OnBanned = Engine::Callback<void(std::string)>(+[](std::string gamerId) { Banned.push_back(gamerId); });
        options.DeviceId = _device.Id;
        options.OriginalSystemCode = "Korean";
        _service = std::make_shared<ServerService>(transport, _session, std::move(options));
        // Static members outlive a single fixture, so each test has to start by clearing what an
        // earlier one left.
        Expired = 0;
        Banned.clear();
    }

    // Answers each path by the table; a path not in it gets no answer.
    void Script(std::vector<std::pair<std::string, Engine::HttpResponse>> answers)
    {
        // The table is captured by value because the responder runs long after Script has
        // returned. The first entry with a matching path wins.
        _http.SetResponder([answers](const Engine::HttpRequest& request) -> std::optional<Engine::HttpResponse> {
            for (const auto& [path, response] : answers)
                if (Testing::PathOf(request) == path)
                    return response;
            return Testing::NoAnswer();
        });
    }

    Engine::HttpResponse Encoded(std::string_view path, Engine::JsonValue envelope)
    {
        return Answered(200, Testing::EncodedEnvelope(_codec, path, std::move(envelope)));
    }

    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const auto& request : _http.Requests())
            paths.push_back(Testing::PathOf(request));
        return paths;
    }

    static inline int Expired = 0;
    static inline std::vector<std::string> Banned;

    // Members are built in this order and destroyed in reverse: _data needs _preferences, and
    // _session, built from _data, must go before it.
    Engine::FixedDeviceInfo _device;
    Engine::MemoryPreferences _preferences;
    Tavrik::Services::DataService _data{_preferences};
    AesServerPayloadCodec _codec{Testing::TestPassphrase};
    Engine::ScriptedHttpClient _http;
    Tavrik::Services::TimeService _time{Loop()};
    std::shared_ptr<ServerSession> _session;
    std::shared_ptr<ServerService> _service;
};

const std::string Guest(ServerEndpoints::CreateAccountOrLogin);
const std::string ByToken(ServerEndpoints::LoginAccountByToken);

TEST_F(ServerServiceTest, WithoutATokenLogsInAsTheGuestOfThisDevice)
{
    Script({{Guest, Encoded(Guest, Envelope(0, LoginData("t1", "G1"), false, 1'798'473'600'000))}});
    auto response = _service->LoginAutoAsync({});
    ASSERT_TRUE(response.Result().IsSuccess());
    // A single path shows that no token login was tried before the guest login.
    EXPECT_EQ(Paths(), std::vector<std::string>{Guest});
    Engine::JsonValue sent = Testing::RequestJson(_codec, _http.Requests()[0]);
    EXPECT_EQ(sent["platform_type"].AsString(), "GUEST");
    EXPECT_EQ(sent["platform_data"].AsString(), "install-1");
    EXPECT_EQ(sent["originalSystemCode"].AsString(), "Korean");
    EXPECT_TRUE(_service->IsAuthenticated());
    EXPECT_EQ(_service->GamerId(), "G1");
    EXPECT_EQ(_service->LastNickname(), "Nick");
    EXPECT_EQ(_service->LastNicknameChangeCount(), 2);
    EXPECT_EQ(_service->LastCountryCode(), "KR");
    // The envelope carries milliseconds. Dividing by 1000 leaves whole seconds, so a clock that
    // has run on by a few milliseconds still matches.
    EXPECT_EQ(_time.DateTimeUtcNow().ToUnixMilliseconds() / 1000, 1'798'473'600);
}

TEST_F(ServerServiceTest, ATokenFallsBackToTheGuestOnlyWhenTheServerRefusesIt)
{
    struct Case
    {
        const char* Name;
        Engine::HttpResponse TokenAnswer;
        bool FallsBack;
    };
    // Code 9997 and status 403 count as a refusal and lead to the guest login. A 500, an
    // unreadable body or a ban must not, or a passing server failure would swap the player's
    // account for the device's guest.
    const std::vector<Case> cases = {
        {"refused", Encoded(ByToken, Envelope(9997, {}, true)), true},
        {"client error", Answered(403, "no"), true},
        {"server failed", Answered(500, "oops"), false},
        {"unreadable", Answered(200, "garbage"), false},
        {"banned", Encoded(ByToken, Envelope(601, {}, true)), false},
    };
    Testing::ExpectLogError banLine("계정 이용 제한");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Set again in each round, because a fallback leaves GUEST1 in the session.
        _session->SetSession("switched-token", "SWITCHED");
        // The request list keeps growing across the cases, so only the difference counts: the
        // first goes from 0 to 2, the second from 2 to 4, the third from 4 to 5.
        const std::size_t before = _http.Requests().size();
        Script({{ByToken, c.TokenAnswer}, {Guest, Encoded(Guest, Envelope(0, LoginData("guest-token", "GUEST1")))}});
        auto response = _service->LoginAutoAsync({});
        ASSERT_TRUE(response.IsCompleted());
        EXPECT_EQ(_http.Requests().size() - before, c.FallsBack ? 2u : 1u);
        EXPECT_EQ(_service->GamerId(), c.FallsBack ? "GUEST1" : "SWITCHED");
    }
}

TEST_F(ServerServiceTest, ATimedOutTokenLoginKeepsTheSession)
{
    _session->SetSession("kept", "KEPT");
    Script({{ByToken, Testing::TimedOut()}});
    auto response = _service->LoginAutoAsync({});
    Frames(200);
    ASSERT_TRUE(response.IsCompleted());
    EXPECT_EQ(response.Result().ErrorKind, ServerErrorKind::Timeout);
    EXPECT_EQ(_service->GamerId(), "KEPT");
    // One request means the timeout led neither to a second try nor to the guest login.
    EXPECT_EQ(_http.Requests().size(), 1u);
}

TEST_F(ServerServiceTest, ABannedLoginNamesTheFirstKnownGamerId)
{
    // This id sits directly in the data, with no userData around it. The session holds another id,
    // STORED, so the ban callback shows which of the two comes first.
    Engine::JsonValue topLevelOnly = Engine::JsonValue::MakeObject();
    topLevelOnly["gamerId"] = Engine::JsonValue(std::string("TOP"));
    _session->SetSession("", "STORED");
    Script({{Guest, Encoded(Guest, Envelope(601, topLevelOnly, true))}});
    Testing::ExpectLogError banLine("계정 이용 제한");
    auto response = _service->LoginAsGuestAsync({});
    EXPECT_EQ(response.Result().Code, 601);
    EXPECT_EQ(Banned, std::vector<std::string>{"TOP"});
    EXPECT_FALSE(_service->IsAuthenticated());
}

TEST_F(ServerServiceTest, FeatureAnswersReportAnExpiredSessionAndABanOnce)
{
    // The envelope goes out as plain JSON text here, while the login answers above pass through
    // the codec.
    Script({{std::string(ServerEndpoints::LoadAll), Answered(200, Envelope(9997, {}, true).ToText())}});
    Testing::ExpectLogError expiredLine("세션 만료");
    _service->PostAsync<Engine::JsonValue>(ServerEndpoints::LoadAll);
    _service->PostAsync<Engine::JsonValue>(ServerEndpoints::LoadAll);
    EXPECT_EQ(Expired, 1);
    EXPECT_EQ(expiredLine.Count(), 1);

    // A fresh session gives the ban an id to report: the answer's data is empty, so ME can come
    // only from here.
    _session->SetSession("t", "ME");
    Script({{std::string(ServerEndpoints::LoadAll), Answered(200, Envelope(101, {}, true, 5).ToText())}});
    Testing::ExpectLogError banLine("계정 이용 제한");
    auto response = _service->PostAsync<Engine::JsonValue>(ServerEndpoints::LoadAll);
    _service->PostAsync<Engine::JsonValue>(ServerEndpoints::LoadAll);
    EXPECT_EQ(response.Result().Code, 101);
    EXPECT_EQ(Banned, std::vector<std::string>{"ME"});
    // The ban envelope carries utcTime 5, which is 5 milliseconds after the epoch, so a clock set
    // from it reads below 1000.
    EXPECT_EQ(_time.DateTimeUtcNow().ToUnixMilliseconds() < 1000, true);
}

TEST_F(ServerServiceTest, TheGameClockFollowsEveryEnvelopeThatCarriesATime)
{
    const std::string path(ServerEndpoints::LoadAll);
    const std::int64_t first = 1'798'473'600'000;
    // One day later in milliseconds, so taking this time moves the clock by 86'400 seconds.
    const std::int64_t later = first + 86'400'000;
    auto clockSeconds = [this] { return _time.DateTimeUtcNow().ToUnixMilliseconds() / 1000; };

    Script({{path, Answered(200, Envelope(0, {}, false, first).ToText())}});
    _service->PostAsync<Engine::JsonValue>(path);
    ASSERT_EQ(clockSeconds(), first / 1000);

    // No time leaves the clock alone; a failed server still tells the time in its envelope.
    Script({{path, Answered(200, Envelope(0, {}, false, 0).ToText())}});
    _service->PostAsync<Engine::JsonValue>(path);
    EXPECT_EQ(clockSeconds(), first / 1000);
    Script({{path, Answered(500, Envelope(77, {}, true, later).ToText())}});
    auto failed = _service->PostAsync<Engine::JsonValue>(path);
    EXPECT_EQ(failed.Result().ErrorKind, ServerErrorKind::Http);
    EXPECT_EQ(clockSeconds(), later / 1000);
}

TEST_F(ServerServiceTest, LogoutEmptiesTheStoredSession)
{
    _session->SetSession("t", "ME");
    _service->Logout();
    EXPECT_FALSE(_service->IsAuthenticated());
    // Read from the data service and not from the session, to show that the stored copy is emptied
    // too.
    EXPECT_EQ(_data.GetData<ServerSessionData>()->GamerId, "");
    Script({{std::string(ServerEndpoints::LoadAll), Answered(200, Envelope().ToText())}});
    _service->PostAsync<Engine::JsonValue>(ServerEndpoints::LoadAll);
    // Null means the header is absent, not merely empty.
    EXPECT_EQ(Testing::HeaderOf(_http.Requests().back(), "Authorization"), nullptr);
}

// The encoding after the dot does not matter. Chinese needs its region to choose the script, while
// de alone is enough; C and an empty locale give Unknown.
TEST(SystemLanguageNameTest, NamesTheLanguagesOfLocales)
{
    EXPECT_EQ(SystemLanguageName("ko_KR.UTF-8"), "Korean");
    EXPECT_EQ(SystemLanguageName("zh_TW.UTF-8"), "ChineseTraditional");
    EXPECT_EQ(SystemLanguageName("zh_CN"), "ChineseSimplified");
    EXPECT_EQ(SystemLanguageName("de"), "German");
    EXPECT_EQ(SystemLanguageName("C"), "Unknown");
    EXPECT_EQ(SystemLanguageName(""), "Unknown");
}

} // namespace
