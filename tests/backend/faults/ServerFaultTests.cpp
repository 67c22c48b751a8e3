// The server's half of the save protocol under faults: each call that pays, charges or keeps the
// player's data, through the real HTTP front and database, under a table of schedules. Each schedule
// starts from the same prepared folder and is checked against a run of the call without a fault:
// - a kill (SIGKILL of a server in a child process) before each step that the database takes on its
//   files during the call, and as the answer reaches the client; the call is then sent again to a
//   server started anew on the folder;
// - the same call sent again while the first is held at each of those steps (a resend of a late answer);
// - the store refusing every write from each step on (a full disk, a failed sync), then healing, or
//   the server killed after it answered so;
// - the server out of descriptors;
// - the server out of memory: one allocation refused, of its own code (std::bad_alloc) or of the
//   database's allocator, at the first few, the last few and some between, or every one from there on
//   until the retry, which the same server is then to take;
// - a save under the device's write numbers killed at each of those steps, then the next start's load or
//   a newer push of the same tables, and only then the lost push, late; and the load sent while the
//   push is held;
// - the same id under another account, another id for the same body, and a repeat of a refusal.
// QUELLMARK_SERVER_FAULT_ALL=1 puts the step faults on every step rather than on the few that tell most
// apart. After each: the answers that came are the fault-free run's, the database holds exactly what that run
// left, and it is whole. QUELLMARK_SERVER_FAULT=<call>:<schedule> plays one schedule alone.

#include "backend/BackendFixture.h"
#include "backend/RawConnection.h"
#include "backend/faults/DatabaseContents.h"
#include "backend/faults/FaultyMemory.h"
#include "backend/faults/FaultyStorage.h"
#include "backend/faults/PayingCalls.h"
#include "backend/faults/Schedules.h"
#include "support/LogGuard.h"

#include "game/server/wire/ServerEndpoints.h"
#include "game/server/wire/ServerJson.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Testing::ServerFaults {
namespace {

namespace Wire = Quellmark::Server;

class ServerFaultTest : public BackendTest, public CallWorld, public ::testing::WithParamInterface<std::size_t>
{
protected:
    void SetUp() override
    {
        _server.reset();
        FaultyStorage::Install();
        Restart();
    }
    void TearDown() override
    {
        _server.reset();
        FaultyStorage::Uninstall();
    }

    // CallWorld
    Wire::UntypedServerResponse Post(const std::string& path, Engine::JsonValue body, const std::string& token) override
    {
        return BackendTest::Post(path, std::move(body), token);
    }
    void WriteContent(const std::string& name, const std::string& text) override
    {
        BackendTest::WriteContent(name, text);
    }
    void SetClock(std::int64_t unixMilliseconds) override { _clock->Set(unixMilliseconds); }
    void AdvanceClock(std::int64_t milliseconds) override { _clock->Advance(milliseconds); }
    Session Login(const std::string& deviceId) override { return GuestLogin(deviceId); }

    std::filesystem::path Template() const { return _folder / "server"; }
    static std::filesystem::path DatabaseOf(const std::filesystem::path& folder) { return folder / "server.sqlite3"; }

    // A fresh copy of the prepared folder, with the clock as the preparation left it.
    std::filesystem::path CopyOfTemplate(const std::string& name)
    {
        std::filesystem::path folder = _folder / name;
        std::filesystem::remove_all(folder);
        std::filesystem::copy(Template(), folder, std::filesystem::copy_options::recursive);
        _clock->Set(_preparedClock);
        return folder;
    }

    void StartOn(const std::filesystem::path& folder)
    {
        Restart([&](Backend::ServerOptions& options) { options.Folder = folder; });
    }

    Engine::JsonValue BodyOf(const PayingCall& call, const Account& account, Engine::JsonValue body,
                             const std::string& id) const
    {
        if (!call.IdField.empty())
            body[call.IdField] = Engine::JsonValue(id);
        body["deviceUniqId"] = Engine::JsonValue("device-" + account.Device);
        return body;
    }

