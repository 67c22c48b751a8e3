/*
 * Builds the conditions a bench runs under and drives the game through its first and last taps.
 * The constructor gathers the drawing, text, folder and clock objects into one machine
 * description, and the account helpers supply the tables that go into it. The free functions then
 * work on a running script session: StartIntoLobby has to come first, and GiveUpThroughPause needs
 * a battle already on screen. A missing account file, a failed start or a name that does not show
 * in time ends the bench with an exception.
 */
#include "BenchGame.h"

#include "FeatureCommands.h"
#include "ScriptRunner.h"

#include "engine/core/DateTime.h"
#include "engine/core/Error.h"
#include "engine/core/JsonValue.h"
#include "engine/device/DeviceSecrets.h"
#include "engine/device/Settings.h"

#include <fstream>
#include <sstream>

namespace Bench {

namespace {

// Every bench plays on one fixed date, the one the playthroughs with saved tables use, so that what the
// lobby opens (an offer, a day's reward, a season) does not depend on the day the bench is run.
const Engine::DateTime BenchStart = Engine::DateTime::FromParts(2026, 12, 28, 12, 0, 0, 0, Engine::DateTimeKind::Utc);

} // namespace

BenchGame::BenchGame(Engine::Window& window, std::vector<std::pair<std::string, std::string>> accountTables,
                     std::uint32_t seed, bool drawsEveryFrame)
    : _temporary("quellmark-bench")
    , _folder(_temporary.Path())
    , _clock(BenchStart)
{
    const Engine::Settings settings = Engine::Settings::FromFile(QUELLMARK_CONTENT_DIR "/settings.json");
    // The machine holds plain pointers to this object's own members, so it is usable only while
    // the BenchGame lives, and a copied or moved one would point into the old object. It is filled
    // in here because the passphrase needs both the data folder and the settings read above.
    _machine = Playtest::Machine{
        .Window = &window,
        .Renderer = &_renderer,
        .Text = &_text,
        .TextRenderer = &_textRenderer,
        .Folder = &_folder,
        .Clock = &_clock,
        .Passphrase = Engine::DeviceSecrets::LoadOrCreatePassphrase(_folder, settings.GetString("passphrase")),
        .SystemLanguage = "en_US.UTF-8",
        .SupportMail = settings.GetString("support.mail"),
        .Seed = seed,
        .DrawsEveryFrame = drawsEveryFrame,
        .AccountTables = std::move(accountTables),
    };
}

std::vector<std::pair<std::string, std::string>> ReadAccountTables(const std::string& name)
{
    std::ifstream file(QUELLMARK_ACCOUNTS_DIR "/" + name + ".json");
    if (!file)
        throw Engine::Error("the " + name + "'s account file is not there");
    std::stringstream text;
    text << file.rdbuf();
    const Engine::JsonValue tablesByKey = Engine::JsonValue::Parse(text.str());
    std::vector<std::pair<std::string, std::string>> tables;
    // Each top-level member becomes one pair, its value written back to text: {"a": {"b": 1}}
    // gives the key a with the text of {"b": 1}.
    for (const auto& table : tablesByKey.AsObject())
        tables.emplace_back(table.Name, table.Value.ToText());
    return tables;
}

std::vector<std::pair<std::string, std::string>>
SettledPlayerTables(std::vector<std::pair<std::string, std::string>> more)
{
    std::vector<std::pair<std::string, std::string>> tables{
        {"tutorial", R"({"CompletedFlags": ["TutorialA_Cleared", "TutorialB_Gacha_Cleared", "TutorialB_Unit_Cleared", )"
                     R"("TutorialC_Ark_Cleared"]})"},
        {"firstpurchase", R"({"HasMadeFirstPurchase": true, "IsClaimed": true})"},
        {"beginnerpackage",
         R"({"Purchases": [{"PackageId": 1, "ProductId": "kzv.beginner.1", "PurchaseUtc": "2026-12-01T00:00:00.0000000Z", )"
         R"("ClaimedDays": [1, 2, 3, 4, 5, 6, 7]}, {"PackageId": 2, "ProductId": "kzv.beginner.2", )"
         R"("PurchaseUtc": "2026-12-01T00:00:00.0000000Z", "ClaimedDays": [1, 2, 3, 4, 5]}]})"},
    };
    // Added after the built-in tables without a check for equal keys, so a table named "tutorial"
    // in `more` would be a second entry, not a replacement.
    for (auto& table : more)
        tables.push_back(std::move(table));
    return tables;
}

void WaitFor(Playtest::IPlaytestSession& session, std::string_view name, double seconds)
{
    if (!session.WaitFor(name, seconds))
        throw Engine::Error(std::string(name) + " did not show");
}

std::chrono::steady_clock::time_point StartIntoLobby(Playtest::ScriptRunner& runner)
{
    // An empty script starts the game; the runner then plays it through its taps and waits.
    if (runner.Run({}) != 0)
        throw Engine::Error("the game did not start");
    WaitFor(runner, "touchToStartLabel", 60);
    // Taken before the settling wait below, so that those two seconds do not count as boot time.
    const auto shown = std::chrono::steady_clock::now();
    runner.Wait(2);
    runner.Tap("touchToStartButton");
    WaitFor(runner, "LobbyPresenter", 60);
    runner.Wait(3);
    return shown;
}

void GiveUpThroughPause(Playtest::ScriptRunner& runner, std::string_view pauseButton)
{
    // Tapped without a wait, so the caller must have the pause button on show. The later taps each
    // follow a wait for the popup that holds their button.
    runner.Tap(pauseButton);
    WaitFor(runner, "PauseSettingsPresenter", 5);
    runner.Tap("PauseSettingsPresenter/lobbyButton");
    WaitFor(runner, "CommonMessagePopupPresenter", 5);
    runner.Tap("CommonMessagePopupPresenter/confirmButton");
    WaitFor(runner, "GameOverPresenter", 10);
}

} // namespace Bench
