/*
 * Runs DataFolder against the real file system, inside temporary folders. It covers permissions,
 * name checks, the lock that keeps a folder to one user, atomic replacement, and setting damaged
 * files aside. The lock lasts as long as the object, so a test that opens a folder again must
 * first destroy the earlier DataFolder or end the process that holds it.
 */
#include "engine/core/Log.h"
#include "engine/device/DataFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Engine::DataFolder;
using Engine::DataFolderError;

unsigned ModeOf(const std::filesystem::path& path)
{
    // Zeroed first, so if stat fails the mode reads as 0 and matches none of the expected values.
    struct stat info{};
    ::stat(path.c_str(), &info);
    // Drops the file type bits and keeps the permissions.
    return info.st_mode & 0777;
}

std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DataFolder, IsCreatedForTheOwnerAloneWithOwnerOnlyFiles)
{
    Testing::TempFolder temp;
    DataFolder folder(temp / "new" / "quellmark");
    EXPECT_EQ(ModeOf(temp / "new"), 0700u);
    EXPECT_EQ(ModeOf(folder.Path()), 0700u);

    folder.WriteAtomically("preferences.json", "{}");
    folder.WriteAtomically("Charting/StageConfigs", "table");
    folder.Append("analytics.jsonl", "{}\n");
    // Charting was made along the way by a write. As a directory it needs the execute bit to be
    // entered, hence 0700 where files have 0600.
    for (const char* name : {"preferences.json", "Charting", "Charting/StageConfigs", "analytics.jsonl"})
        EXPECT_EQ(ModeOf(folder.Path() / name), std::string_view(name) == "Charting" ? 0700u : 0600u) << name;
    EXPECT_EQ(folder.Read("Charting/StageConfigs"), "table");
    EXPECT_EQ(folder.Read("missing"), std::nullopt);
}

TEST(DataFolder, DefaultsToTheXdgDataHome)
{
    Testing::ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", "/somewhere/data");
    EXPECT_EQ(DataFolder::DefaultPath("quellmark"), "/somewhere/data/quellmark");
    // Relative values of the XDG variables are ignored, as the base directory rules say.
    environment.Set("XDG_DATA_HOME", "relative");
    environment.Set("HOME", "/home/player");
    EXPECT_EQ(DataFolder::DefaultPath("quellmark"), "/home/player/.local/share/quellmark");
}

TEST(DataFolder, RefusesNamesThatLeaveIt)
{
    Testing::TempFolder temp;
    DataFolder folder(temp.Path());
    // Names such as "a//b" and "./a" would stay inside the folder but are refused too, so a name
    // must be in plain form.
    for (std::string_view bad : {"", "/etc/passwd", "../outside", "Charting/../../outside", "a//b", "a/", ".", "./a"})
        EXPECT_THROW(folder.Resolve(bad), Engine::ArgumentError) << bad;
    EXPECT_EQ(folder.Resolve("Charting/a.json"), folder.Path() / "Charting" / "a.json");
}

TEST(DataFolder, ASecondUserOfTheSameFolderIsRefusedUntilTheFirstLetsGo)
{
    Testing::TempFolder temp;
    auto first = std::make_unique<DataFolder>(temp.Path());
    try
    {
        DataFolder second(temp.Path());
        // Leaves the test function through a return, not an exception, so the handler below does
        // not see it.
        FAIL() << "the second open should be refused";
    }
    catch (const DataFolderError& error)
    {
        EXPECT_NE(std::string(error.what()).find("Another process is already using the data folder"),
                  std::string::npos);
    }
    first.reset();
    EXPECT_NO_THROW(DataFolder again(temp.Path()));
}

TEST(DataFolder, AFolderThatCannotBeCreatedIsReportedAndNothingIsWritten)
{
    Testing::TempFolder temp;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next step. A plain file in the place of a parent directory makes creation fail whatever
    // rights the user has.
    std::ofstream(temp / "file") << "in the way";
    EXPECT_THROW(DataFolder(temp / "file" / "quellmark"), DataFolderError);
    EXPECT_EQ(ReadWhole(temp / "file"), "in the way");
    // The blocking file is the sole entry, so the failed attempt left nothing beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 1);
}

TEST(DataFolder, ReplacesContentWithoutLeavingTemporaries)
{
    Testing::TempFolder temp;
    DataFolder folder(temp.Path());
    folder.WriteAtomically("a.json", "old");
    folder.WriteAtomically("a.json", "new");
    EXPECT_EQ(folder.Read("a.json"), "new");
    EXPECT_FALSE(std::filesystem::exists(temp / "a.json.tmp"));
}