    std::string RequestText(const PayingCall& call, const Account& account, const Engine::JsonValue& body) const
    {
        const std::string encoded = _codec.EncodeRequest(std::string_view(call.Path), body.ToText());
        return fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nAppVersion: 0.1.0\r\nAuthorization: Bearer {}\r\n"
                           "Content-Length: {}\r\n\r\n{}",
                           call.Path, account.Login.Token, encoded.size(), encoded);
    }

    std::optional<Wire::UntypedServerResponse> Read(const PayingCall& call, const std::string& raw) const
    {
        if (!RawConnection::IsWholeAnswer(raw))
            return std::nullopt;
        const std::string json = _codec.DecodeResponse(std::string_view(call.Path), Testing::BodyOf(raw));
        return Wire::ServerJson::TryDeserialize<Wire::UntypedServerResponse>(json);
    }

    std::optional<Wire::UntypedServerResponse> Send(std::uint16_t port, const PayingCall& call, const Account& account,
                                                    const Engine::JsonValue& body) const
    {
        RawConnection connection(port);
        if (!connection.Send(RequestText(call, account, body)))
            return std::nullopt;
        return Read(call, connection.ReadAnswer());
    }

    std::optional<Wire::UntypedServerResponse> Send(const PayingCall& call, const Account& account,
                                                    const Engine::JsonValue& body) const
    {
        return Send(_server->Port(), call, account, body);
    }

    // A server on the folder in a child process, with the storage's fault armed once it serves, or with
    // its memory counted and one allocation of `memory` refused.
    pid_t StartChild(const std::filesystem::path& folder, StorageFault fault, int at, std::uint16_t& port,
                     std::optional<MemoryArena> memory = std::nullopt, bool lasting = false)
    {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return -1;
        const pid_t child = ::fork();
        if (child == 0)
        {
            ::close(pipe[0]);
            try
            {
                Backend::ServerOptions options;
                options.Folder = folder;
                options.Passphrase = Passphrase;
                options.Clock = _clock;
                // Never destroyed: the child ends by SIGKILL alone. The failures that its faults make
                // are its server's to log; the parent checks what they left.
                new ExpectLogError(" failed: ");
                new ExpectLogError(" could not be answered: ");
                if (memory)
                    FaultyMemory::InstallUnderDatabase();
                auto* server = new Backend::Server(options);
                server->Start();
                FaultyStorage::Arm(memory ? StorageFault::None : fault, memory ? 0 : at);
                if (memory)
                    FaultyMemory::Arm(*memory, at, lasting);
                const std::uint16_t serving = server->Port();
                if (::write(pipe[1], &serving, sizeof serving) != sizeof serving)
                    ::_exit(3);
                for (;;)
                    ::pause();
            }
            catch (...)
            {
                ::_exit(3);
            }
        }
        ::close(pipe[1]);
        port = 0;
        if (child < 0 || ::read(pipe[0], &port, sizeof port) != sizeof port)
            port = 0;
        ::close(pipe[0]);
        return child;
    }

    // The child's fault ends with it: the storage's state is shared.
    static void KillChild(pid_t child)
    {
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        FaultyStorage::Disarm();
    }

    void Prepare(const PayingCall& call)
    {
        _accounts = {Account{GuestLogin("device-ann"), "ann"}, Account{GuestLogin("device-bob"), "bob"}};
        call.Prepare(*this, _accounts);
        _preparedClock = _clock->UnixMilliseconds();
        _server.reset();
        _prepared = ReadContents(DatabaseOf(Template()));

        // The call without a fault: its answer, what it leaves and the steps it takes.
        const std::filesystem::path folder = CopyOfTemplate("reference");
        StartOn(folder);
        FaultyStorage::Arm();
        _referenceAnswer = Send(call, Ann(), BodyOf(call, Ann(), call.Body(Ann()), FirstId));
        _steps = FaultyStorage::Steps();
        _trace = FaultyStorage::Trace();
        FaultyStorage::Disarm();
        _server.reset();
        _reference = ReadContents(DatabaseOf(folder));
        ASSERT_TRUE(_referenceAnswer) << call.Name;
        ASSERT_NE(_reference.Text, _prepared.Text) << call.Name << " keeps nothing";
        ASSERT_GT(_steps, 0);

        // The allocations of the call in a server of its own, from its taking of the connection on.
        std::uint16_t port = 0;
        const pid_t child = StartChild(CopyOfTemplate("counted"), StorageFault::None, 0, port, MemoryArena::Server);
        ASSERT_GT(child, 0) << call.Name;
        ASSERT_NE(port, 0) << call.Name;
        ASSERT_TRUE(Send(port, call, Ann(), BodyOf(call, Ann(), call.Body(Ann()), FirstId))) << call.Name;
        _allocations = {FaultyMemory::Count(MemoryArena::Server), FaultyMemory::Count(MemoryArena::Database)};
        KillChild(child);
        ASSERT_GT(_allocations[0], 0) << call.Name;
    }

