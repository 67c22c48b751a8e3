#include "engine/async/Cancellation.h"
#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "engine/net/HttpClient.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using Engine::HttpClient;
using Engine::HttpOutcome;
using Engine::HttpRequest;
using Engine::HttpResponse;
using Engine::Task;
using namespace std::chrono_literals;

// A small server on the loopback interface, in its own threads, for the client to talk to.
class LoopbackServer final
{
public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : _server(std::move(server))
    {
        // Enough threads to hold every transfer the client may run at once.
        _server->new_task_queue = [] { return new httplib::ThreadPool(48); };
        _server->Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            ++_received;
            response.status = 201;
            response.set_content(request.get_header_value("Platform") + "|" + request.get_header_value("Content-Type") +
                                     "|" + request.body,
                                 "text/plain");
        });
        _server->Post("/status/500", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("{\"code\":7}", "application/json");
        });
        _server->Post("/slow", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(1s);
            response.set_content("late", "text/plain");
        });
        _server->Post("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(100, 'x'), "text/plain");
        });
        _server->Post("/hold", [this](const httplib::Request&, httplib::Response& response) {
            int now = ++_inFlight;
            int peak = _peak.load();
            while (now > peak && !_peak.compare_exchange_weak(peak, now))
            {
            }
            std::this_thread::sleep_for(300ms);
            --_inFlight;
            response.set_content("held", "text/plain");
        });
        _port = _server->bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server->listen_after_bind(); });
        // Stopping a server that has not begun to listen would leave it listening for ever.
        while (!_server->is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer()
    {
        _server->stop();
        _thread.join();
    }

    std::string Url(std::string_view path, std::string_view scheme = "http") const
    {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(_port) + std::string(path);
    }
    int Peak() const { return _peak; }
    // Requests that reached the echo so far.
    int Received() const { return _received; }

private:
    std::unique_ptr<httplib::Server> _server;
    int _port = 0;
    std::thread _thread;
    std::atomic<int> _inFlight = 0;
    std::atomic<int> _peak = 0;
    std::atomic<int> _received = 0;
};

class HttpClientTest : public testing::Test
{
protected:
    // Runs frames until every task has ended; returns the longest frame, which must stay short.
    std::chrono::steady_clock::duration RunUntilDone(const std::vector<Task<HttpResponse>>& tasks)
    {
        std::chrono::steady_clock::duration longest{};
        auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (std::any_of(tasks.begin(), tasks.end(), [](const auto& task) { return !task.IsCompleted(); }) &&
               std::chrono::steady_clock::now() < giveUp)
        {
            auto start = std::chrono::steady_clock::now();
            loop.RunFrame();
            longest = std::max(longest, std::chrono::steady_clock::now() - start);
            std::this_thread::sleep_for(1ms);
        }
        return longest;
    }
    HttpResponse Run(Task<HttpResponse> task)
    {
        RunUntilDone({task});
        return task.Result();
    }

    Engine::Loop loop;
    LoopbackServer server;
    HttpClient client{loop};
};

TEST_F(HttpClientTest, PostsTheHeadersAndBodyAndReturnsTheStatusAndBody)
{
    HttpRequest request{
        server.Url("/echo"), {{"Platform", "ANDROID"}, {"Content-Type", "application/json"}}, "{\"a\":1}"};
    HttpResponse answer = Run(client.PostAsync(request));
    EXPECT_EQ(answer.Outcome, HttpOutcome::Answered);
    EXPECT_EQ(answer.Status, 201);
    EXPECT_EQ(answer.Body, "ANDROID|application/json|{\"a\":1}");

    // An error status is an answer like any other; its body is kept.
    HttpResponse failed = Run(client.PostAsync({server.Url("/status/500"), {}, ""}));
    EXPECT_EQ(failed.Outcome, HttpOutcome::Answered);
    EXPECT_EQ(failed.Status, 500);
    EXPECT_EQ(failed.Body, "{\"code\":7}");
}