ino_t InodeOf(const std::filesystem::path& path)
{
    struct stat info{};
    ::stat(path.c_str(), &info);
    return info.st_ino;
}

// Content equal to what this process wrote last leaves the file as it is; anything else, or the same
// content after the file was removed, set aside or appended to, replaces it.
TEST(DataFolder, RewritingTheSameContentLeavesTheFileAlone)
{
    Testing::TempFolder temp;
    DataFolder folder(temp.Path());
    folder.WriteAtomically("a.json", "same");
    const ino_t first = InodeOf(temp / "a.json");
    folder.WriteAtomically("a.json", "same");
    // The same inode shows that the write was skipped, since a replacement would be a different
    // file.
    EXPECT_EQ(InodeOf(temp / "a.json"), first);

    folder.WriteAtomically("a.json", "other");
    EXPECT_NE(InodeOf(temp / "a.json"), first);
    folder.WriteAtomically("a.json", "same");
    EXPECT_EQ(folder.Read("a.json"), "same");

    // Remembered content must be forgotten here, or the next write would count as unchanged and
    // the file would stay missing.
    folder.Remove("a.json");
    folder.WriteAtomically("a.json", "same");
    EXPECT_EQ(folder.Read("a.json"), "same");

    folder.SetAside("a.json", "test");
    folder.WriteAtomically("a.json", "same");
    EXPECT_EQ(folder.Read("a.json"), "same");

    // Without forgetting the remembered content, the file would keep "same+".
    folder.Append("a.json", "+");
    folder.WriteAtomically("a.json", "same");
    EXPECT_EQ(folder.Read("a.json"), "same");
}

// A writer killed at random moments must leave one whole version, old or new, every time.
TEST(DataFolder, AWriterKilledMidWriteLeavesTheOldOrTheNewContent)
{
    Testing::TempFolder temp;
    // Large enough that a kill can land in the middle of a write. Each version repeats a single
    // letter, so a mixture of two would show.
    constexpr std::size_t Size = 512 * 1024;
    {
        // Closed again before the fork, so that the child can take the lock.
        DataFolder folder(temp.Path());
        folder.WriteAtomically("preferences.json", std::string(Size, 'A'));
    }
    // The fixed seed repeats the same delays in every run, though where the kill lands still
    // depends on scheduling.
    std::mt19937 random(12345);
    for (int round = 0; round < 20; ++round)
    {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            DataFolder folder(temp.Path());
            // Runs until the process is killed, so the child never reaches the rest of the test.
            // The letter changes every time, because a write of equal content would be skipped.
            for (char letter = 'B';; letter = letter == 'Z' ? 'B' : static_cast<char>(letter + 1))
                folder.WriteAtomically("preferences.json", std::string(Size, letter));
        }
        // Waits from 2000 to 31999 microseconds, which varies how far the child gets.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        // The child has been waited for, so nothing changes the file any more and the next round
        // can take the lock.
        std::string content = ReadWhole(temp / "preferences.json");
        // Must come first and end the test on failure, as front() is undefined on an empty string.
        ASSERT_EQ(content.size(), Size) << "round " << round;
        EXPECT_EQ(content.find_first_not_of(content.front()), std::string::npos) << "round " << round;
    }
    // The lock died with the writer.
    EXPECT_NO_THROW(DataFolder after(temp.Path()));
}

TEST(DataFolder, SetsADamagedFileAsideWithAWarning)
{
    Testing::TempFolder temp;
    DataFolder folder(temp.Path());
    folder.WriteAtomically("preferences.json", "{ damaged");
    std::vector<std::string> warnings;
    std::filesystem::path aside;
    {
        // The lines are copied into strings because a view may not outlive the call. The inner
        // scope removes the sink before the checks.
        Engine::ScopedLogSink sink([&](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Warning)
                warnings.emplace_back(line);
        });
        aside = folder.SetAside("preferences.json", "not JSON");
        // A second damaged file in the same second gets a name of its own.
        folder.WriteAtomically("preferences.json", "{ again");
        EXPECT_NE(folder.SetAside("preferences.json", "not JSON"), aside);
    }
    EXPECT_FALSE(folder.Exists("preferences.json"));
    // The first file still holds its own text, so the second did not overwrite it.
    EXPECT_EQ(ReadWhole(aside), "{ damaged");
    EXPECT_TRUE(aside.filename().string().starts_with("preferences.json.damaged-"));
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("preferences.json"), std::string::npos);
    EXPECT_NE(warnings[0].find("not JSON"), std::string::npos);
}

} // namespace