    // The allocations at which a refusal tells most apart. The server's first few take the connection
    // and start its thread and its last few answer after the commit; the database's refusals differ
    // little from one another alone, and most when memory stays short from there to the rollback.
    // QUELLMARK_SERVER_FAULT_ALL=1 takes many more of each.
    std::vector<Schedule> MemorySchedules() const
    {
        const bool all = std::getenv("QUELLMARK_SERVER_FAULT_ALL") != nullptr;
        std::vector<Schedule> schedules;
        for (MemoryArena arena : {MemoryArena::Server, MemoryArena::Database})
        {
            const int count = _allocations[static_cast<int>(arena)];
            const int ends = all ? 6 : arena == MemoryArena::Server ? 3 : 0;
            const int between = all ? 96 : arena == MemoryArena::Server ? 3 : 4;
            std::set<int> steps;
            for (int step = 1; step <= std::min(count, ends); ++step)
                steps.insert(step);
            for (int step = std::max(1, count - ends + 1); ends > 0 && step <= count; ++step)
                steps.insert(step);
            for (int part = 1; part < between; ++part)
                steps.insert(std::max(1, count * part / between));
            for (int step : steps)
                schedules.push_back({ScheduleKind::MemoryShort, step, arena});
            const int lasting = all ? 8 : arena == MemoryArena::Server ? 2 : 3;
            // From the first allocation on the server has no memory at all: its client waits out its time.
            for (int part = all ? 0 : 1; part <= lasting; ++part)
                schedules.push_back(
                    {ScheduleKind::MemoryShort, std::max(1, count * part / (lasting + 1)), arena, true});
        }
        return schedules;
    }

    char KindOfStep(int step) const { return _trace.at(static_cast<std::size_t>(2 * (step - 1))); }

    // The steps at which a fault tells most apart: the first, the taking of the lock for the call's
    // write, the first and the last write of its log, the sync that commits it and the release after it.
    // QUELLMARK_SERVER_FAULT_ALL=1 takes every step.
    std::vector<int> FaultSteps() const
    {
        std::vector<int> steps;
        if (std::getenv("QUELLMARK_SERVER_FAULT_ALL"))
        {
            for (int step = 1; step <= _steps; ++step)
                steps.push_back(step);
            return steps;
        }
        std::vector<int> writes;
        int lock = 0;
        int sync = 0;
        int release = 0;
        for (int step = 1; step <= _steps; ++step)
        {
            const char kind = KindOfStep(step);
            if (kind == 'l' && writes.empty())
                lock = step;
            else if (kind == 'w' && !sync)
                writes.push_back(step);
            else if (kind == 's' && !sync)
                sync = step;
            else if (kind == 'u' && sync && !release)
                release = step;
        }
        steps = {1, lock, sync, release};
        if (!writes.empty())
            steps.insert(steps.end(), {writes.front(), writes.back()});
        std::erase(steps, 0);
        std::ranges::sort(steps);
        steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
        return steps;
    }

