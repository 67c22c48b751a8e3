// The sign-in's Apple path over a scripted browser and focus, and its Google path over a scripted kit.

#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "game/platform/auth/PlatformAuthProvider.h"
#include "game/server/ScriptedServer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Quellmark;

// A browser that keeps the addresses it was given. With an Answer set, the link arrives inside
// Open, before it returns, so a sign-in has to be prepared for its link before it opens the page.
class ScriptedBrowser final : public ISignInBrowser
{
public:
    std::vector<std::string> Opened;
    bool Focused = true;
    // What the browser leads back to once a page is open; nothing when empty.
    std::string Answer;

    bool Open(std::string url) override
    {
        Opened.push_back(std::move(url));
        if (!Answer.empty())
            _links.Invoke(Answer);
        return true;
    }
    bool AppHasFocus() const override { return Focused; }
    Engine::CallbackList<void(std::string)>& AppLinkActivated() override { return _links; }
    std::string LaunchAppLink() const override { return {}; }

private:
    Engine::CallbackList<void(std::string)> _links;
};

// A Google kit that answers with whatever User holds when the sign-in runs, without waiting. An
// empty User stands for a sign-in that yields no account.
class ScriptedKit final : public IGoogleSignInKit
{
public:
    std::optional<GoogleSignInUser> User;
    int SignOuts = 0;

    bool IsConfigured() const override { return _configured; }
    void Configure(GoogleSignInConfiguration configuration) override
    {
        _configured = true;
        // This expectation sits in the fake, so it applies in whichever test makes the provider
        // configure the kit.
        EXPECT_TRUE(configuration.RequestEmail);
    }
    void SignOut() override { ++SignOuts; }
    Engine::Task<std::optional<GoogleSignInUser>> SignInAsync(Engine::CancellationToken) override { co_return User; }

private:
    bool _configured = false;
};

class PlatformAuthProviderTest : public ::testing::Test
{
protected:
    PlatformAuthProviderTest()
    {
        // The address ends in two slashes, while the Apple test expects a single one before v1, so
        // the provider has to trim them all.
        provider = std::make_unique<PlatformAuthProvider>(PlatformAuthProvider::Dependencies{
            .ServerService = server,
            .ServerBaseUrl = "http://127.0.0.1:8080//",
            .GoogleKit = kit,
            .Browser = browser,
            .GoogleWebClientId = "client",
        });
    }

    // Runs until the task ends, and says after how many seconds of game time.
    template <typename T>
    double SecondsUntilDone(const Engine::Task<T>& task, double limit = 120.0)
    {
        // Time is counted in frames, 60 to the second, so the default limit of 120 allows 7200
        // frames. A task that is already complete gives 0. Reaching the limit returns the limit
        // and fails nothing, so a caller that needs the task finished must check that itself.
        int frames = 0;
        while (!task.IsCompleted() && frames < limit * 60)
        {
            loop.RunFrames(1);
            ++frames;
        }
        return frames / 60.0;
    }

    // Declared first, so the loop exists before the provider is built and outlasts it on the way
    // down.
    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    std::shared_ptr<Testing::ScriptedServer> server = std::make_shared<Testing::ScriptedServer>();
    std::shared_ptr<ScriptedKit> kit = std::make_shared<ScriptedKit>();
    std::shared_ptr<ScriptedBrowser> browser = std::make_shared<ScriptedBrowser>();
    std::unique_ptr<PlatformAuthProvider> provider;
};

TEST_F(PlatformAuthProviderTest, TheAppleLinkGivesItsDecodedIdToTheWaitingSignIn)
{
    struct Case
    {
        std::string Link;
        std::string Expected;
    };
    // Scheme and host match in any case, and a slash before the query or other parameters do no
    // harm, but the parameter's name must match exactly. Percent codes are decoded while a plain
    // plus stays a plus: a+b%2Bc gives a+b+c, where form decoding would give a space for the first
    // one.
    for (const Case& c : std::vector<Case>{
             {"quellmark://AppleLogin?appleUserId=abc%2Fdef", "abc/def"},
             {"QUELLMARK://applelogin/?x=1&appleUserId=id7", "id7"},
             {"quellmark://applelogin?appleUserId=a+b%2Bc", "a+b+c"},
             // Spelled otherwise, empty, or another app's link: no id.
             {"quellmark://applelogin?AppleUserId=abc", ""},
             {"quellmark://applelogin?appleUserId=", ""},
             {"otherapp://applelogin?appleUserId=abc", ""},
         })
    {
        // One provider serves all the cases in turn. The links without an id follow ones that had
        // an id, so an id kept from an earlier sign-in would show up here as a wrong result.
        browser->Answer = c.Link;
        auto credential = provider->GetAppleCredentialAsync({});
        SecondsUntilDone(credential);
        ASSERT_TRUE(credential.IsCompleted()) << c.Link;
        EXPECT_EQ(credential.Result().PlatformData, c.Expected) << c.Link;
    }
    EXPECT_EQ(browser->Opened.front(), "http://127.0.0.1:8080/v1/appleAuth/start?gamerId=G1");
}

