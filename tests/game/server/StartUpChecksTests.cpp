/*
 * Tests two steps that talk to the server around start-up: asking whether the app must be updated,
 * and telling the server about a change of language. Both run on a real service and transport over
 * scripted HTTP, with the session as the source of the token. The update check turns an answer
 * into one of three states and never blocks the player on a failure. The language sync listens to
 * the localization, sends a token login, and while that is under way gathers further changes into
 * one more login.
 */
#include "engine/async/AsyncTestSupport.h"
#include "engine/device/Preferences.h"
#include "framework/services/DataService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/server/AppUpdateChecker.h"
#include "game/server/ServerLanguageSyncService.h"
#include "game/server/ServerService.h"
#include "game/server/ServerSession.h"
#include "game/server/ServerTestSupport.h"
#include "game/server/WebRequestServerHttpClient.h"
#include "game/server/wire/ServerEndpoints.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using namespace Quellmark::Server;

// A localization without texts: lookups give back the key, and the language is a real observable,
// so that setting it notifies the sync under test.
class FixedLocalization final : public ILocalizationService
{
public:
    Tavrik::DataExtensions::ObservableField<Language>& CurrentLanguage() override { return _language; }
    std::string Get(std::string_view key) const override { return std::string(key); }
    std::string Get(std::string_view key, std::span<const Engine::FormatArg>) const override
    {
        return std::string(key);
    }
    std::optional<std::string> TryGet(std::string_view) const override { return std::nullopt; }
    void SetLanguage(Language language) override { _language.SetValue(language); }
    Engine::NumberCulture NumberFormat() const override { return Engine::InvariantCulture; }

private:
    Tavrik::DataExtensions::ObservableField<Language> _language{Language::Ko};
};

class StartUpChecksTest : public Testing::LoopTest
{
protected:
    StartUpChecksTest()
    {
        _session = std::make_shared<ServerSession>(_data);
        // The session also serves as the token source, so a token set on it later is used by
        // requests made after that.
        auto transport = std::make_shared<WebRequestServerHttpClient>(ServerConfig("http://game.test"), _codec,
                                                                      *_session, _http, _device);
        ServerServiceOptions options;
        options.CurrentLanguageCode =
            Engine::Callback<std::optional<std::string>()>(_lifetime, [this]() -> std::optional<std::string> {
                // Only De gives "de"; En, Ja and Ko all give "ko", so a request that carries "de"
                // must come from the change to De.
                return _localization.CurrentLanguage().Value() == Language::De ? std::optional<std::string>("de")
                                                                               : std::optional<std::string>("ko");
            });
        _service = std::make_shared<ServerService>(transport, _session, std::move(options));
    }

    Engine::HttpResponse Encoded(std::string_view path, Engine::JsonValue envelope)
    {
        return Testing::Answered(200, Testing::EncodedEnvelope(_codec, path, std::move(envelope)));
    }

    Engine::LifetimeToken _lifetime;
    Engine::FixedDeviceInfo _device;
    Engine::MemoryPreferences _preferences;
    // Has to be declared after _preferences: members are built in order of declaration, and this
    // one takes the preferences as it is built.
    Tavrik::Services::DataService _data{_preferences};
    AesServerPayloadCodec _codec{Testing::TestPassphrase};
    Engine::ScriptedHttpClient _http;
    FixedLocalization _localization;
    std::shared_ptr<ServerSession> _session;
    std::shared_ptr<ServerService> _service;
};

TEST_F(StartUpChecksTest, TheUpdateCheckReadsTheFlagsAndTreatsFailuresAsNoUpdate)
{
    const std::string path(ServerEndpoints::ConnInfo);
    auto info = [](bool required, bool optional) {
        Engine::JsonValue data = Engine::JsonValue::MakeObject();
        data["isRequiredUpdate"] = Engine::JsonValue(required);
        data["existsOptionUpdate"] = Engine::JsonValue(optional);
        return data;
    };
    struct Case
    {
        const char* Name;
        Engine::HttpResponse Answer;
        AppUpdateStatus Status;
    };
    // Required wins when both flags are set. An answer without data and a refusal both count as no
    // update; the 500 of the refusal is the envelope's code, since Encoded sends it with HTTP
    // status 200.
    const std::vector<Case> cases = {
        {"both flags", Encoded(path, Testing::Envelope(0, info(true, true))), AppUpdateStatus::Required},
        {"optional", Encoded(path, Testing::Envelope(0, info(false, true))), AppUpdateStatus::Optional},
        {"none", Encoded(path, Testing::Envelope(0, info(false, false))), AppUpdateStatus::None},
        {"no data", Encoded(path, Testing::Envelope()), AppUpdateStatus::None},
        {"refused", Encoded(path, Testing::Envelope(500, {}, true)), AppUpdateStatus::None},
    };
    AppUpdateChecker checker(*_service);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        _http.SetResponder([&c](const Engine::HttpRequest&) { return c.Answer; });
        auto status = checker.CheckAsync({});
        // Checked before Result because no frames are run here: the scripted answer has to finish
        // the check at once.
        ASSERT_TRUE(status.IsCompleted());
        EXPECT_EQ(status.Result(), c.Status);
    }
    // No session was set in this test, so the check has to work before any login and sends no
    // token.
    EXPECT_EQ(Testing::HeaderOf(_http.Requests().back(), "Authorization"), nullptr);
}

TEST_F(StartUpChecksTest, LanguageChangesDuringASyncCollapseIntoOneMoreTokenLogin)
{
    auto sync = std::make_shared<ServerLanguageSyncService>(*_service, *_session);
    // From here on the sync follows the language; the change just below must reach it while there
    // is no token yet.
    sync->Initialize(_localization);

    // Without a token nothing is sent.
    _localization.SetLanguage(Language::En);
    Frames(3);
    EXPECT_TRUE(_http.Requests().empty());

    _session->SetSession("token-1", "G1");
    // The token alone does not start a login in this test; the change of language does.
    _localization.SetLanguage(Language::De);
    Frames(2);
    // No responder is set, so the login stays open and the next changes fall into the time it is
    // running.
    ASSERT_EQ(_http.PendingCount(), 1u);
    EXPECT_EQ(Testing::RequestJson(_codec, _http.Pending(0))["language"].AsString(), "de");
    _localization.SetLanguage(Language::Ja);
    _localization.SetLanguage(Language::Ko);
    // Three changes while one login is open: none of them sends a request now, but together they
    // leave one still to be made.
    _localization.SetLanguage(Language::En);

    const std::string path(ServerEndpoints::LoginAccountByToken);
    _http.Respond(0, Encoded(path, Testing::Envelope()));
    Frames(2);
    // Answering took the first request off the pending list, so the follow-up login now stands at
    // index 0.
    ASSERT_EQ(_http.PendingCount(), 1u);
    _http.Respond(0, Encoded(path, Testing::Envelope()));
    Frames(3);
    // One login for De and one for the three later changes. The frames before this would have
    // brought out a third.
    EXPECT_EQ(_http.Requests().size(), 2u);
    EXPECT_FALSE(sync->IsSyncing());
}

} // namespace