    std::vector<Schedule> Schedules(const PayingCall& call) const
    {
        std::vector<Schedule> schedules;
        const std::vector<int> steps = FaultSteps();
        for (int step : steps)
            schedules.push_back({ScheduleKind::KillAtStep, step});
        schedules.push_back({ScheduleKind::KillAtAnswer});
        for (std::size_t at = 0; at < steps.size(); ++at)
            schedules.push_back({at % 2 ? ScheduleKind::LateAnswer : ScheduleKind::TwoAtOnce, steps[at]});
        for (int step : steps)
            if (KindOfStep(step) == 'w' || KindOfStep(step) == 's')
                schedules.push_back({ScheduleKind::StoreRefuses, step});
        for (int step : steps)
            if (KindOfStep(step) == 's')
                schedules.push_back({ScheduleKind::RefusedThenKilled, step});
        schedules.push_back({ScheduleKind::DescriptorsOut});
        if (!call.IdField.empty())
        {
            schedules.push_back({ScheduleKind::OtherAccount});
            schedules.push_back({ScheduleKind::AnotherId});
        }
        if (call.NotTakenBody)
            schedules.push_back({ScheduleKind::RefusedThenRepeated});
        if (call.LaterLoad)
            for (std::size_t at = 0; at < steps.size(); ++at)
            {
                schedules.push_back({ScheduleKind::KilledThenLoaded, steps[at]});
                schedules.push_back({ScheduleKind::KilledThenPushedAgain, steps[at]});
                schedules.push_back({ScheduleKind::HeldWhileLoaded, steps[at]});
            }
        const std::vector<Schedule> memory = MemorySchedules();
        schedules.insert(schedules.end(), memory.begin(), memory.end());
        return schedules;
    }

    // The call's retry with its id reaches a server started anew on the folder, and everything is as
    // after the call without a fault.
    void ExpectRetriedAsWithoutFault(const PayingCall& call, const std::filesystem::path& folder,
                                     const std::string& what)
    {
        StartOn(folder);
        auto retried = Send(call, Ann(), BodyOf(call, Ann(), call.Body(Ann()), FirstId));
        _server.reset();
        ExpectAsWithoutFault(folder, retried, what + ", then retried");
    }

    void ExpectAsWithoutFault(const std::filesystem::path& folder,
                              const std::optional<Wire::UntypedServerResponse>& answer, const std::string& what)
    {
        const Contents contents = ReadContents(DatabaseOf(folder));
        EXPECT_TRUE(contents.Whole) << what;
        EXPECT_EQ(contents.Text, _reference.Text) << what;
        EXPECT_EQ(AnswerText(answer, contents.LinkIds), AnswerText(_referenceAnswer, _reference.LinkIds)) << what;
    }

    // The answer beside the fault-free run's, each with the ids of the links that its database made.
    void ExpectSameAnswer(const std::optional<Wire::UntypedServerResponse>& answer, const std::filesystem::path& folder,
                          const std::string& what)
    {
        EXPECT_EQ(AnswerText(answer, ReadContents(DatabaseOf(folder)).LinkIds),
                  AnswerText(_referenceAnswer, _reference.LinkIds))
            << what;
    }

    // A call that met a shortage is refused as failed, not as not taken, unless it was stored whole.
    // `mayBeLost`: the server may not have taken the connection at all, which the client sees as a lost
    // answer; the store then holds the call whole or not at all.
    void ExpectFailedClosed(const std::filesystem::path& folder,
                            const std::optional<Wire::UntypedServerResponse>& answer, const std::string& what,
                            bool mayBeLost = false)
    {
        const Contents contents = ReadContents(DatabaseOf(folder));
        EXPECT_TRUE(contents.Whole) << what;
        if (!answer && mayBeLost)
        {
            EXPECT_TRUE(contents.Text == _prepared.Text || contents.Text == _reference.Text) << what;
            return;
        }
        ASSERT_TRUE(answer) << what;
        if (answer->Code == _referenceAnswer->Code && !answer->HasError == !_referenceAnswer->HasError &&
            contents.Text == _reference.Text)
            EXPECT_EQ(AnswerText(answer, contents.LinkIds), AnswerText(_referenceAnswer, _reference.LinkIds)) << what;
        else
        {
            EXPECT_EQ(answer->Code, 500) << what << ": " << answer->Message;
            EXPECT_EQ(contents.Text, _prepared.Text) << what << ": a failed call keeps nothing";
        }
    }

