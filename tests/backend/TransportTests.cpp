#include "backend/BackendFixture.h"
#include "backend/HttpListener.h"
#include "backend/RawConnection.h"

#include "game/server/wire/GameDataRecords.h"
#include "game/server/wire/ServerSaveTableKeys.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace Wire = Quellmark::Server;
using Testing::BackendTest;
using Testing::BodyOf;
using Testing::RawConnection;
using Testing::Session;

using TransportTest = BackendTest;

// The resident size of this process, in bytes: the server of these tests runs inside it.
std::int64_t ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:"))
            return std::stoll(line.substr(6)) * 1024;
    return 0;
}

std::string ChunkedSaveHeaders(const Session& session)
{
    return "POST /v1/gameData/save HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + session.Token +
           "\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
}

std::string Chunk(std::size_t size)
{
    char header[32];
    std::snprintf(header, sizeof header, "%zx\r\n", size);
    return header + std::string(size, ' ') + "\r\n";
}

// A chunked body carries no length to refuse it by; the server counts it as it comes and answers 413
// once it passes the limit, while most of it has not even been sent.
TEST_F(TransportTest, AChunkedBodyOverTheLimitIsRefusedBeforeItIsReadWhole)
{
    constexpr std::size_t Limit = 64 * 1024;
    Restart([](Backend::ServerOptions& options) { options.MaxBodyBytes = Limit; });
    Session session = GuestLogin("device");

    struct Case
    {
        const char* Name;
        std::string Sent;
    };
    std::string manySmallChunks;
    for (int i = 0; i < 40; ++i)
        manySmallChunks += Chunk(4096);
    const Case cases[] = {
        // Declares 16 MB in one chunk and sends a little over the limit of it.
        {"one large chunk", "1000000\r\n" + std::string(Limit + 4096, ' ')},
        {"many small chunks", manySmallChunks},
    };
    for (const Case& test : cases)
    {
        RawConnection connection(_server->Port());
        ASSERT_TRUE(connection.Connected());
        ASSERT_TRUE(connection.Send(ChunkedSaveHeaders(session) + test.Sent)) << test.Name;
        std::string answer = connection.ReadAnswer();
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << test.Name << ": " << answer.substr(0, 200);
        EXPECT_EQ(ReadEnvelope("/v1/gameData/save", {200, BodyOf(answer)}).Code, 413) << test.Name;
    }
    EXPECT_EQ(LoadAll(session).Size(), 0u);

    // Below the limit, a chunked body is read as any other.
    RawConnection connection(_server->Port());
    std::string record = R"({"key":"currency","data":"{\"gold\":5}"})";
    ASSERT_TRUE(
        connection.Send(ChunkedSaveHeaders(session) + fmt::format("{:x}\r\n{}\r\n0\r\n\r\n", record.size(), record)));
    EXPECT_EQ(ReadEnvelope("/v1/gameData/save", {200, BodyOf(connection.ReadAnswer())}).Code, 0);
    EXPECT_EQ(LoadAll(session).Size(), 1u);
}

// Connections that send part of their headers and then nothing each hold a thread of their own, not
// one that the next call needs.
TEST_F(TransportTest, TwoHundredHalfOpenConnectionsDelayACallByUnderASecond)
{
    Session session = GuestLogin("device");
    std::vector<std::unique_ptr<RawConnection>> halfOpen;
    for (int i = 0; i < 200; ++i)
    {
        auto connection = std::make_unique<RawConnection>(_server->Port());
        ASSERT_TRUE(connection->Connected());
        ASSERT_TRUE(connection->Send("POST /v1/gameData/loadAll HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le"));
        halfOpen.push_back(std::move(connection));
    }
    // Lets the server take up every one of them before the call comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    auto started = std::chrono::steady_clock::now();
    Engine::JsonValue tables = LoadAll(session);
    auto took = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(tables.IsArray());
    EXPECT_LT(took, std::chrono::seconds(1)) << std::chrono::duration<double>(took).count() << " s";
}

