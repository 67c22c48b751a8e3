// What a crowd of small reports does to the server's memory: starts quellmark-server in a folder of its
// own on a free loopback port, logs in a guest for each client, has every client send its Horde scores at
// once, and prints the server's resident size before, right after and a moment after, one "name value"
// line a figure.
#include "game/server/wire/AccountRecords.h"
#include "game/server/wire/AesServerPayloadCodec.h"
#include "game/server/wire/HordeRecords.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/server/wire/ServerJson.h"
#include "game/server/wire/ServerResponse.h"

#include <fmt/format.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace Wire = Quellmark::Server;

// The same constant goes into the server's server.json and into the codec in main, because calls
// enciphered with one passphrase can only be read with the same one.
constexpr std::string_view Passphrase = "serverLoadBench16";
constexpr int Clients = 250;
// Shared out by integer division: 2000 / 250 gives 8 reports for each client. Keep it a multiple
// of Clients, since main compares the number taken with this total: with 2100 each client would
// still send 8, and the run would end as failed.
constexpr int Reports = 2000;

// One call over a connection of its own, as the game sends it; the answer's body, or none.
std::optional<std::string> Post(std::uint16_t port, std::string_view path, const std::string& body,
                                const std::string& token)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return std::nullopt;
    // Twenty seconds for each blocking send or receive, not for the whole call, so a server that
    // stops answering ends the call instead of holding a client thread and the join in main.
    timeval timeout{20, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
    {
        std::string request = fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nAppVersion: 0.1.0\r\n", path);
        // The login calls pass an empty token and so go out without this header.
        if (!token.empty())
            request += fmt::format("Authorization: Bearer {}\r\n", token);
        // The length counts the bytes of the enciphered body. The server needs it to know where
        // the body ends, because this side keeps the connection open while it waits for the
        // answer.
        request += fmt::format("Content-Length: {}\r\n\r\n{}", body.size(), body);
        // send may take only part of the bytes, so the view drops what went out and the loop
        // offers the rest. An error leaves the loop early, and the call then depends on whatever
        // answer can still be read.
        std::string_view rest = request;
        while (!rest.empty())
        {
            // MSG_NOSIGNAL turns a connection that the server has closed into an error result;
            // without it SIGPIPE would end the whole bench.
            const ssize_t sent = ::send(socket, rest.data(), rest.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                break;
            rest.remove_prefix(static_cast<std::size_t>(sent));
        }
        // The answer is read until recv returns 0, when the server closes the connection, or a
        // negative value on an error or timeout. The answer's own length header is not looked at.
        char piece[4096];
        for (ssize_t read; (read = ::recv(socket, piece, sizeof piece, 0)) > 0;)
            answer.append(piece, static_cast<std::size_t>(read));
    }
    ::close(socket);
    // The first blank line parts the headers from the body. A status other than 200, a connection
    // that failed and an answer cut off within its headers all give no result.
    const std::size_t headersEnd = answer.find("\r\n\r\n");
    if (!answer.starts_with("HTTP/1.1 200") || headersEnd == std::string::npos)
        return std::nullopt;
    // The 4 is the length of the "\r\n\r\n" that ends the headers.
    return answer.substr(headersEnd + 4);
}

// The envelope of an enciphered call; none when there was no answer.
template <typename Record>
std::optional<Wire::UntypedServerResponse> Call(std::uint16_t port, const Wire::AesServerPayloadCodec& codec,
                                                std::string_view path, const Record& record,
                                                const std::string& token = {})
{
    // The record becomes a JSON object first, so that the device field can be added to any request
    // type without being part of it. The same path goes to both the encoding and the decoding.
    Engine::JsonValue body = Engine::ToJson(record);
    body["deviceUniqId"] = Engine::JsonValue("bench");
    std::optional<std::string> answer = Post(port, path, codec.EncodeRequest(path, body.ToText()), token);
    if (!answer)
        return std::nullopt;
    return Wire::ServerJson::TryDeserialize<Wire::UntypedServerResponse>(codec.DecodeResponse(path, *answer));
}

// Reads the VmRSS line of the process's status file, where the kernel gives the size in kB. The
// division rounds down: 204799 kB is reported as 199 MB. Growth figures can therefore be off by up
// to one megabyte.
std::int64_t ResidentMegabytes(pid_t process)
{
    std::ifstream status(fmt::format("/proc/{}/status", process));
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:"))
            return std::stoll(line.substr(6)) / 1024;
    // Reached when the process is gone or its status has no such line, so a printed -1 means "not
    // measured" and not a size.
    return -1;
}

// Port stays 0 when the server did not get as far as naming one. Process can be set even then, so
// the caller has to stop and reap it whatever the port says.
struct Started
{
    pid_t Process = -1;
    std::uint16_t Port = 0;
};

// The server in its folder, once its first lines name the port it took.
Started StartServer(const char* program, const std::filesystem::path& folder)
{
    // Carries both output streams of the server back to this process, the only way the bench
    // learns which free port was taken.
    int output[2];
    if (::pipe(output) != 0)
        return {};
    const pid_t process = ::fork();
    if (process == 0)
    {
        ::dup2(output[1], STDOUT_FILENO);
        ::dup2(output[1], STDERR_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        ::execl(program, program, "--port", "0", "--data-dir", folder.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl failed. _Exit leaves without running the exit handlers or
        // flushing the stdio buffers that the child copied from the bench.
        std::_Exit(127);
    }
    ::close(output[1]);
    // The text gathers over several reads, since the marker may arrive in pieces. The search comes
    // before each read, so the loop does not block for more output once the marker is there; it
    // also ends when the server closes its output by exiting.
    std::string lines;
    char piece[512];
    constexpr std::string_view Marker = "Listening on http://127.0.0.1:";
    for (ssize_t read; lines.find(Marker) == std::string::npos && (read = ::read(output[0], piece, sizeof piece)) > 0;)
        lines.append(piece, static_cast<std::size_t>(read));
    ::close(output[0]);
    const std::size_t at = lines.find(Marker);
    if (at == std::string::npos)
    {
        // What the server printed before it gave up is the only explanation there is, so it is
        // passed on. The process id is returned with port 0 for main to reap.
        std::fputs(lines.c_str(), stderr);
        return {process, 0};
    }
    // from_chars stops at the first character that is no digit, so "41233\n" after the marker
    // gives 41233. Without digits the port stays 0, which main treats as a server that did not
    // start.
    std::uint16_t port = 0;
    const char* digits = lines.data() + at + Marker.size();
    std::from_chars(digits, lines.data() + lines.size(), port);
    return {process, port};
}

} // namespace

// Returns 0 only when every planned report was accepted, 2 for a wrong command line and 1 for
// anything else, so a script can tell a valid measurement from figures taken under a partly failed
// load.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fputs("usage: quellmark-server-bench PATH-OF-QUELLMARK-SERVER\n", stderr);
        return 2;
    }
    // The process id in the name keeps two benches that run at the same time out of each other's
    // data.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("quellmark-server-bench-{}", ::getpid());
    std::filesystem::create_directories(folder);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the server starts and reads it. The doubled braces are how fmt writes a single one.
    std::ofstream(folder / "server.json") << fmt::format(R"({{"passphrase": "{}"}})", Passphrase);
    const Started server = StartServer(argv[1], folder);
    int failed = 1;
    if (server.Port != 0)
    {
        const Wire::AesServerPayloadCodec codec(Passphrase);
        std::vector<std::string> tokens;
        for (int i = 0; i < Clients; ++i)
        {
            // Each client needs a device name of its own, bench-0 to bench-249: the same name
            // would lead to the same guest account.
            auto login = Call(server.Port, codec, Wire::ServerEndpoints::CreateAccountOrLogin,
                              Wire::CreateAccountOrLoginRequest{"GUEST", fmt::format("bench-{}", i), "en", "English"});
            Wire::ServerResponse<Wire::LoginResultData> typed;
            // The untyped envelope goes back through JSON to get its typed form. A login that
            // failed adds no token, so fewer clients run and the total at the end falls short of
            // Reports.
            if (login)
                Engine::FromJson(Engine::ToJson(*login), typed);
            if (typed.IsSuccess() && typed.Data && typed.Data->UserData)
                tokens.push_back(typed.Data->UserData->AccessToken);
        }
        // Measured after the logins, so that creating the accounts does not count as growth caused
        // by the reports.
        const std::int64_t before = ResidentMegabytes(server.Process);
        const auto started = std::chrono::steady_clock::now();
        // All client threads add to this counter. They also use the codec and the server record by
        // reference, which holds because they are joined before this block ends; the token is
        // copied into each thread.
        std::atomic<int> taken = 0;
        std::vector<std::thread> clients;
        for (const std::string& token : tokens)
            clients.emplace_back([&, token] {
                // A client sends its 8 reports one after the other, each after the last one's
                // answer, so at most 250 calls are open at once.
                for (int report = 0; report < Reports / Clients; ++report)
                {
                    Wire::InfinityStageClearRequest clear;
                    clear.Score = 1000 + report;
                    clear.Atk = 40;
                    auto answer = Call(server.Port, codec, Wire::ServerEndpoints::InfinityStageClear, clear, token);
                    // A call that got no answer, an error answer or a code other than 0 counts as
                    // not taken.
                    taken += answer && !answer->HasError && answer->Code == 0 ? 1 : 0;
                }
            });
        for (std::thread& client : clients)
            client.join();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const std::int64_t after = ResidentMegabytes(server.Process);
        // The pause lets the server sit idle, so that the last figure shows how much of the memory
        // it keeps once the load is over.
        std::this_thread::sleep_for(std::chrono::seconds(6));
        const std::int64_t idle = ResidentMegabytes(server.Process);
        std::printf("server_reports_taken %d\nserver_reports_sent %d\nserver_reports_seconds %.1f\n", taken.load(),
                    static_cast<int>(tokens.size()) * (Reports / Clients), seconds);
        std::printf("server_rss_before_mb %lld\nserver_rss_after_reports_mb %lld\nserver_rss_idle_after_mb %lld\n",
                    static_cast<long long>(before), static_cast<long long>(after), static_cast<long long>(idle));
        std::printf("server_rss_growth_mb %lld\n", static_cast<long long>(after - before));
        // Compared with the full 2000 and not with the number sent, so a missing login fails the
        // run as well.
        failed = taken == Reports ? 0 : 1;
    }
    // The check matters beyond a failed start: kill with -1 would signal every process this user
    // may signal. Waiting for the exit makes sure that the server no longer uses its folder when
    // it is removed.
    if (server.Process > 0)
    {
        ::kill(server.Process, SIGTERM);
        ::waitpid(server.Process, nullptr, 0);
    }
    // With an error code the removal does not throw, so a leftover folder does not change the
    // bench's result.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return failed;
}