    void Play(const PayingCall& call, const Schedule& schedule, const std::string& what)
    {
        const std::filesystem::path folder = CopyOfTemplate("schedule");
        const Engine::JsonValue body = BodyOf(call, Ann(), call.Body(Ann()), FirstId);
        switch (schedule.Kind)
        {
        case ScheduleKind::KillAtStep:
        case ScheduleKind::KillAtAnswer:
        {
            std::uint16_t port = 0;
            const bool atStep = schedule.Kind == ScheduleKind::KillAtStep;
            const pid_t child =
                StartChild(folder, atStep ? StorageFault::Kill : StorageFault::None, schedule.Step, port);
            ASSERT_GT(child, 0) << what;
            ASSERT_NE(port, 0) << what;
            {
                RawConnection connection(port);
                ASSERT_TRUE(connection.Send(RequestText(call, Ann(), body))) << what;
                if (atStep)
                    EXPECT_FALSE(Read(call, connection.ReadAnswer())) << what << ": the step was never reached";
                else
                {
                    char first = 0;
                    EXPECT_EQ(::recv(connection.Socket(), &first, 1, MSG_PEEK), 1) << what;
                }
                KillChild(child);
            }
            ExpectRetriedAsWithoutFault(call, folder, what);
            break;
        }
        case ScheduleKind::RefusedThenKilled:
        {
            // The log's frames were written before the sync failed: what a start finds of them after the
            // kill, the retry is answered by.
            std::uint16_t port = 0;
            const pid_t child = StartChild(folder, StorageFault::Refuse, schedule.Step, port);
            ASSERT_GT(child, 0) << what;
            ASSERT_NE(port, 0) << what;
            auto refused = Send(port, call, Ann(), body);
            ExpectFailedClosed(folder, refused, what);
            KillChild(child);
            ExpectRetriedAsWithoutFault(call, folder, what);
            break;
        }
        case ScheduleKind::TwoAtOnce:
        case ScheduleKind::LateAnswer:
        {
            StartOn(folder);
            FaultyStorage::Arm(StorageFault::Hold, schedule.Step);
            const std::string request = RequestText(call, Ann(), body);
            auto firstConnection = std::make_unique<RawConnection>(_server->Port());
            ASSERT_TRUE(firstConnection->Send(request)) << what;
            for (int wait = 0; wait < 5000 && !FaultyStorage::Held(); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_TRUE(FaultyStorage::Held()) << what;
            std::optional<Wire::UntypedServerResponse> second;
            std::thread resend([&] { second = Send(call, Ann(), body); });
            // The resend waits for the database behind the first.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            FaultyStorage::Release();
            std::optional<Wire::UntypedServerResponse> first;
            if (schedule.Kind == ScheduleKind::TwoAtOnce)
                first = Read(call, firstConnection->ReadAnswer());
            resend.join();
            firstConnection.reset();
            FaultyStorage::Disarm();
            _server.reset();
            if (schedule.Kind == ScheduleKind::TwoAtOnce)
                ExpectAsWithoutFault(folder, first, what + ": the first");
            ExpectAsWithoutFault(folder, second, what + ": the resend");
            break;
        }
        case ScheduleKind::StoreRefuses:
        {
            StartOn(folder);
            std::optional<Wire::UntypedServerResponse> refused;
            {
                ExpectLogError failed(call.Path + " failed: ");
                FaultyStorage::Arm(StorageFault::Refuse, schedule.Step);
                refused = Send(call, Ann(), body);
            }
            FaultyStorage::Disarm();
            ExpectFailedClosed(folder, refused, what);
            auto retried = Send(call, Ann(), body);
            ExpectAsWithoutFault(folder, retried, what + ", then retried");
            _server.reset();
            ExpectRetriedAsWithoutFault(call, folder, what + ", retried and started again");
            break;
        }
        case ScheduleKind::DescriptorsOut:
        {
            StartOn(folder);
            auto connection = std::make_unique<RawConnection>(_server->Port());
            // The server takes the connection while it still can.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::string raw;
            {
                ExpectLogError failed(call.Path + " failed: ");
                NoDescriptors none;
                if (connection->Send(RequestText(call, Ann(), body)))
                    raw = connection->ReadAnswer();
            }
            connection.reset();
            ExpectFailedClosed(folder, Read(call, raw), what, true);
            auto retried = Send(call, Ann(), body);
            _server.reset();
            ExpectAsWithoutFault(folder, retried, what + ", then retried");
            break;
        }
        case ScheduleKind::OtherAccount:
        {
            StartOn(folder);
            auto ann = Send(call, Ann(), body);
            auto bob = Send(call, Bob(), BodyOf(call, Bob(), call.Body(Bob()), FirstId));
            auto annAgain = Send(call, Ann(), body);
            _server.reset();
            ASSERT_TRUE(bob) << what;
            EXPECT_EQ(bob->Code, _referenceAnswer->Code) << what << ": " << bob->Message;
            const std::set<std::string> apart = {"operations"};
            EXPECT_NE(ReadContents(DatabaseOf(folder), apart).Text, _reference.Text)
                << what << ": Bob's call took nothing";
            EXPECT_EQ(AnswerText(annAgain, {}), AnswerText(ann, {})) << what;
            break;
        }
        case ScheduleKind::AnotherId:
        {
            StartOn(folder);
            auto first = Send(call, Ann(), body);
            std::set<std::string> apart = {"operations"};
            if (call.AnotherIdKeepsMore)
                apart.insert({"luckyminion_records", "luckyminion_record_ids", "sqlite_sequence"});
            const Contents before = ReadContents(DatabaseOf(folder), apart);
            auto again = Send(call, Ann(), BodyOf(call, Ann(), call.Body(Ann()), SecondId));
            _server.reset();
            ASSERT_TRUE(again) << what;
            EXPECT_EQ(again->Code, call.AnotherIdCode) << what << ": " << again->Message;
            EXPECT_EQ(ReadContents(DatabaseOf(folder), apart).Text, before.Text) << what;
            // What the game grants from a taken answer: nothing more.
            if (again->Code == 0 && again->Data && again->Data->IsObject())
                if (const Engine::JsonValue* granted = again->Data->Find("changedItems"))
                    EXPECT_TRUE(granted->IsNull() || granted->Size() == 0) << what << ": " << granted->ToText();
            ExpectSameAnswer(first, folder, what + ": the first");
            break;
        }
        case ScheduleKind::MemoryShort:
        {
            // The server goes on: the call fails closed or is answered as without the fault, and the same
            // server takes its retry.
            std::uint16_t port = 0;
            const pid_t child =
                StartChild(folder, StorageFault::None, schedule.Step, port, schedule.Arena, schedule.Lasting);
            ASSERT_GT(child, 0) << what;
            ASSERT_NE(port, 0) << what;
            ExpectFailedClosed(folder, Send(port, call, Ann(), body), what, true);
            FaultyMemory::Heal();
            auto retried = Send(port, call, Ann(), body);
            if (retried)
                ExpectAsWithoutFault(folder, retried, what + ", then retried");
            else
            {
                int status = 0;
                for (int wait = 0; wait < 500 && ::waitpid(child, &status, WNOHANG) == 0; ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ADD_FAILURE() << what << ": the server died"
                              << (WIFSIGNALED(status) ? fmt::format(" of signal {}", WTERMSIG(status)) : "");
            }
            KillChild(child);
            if (!retried)
                ExpectRetriedAsWithoutFault(call, folder, what + ", then retried on a server started anew");
            break;
        }
        case ScheduleKind::KilledThenLoaded:
        case ScheduleKind::KilledThenPushedAgain:
        {
            // The push is lost to a kill. The device's next start loads, or the device, still running,
            // pushes the same tables anew; only then does the lost push arrive. It is answered as stored
            // and stores nothing: the device went on from what the load found, or holds the newer texts.
            std::uint16_t port = 0;
            const pid_t child = StartChild(folder, StorageFault::Kill, schedule.Step, port);
            ASSERT_GT(child, 0) << what;
            ASSERT_NE(port, 0) << what;
            {
                RawConnection connection(port);
                ASSERT_TRUE(connection.Send(RequestText(call, Ann(), body))) << what;
                connection.ReadAnswer();
                KillChild(child);
            }
            StartOn(folder);
            const bool loads = schedule.Kind == ScheduleKind::KilledThenLoaded;
            const PayingCall& laterCall = loads ? LoadCall() : call;
            auto later = Send(laterCall, Ann(),
                              BodyOf(laterCall, Ann(), loads ? call.LaterLoad(Ann()) : call.LaterPush(Ann()), {}));
            ASSERT_TRUE(later && later->IsSuccess()) << what;
            const Contents before = ReadContents(DatabaseOf(folder));
            auto late = Send(call, Ann(), body);
            auto found = Send(LoadCall(), Ann(), BodyOf(LoadCall(), Ann(), Engine::JsonValue::MakeObject(), {}));
            _server.reset();
            ASSERT_TRUE(late && found) << what;
            EXPECT_EQ(late->Code, 0) << what << ": " << late->Message;
            const Contents after = ReadContents(DatabaseOf(folder));
            EXPECT_TRUE(after.Whole) << what;
            EXPECT_EQ(after.Text, before.Text) << what << ": the late push stored something";
            if (loads)
                EXPECT_EQ(found->Data->ToText(), later->Data->ToText())
                    << what << ": the start went on from another save";
            else
                for (const auto& [key, text] : TextsOf(call.LaterPush(Ann())))
                    EXPECT_EQ(LoadedText(*found, key), text) << what << ": the newer push's " << key;
            break;
        }
        case ScheduleKind::HeldWhileLoaded:
        {
            // The load waits for the push, which it then finds: what it answers is what stays.
            StartOn(folder);
            FaultyStorage::Arm(StorageFault::Hold, schedule.Step);
            auto pushing = std::make_unique<RawConnection>(_server->Port());
            ASSERT_TRUE(pushing->Send(RequestText(call, Ann(), body))) << what;
            for (int wait = 0; wait < 5000 && !FaultyStorage::Held(); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_TRUE(FaultyStorage::Held()) << what;
            std::optional<Wire::UntypedServerResponse> loaded;
            std::thread loading(
                [&] { loaded = Send(LoadCall(), Ann(), BodyOf(LoadCall(), Ann(), call.LaterLoad(Ann()), {})); });
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            FaultyStorage::Release();
            auto pushed = Read(call, pushing->ReadAnswer());
            pushing.reset();
            loading.join();
            FaultyStorage::Disarm();
            auto found = Send(LoadCall(), Ann(), BodyOf(LoadCall(), Ann(), Engine::JsonValue::MakeObject(), {}));
            _server.reset();
            ASSERT_TRUE(loaded && found) << what;
            EXPECT_EQ(AnswerText(pushed, {}), AnswerText(_referenceAnswer, {})) << what;
            EXPECT_EQ(found->Data->ToText(), loaded->Data->ToText()) << what << ": the start went on from another save";
            const std::set<std::string> apart = {"save_write_loads"};
            const Contents contents = ReadContents(DatabaseOf(folder), apart);
            EXPECT_TRUE(contents.Whole) << what;
            EXPECT_EQ(contents.Text, ReadContents(DatabaseOf(_folder / "reference"), apart).Text) << what;
            break;
        }
        case ScheduleKind::RefusedThenRepeated:
        {
            StartOn(folder);
            const Engine::JsonValue refusedBody = BodyOf(call, Ann(), call.NotTakenBody(Ann()), SecondId);
            auto refused = Send(call, Ann(), refusedBody);
            auto repeated = Send(call, Ann(), refusedBody);
            ASSERT_TRUE(refused && repeated) << what;
            EXPECT_EQ(refused->Code, call.NotTakenCode) << what << ": " << refused->Message;
            EXPECT_EQ(AnswerText(repeated, {}), AnswerText(refused, {})) << what;
            EXPECT_EQ(ReadContents(DatabaseOf(folder), {"operations"}).Text,
                      ReadContents(DatabaseOf(Template()), {"operations"}).Text)
                << what << ": a refusal took something";
            // The refusal spent nothing: the call itself is still to be made.
            auto made = Send(call, Ann(), body);
            _server.reset();
            ExpectSameAnswer(made, folder, what + ": the call made after it");
            break;
        }
        }
    }

    static const PayingCall& LoadCall()
    {
        static const PayingCall load = [] {
            PayingCall call;
            call.Name = "load";
            call.Path = std::string(Wire::ServerEndpoints::LoadAll);
            return call;
        }();
        return load;
    }

    // The texts of a save call's tables, each as its JSON reads.
    static std::map<std::string, std::string> TextsOf(const Engine::JsonValue& body)
    {
        std::map<std::string, std::string> texts;
        const Engine::JsonValue* tables = body.Find("tables");
        for (const Engine::JsonValue& table : tables ? tables->AsArray() : Engine::JsonArray{body})
            texts[table.Find("key")->AsString()] = Engine::JsonValue::Parse(table.Find("data")->AsString()).ToText();
        return texts;
    }

    static std::string LoadedText(const Wire::UntypedServerResponse& load, const std::string& key)
    {
        for (const Engine::JsonValue& table : load.Data->AsArray())
            if (table.Find("key")->AsString() == key)
                return table.Find("data")->ToText();
        return "none";
    }

    const Account& Ann() const { return _accounts.at(0); }
    const Account& Bob() const { return _accounts.at(1); }

    static constexpr const char* FirstId = "5f0c1d2e3a4b5c6d7e8f90a1b2c3d4e5";
    static constexpr const char* SecondId = "0a9b8c7d6e5f4a3b2c1d0e9f8a7b6c5d";

    std::vector<Account> _accounts;
    std::int64_t _preparedClock = 0;
    Contents _prepared;
    Contents _reference;
    std::optional<Wire::UntypedServerResponse> _referenceAnswer;
    int _steps = 0;
    std::string _trace;
    std::array<int, 2> _allocations{};
};

// "<call>:<schedule>" from QUELLMARK_SERVER_FAULT, to play one schedule alone.
std::optional<std::pair<std::string, std::size_t>> OnlySchedule()
{
    const char* value = std::getenv("QUELLMARK_SERVER_FAULT");
    if (!value)
        return std::nullopt;
    const std::string text = value;
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return std::pair{text, std::numeric_limits<std::size_t>::max()};
    return std::pair{text.substr(0, colon), static_cast<std::size_t>(std::stoul(text.substr(colon + 1)))};
}

TEST_P(ServerFaultTest, EveryScheduleLeavesTheCallTakenOnceAndAnsweredAsWithoutFault)
{
    const PayingCall& call = PayingCalls().at(GetParam());
    const auto only = OnlySchedule();
    if (only && only->first != call.Name)
        GTEST_SKIP() << "QUELLMARK_SERVER_FAULT names another call";
    ASSERT_NO_FATAL_FAILURE(Prepare(call));
    const std::vector<Schedule> schedules = Schedules(call);
    for (std::size_t number = 0; number < schedules.size(); ++number)
    {
        if (only && only->second != std::numeric_limits<std::size_t>::max() && only->second != number)
            continue;
        const std::string what = Describe(call, number, schedules[number], _trace);
        if (only)
            std::fprintf(stderr, "%s\n", what.c_str());
        Play(call, schedules[number], what);
        if (HasFatalFailure())
            return;
    }
    RecordProperty("schedules", static_cast<int>(schedules.size()));
}

INSTANTIATE_TEST_SUITE_P(Calls, ServerFaultTest, ::testing::Range<std::size_t>(0, PayingCalls().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return PayingCalls().at(info.param).Name;
                         });

} // namespace
} // namespace Testing::ServerFaults
