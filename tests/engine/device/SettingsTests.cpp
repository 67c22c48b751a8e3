/*
 * Checks how settings are built up from a defaults file, a user file and the command line, each
 * overriding the one before. Parse fills the options from an argument list and Load then reads and
 * merges the files, so a test parses before it loads. An argument of the wrong form stops Parse
 * with an exit code, while a name, value or file that does not fit makes Load throw.
 */
#include "engine/device/AppOptions.h"
#include "engine/device/Settings.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using Engine::AppOptions;
using Engine::Settings;
using Engine::SettingsError;

// These defaults also fix which keys exist and what type each has. A user file may not add a key,
// and since speed is the whole number 1 here, 1.5 is refused for it. Nested names are joined with
// dots, as in "development.speed".
constexpr const char* Defaults = R"({
  "server": "",
  "passphrase": "",
  "links": { "terms": "https://quellmark.example/terms" },
  "development": { "debugLog": false, "speed": 1 }
})";

// Gives each test its own folder, with the defaults file in place and the config home pointed
// inside it, so that settings of the person running the tests play no part.
class SettingsTest : public testing::Test
{
protected:
    SettingsTest()
    {
        Write("defaults.json", Defaults);
        environment.Set("XDG_CONFIG_HOME", (temp / "config").string());
    }

    // Creates the parent folders too, so a nested name works, and replaces a file of the same
    // name. The temporary stream closes at the end of its statement, so the content is written
    // before the path is returned.
    std::filesystem::path Write(const std::string& name, const std::string& content)
    {
        std::filesystem::create_directories((temp / name).parent_path());
        std::ofstream(temp / name) << content;
        return temp / name;
    }

    // Parses a command line the way the game's main does; the exit code when it stops there.
    std::optional<int> Parse(std::vector<std::string> arguments)
    {
        // The program name takes the first place, as in a real argv. It goes in before the
        // pointers are collected, because an insertion could move the strings and leave the
        // pointers dangling.
        arguments.insert(arguments.begin(), "quellmark");
        std::vector<const char*> argv;
        for (const auto& argument : arguments)
            argv.push_back(argument.c_str());
        // The parser and the options are made anew on each call, so a second parse in the same
        // test inherits nothing from the first.
        app = std::make_unique<CLI::App>("test", "quellmark");
        options = AppOptions();
        options.Register(*app);
        return Engine::ParseCommandLine(*app, static_cast<int>(argv.size()), argv.data(), "9.8.7");
    }

    Settings Load() { return options.LoadSettings(temp / "defaults.json", "quellmark"); }

    Testing::TempFolder temp;
    Testing::ScopedEnvironment environment;
    std::unique_ptr<CLI::App> app;
    AppOptions options;
};

