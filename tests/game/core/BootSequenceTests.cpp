/*
 * Runs the start-up sequence against scripted collaborators: login, then loading the save, then
 * the balance sync, with the first upload as a separate call. The fakes answer with tasks that are
 * already complete or throw from the call, so a run goes on inside the calling statement until it
 * finishes or has to wait. From there only a retry through the shared BootProgress or a cancelled
 * token moves it on. The tests therefore read phases, call counts and the run's state directly
 * after each step, without a loop.
 */
#include "game/core/BootProgress.h"
#include "game/core/BootSequenceService.h"

#include "engine/async/CompletionSource.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/IServerService.h"
#include "game/server/charting/IChartingService.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace {

using Quellmark::Contracts::BootPhase;
using Quellmark::Core::BootProgress;
using Quellmark::Core::BootSequenceService;
using Quellmark::Server::LoginResponse;

// The result is set before the task is handed out, so whoever awaits it carries on without a loop
// to wake it.
template <typename T>
Engine::Task<T> Done(T value)
{
    Engine::CompletionSource<T> source;
    source.TrySetResult(std::move(value));
    return source.Task();
}

Engine::Task<> Done()
{
    Engine::CompletionSource<> source;
    source.TrySetResult();
    return source.Task();
}

// Answers each login with the next scripted answer; authenticated after a successful one unless told.
class ScriptedServer final : public Quellmark::Server::IServerService
{
public:
    struct Answer
    {
        // The defaults describe a good login, so an Answer written as {} is a success that also
        // authenticates.
        std::int32_t Code = 0;
        bool HasError = false;
        bool Authenticates = true;
    };
    std::deque<Answer> Answers;
    // Counts each login of whatever kind, including those that throw.
    int Logins = 0;
    std::vector<std::string> GamerIdLogins;

    bool IsAuthenticated() const override { return _authenticated; }
    std::string GamerId() const override { return "G1"; }
    const std::optional<std::vector<Quellmark::Server::AccountLinkData>>& LastLinkAccountData() const override
    {
        return _links;
    }
    void SetLastLinkAccountData(std::optional<std::vector<Quellmark::Server::AccountLinkData>>) override {}
    const std::string& LastNickname() const override { return _empty; }
    std::int32_t LastNicknameChangeCount() const override { return 0; }
    const std::string& LastCountryCode() const override { return _empty; }
    Engine::Task<LoginResponse> LoginAsGuestAsync(Engine::CancellationToken) override { return Next(); }
    Engine::Task<LoginResponse> CreateAccountOrLoginAsync(std::string, std::string, Engine::CancellationToken) override
    {
        return Next();
    }
    Engine::Task<LoginResponse> LoginByTokenAsync(std::string, Engine::CancellationToken) override { return Next(); }
    Engine::Task<LoginResponse> LoginAutoAsync(Engine::CancellationToken) override { return Next(); }
    Engine::Task<LoginResponse> LoginByGamerIdAsync(std::string gamerId, Engine::CancellationToken) override
    {
        GamerIdLogins.push_back(gamerId);
        return Next();
    }
    void Logout() override { _authenticated = false; }
    Engine::Task<Quellmark::Server::UntypedServerResponse> PostJsonAsync(std::string, Engine::JsonValue,
                                                                         Engine::CancellationToken) override
    {
        // Start-up has no business posting feature calls, so one that does shows up as an
        // exception instead of a quiet answer.
        throw std::logic_error("no feature calls at start-up");
    }

private:
    // All the login methods end here, so they share one script and one count. The answers are used
    // up from the front, in the order in which the test queued them.
    Engine::Task<LoginResponse> Next()
    {
        ++Logins;
        // An empty script plays a dropped connection. The exception leaves the login call itself
        // rather than arriving through a failed task.
        if (Answers.empty())
            throw std::runtime_error("the connection dropped");
        const Answer answer = Answers.front();
        Answers.pop_front();
        LoginResponse response;
        response.Code = answer.Code;
        response.HasError = answer.HasError;
        // An error drops the session even if an earlier login had made one. With Authenticates
        // off, the response reports success while IsAuthenticated stays false.
        _authenticated = !answer.HasError && answer.Authenticates;
        return Done(response);
    }

    bool _authenticated = false;
    std::optional<std::vector<Quellmark::Server::AccountLinkData>> _links;
    std::string _empty;
};

// Plays the save sync: loads fail as often as the test asks and then succeed, while the initial
// upload is counted and then fails each time.
class ScriptedSync final : public Quellmark::Server::IServerSaveSyncService
{
public:
    int FailuresLeft = 0;
    bool NewUser = true;
    int Loads = 0;
    int Uploads = 0;

