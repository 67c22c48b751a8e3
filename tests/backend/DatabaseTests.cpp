#include "backend/BackendFixture.h"
#include "engine/core/Log.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

using Testing::BackendTest;
using Testing::Session;

using DatabaseTest = BackendTest;

// A damaged database stops the server with the file's name and what to do about it; it is never
// taken for a new one.
TEST_F(DatabaseTest, ADamagedDatabaseIsNamedInTheError)
{
    Session session = GuestLogin("device");
    SaveTable(session, "currency", R"({"gold":5})");
    _server.reset();
    const std::filesystem::path file = _folder / "server" / "server.sqlite3";
    std::filesystem::remove(_folder / "server" / "server.sqlite3-wal");
    std::filesystem::remove(_folder / "server" / "server.sqlite3-shm");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(8192, 'x');

    try
    {
        Restart();
        FAIL() << "a damaged database was opened";
    }
    catch (const Backend::ServerError& error)
    {
        std::string message = error.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find("move it"), std::string::npos) << message;
    }
    EXPECT_EQ(std::filesystem::file_size(file), 8192u);
}

// A deleted or emptied database comes back without accounts; one log line says that a new one was made,
// and only then.
TEST_F(DatabaseTest, ANewDatabaseIsToldInOneLine)
{
    const std::filesystem::path file = _folder / "server" / "server.sqlite3";
    std::vector<std::string> lines;
    Engine::ScopedLogSink sink([&](Engine::LogLevel, std::string_view line) {
        if (line.find("new, empty database") != line.npos)
            lines.emplace_back(line);
    });
    Restart();
    EXPECT_TRUE(lines.empty()) << "the database was there";

    _server.reset();
    std::filesystem::remove(_folder / "server" / "server.sqlite3-wal");
    std::filesystem::remove(_folder / "server" / "server.sqlite3-shm");
    std::ofstream(file, std::ios::binary | std::ios::trunc).flush();
    Restart();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
}

} // namespace