// Every thread that the listener may have is held by a client that sends a byte of its request a little
// more often than the idle time-out; a request that comes whole is still answered once theirs have had
// their time, long before they would have finished.
TEST(ListenerTest, ClientsThatTrickleTheirRequestsHoldEveryThreadOnlyForTheRequestsTime)
{
    using namespace std::chrono_literals;
    Backend::HttpLimits limits;
    limits.MaxConnections = 2;
    limits.IdleTimeout = 400ms;
    limits.RequestTimeout = 1s;
    limits.StopGrace = 1s;
    Backend::HttpListener listener(
        limits,
        [](const Backend::HttpRequest& request) {
            return Backend::HttpAnswer{.Status = 200, .ContentType = "text/plain", .Body = request.Body};
        },
        [](const std::string&, Backend::HttpRefusal) {
            return Backend::HttpAnswer{.Status = 400, .ContentType = "text/plain", .Body = ""};
        });
    const std::uint16_t port = listener.Listen("127.0.0.1", 0);
    ASSERT_NE(port, 0);
    listener.Start();

    std::atomic<bool> done = false;
    std::vector<std::thread> tricklers;
    for (std::size_t i = 0; i < limits.MaxConnections; ++i)
        tricklers.emplace_back([&] {
            RawConnection client(port);
            const std::string request = "POST /call HTTP/1.1\r\nX-Pad: " + std::string(100, 'a');
            for (std::size_t at = 0; at < request.size() && !done && client.Send(request.substr(at, 1)); ++at)
                std::this_thread::sleep_for(150ms);
        });
    std::this_thread::sleep_for(200ms);

    const auto started = std::chrono::steady_clock::now();
    RawConnection client(port);
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(client.Send("POST /call HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello"));
    const std::string answer = client.ReadAnswer();
    const auto took = std::chrono::steady_clock::now() - started;
    done = true;
    for (std::thread& trickler : tricklers)
        trickler.join();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    EXPECT_EQ(BodyOf(answer), "hello");
    EXPECT_LT(took, 3s) << std::chrono::duration<double>(took).count() << " s";
    listener.Stop();
}

// Once the process has no descriptor left, a connection waits in the queue while the listener stays
// readable: the listener waits for descriptors rather than spinning on it, and takes the connection
// once there are some again.
TEST(ListenerTest, AListenerOutOfDescriptorsWaitsWithoutSpinning)
{
    using namespace std::chrono_literals;
    Backend::HttpLimits limits;
    limits.MaxConnections = 4;
    limits.StopGrace = 1s;
    Backend::HttpListener listener(
        limits,
        [](const Backend::HttpRequest&) {
            return Backend::HttpAnswer{.Status = 200, .ContentType = "text/plain", .Body = "hello"};
        },
        [](const std::string&, Backend::HttpRefusal) {
            return Backend::HttpAnswer{.Status = 400, .ContentType = "text/plain", .Body = ""};
        });
    const std::uint16_t port = listener.Listen("127.0.0.1", 0);
    ASSERT_NE(port, 0);
    listener.Start();

    // The clients' sockets are made first, so that only the listener's accepts need a descriptor.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<int> clients;
    for (int i = 0; i < 2; ++i)
        clients.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    rlimit lowered = before;
    lowered.rlim_cur = static_cast<rlim_t>(highest + 1);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    // Every descriptor left below the limit taken.
    std::vector<int> taken;
    for (int copy; (copy = ::dup(STDIN_FILENO)) >= 0;)
        taken.push_back(copy);
    for (int client : clients)
        ASSERT_EQ(::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    std::this_thread::sleep_for(100ms);
    rusage start{};
    ::getrusage(RUSAGE_SELF, &start);
    std::this_thread::sleep_for(500ms);
    rusage end{};
    ::getrusage(RUSAGE_SELF, &end);
    for (int copy : taken)
        ::close(copy);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &before), 0);
    const auto cpu = [](const rusage& usage) {
        return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    };
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(cpu(end) - cpu(start));
    EXPECT_LT(spent, 100ms) << spent.count() << " ms of processor in 500 ms";

    const std::string request = "POST /call HTTP/1.1\r\nContent-Length: 0\r\n\r\n";
    for (int client : clients)
    {
        timeval timeout{4, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        ASSERT_GT(::send(client, request.data(), request.size(), MSG_NOSIGNAL), 0);
        char answer[12] = {};
        EXPECT_EQ(::recv(client, answer, sizeof answer, MSG_WAITALL), 12);
        EXPECT_EQ(std::string(answer, 12), "HTTP/1.1 200");
        ::close(client);
    }
    listener.Stop();
}