// A request goes out as it is made, with no frame run, and its answer completes at the next frame's
// update, never inside the call that made it; answers that came together complete in the order their
// requests were made, and a request made by a completion goes out at once too.
TEST_F(HttpClientTest, WritesARequestAsItIsMadeAndCompletesItsAnswerAtTheNextUpdate)
{
    auto waitUntilReceived = [&](int count) {
        auto giveUp = std::chrono::steady_clock::now() + 5s;
        while (server.Received() < count && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(1ms);
        // The echo has counted the request; its answer is on its way back.
        std::this_thread::sleep_for(100ms);
        return server.Received();
    };
    std::vector<std::string> completed;
    Task<HttpResponse> chained;
    auto note = [&](const Task<HttpResponse>& task, std::string name) {
        task.State()->AddContinuation([&, task, name] {
            const std::string& body = task.Result().Body;
            completed.push_back(name + (loop.Phase() == Engine::FramePhase::Update ? "" : " outside update") + ": " +
                                body.substr(body.rfind('|') + 1));
            if (name == "first")
                chained = client.PostAsync({server.Url("/echo"), {}, "c"});
        });
    };
    Task<HttpResponse> first = client.PostAsync({server.Url("/echo"), {}, "a"});
    Task<HttpResponse> second = client.PostAsync({server.Url("/echo"), {}, "b"});
    note(first, "first");
    note(second, "second");
    EXPECT_EQ(waitUntilReceived(2), 2);
    EXPECT_TRUE(completed.empty());

    loop.RunFrame();
    EXPECT_EQ(completed, (std::vector<std::string>{"first: a", "second: b"}));
    ASSERT_TRUE(chained.IsValid());
    EXPECT_FALSE(chained.IsCompleted());
    EXPECT_EQ(waitUntilReceived(3), 3);
    loop.RunFrame();
    ASSERT_TRUE(chained.IsCompleted());
    EXPECT_EQ(chained.Result().Body.back(), 'c');
    EXPECT_EQ(client.RunningCount(), 0u);
}

TEST_F(HttpClientTest, TellsNoAnswerFromATimeOutWithoutBlockingTheFrame)
{
    // Nothing listens on port 1 of the loopback interface.
    HttpResponse refused = Run(client.PostAsync({"http://127.0.0.1:1/x", {}, ""}));
    EXPECT_EQ(refused.Outcome, HttpOutcome::NoAnswer);
    EXPECT_EQ(refused.Status, 0);
    EXPECT_FALSE(refused.Error.empty());

    HttpRequest slow{server.Url("/slow"), {}, ""};
    slow.TimeoutSeconds = 0.2;
    Task<HttpResponse> task = client.PostAsync(slow);
    auto longestFrame = RunUntilDone({task});
    EXPECT_EQ(task.Result().Outcome, HttpOutcome::TimedOut);
    EXPECT_LT(longestFrame, 100ms);
}

TEST_F(HttpClientTest, CancellationEndsTheTaskAsCancelled)
{
    Engine::CancellationSource cancellation;
    Task<HttpResponse> running = client.PostAsync({server.Url("/slow"), {}, ""}, cancellation.Token());
    loop.RunFrame();
    cancellation.Cancel();
    EXPECT_TRUE(running.IsCancelled());
    EXPECT_EQ(client.RunningCount(), 0u);

    // Already cancelled: nothing is sent.
    EXPECT_TRUE(client.PostAsync({server.Url("/echo"), {}, ""}, cancellation.Token()).IsCancelled());
}

TEST_F(HttpClientTest, RunsThirtySixAtOnceAndQueuesTheRest)
{
    std::vector<Task<HttpResponse>> tasks;
    for (int i = 0; i < 40; ++i)
        tasks.push_back(client.PostAsync({server.Url("/hold"), {}, ""}));
    EXPECT_EQ(client.RunningCount(), 36u);
    EXPECT_EQ(client.QueuedCount(), 4u);

    // A queued request can be cancelled before it starts.
    Engine::CancellationSource cancellation;
    Task<HttpResponse> queued = client.PostAsync({server.Url("/hold"), {}, ""}, cancellation.Token());
    cancellation.Cancel();
    EXPECT_TRUE(queued.IsCancelled());
    EXPECT_EQ(client.QueuedCount(), 4u);

    RunUntilDone(tasks);
    for (const auto& task : tasks)
        EXPECT_EQ(task.Result().Body, "held");
    // They share a few kept connections, each busy with one request at a time: a connection apiece
    // would overflow the short queue of a server that is slow to accept, and each connection it
    // dropped would be tried again only a second later.
    EXPECT_LE(server.Peak(), static_cast<int>(HttpClient::MaxConnectionsPerHost));
    EXPECT_GT(server.Peak(), 1);
}

TEST_F(HttpClientTest, ABodyPastTheLimitIsUnreadable)
{
    HttpClient small(loop, 10);
    HttpResponse answer = Run(small.PostAsync({server.Url("/big"), {}, ""}));
    EXPECT_EQ(answer.Outcome, HttpOutcome::BodyUnreadable);
    EXPECT_EQ(answer.Status, 200);
    EXPECT_TRUE(answer.Body.empty());
}

TEST_F(HttpClientTest, RefusesRequestsThatCannotBeSentSafely)
{
    auto post = [&](HttpRequest request) { return client.PostAsync(std::move(request)); };
    EXPECT_THROW(post({"file:///etc/passwd", {}, ""}), Engine::ArgumentError);
    EXPECT_THROW(post({server.Url("/echo") + " x", {}, ""}), Engine::ArgumentError);
    EXPECT_THROW(post({server.Url("/echo"), {{"Authorization", "Bearer a\r\nX-Injected: 1"}}, ""}),
                 Engine::ArgumentError);
    EXPECT_THROW(post({server.Url("/echo"), {{"Bad Name", "v"}}, ""}), Engine::ArgumentError);
    HttpRequest noTime{server.Url("/echo"), {}, ""};
    noTime.TimeoutSeconds = 0;
    EXPECT_THROW(post(noTime), Engine::ArgumentError);
}

// A server with a certificate that no authority signed: the client must not talk to it.
TEST(HttpClientTls, RefusesACertificateThatDoesNotCheckOut)
{
    Testing::TempFolder temp;
    std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" +
                          (temp / "key.pem").string() + "' -out '" + (temp / "cert.pem").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "no openssl command line to make a certificate";
    Engine::Loop loop;
    LoopbackServer server(
        std::make_unique<httplib::SSLServer>((temp / "cert.pem").c_str(), (temp / "key.pem").c_str()));
    HttpClient client(loop);
    Task<HttpResponse> task = client.PostAsync({server.Url("/echo", "https"), {}, "secret"});
    for (int i = 0; i < 5000 && !task.IsCompleted(); ++i)
    {
        loop.RunFrame();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result().Outcome, HttpOutcome::NoAnswer);
    EXPECT_NE(task.Result().Error.find("certificate"), std::string::npos) << task.Result().Error;
}

} // namespace
