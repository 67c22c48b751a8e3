/*
 * Turns the options of one run into a machine and plays the script on it. PlayScript checks the
 * size, date and language first, so that a wrong one throws before a folder or window is made. It
 * then prepares the data folder with the server's files, opens the window, and gathers all of it
 * in a Machine for the ScriptRunner, whose result it returns. The parts are locals that refer to
 * one another, so the order in which they are declared matters.
 */
#include "ScriptPlayer.h"

#include "ScriptClock.h"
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

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>

namespace Playtest {

namespace {

// The system's names of the game's languages, as a phone set to each would report them.
const std::map<std::string, std::string>& SystemLanguages()
{
    static const std::map<std::string, std::string> languages{
        {"ko", "ko_KR.UTF-8"},    {"en", "en_US.UTF-8"}, {"ja", "ja_JP.UTF-8"},
        {"zh-TW", "zh_TW.UTF-8"}, {"de", "de_DE.UTF-8"},
    };
    return languages;
}

// Splits at the first 'x': "540x960" gives the texts "540" and "960". Without an 'x' both halves
// stay empty and fail the same check as a half that is no number. Either side may be 64 to 8192
// pixels, both ends included.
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

// An empty text means the present moment. A date given with an offset is turned into UTC, as the
// clock of the script counts from a UTC start.
Engine::DateTime ParseUtc(const std::string& text)
{
    if (text.empty())
        return Engine::DateTime::UtcNow();
    auto date = Engine::DateTime::TryParseIso(text);
    if (!date)
        throw Engine::UsageError("--utc takes an ISO 8601 date and time, such as 2026-03-01T09:00:00Z");
    return date->ToUniversalTime();
}

// The server's own files (notices, bans, remote settings, balance tables) go into its folder before it starts.
void CopyServerFiles(const std::filesystem::path& from, const std::filesystem::path& dataFolder)
{
    namespace fs = std::filesystem;
    // No folder given is a valid choice and copies nothing, while a path that is not a folder is
    // an error of the caller.
    if (from.empty())
        return;
    if (!fs::is_directory(from))
        throw Engine::UsageError("--server-files takes a folder: " + from.string());
    // Files of the same name are overwritten, so a data folder kept from an earlier run takes the
    // new ones; other files already there stay.
    const fs::path to = dataFolder / "server";
    fs::create_directories(to);
    // Subfolders come along: the balance tables lie in one.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

} // namespace

// An empty path gives no tables. Otherwise the members of the top object become pairs in the order
// that the parser lists them, each record written back as JSON text.
std::vector<std::pair<std::string, std::string>> ReadAccount(const std::filesystem::path& file)
{
    if (file.empty())
        return {};
    std::ifstream input(file);
    if (!input)
        throw Engine::UsageError("cannot read the account file " + file.string());
    std::stringstream text;
    text << input.rdbuf();
    const Engine::JsonValue account = Engine::JsonValue::Parse(text.str());
    if (!account.IsObject())
        throw Engine::UsageError("the account file holds one JSON object, from table key to record");
    std::vector<std::pair<std::string, std::string>> tables;
    for (const auto& table : account.AsObject())
        tables.emplace_back(table.Name, table.Value.ToText());
    return tables;
}

int PlayScript(PlayOptions options, const std::vector<ScriptLine>& script)
{
    const auto [width, height] = ParseSize(options.Size);
    const Engine::DateTime start = ParseUtc(options.Utc);
    const auto language = SystemLanguages().find(options.Language);
    if (language == SystemLanguages().end())
        throw Engine::UsageError("--lang takes ko, en, ja, zh-TW or de");

    // Declared before everything that works in the folder, and so destroyed after it: the game has
    // let go of its files by the time the temporary folder goes.
    std::optional<TemporaryFolder> temporary;
    if (options.DataDir.empty())
        temporary.emplace("quellmark-playtest");
    Engine::DataFolder folder(options.DataDir.empty() ? temporary->Path() : options.DataDir);
    // Has to come before the runner starts the game, as the server finds these files in its folder
    // when it starts.
    CopyServerFiles(options.ServerFiles, folder.Path());
    const Engine::Settings settings = Engine::Settings::FromFile(QUELLMARK_CONTENT_DIR "/settings.json");

    // Drawn without a display unless the caller chose a video driver, such as a virtual X server's.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The variable is set by now, by the caller or by the line above, so getenv does not return
    // null here.
    const bool offscreen = std::string_view(std::getenv("SDL_VIDEODRIVER")) == "offscreen";
    auto window = Engine::Window::Open({.Title = "Quellmark", .Width = width, .Height = height, .VSync = false});
    Engine::Renderer renderer;
    Engine::TextSystem text;
    Engine::TextRenderer textRenderer(text);
    ScriptClock clock(start);
    // The machine holds plain pointers to the locals above. They are declared before the runner,
    // so they outlive it and the game that it owns. With a video driver other than "offscreen"
    // each frame is drawn, whatever the option says.
    Machine machine{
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
        .Diagnostics = options.Diagnostics || settings.GetBool("development.diagnostics"),
        .AccountTables = std::move(options.AccountTables),
    };
    ScriptRunner runner(machine, options.Seed, options.FailureShot);
    return runner.Run(script);
}

} // namespace Playtest