// A thread that the system cannot give ends no server: with no thread serving, the connection is closed;
// with one, the connection that finds no other waits for it and is answered once the client that holds it
// with half a request has had its idle time.
TEST(ListenerTest, AConnectionThatFindsNoThreadWaitsForOneOrIsClosed)
{
    using namespace std::chrono_literals;
    Backend::HttpLimits limits;
    limits.MaxConnections = 4;
    limits.IdleTimeout = 300ms;
    limits.StopGrace = 1s;
    std::atomic<int> threadsLeft = 0;
    Backend::HttpListener listener(
        limits,
        [](const Backend::HttpRequest&) {
            return Backend::HttpAnswer{.Status = 200, .ContentType = "text/plain", .Body = "hello"};
        },
        [](const std::string&, Backend::HttpRefusal) {
            return Backend::HttpAnswer{.Status = 400, .ContentType = "text/plain", .Body = ""};
        },
        [&](std::function<void()> work) {
            if (threadsLeft-- <= 0)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(work));
        });
    const std::uint16_t port = listener.Listen("127.0.0.1", 0);
    ASSERT_NE(port, 0);
    listener.Start();
    const std::string request = "POST /call HTTP/1.1\r\nContent-Length: 0\r\n\r\n";

    RawConnection refused(port);
    ASSERT_TRUE(refused.Connected());
    refused.Send(request);
    EXPECT_EQ(refused.ReadAnswer(), "") << "closed without an answer";

    threadsLeft = 1;
    RawConnection idle(port);
    ASSERT_TRUE(idle.Connected());
    ASSERT_TRUE(idle.Send("POST /call HTTP/1.1\r\n"));
    std::this_thread::sleep_for(50ms);
    const auto started = std::chrono::steady_clock::now();
    RawConnection waiting(port);
    ASSERT_TRUE(waiting.Connected());
    ASSERT_TRUE(waiting.Send(request));
    const std::string answer = waiting.ReadAnswer();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    listener.Stop();
}

// A connection that has sent nothing holds no thread and waits among a bounded number: a crowd of silent
// clients ten times the threads delays no call, the oldest of them are closed once the queue is full, and
// every one once it has been silent for the idle time-out since it came.
TEST(ListenerTest, SilentConnectionsHoldNoThreadAndWaitInABoundedQueue)
{
    using namespace std::chrono_literals;
    Backend::HttpLimits limits;
    limits.MaxConnections = 4;
    limits.MaxWaiting = 16;
    limits.IdleTimeout = 1s;
    limits.StopGrace = 1s;
    Backend::HttpListener listener(
        limits,
        [](const Backend::HttpRequest&) {
            return Backend::HttpAnswer{.Status = 200, .ContentType = "text/plain", .Body = "hello"};
        },
        [](const std::string&, Backend::HttpRefusal) {
            return Backend::HttpAnswer{.Status = 400, .ContentType = "text/plain", .Body = ""};
        });
    const std::uint16_t port = listener.Listen("127.0.0.1", 0);
    ASSERT_NE(port, 0);
    listener.Start();
    constexpr int Silent = 40;
    std::vector<std::unique_ptr<RawConnection>> silent;
    for (int i = 0; i < Silent; ++i)
    {
        silent.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(silent.back()->Connected());
    }
    std::this_thread::sleep_for(200ms);
    const auto closedByServer = [](const RawConnection& connection) {
        char byte = 0;
        return ::recv(connection.Socket(), &byte, 1, MSG_DONTWAIT) == 0;
    };

    const auto started = std::chrono::steady_clock::now();
    RawConnection call(port);
    ASSERT_TRUE(call.Connected());
    ASSERT_TRUE(call.Send("POST /call HTTP/1.1\r\nContent-Length: 0\r\n\r\n"));
    const std::string answer = call.ReadAnswer();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    EXPECT_LT(std::chrono::steady_clock::now() - started, 500ms);
    const auto closed = std::count_if(silent.begin(), silent.end(), [&](const auto& c) { return closedByServer(*c); });
    EXPECT_GE(closed, Silent - static_cast<int>(limits.MaxWaiting));
    EXPECT_FALSE(closedByServer(*silent.back())) << "the newest are kept";

    std::this_thread::sleep_for(1200ms);
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [&](const auto& c) { return closedByServer(*c); }));
    listener.Stop();
}

