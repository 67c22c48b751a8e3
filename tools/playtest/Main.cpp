/*
 * Turns the command line into one play of a script and its outcome into an exit code. main binds
 * the options and parses them, then Play reads the script and the account, fills in the remaining
 * play options and hands over to PlayScript. Errors travel up as exceptions, and main alone maps
 * them to exit codes.
 */
#include "ScriptCommands.h"
#include "ScriptPlayer.h"
#include "StopSignals.h"

#include "engine/device/AppOptions.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

namespace {

constexpr const char* Program = "quellmark-playtest";

// Play goes to the script player as it is; Account and Script are only paths, which the Play
// function turns into tables and script lines first.
struct Options
{
    Playtest::PlayOptions Play;
    std::string Account;
    std::string Script;
};

std::string ReadScript(const std::string& path)
{
    std::stringstream text;
    if (path == "-")
        text << std::cin.rdbuf();
    else
    {
        std::ifstream file(path);
        // Thrown as a usage error, so a wrong path ends with ExitUsage and not with the code of a
        // failed play.
        if (!file)
            throw Engine::UsageError("cannot read the script " + path);
        // An empty file inserts nothing and sets the stream's fail bit, yet str() still returns an
        // empty string, so no check is needed here.
        text << file.rdbuf();
    }
    return text.str();
}

// The picture of a failure goes beside the script's output, named after the script.
std::filesystem::path FailureShotFor(const std::string& script)
{
    // "scripts/title.txt" gives title.failure.png in the working directory; standard input has no
    // name to borrow and gives playtest.failure.png.
    const std::string stem = script == "-" ? "playtest" : std::filesystem::path(script).stem().string();
    return std::filesystem::current_path() / (stem + ".failure.png");
}

int Play(Options options)
{
    // Script and account are read before PlayScript is called, so an exception from either ends
    // the run before any command plays.
    const std::vector<Playtest::ScriptLine> script = Playtest::ParseScript(ReadScript(options.Script));
    options.Play.AccountTables = Playtest::ReadAccount(options.Account);
    options.Play.FailureShot = FailureShotFor(options.Script);
    Playtest::StopSignals::Catch();
    return Playtest::PlayScript(std::move(options.Play), script);
}

} // namespace

// Plays a script against the real game, its own server and the baked content, without a display and on
// virtual time; exits 0 when every command did what it says.
int main(int argc, char** argv)
{
    CLI::App app("Plays a script against the game, without a display and on virtual time.", Program);
    Options options;
    // The options are bound by reference: parse writes straight into `options`, and a field whose
    // option is not given keeps its default.
    app.add_option("--seed", options.Play.Seed, "The seed of every random choice of the run");
    app.add_option("--lang", options.Play.Language, "The device's language: ko, en, ja, zh-TW or de");
    app.add_option("--size", options.Play.Size, "The window's size in pixels, WIDTHxHEIGHT");
    app.add_option("--utc", options.Play.Utc, "The date and time the run starts at, ISO 8601 (default: now)");
    app.add_option("--data-dir", options.Play.DataDir, "The game's data folder (default: a fresh temporary one)");
    app.add_option("--account", options.Account, "A JSON file of save tables (table key to record) to start with");
    app.add_option("--server-files", options.Play.ServerFiles,
                   "A folder of the server's files (notices.json, ...) to start its folder with");
    app.add_flag("--draw", options.Play.Draw,
                 "Draws every frame offscreen too, not only those that a shot or a failure captures");
    app.add_flag("--diagnostics", options.Play.Diagnostics,
                 "Plays with the developer aids on: the hit-area overlay and the record of the server calls");
    app.add_option("script", options.Script, "The script to play; - reads standard input")->required();
    app.footer("One command a line; lines that start with # are comments.\n" + Playtest::ScriptCommandsHelp() +
               "NAME is a presenter's class (TitlePresenter), an element's id (touchToStartButton) or a path of them\n"
               "(TitlePresenter/touchToStartButton).");
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ParseError& error)
    {
        // Asking for help also arrives here as a ParseError, with exit code 0. app.exit prints the
        // help or the error, and its other codes are all folded into ExitUsage.
        return app.exit(error) == 0 ? Engine::ExitSuccess : Engine::ExitUsage;
    }
    try
    {
        return Play(options);
    }
    catch (const Engine::UsageError& error)
    {
        Engine::ReportFailure(Program, error.what());
        return Engine::ExitUsage;
    }
    catch (const std::exception& error)
    {
        Engine::ReportFailure(Program, error.what());
        return Engine::ExitFailure;
    }
}
