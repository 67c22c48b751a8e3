#pragma once

#include "engine/core/Error.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace Engine {

class Settings;

// The command line asks for something that cannot be: an exit with the usage code.
class UsageError : public Error
{
public:
    using Error::Error;
};

// Exit codes of the programs.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;

// The options through which the game's command line chooses its settings and data folder. The
// game's main and the playtest driver register them on their own parsers.
struct AppOptions
{
    std::optional<std::filesystem::path> SettingsFile;
    std::optional<std::filesystem::path> DataDir;
    std::optional<std::string> Server;
    std::vector<std::string> Assignments;

    // Adds --settings, --data-dir, --server and --set.
    void Register(CLI::App& app);

    // The shipped defaults, then the user's file (--settings, or the one in the XDG config folder
    // when there is one), then --set and --server in that order. Throws SettingsError for a file
    // and UsageError for an assignment that names no setting or does not fit it.
    Settings LoadSettings(const std::filesystem::path& defaultsFile, std::string_view application) const;

    // --data-dir, else the default data folder of the application.
    std::filesystem::path DataFolderPath(std::string_view application) const;
};

// $XDG_CONFIG_HOME/<application>/settings.json, else ~/.config/<application>/settings.json.
std::optional<std::filesystem::path> DefaultUserSettingsPath(std::string_view application);

// Parses the command line, with --help and --version added. Returns the exit code when the program
// should stop here: success after printing help or the version, the usage code after writing one
// line that says what is wrong.
std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv, std::string_view version);

// Writes one line about a failure to standard error, prefixed by the program's name.
void ReportFailure(std::string_view program, std::string_view message);

} // namespace Engine