// Connections that wait for a thread with half a request have their idle time counted from when they
// sent it: once the threads free, those that have waited that long are closed at once rather than each
// given the idle time again, and a call behind them is answered in one idle time.
TEST(ListenerTest, HalfRequestsThatWaitedTheirIdleTimeForAThreadAreClosedAtOnce)
{
    using namespace std::chrono_literals;
    Backend::HttpLimits limits;
    limits.MaxConnections = 2;
    limits.IdleTimeout = 500ms;
    limits.StopGrace = 1s;
    Backend::HttpListener listener(
        limits,
        [](const Backend::HttpRequest&) {
            return Backend::HttpAnswer{.Status = 200, .ContentType = "text/plain", .Body = "hello"};
        },
        [](const std::string&, Backend::HttpRefusal) {
            return Backend::HttpAnswer{.Status = 400, .ContentType = "text/plain", .Body = ""};
        });
    const std::uint16_t port = listener.Listen("127.0.0.1", 0);
    ASSERT_NE(port, 0);
    listener.Start();
    std::vector<std::unique_ptr<RawConnection>> halves;
    for (int i = 0; i < 8; ++i)
    {
        halves.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(halves.back()->Send("POST /call HTTP/1.1\r\n"));
    }
    std::this_thread::sleep_for(50ms);
    const auto started = std::chrono::steady_clock::now();
    RawConnection call(port);
    ASSERT_TRUE(call.Send("POST /call HTTP/1.1\r\nContent-Length: 0\r\n\r\n"));
    const std::string answer = call.ReadAnswer();
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    EXPECT_LT(took, 900ms) << std::chrono::duration<double>(took).count() << " s";
    listener.Stop();
}

// A request that cannot be read is answered at once in the envelope with 400, and an unknown method or
// page with 404, as every refusal is.
TEST_F(TransportTest, UnreadableRequestsAreRefusedInTheEnvelope)
{
    struct Case
    {
        const char* Name;
        std::string Sent;
        std::int32_t Code;
    };
    const std::string host = "Host: 127.0.0.1\r\n";
    const Case cases[] = {
        {"no version", "POST /v1/gameData/loadAll\r\n\r\n", 400},
        {"a target that is no path", "POST v1/gameData/loadAll HTTP/1.1\r\n\r\n", 400},
        {"a header without a colon", "POST /v1/gameData/loadAll HTTP/1.1\r\n" + host + "Broken\r\n\r\n", 400},
        {"a length that is no number", "POST /v1/gameData/loadAll HTTP/1.1\r\nContent-Length: 1x\r\n\r\n1", 400},
        {"an unknown coding", "POST /v1/gameData/loadAll HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", 400},
        {"a chunk size that is no number",
         "POST /v1/gameData/loadAll HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
        {"a length beyond any number",
         "POST /v1/gameData/loadAll HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", 413},
        {"lines that end in a line feed alone",
         "POST /v1/gameData/loadAll HTTP/1.1\nHost: 127.0.0.1\nContent-Length: 2\n\n{}", 400},
        {"a chunk size line that ends in a line feed alone",
         "POST /v1/gameData/loadAll HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\n{}\r\n0\r\n\r\n", 400},
        {"two lengths that differ",
         "POST /v1/gameData/loadAll HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 5\r\n\r\n{}abc", 400},
        {"the same length twice",
         "POST /v1/gameData/loadAll HTTP/1.1\r\nContent-Length: 2\r\ncontent-length: 2\r\n\r\n{}", 9997},
        {"another method", "DELETE /v1/gameData/loadAll HTTP/1.1\r\n" + host + "\r\n", 404},
        {"another page", "GET /index.html HTTP/1.1\r\n" + host + "\r\n", 404},
    };
    for (const Case& test : cases)
    {
        RawConnection connection(_server->Port());
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(connection.Send(test.Sent)) << test.Name;
        std::string answer = connection.ReadAnswer();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << test.Name << ": at once";
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << test.Name << ": " << answer.substr(0, 100);
        EXPECT_EQ(ReadEnvelope("/v1/gameData/loadAll", {200, BodyOf(answer)}).Code, test.Code) << test.Name;
    }
}

// A client that asks to be told before it sends its body is told once the declared length fits, and
// refused at once when it does not.
TEST_F(TransportTest, AnExpectedContinueIsAnsweredByTheBodysLength)
{
    Restart([](Backend::ServerOptions& options) { options.MaxBodyBytes = 64 * 1024; });
    Session session = GuestLogin("device");
    const std::string record = R"({"key":"currency","data":"{\"gold\":5}"})";
    const std::string head = "POST /v1/gameData/save HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                             session.Token + "\r\nExpect: 100-continue\r\nContent-Length: ";
    {
        RawConnection connection(_server->Port());
        ASSERT_TRUE(connection.Send(head + std::to_string(record.size()) + "\r\n\r\n"));
        char interim[25] = {};
        ASSERT_EQ(::recv(connection.Socket(), interim, sizeof interim, MSG_WAITALL), 25);
        EXPECT_EQ(std::string(interim, 25), "HTTP/1.1 100 Continue\r\n\r\n");
        ASSERT_TRUE(connection.Send(record));
        EXPECT_EQ(ReadEnvelope("/v1/gameData/save", {200, BodyOf(connection.ReadAnswer())}).Code, 0);
    }
    RawConnection connection(_server->Port());
    ASSERT_TRUE(connection.Send(head + "100000\r\n\r\n"));
    std::string answer = connection.ReadAnswer();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer.substr(0, 100);
    EXPECT_EQ(ReadEnvelope("/v1/gameData/save", {200, BodyOf(answer)}).Code, 413);
}

