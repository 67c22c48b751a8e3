/*
 * Turns the command line into settings and a data folder path. Register binds the options to the
 * fields of AppOptions, so the object must outlive the parse. ParseCommandLine then fills them,
 * and only after that do LoadSettings and DataFolderPath give meaningful answers. LoadSettings
 * stacks its sources so that a later one overrides an earlier one.
 */
#include "engine/device/AppOptions.h"

#include "engine/device/DataFolder.h"
#include "engine/device/Settings.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

namespace Engine {
namespace {

bool IsWebAddress(std::string_view text)
{
    for (std::string_view scheme : {"http://", "https://"})
        if (text.starts_with(scheme) && text.size() > scheme.size() &&
            text.find_first_of(" \t\r\n") == std::string_view::npos)
            return true;
    return false;
}

} // namespace

void AppOptions::Register(CLI::App& app)
{
    app.add_option("--settings", SettingsFile, "Settings file that overrides the shipped defaults")->type_name("FILE");
    app.add_option("--data-dir", DataDir, "Folder for the game's data on this machine")->type_name("DIR");
    app.add_option("--server", Server, "Game server address; empty starts the local server in-process")
        ->type_name("URL");
    app.add_option("--set", Assignments, "Override one setting, as key=value; may be repeated")
        ->check(CLI::Validator(
            [](std::string& text) {
                // An empty text has no '=' and is caught before front() is called on it. "=5" is
                // refused for its missing key, while "key=" passes with an empty value.
                return text.find('=') == std::string::npos || text.front() == '=' ? std::string("expects key=value")
                                                                                  : std::string();
            },
            ""))
        ->type_name("KEY=VALUE");
}

Settings AppOptions::LoadSettings(const std::filesystem::path& defaultsFile, std::string_view application) const
{
    Settings settings = Settings::FromFile(defaultsFile);
    // A file named with --settings replaces the user's own file rather than adding to it, and is
    // not checked for existence first as the default one is.
    if (SettingsFile)
        settings.OverrideFromFile(*SettingsFile);
    else if (auto found = DefaultUserSettingsPath(application); found && std::filesystem::exists(*found))
        settings.OverrideFromFile(*found);
    try
    {
        for (const auto& assignment : Assignments)
        {
            // Splits at the first '=', so "a=b=c" sets "a" to "b=c". Relies on the check in
            // Register for there being one.
            std::size_t equals = assignment.find('=');
            settings.Override(std::string_view(assignment).substr(0, equals),
                              std::string_view(assignment).substr(equals + 1));
        }
        if (Server)
            settings.Override("server", *Server);
    }
    catch (const SettingsError& error)
    {
        throw UsageError(fmt::format("--set: {0}", error.what()));
    }
    // Checks the merged result, so an address from a settings file is held to the same rule as one
    // from --server.
    if (settings.Has("server"))
    {
        std::string server = settings.GetString("server");
        if (!server.empty() && !IsWebAddress(server))
            throw SettingsError("The server address must be empty or an http or https URL");
    }
    return settings;
}

std::filesystem::path AppOptions::DataFolderPath(std::string_view application) const
{
    return DataDir ? *DataDir : DataFolder::DefaultPath(application);
}

std::optional<std::filesystem::path> DefaultUserSettingsPath(std::string_view application)
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // An unset, empty or relative value falls through to HOME; with neither usable there is simply
    // no user file.
    if (configHome && *configHome == '/')
        return std::filesystem::path(configHome) / application / "settings.json";
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return std::filesystem::path(home) / ".config" / application / "settings.json";
    return std::nullopt;
}

std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv, std::string_view version)
{
    app.set_version_flag("--version", std::string(version));
    // CLI11 signals help and version with exceptions derived from ParseError, so their handlers
    // must stay ahead of the general one.
    try
    {
        app.parse(argc, argv);
        return std::nullopt;
    }
    catch (const CLI::CallForHelp&)
    {
        std::fputs(app.help().c_str(), stdout);
        return ExitSuccess;
    }
    catch (const CLI::CallForVersion&)
    {
        // A string_view need not end in a null character, so its length is passed along.
        std::printf("%s %.*s\n", app.get_name().c_str(), static_cast<int>(version.size()), version.data());
        return ExitSuccess;
    }
    catch (const CLI::ParseError& error)
    {
        ReportFailure(app.get_name(), fmt::format("{0} (see --help)", error.what()));
        return ExitUsage;
    }
}

void ReportFailure(std::string_view program, std::string_view message)
{
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(program.size()), program.data(),
                 static_cast<int>(message.size()), message.data());
}

} // namespace Engine