    Engine::Task<Quellmark::Server::ServerLoadResult> LoadAllAsync(Engine::CancellationToken) override
    {
        ++Loads;
        // The count drops on each load, also on a good one. With FailuresLeft at 1 the first load
        // throws and leaves 0; the second finds 0, succeeds and leaves -1.
        if (FailuresLeft-- > 0)
            throw Quellmark::Server::ServerSyncException("the save did not load");
        return Done(
            Quellmark::Server::ServerLoadResult{.IsNewUser = NewUser, .LoadedTableCount = 1, .UnreadableTables = {}});
    }
    void MarkDirty(Tavrik::Services::TypeKey) override {}
    Engine::Task<> UploadInitialAsync(Engine::CancellationToken) override
    {
        ++Uploads;
        throw Quellmark::Server::ServerSyncException("the upload failed");
    }
    Engine::Task<> FlushAsync(Engine::CancellationToken) override { return Done(); }
    Engine::Task<bool> SaveImmediateAsync(std::optional<std::vector<Tavrik::Services::TypeKey>>, bool, bool,
                                          Engine::CancellationToken) override
    {
        return Done(true);
    }
    Engine::Task<bool> FlushBeforeQuitAsync(double) override { return Done(true); }
    bool HasUnreadableTables() const override { return false; }
    void Stop() override {}
    void Resume() override {}
    void Dispose() override {}
};

class CountingCharting final : public Quellmark::IChartingService
{
public:
    int Syncs = 0;
    Engine::Task<> SyncAsync(Engine::CancellationToken) override
    {
        ++Syncs;
        return Done();
    }
};

// Holds one set of fakes and one BootProgress for the whole test, so services made one after
// another by Make share their state.
class BootSequenceTest : public testing::Test
{
protected:
    BootSequenceTest()
    {
        progress->Phase().Observe({owner, [this](const BootPhase&, const BootPhase& phase) {
                                       // Each phase is noted with the progress at that moment. The
                                       // pair is right only because a report sets the progress
                                       // before it announces the phase.
                                       heard.push_back({phase, progress->Progress().Value()});
                                   }});
    }

    std::shared_ptr<BootSequenceService> Make(std::optional<std::string> gamerId = std::nullopt)
    {
        return std::make_shared<BootSequenceService>(server, sync, charting, progress, std::move(gamerId));
    }

    std::shared_ptr<ScriptedServer> server = std::make_shared<ScriptedServer>();
    std::shared_ptr<ScriptedSync> sync = std::make_shared<ScriptedSync>();
    std::shared_ptr<CountingCharting> charting = std::make_shared<CountingCharting>();
    std::shared_ptr<BootProgress> progress = std::make_shared<BootProgress>();
    std::vector<std::pair<BootPhase, float>> heard;
    Engine::LifetimeToken owner;
};

TEST_F(BootSequenceTest, LogsInLoadsAndSyncsTheBalance)
{
    server->Answers.push_back({});
    auto boot = Make();

    auto run = boot->RunLoginAndLoadAsync({});
    ASSERT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(boot->IsNewUser());
    EXPECT_EQ(charting->Syncs, 1);
    using P = std::pair<BootPhase, float>;
    // LoadingData is heard twice, at 0.6 and at 1.0: a report reaches the observer even when the
    // phase itself has not changed.
    EXPECT_EQ(heard, (std::vector<P>{P{BootPhase::LoggingIn, 0.15f}, P{BootPhase::LoadingData, 0.6f},
                                     P{BootPhase::LoadingData, 1.0f}}));
}

TEST_F(BootSequenceTest, AFailedLoginWaitsForTheRetry)
{
    struct Case
    {
        const char* Name;
        ScriptedServer::Answer First;
    };
    // The second case returns no error but leaves the server unauthenticated; the sequence has to
    // treat that as a failure as well.
    const Case cases[] = {
        {"refused", {.Code = 500, .HasError = true}},
        {"success without a session", {.Authenticates = false}},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.Name);
        // The first answer fails and the second, a default one, serves the login after the retry.
        server->Answers = {each.First, {}};
        // The server is shared by both cases, so the count starts afresh for each.
        server->Logins = 0;
        auto run = Make()->RunLoginAndLoadAsync({});
        EXPECT_FALSE(run.IsCompleted());
        EXPECT_EQ(progress->Phase().Value(), BootPhase::Failed);
        EXPECT_EQ(server->Logins, 1);

        progress->RequestRetry();
        EXPECT_TRUE(run.IsSucceeded());
        EXPECT_EQ(server->Logins, 2);
    }
}