// A stop answers the call whose request has come whole, even while it is being answered, and drops the
// connection that is still sending its request.
TEST_F(TransportTest, AStopAnswersTheCallInProgressAndDropsTheSlowRequest)
{
    Session session = GuestLogin("device");
    RawConnection slow(_server->Port());
    ASSERT_TRUE(slow.Send("POST /v1/gameData/loadAll HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: a"));
    // A whole request whose answer is not read until the stop has begun.
    RawConnection waiting(_server->Port(), 4096);
    ASSERT_TRUE(waiting.Send("POST /v1/gameData/loadAll HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                             session.Token + "\r\nContent-Length: 2\r\n\r\n{}"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto started = std::chrono::steady_clock::now();
    std::thread stop([&] { _server->Stop(); });
    EXPECT_EQ(ReadEnvelope("/v1/gameData/loadAll", {200, BodyOf(waiting.ReadAnswer())}).Code, 0);
    EXPECT_EQ(slow.ReadAnswer(), "") << "closed without an answer";
    stop.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}

// The whole header block is bounded, not only each line: a client that sends header after header is
// answered 431 once the block passes 32 KB, and nothing more of it is kept.
TEST_F(TransportTest, AHeaderBlockOverTheLimitIsRefusedAndFourOf16MbGrowTheServerByUnder32Mb)
{
    const std::string line = "X-Pad: " + std::string(1000, 'a') + "\r\n";
    const std::string requestLine = "POST /v1/gameData/loadAll HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    {
        // 64 KB of headers, sent whole before the answer is read.
        RawConnection connection(_server->Port());
        std::string block = requestLine;
        while (block.size() < 64 * 1024)
            block += line;
        ASSERT_TRUE(connection.Send(block + "\r\n"));
        EXPECT_TRUE(connection.ReadAnswer().starts_with("HTTP/1.1 431")) << "the block is refused as too large";
    }
    {
        // Just under the limit is read as any request.
        RawConnection connection(_server->Port());
        std::string block = requestLine;
        while (block.size() + line.size() < 30 * 1024)
            block += line;
        ASSERT_TRUE(connection.Send(block + "Content-Length: 2\r\n\r\n{}"));
        EXPECT_EQ(ReadEnvelope("/v1/gameData/loadAll", {200, BodyOf(connection.ReadAnswer())}).Code, 9997);
    }

    const std::int64_t before = ResidentBytes();
    std::vector<std::thread> senders;
    for (int i = 0; i < 4; ++i)
        senders.emplace_back([&] {
            RawConnection connection(_server->Port());
            connection.Send(requestLine);
            for (std::size_t sent = 0; sent < 16 * 1024 * 1024 && connection.Send(line); sent += line.size())
            {
            }
        });
    for (std::thread& sender : senders)
        sender.join();
    const std::int64_t grown = ResidentBytes() - before;
    std::printf("4 connections of 16 MB of headers grew the server by %.1f MB\n", grown / 1048576.0);
    EXPECT_LT(grown, 32 * 1024 * 1024);
    // The server still answers.
    EXPECT_TRUE(Post("/v1/account/createAccountOrLogin", Engine::JsonValue::Parse(R"({"platform_type":"GUEST",
        "platform_data":"device"})"))
                    .IsSuccess());
}

#ifdef QUELLMARK_SERVER_PROGRAM
// The server program, stopped by SIGTERM beside a client that sends a byte a second, ends within a few
// seconds: the slow client's call was never in progress and is dropped.
TEST_F(TransportTest, SigtermStopsTheServerWithinTenSecondsBesideAClientThatSendsAByteASecond)
{
    const std::filesystem::path folder = _folder / "alone";
    const std::filesystem::path log = _folder / "alone.log";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDERR_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::execl(QUELLMARK_SERVER_PROGRAM, QUELLMARK_SERVER_PROGRAM, "--port", "0", "--data-dir", folder.c_str(),
                nullptr);
        ::_exit(127);
    }
    std::uint16_t port = 0;
    for (int wait = 0; wait < 200 && port == 0; ++wait)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream lines(log);
        std::string text((std::istreambuf_iterator<char>(lines)), {});
        std::size_t at = text.find("Listening on http://127.0.0.1:");
        if (at != std::string::npos && text.find('\n', at) != std::string::npos)
            port = static_cast<std::uint16_t>(std::stoi(text.substr(at + 30)));
    }
    ASSERT_NE(port, 0) << "the server did not start";

    std::atomic<bool> done = false;
    std::thread slow([&] {
        RawConnection connection(port);
        const std::string request =
            "POST /v1/gameData/loadAll HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: " + std::string(200, 'a');
        for (std::size_t i = 0; i < request.size() && !done && connection.Send(request.substr(i, 1)); ++i)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    const auto signalled = std::chrono::steady_clock::now();
    ::kill(child, SIGTERM);
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - signalled < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto took = std::chrono::steady_clock::now() - signalled;
    done = true;
    slow.join();
    if (ended == 0)
    {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    std::printf("SIGTERM ended the server in %.2f s\n", std::chrono::duration<double>(took).count());
    EXPECT_EQ(ended, child);
    EXPECT_LT(took, std::chrono::seconds(10));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
#endif

// An account's save tables together hold no more than one push of the whole save may carry, so a load
// answers at most that much; the answer is written from the stored text, not built as values many
// times its size, and twenty clients that ask for it and read nothing grow the server by little more
// than the twenty answers.
TEST_F(TransportTest, ALoadAnswersAtMostAWholeSaveAndTwentyClientsThatDoNotReadHoldLittleMore)
{
    Session session = GuestLogin("device");
    std::string numbers = "{\"values\":[0";
    while (numbers.size() < 900 * 1024)
        numbers += ",0";
    numbers += "]}";
    // Table after table of 0.9 MB, until the account's save is refused as larger than a whole save.
    std::size_t stored = 0;
    for (std::string_view key : Wire::ServerSaveTableKeys::All)
    {
        auto saved = Call<Engine::JsonValue>("/v1/gameData/save", Wire::GameDataSaveRequest{std::string(key), numbers},
                                             session.Token);
        if (!saved.IsSuccess())
        {
            EXPECT_EQ(saved.Code, 413);
            break;
        }
        ++stored;
    }
    EXPECT_EQ(stored, 4u) << "a whole save is at most 4 MB";
    EXPECT_EQ(LoadAll(session).Size(), stored);

    const std::string request = "POST /v1/gameData/loadAll HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                                session.Token + "\r\nContent-Length: 2\r\n\r\n{}";
    const std::int64_t before = ResidentBytes();
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 20; ++i)
    {
        idle.push_back(std::make_unique<RawConnection>(_server->Port(), 4096));
        ASSERT_TRUE(idle.back()->Send(request));
    }
    // Every answer is built and waits to be read.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const std::int64_t grown = ResidentBytes() - before;
    std::printf("20 clients that do not read a load of %zu tables of 0.9 MB grew the server by %.1f MB\n", stored,
                grown / 1048576.0);
    EXPECT_LT(grown, 160 * 1024 * 1024);
}

} // namespace