TEST_F(PlatformAuthProviderTest, TheAppleSignInGivesUpOnlyAfterFocusedTime)
{
    // The browser never came up: 30 s with the focus.
    auto neverLeft = provider->GetAppleCredentialAsync({});
    // The tolerance of 0.3 s is 18 frames, room for the frames spent starting and ending the task.
    EXPECT_NEAR(SecondsUntilDone(neverLeft), 30.0, 0.3);
    EXPECT_FALSE(neverLeft.Result().IsSuccess());

    // A minute in the browser, then back without a link: 10 s after coming back.
    browser->Focused = false;
    auto cameBack = provider->GetAppleCredentialAsync({});
    // The limit of 60 s is what stops this wait, not the task. That is twice the 30 s allowed with
    // the focus, so the time away cannot have been counted against the sign-in.
    EXPECT_NEAR(SecondsUntilDone(cameBack, 60.0), 60.0, 0.1);
    EXPECT_FALSE(cameBack.IsCompleted());
    browser->Focused = true;
    EXPECT_NEAR(SecondsUntilDone(cameBack), 10.0, 0.3);
    EXPECT_FALSE(cameBack.Result().IsSuccess());
}

TEST_F(PlatformAuthProviderTest, ALinkFromBeforeTheSignInIsNotTakenAndNoGamerIdOpensNoBrowser)
{
    // No sign-in is waiting when this link comes. Were it kept for later, the next sign-in would
    // end with "stale" instead of the id its own page leads back to.
    provider->OnDeepLinkActivated("quellmark://applelogin?appleUserId=stale");
    browser->Answer = "quellmark://applelogin?appleUserId=fresh";
    auto credential = provider->GetAppleCredentialAsync({});
    SecondsUntilDone(credential);
    EXPECT_EQ(credential.Result().PlatformData, "fresh");

    server->SignedInGamerId.clear();
    auto signedOut = provider->GetAppleCredentialAsync({});
    SecondsUntilDone(signedOut);
    EXPECT_FALSE(signedOut.Result().IsSuccess());
    // The one page is the first sign-in's. Without a gamer id the second fails before the browser
    // is asked.
    EXPECT_EQ(browser->Opened.size(), 1u);
}

TEST_F(PlatformAuthProviderTest, GoogleAsksForAnAccountEachTimeAndNeedsItsUserId)
{
    // An email alone is not enough: with an empty user id the sign-in fails.
    kit->User = GoogleSignInUser{"", "player@example.org"};
    auto withoutId = provider->GetGoogleCredentialAsync({});
    SecondsUntilDone(withoutId);
    EXPECT_FALSE(withoutId.Result().IsSuccess());

    kit->User = GoogleSignInUser{"g-1", "player@example.org"};
    auto signedIn = provider->GetGoogleCredentialAsync({});
    SecondsUntilDone(signedIn);
    EXPECT_EQ(signedIn.Result().PlatformData, "g-1");
    EXPECT_EQ(signedIn.Result().Email, "player@example.org");
    // Two attempts, two sign-outs: the attempt that failed for want of an id signed out as well.
    EXPECT_EQ(kit->SignOuts, 2);
}

TEST_F(PlatformAuthProviderTest, MissingCollaboratorsAreNamed)
{
    // Gives the text of the error thrown by the constructor, or an empty string when nothing is
    // thrown. A search in the empty string finds nothing, so a provider that accepts the
    // incomplete set fails the expectation too.
    const auto named = [&](PlatformAuthProvider::Dependencies d) -> std::string {
        try
        {
            PlatformAuthProvider p(std::move(d));
        }
        catch (const Engine::ArgumentNullError& error)
        {
            return error.what();
        }
        return {};
    };
    PlatformAuthProvider::Dependencies noServer;
    noServer.ServerBaseUrl = "x";
    noServer.GoogleKit = kit;
    noServer.Browser = browser;
    EXPECT_NE(named(noServer).find("serverService"), std::string::npos);
    PlatformAuthProvider::Dependencies noAddress = noServer;
    noAddress.ServerService = server;
    // A lone slash counts as no address, in keeping with the trimming of trailing slashes, which
    // leaves nothing of it.
    noAddress.ServerBaseUrl = "/";
    EXPECT_NE(named(noAddress).find("serverBaseUrl"), std::string::npos);
}

} // namespace