TEST_F(SettingsTest, TheCommandLineOverridesTheUserFileWhichOverridesTheDefaults)
{
    Write("config/quellmark/settings.json", R"({"server": "https://from-file.example", "development": {"speed": 2}})");
    ASSERT_EQ(Parse({}), std::nullopt);
    Settings found = Load();
    EXPECT_EQ(found.GetString("server"), "https://from-file.example");
    // The user file gives speed alone, yet debugLog below still has its default: objects are
    // merged key by key, not replaced whole.
    EXPECT_EQ(found.GetInt("development.speed"), 2);
    EXPECT_FALSE(found.GetBool("development.debugLog"));
    EXPECT_EQ(found.GetString("links.terms"), "https://quellmark.example/terms");

    Write("mine.json", R"({"passphrase": "fromMyOwnFile16"})");
    // The server is given both through --set and through --server; the dedicated option must win.
    ASSERT_EQ(Parse({"--settings", (temp / "mine.json").string(), "--set", "development.debugLog=true", "--set",
                     "server=https://from-set.example", "--server", "https://from-server.example"}),
              std::nullopt);
    Settings chosen = Load();
    // A named file replaces the one in the config folder; it does not stack on it.
    EXPECT_EQ(chosen.GetInt("development.speed"), 1);
    EXPECT_EQ(chosen.GetString("passphrase"), "fromMyOwnFile16");
    EXPECT_TRUE(chosen.GetBool("development.debugLog"));
    EXPECT_EQ(chosen.GetString("server"), "https://from-server.example");
    // Keys come in the order of the defaults file, and only end values are listed: "links.terms"
    // appears, "links" does not.
    EXPECT_EQ(chosen.Keys(), (std::vector<std::string>{"server", "passphrase", "links.terms", "development.debugLog",
                                                       "development.speed"}));
}

TEST_F(SettingsTest, AFileThatCannotBeUsedIsOneClearErrorThatQuotesNoValue)
{
    // Pairs a file's content with a part of the message it must cause. In the first, \q is no JSON
    // escape; a parser's own message may repeat the text it was reading, which here would be the
    // passphrase.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"passphrase\": \"secret\\q\"}", "is not valid JSON (line 1, column"},
        {"[1, 2]", "does not hold an object"},
        {"{\"servr\": \"\"}", "sets 'servr', which is not a setting"},
        {"{\"passphrase\": 16}", "sets 'passphrase', which is a text"},
        {"{\"development\": {\"speed\": 1.5}}", "gives 'development.speed' a value that is not"},
    };
    for (const auto& [content, message] : cases)
    {
        ASSERT_EQ(Parse({"--settings", Write("bad.json", content).string()}), std::nullopt);
        try
        {
            Load();
            // Reached only if Load did not throw; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << content;
        }
        catch (const SettingsError& error)
        {
            std::string what = error.what();
            EXPECT_NE(what.find(message), std::string::npos) << what;
            EXPECT_EQ(what.find("secret"), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
    // Parsing accepts a path that does not exist, since the file is first opened by Load.
    ASSERT_EQ(Parse({"--settings", (temp / "missing.json").string()}), std::nullopt);
    EXPECT_THROW(Load(), SettingsError);
    ASSERT_EQ(Parse({"--settings", temp.Path().string()}), std::nullopt);
    try
    {
        Load();
        ADD_FAILURE() << "a folder as the settings file";
    }
    catch (const SettingsError& error)
    {
        EXPECT_NE(std::string(error.what()).find("it is a folder"), std::string::npos) << error.what();
    }
}

TEST_F(SettingsTest, AnAssignmentThatFitsNoSettingIsAUsageError)
{
    for (const char* assignment :
         {"nothing=1", "development.debugLog=yes", "development.speed=fast", "development.speed=1x"})
    {
        // These have the form name=value, so they pass the parser; Load finds that the name is
        // unknown or the value does not fit. With "1x" the leading digit is not enough: the whole
        // text must be a number.
        ASSERT_EQ(Parse({"--set", assignment}), std::nullopt) << assignment;
        EXPECT_THROW(Load(), Engine::UsageError) << assignment;
    }
    ASSERT_EQ(Parse({"--server", "ftp://files.example"}), std::nullopt);
    EXPECT_THROW(Load(), SettingsError);
    // The form itself is checked while parsing.
    EXPECT_EQ(Parse({"--set", "noEquals"}), Engine::ExitUsage);
    // An equals sign alone does not do; there must be a name before it.
    EXPECT_EQ(Parse({"--set", "=value"}), Engine::ExitUsage);
}

TEST_F(SettingsTest, HelpAndVersionStopWithSuccessAndUnknownOptionsWithTheUsageCode)
{
    // GoogleTest allows one capture of a stream at a time, so each is fetched, which also ends it,
    // before the next begins.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Parse({"--version"}), Engine::ExitSuccess);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "quellmark 9.8.7\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(Parse({"--help"}), Engine::ExitSuccess);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--data-dir"), std::string::npos);

    testing::internal::CaptureStderr();
    EXPECT_EQ(Parse({"--bogus"}), Engine::ExitUsage);
    std::string error = testing::internal::GetCapturedStderr();
    // Exactly one line break means a single-line message, without the help text after it.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_TRUE(error.starts_with("quellmark: ")) << error;
}

TEST_F(SettingsTest, TheDataFolderIsTheOneAskedForElseTheXdgDefault)
{
    environment.Set("XDG_DATA_HOME", (temp / "data").string());
    ASSERT_EQ(Parse({}), std::nullopt);
    EXPECT_EQ(options.DataFolderPath("quellmark"), temp / "data" / "quellmark");
    ASSERT_EQ(Parse({"--data-dir", "/elsewhere"}), std::nullopt);
    // A folder given by option wins over XDG_DATA_HOME, which is still set, and is used as it
    // stands, without the program name added.
    EXPECT_EQ(options.DataFolderPath("quellmark"), "/elsewhere");
}

} // namespace