TEST_F(BootSequenceTest, ALoginThatThrowsCountsAsAFailedOne)
{
    auto run = Make()->RunLoginAndLoadAsync({});
    EXPECT_EQ(progress->Phase().Value(), BootPhase::Failed);
    // The script was empty for the first login, which therefore threw; the answer is queued only
    // now, for the retry to find.
    server->Answers.push_back({});
    progress->RequestRetry();
    EXPECT_TRUE(run.IsSucceeded());
}

TEST_F(BootSequenceTest, ABanHoldsStartUpUntilItIsCancelled)
{
    // Code 601 takes another path than the 500 above: the phase does not become Failed and a retry
    // starts no second login.
    server->Answers.push_back({.Code = 601, .HasError = true});
    Engine::CancellationSource restart;
    auto run = Make()->RunLoginAndLoadAsync(restart.Token());

    progress->RequestRetry();
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_EQ(server->Logins, 1);
    EXPECT_EQ(progress->Phase().Value(), BootPhase::LoggingIn);
    EXPECT_EQ(sync->Loads, 0);

    // Only the token ends this run, and it ends as cancelled, not as failed.
    restart.Cancel();
    EXPECT_TRUE(run.IsCancelled());
}

TEST_F(BootSequenceTest, AFailedLoadIsTriedAgainAfterTheRetry)
{
    server->Answers.push_back({});
    sync->FailuresLeft = 1;
    auto boot = Make();
    auto run = boot->RunLoginAndLoadAsync({});
    EXPECT_EQ(progress->Phase().Value(), BootPhase::Failed);

    heard.clear();
    progress->RequestRetry();
    ASSERT_TRUE(run.IsSucceeded());
    EXPECT_EQ(sync->Loads, 2);
    ASSERT_FALSE(heard.empty());
    // The retry resumes at the load and does not log in again. The script held a single answer, so
    // a second login would have thrown.
    EXPECT_EQ(heard.front(), std::make_pair(BootPhase::LoadingData, 0.6f));
}

TEST_F(BootSequenceTest, ARestartEndsTheWaitForTheRetry)
{
    Engine::CancellationSource restart;
    auto run = Make()->RunLoginAndLoadAsync(restart.Token());
    // With no answer queued the login threw, so the run now waits for a retry that never comes.
    EXPECT_EQ(progress->Phase().Value(), BootPhase::Failed);
    restart.Cancel();
    EXPECT_TRUE(run.IsCancelled());
}

TEST_F(BootSequenceTest, TheFirstUploadIsForANewUserAndItsFailureIsDropped)
{
    for (bool newUser : {false, true})
    {
        SCOPED_TRACE(newUser);
        server->Answers = {{}};
        sync->NewUser = newUser;
        sync->Uploads = 0;
        auto boot = Make();
        ASSERT_TRUE(boot->RunLoginAndLoadAsync({}).IsSucceeded());
        // For a new user the fake upload throws, yet the task must still succeed; for a known user
        // the upload must not be called at all.
        EXPECT_TRUE(boot->UploadInitialDataAsync({}).IsSucceeded());
        EXPECT_EQ(sync->Uploads, newUser ? 1 : 0);
    }
}

TEST_F(BootSequenceTest, TheDeveloperLoginUsesItsGamerId)
{
    server->Answers.push_back({});
    ASSERT_TRUE(Make("G42")->RunLoginAndLoadAsync({}).IsSucceeded());
    // Only LoginByGamerIdAsync writes to this list, so a guest or automatic login would leave it
    // empty and fail here.
    EXPECT_EQ(server->GamerIdLogins, std::vector<std::string>{"G42"});
}

TEST_F(BootSequenceTest, EveryCollaboratorButTheGamerIdIsRequired)
{
    // The order has to match the constructor's arguments, since index picks which one is null. At
    // index 2 charting is null, and the error has to contain "charting".
    const auto names = {"server", "sync", "charting", "progress"};
    int index = 0;
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        try
        {
            BootSequenceService(index == 0 ? nullptr : server, index == 1 ? nullptr : sync,
                                index == 2 ? nullptr : charting, index == 3 ? nullptr : progress, std::nullopt);
            ADD_FAILURE() << "accepted without " << name;
        }
        catch (const Engine::ArgumentNullError& error)
        {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
        ++index;
    }
}

} // namespace
