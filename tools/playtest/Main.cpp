#include "GameUnderTest.h"
#include "ScriptClock.h"
#include "ScriptRunner.h"
#include "StopSignals.h"
#include "TemporaryFolder.h"

#include "engine/core/DateTime.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Numbers.h"
#include "engine/device/AppOptions.h"
#include "engine/device/DataFolder.h"
#include "engine/device/DeviceSecrets.h"
#include "engine/device/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/TextSystem.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string_view>

namespace {

constexpr const char* Program = "quellmark-playtest";

struct Options
{
    std::uint32_t Seed = 1;
    std::string Language = "ko";
    std::string Size = "540x960";
    std::string Utc;
    std::string DataDir;
    std::string Account;
    std::string ServerFiles;
    bool Draw = false;
    std::string Script;
};

// The system's names of the game's languages, as a phone set to each would report them.
const std::map<std::string, std::string>& SystemLanguages()
{
    static const std::map<std::string, std::string> languages{
        {"ko", "ko_KR.UTF-8"},    {"en", "en_US.UTF-8"}, {"ja", "ja_JP.UTF-8"},
        {"zh-TW", "zh_TW.UTF-8"}, {"de", "de_DE.UTF-8"},
    };
    return languages;
}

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

std::pair<int, int> ParseSize(const std::string& size)
{
    const auto x = size.find('x');
    const auto width =
        x == std::string::npos ? std::nullopt : Engine::TryParseInt32(std::string_view(size).substr(0, x));
    const auto height =
        x == std::string::npos ? std::nullopt : Engine::TryParseInt32(std::string_view(size).substr(x + 1));
    if (!width || !height || *width < 64 || *height < 64 || *width > 8192 || *height > 8192)
        throw Engine::UsageError("--size takes WIDTHxHEIGHT in pixels, such as 540x960");
    return {*width, *height};
}

Engine::DateTime ParseUtc(const std::string& text)
{
    if (text.empty())
        return Engine::DateTime::UtcNow();
    auto date = Engine::DateTime::TryParseIso(text);
    if (!date)
        throw Engine::UsageError("--utc takes an ISO 8601 date and time, such as 2026-03-01T09:00:00Z");
    return date->ToUniversalTime();
}

// The save tables of an account file: one JSON object from table key to record.
std::vector<std::pair<std::string, std::string>> ReadAccount(const std::string& path)
{
    if (path.empty())
        return {};
    std::ifstream file(path);
    if (!file)
        throw Engine::UsageError("cannot read the account file " + path);
    std::stringstream text;
    text << file.rdbuf();
    const Engine::JsonValue account = Engine::JsonValue::Parse(text.str());
    if (!account.IsObject())
        throw Engine::UsageError("the account file holds one JSON object, from table key to record");
    std::vector<std::pair<std::string, std::string>> tables;
    for (const auto& table : account.AsObject())
        tables.emplace_back(table.Name, table.Value.ToText());
    return tables;
}

// The server's own files (notices, bans, remote settings, balance tables) go into its folder before it starts.
void CopyServerFiles(const std::string& from, const std::filesystem::path& dataFolder)
{
    namespace fs = std::filesystem;
    if (from.empty())
        return;
    if (!fs::is_directory(from))
        throw Engine::UsageError("--server-files takes a folder: " + from);
    const fs::path to = dataFolder / "server";
    fs::create_directories(to);
    // Subfolders come along: the balance tables lie in one.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The picture of a failure goes beside the script's output, named after the script.
std::filesystem::path FailureShotFor(const std::string& script)
{
    const std::string stem = script == "-" ? "playtest" : std::filesystem::path(script).stem().string();
    return std::filesystem::current_path() / (stem + ".failure.png");
}

int Play(const Options& options)
{
    const auto [width, height] = ParseSize(options.Size);
    const Engine::DateTime start = ParseUtc(options.Utc);
    const auto language = SystemLanguages().find(options.Language);
    if (language == SystemLanguages().end())
        throw Engine::UsageError("--lang takes ko, en, ja, zh-TW or de");
    const std::vector<Playtest::ScriptLine> script = Playtest::ParseScript(ReadScript(options.Script));
    auto account = ReadAccount(options.Account);

    std::optional<Playtest::TemporaryFolder> temporary;
    if (options.DataDir.empty())
        temporary.emplace("quellmark-playtest");
    Engine::DataFolder folder(options.DataDir.empty() ? temporary->Path() : std::filesystem::path(options.DataDir));
    CopyServerFiles(options.ServerFiles, folder.Path());
    const Engine::Settings settings = Engine::Settings::FromFile(QUELLMARK_CONTENT_DIR "/settings.json");

    // Drawn without a display unless the caller chose a video driver, such as a virtual X server's.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const bool offscreen = std::string_view(std::getenv("SDL_VIDEODRIVER")) == "offscreen";
    Playtest::StopSignals::Catch();
    auto window = Engine::Window::Open({.Title = "Quellmark", .Width = width, .Height = height, .VSync = false});
    Engine::Renderer renderer;
    Engine::TextSystem text;
    Engine::TextRenderer textRenderer(text);
    Playtest::ScriptClock clock(start);
    Playtest::Machine machine{
        .Window = window.get(),
        .Renderer = &renderer,
        .Text = &text,
        .TextRenderer = &textRenderer,
        .Folder = &folder,
        .Clock = &clock,
        .Passphrase = Engine::DeviceSecrets::LoadOrCreatePassphrase(folder, settings.GetString("passphrase")),
        .SystemLanguage = language->second,
        .SupportMail = settings.GetString("support.mail"),
        .Seed = options.Seed,
        .DrawsEveryFrame = options.Draw || !offscreen,
        .AccountTables = std::move(account),
    };
    Playtest::ScriptRunner runner(machine, options.Seed, FailureShotFor(options.Script));
    return runner.Run(script);
}

} // namespace

// Plays a script against the real game, its own server and the baked content, without a display and on
// virtual time; exits 0 when every command did what it says.
int main(int argc, char** argv)
{
    CLI::App app("Plays a script against the game, without a display and on virtual time.", Program);
    Options options;
    app.add_option("--seed", options.Seed, "The seed of every random choice of the run");
    app.add_option("--lang", options.Language, "The device's language: ko, en, ja, zh-TW or de");
    app.add_option("--size", options.Size, "The window's size in pixels, WIDTHxHEIGHT");
    app.add_option("--utc", options.Utc, "The date and time the run starts at, ISO 8601 (default: now)");
    app.add_option("--data-dir", options.DataDir, "The game's data folder (default: a fresh temporary one)");
    app.add_option("--account", options.Account, "A JSON file of save tables (table key to record) to start with");
    app.add_option("--server-files", options.ServerFiles,
                   "A folder of the server's files (notices.json, ...) to start its folder with");
    app.add_flag("--draw", options.Draw,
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
