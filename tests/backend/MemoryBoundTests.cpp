/*
 * Measures how far the resident memory of the test process, which also hosts the server, grows
 * while large JSON bodies are handled, and checks that oversized ones are refused and valid ones
 * saved. PeakGrowthSinceLast keeps its baseline between calls, so a test calls it once to reset
 * the peak, sends the request and calls it again to read the growth. Other requests show that the
 * limits still let ordinary large calls through and that the save check agrees with the JSON
 * parser.
 */
#include "backend/BackendFixture.h"
#include "backend/RawConnection.h"

#include "game/server/wire/GameDataRecords.h"
#include "game/server/wire/ServerJson.h"

#include <fmt/format.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

namespace Wire = Quellmark::Server;
using Testing::BackendTest;
using Testing::RawConnection;
using Testing::Session;

using MemoryBoundTest = BackendTest;

// The most this process (the server of these tests runs inside it) has held at once since the last
// call, in bytes.
std::int64_t PeakGrowthSinceLast()
{
    // The resident size at the previous call, shared by the whole process. It is 0 at first, so
    // the first result is the entire peak; callers discard one result right before what they
    // measure.
    static std::int64_t resident = 0;
    std::ifstream status("/proc/self/status");
    std::int64_t peak = 0;
    std::int64_t now = 0;
    for (std::string line; std::getline(status, line);)
    {
        // VmHWM is the highest resident size so far and VmRSS the present one. Both are given in
        // kB after a six-character label; stoll skips the padding and stops at the unit.
        if (line.starts_with("VmHWM:"))
            peak = std::stoll(line.substr(6)) * 1024;
        if (line.starts_with("VmRSS:"))
            now = std::stoll(line.substr(6)) * 1024;
    }
    const std::int64_t grown = peak - resident;
    // Writing 5 makes Linux reset the peak to the present resident size. Without it an earlier,
    // larger peak would be counted again in later calls. The temporary stream is flushed when it
    // is destroyed at the end of the statement.
    std::ofstream("/proc/self/clear_refs") << "5";
    resident = now;
    return grown;
}

TEST_F(MemoryBoundTest, ABodyOfMoreValuesThanAnyCallTakesIsRefusedBeforeItIsBuilt)
{
    Session session = GuestLogin("device");
    std::string values = "{\"tables\":[0";
    // Two bytes add one number, so 4 MB of text hold about two million values, which would take
    // far more memory once built as JSON values.
    while (values.size() < 4'000'000)
        values += ",0";
    values += "]}";
    // Taken after the body is built, so that its own 4 MB are not counted.
    PeakGrowthSinceLast();
    // With a session or without: the body is read before the session is looked at.
    for (const std::string& token : {std::string(), session.Token})
    {
        RawConnection connection(_server->Port());
        ASSERT_TRUE(connection.Send(fmt::format("POST /v1/gameData/saveBatch HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                "Authorization: Bearer {}\r\nContent-Length: {}\r\n\r\n{}",
                                                token, values.size(), values)));
        const auto answer =
            Wire::ServerJson::TryDeserialize<Wire::UntypedServerResponse>(Testing::BodyOf(connection.ReadAnswer()));
        ASSERT_TRUE(answer);
        // Both rounds expect 400, so the round with no token is refused for its body and not for
        // its missing session.
        EXPECT_EQ(answer->Code, 400) << answer->Message;
        const std::int64_t grown = PeakGrowthSinceLast();
        std::printf("a body of 4 MB of numbers grew the server by %.1f MB at most\n", grown / 1048576.0);
        // The bound is 64 MiB and includes the test's own copy of the request, since client and
        // server share the process.
        EXPECT_LT(grown, 64 * 1024 * 1024);
    }
    // What the calls take goes through: the longest list of mails, and a record of the same size as text.
    Engine::JsonValue mails = Engine::JsonValue::MakeArray();
    // These ids belong to no mail of the account; the call still answers 0, so only the length of
    // the list is being tested.
    for (int mail = 0; mail < 200; ++mail)
        mails.Add(Engine::JsonValue(fmt::format("mail-{}", mail)));
    Engine::JsonValue deleteAll = Engine::JsonValue::MakeObject();
    deleteAll["mail_uuid_list"] = mails;
    const auto deleted = Post("/v1/post/deleteAll", deleteAll, session.Token);
    EXPECT_EQ(deleted.Code, 0) << deleted.Message;
    // Three million commas inside one string are a single value. A check that counted commas
    // without following the quotes would wrongly refuse this record.
    const auto saved = Call<Engine::JsonValue>(
        "/v1/gameData/save", Wire::GameDataSaveRequest{"unit", "{\"a\": \"" + std::string(3'000'000, ',') + "\"}"},
        session.Token);
    EXPECT_TRUE(saved.IsSuccess()) << saved.Message;
}

// A record is checked as the parser reads it, without being built: a table of 0.9 MB of numbers grew
// the server by over 100 MB at each save of it.
TEST_F(MemoryBoundTest, ASaveTakesTheRecordsThatTheParserReadsWithoutBuildingThem)
{
    Session session = GuestLogin("device");
    const std::string nested = std::string(127, '[') + std::string(127, ']');
    // No verdict is written beside the records: the parser decides below what is expected. They
    // cover numbers out of range, malformed numbers, raw control characters, bad escapes, trailing
    // text, and nesting of 128 and 129 levels.
    const std::vector<std::string> records = {
        R"({"a": 1, "b": [true, null, "x"]})",
        R"( {"a": {}} )",
        R"([1])",
        R"("text")",
        R"({"a": 1e400})",
        R"({"a": -1e-400})",
        R"({"a": 18446744073709551615})",
        R"({"a": 99999999999999999999999})",
        R"({"a": 01})",
        R"({"a": 1.})",
        "{\"a\": \"\xc3\xa9\"}",
        "{\"a\": \"\x01\"}",
        R"({"a": "\q"})",
        R"({"a": 1} x)",
        R"({"a": 1,})",
        "{\"a\": " + nested + "}",
        "{\"a\": [" + nested + "]}",
    };
    for (const std::string& record : records)
    {
        bool parsed = false;
        try
        {
            // A record must parse and also be an object, so [1] and "text" are expected to be
            // refused although they are valid JSON.
            parsed = Engine::JsonValue::Parse(record).IsObject();
        }
        catch (const Engine::FormatError&)
        {}
        const auto saved =
            Call<Engine::JsonValue>("/v1/gameData/save", Wire::GameDataSaveRequest{"unit", record}, session.Token);
        EXPECT_EQ(saved.Code, parsed ? 0 : 400) << record.substr(0, 40);
    }

    std::string numbers = "{\"values\":[0";
    // About 460,000 numbers in 900 KiB. Unlike the body above, this one must be saved, and within
    // 40 MiB of growth.
    while (numbers.size() < 900 * 1024)
        numbers += ",0";
    numbers += "]}";
    PeakGrowthSinceLast();
    const auto saved =
        Call<Engine::JsonValue>("/v1/gameData/save", Wire::GameDataSaveRequest{"unit", numbers}, session.Token);
    const std::int64_t grown = PeakGrowthSinceLast();
    EXPECT_TRUE(saved.IsSuccess()) << saved.Message;
    std::printf("a save of 0.9 MB of numbers grew the server by %.1f MB at most\n", grown / 1048576.0);
    EXPECT_LT(grown, 40 * 1024 * 1024);
}

} // namespace
