#pragma once

#include "GameUnderTest.h"
#include "ScriptClock.h"
#include "TemporaryFolder.h"

#include "engine/device/DataFolder.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/TextSystem.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class Window;
}

namespace Playtest {
class IPlaytestSession;
class ScriptRunner;
} // namespace Playtest

namespace Bench {

// What a bench needs to start the game as the playtests do: a fresh data folder, the drawing and text
// on `window`, a clock from now, the seed (1 unless given) and English, and the save tables the account
// starts with. Every frame is rasterised unless `drawsEveryFrame` is false, as in an offscreen playtest.
class BenchGame final
{
public:
    BenchGame(Engine::Window& window, std::vector<std::pair<std::string, std::string>> accountTables,
              std::uint32_t seed = 1, bool drawsEveryFrame = true);
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    Playtest::Machine& Machine() { return _machine; }
    const Engine::Renderer& Renderer() const { return _renderer; }
    // Where a runner writes its picture of a failure.
    std::filesystem::path FailureShot() const { return _temporary.Path() / "bench.failure.png"; }

private:
    Playtest::TemporaryFolder _temporary;
    Engine::DataFolder _folder;
    Engine::Renderer _renderer;
    Engine::TextSystem _text;
    Engine::TextRenderer _textRenderer{_text};
    Playtest::ScriptClock _clock;
    Playtest::Machine _machine;
};

// The save tables of an account file of tests/accounts ("veteran"), by table key, as JSON texts.
std::vector<std::pair<std::string, std::string>> ReadAccountTables(const std::string& name);

// The save tables of a player past the first battle's tutorial, the lobby's and the Ark's, who has long claimed
// the first purchase's reward and the beginner packages, so that the lobby forces nothing over its
// battle button; `more` adds tables of a bench's own.
std::vector<std::pair<std::string, std::string>>
SettledPlayerTables(std::vector<std::pair<std::string, std::string>> more = {});

// Waits until NAME is on show; throws when it did not show within `seconds`.
void WaitFor(Playtest::IPlaytestSession& session, std::string_view name, double seconds);

// Starts the game and taps through the title into the lobby, as a player does once the title's "touch
// to start" line shows; returns the moment it showed.
std::chrono::steady_clock::time_point StartIntoLobby(Playtest::ScriptRunner& runner);

// Gives a battle up as a player does: the pause button at `pauseButton`, the pause's lobby button and its
// confirmation, until the result shows.
void GiveUpThroughPause(Playtest::ScriptRunner& runner, std::string_view pauseButton);

} // namespace Bench
