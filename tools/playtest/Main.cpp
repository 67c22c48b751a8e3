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
        if (!file)
            throw Engine::UsageError("cannot read the script " + path);
        text << file.rdbuf();
    }
    return text.str();
}

// The picture of a failure goes beside the script's output, named after the script.
std::filesystem::path FailureShotFor(const std::string& script)
{
    const std::string stem = script == "-" ? "playtest" : std::filesystem::path(script).stem().string();
    return std::filesystem::current_path() / (stem + ".failure.png");
}

int Play(Options options)
{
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
    app.add_option("script", options.Script, "The script to play; - reads standard input")->required();
    app.footer(R"(One command a line; lines that start with # are comments.
  wait S                  lets S seconds of game time pass
  wait-for NAME [S]       until NAME is on screen; fails after S (30) seconds
  wait-gone NAME [S]      until NAME is no longer on screen
  tap NAME                taps the middle of NAME; fails if something else would take the touch
  tap-at X Y              taps a point, in canvas units from the bottom left (1440 wide)
  tap-unit NAME           taps the board unit NAME (Miner) where it stands
  drag X Y X Y            presses, moves and lets go
  type TEXT               types into the text field that has the focus
  expect-text TEXT        some label on screen contains TEXT
  dump                    prints the screens on show with their elements' ids, rectangles and texts
  shot FILE               writes a PNG of the window
  check-screen            fails on cut, overflowing or covered text, missing glyphs, keys and sprites,
                          unfilled placeholders and controls off screen
  follow-tutorial         taps what the tutorial points at until it ends
  autoplay [S]            plays the battle to its end, or for S seconds
  monkey N                N seeded random taps, drags and waits, mostly on live controls
  relaunch                quits the game and starts it again on the same data
  clock S                 moves the date on by S seconds
  server down|up          cuts and restores the game's server
  server replace-session  the server replaces the game's session token, as a login elsewhere would
  server ban 101|601      the server bans the player's account
  server language CODE    fails unless the server holds CODE as the player's language
  allow-error TEXT        log lines and missing text keys that contain TEXT no longer fail
NAME is a presenter's class (TitlePresenter), an element's id (touchToStartButton) or a path of them
(TitlePresenter/touchToStartButton).)");
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ParseError& error)
    {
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
