#pragma once

#include "FeatureCommands.h"
#include "GameUnderTest.h"
#include "LogWatch.h"
#include "ScreenReader.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Engine {
class Image;
}

namespace Playtest {

// One line of a script: its number in the file, the command and the rest of the line.
struct ScriptLine
{
    int Number = 0;
    std::string Text;
    std::string Command;
    std::string Arguments;
};

// Reads a script: one command a line; blank lines and lines that start with '#' are skipped.
std::vector<ScriptLine> ParseScript(std::string_view text);

// Plays a script against the game: starts it, runs each command on virtual time and stops at the first
// that fails, or at the first error the game logs that the script did not announce. A failure prints
// the line and saves a picture of the screen.
class ScriptRunner final : public IPlaytestSession
{
public:
    ScriptRunner(Machine& machine, std::uint32_t seed, std::filesystem::path failureShot);
    ~ScriptRunner() override;

    // 0 when every command did what it says, 1 otherwise.
    int Run(const std::vector<ScriptLine>& script);

    void Wait(double seconds) override;
    void DrawFrame() override;
    void Tap(std::string_view name) override;
    void TapAt(Engine::Vector2 canvasPoint) override;
    bool WaitFor(std::string_view name, double seconds) override;
    double ElapsedSeconds() const override { return _elapsed; }
    const ScreenReader& Screen() const override { return *_screen; }
    void Print(std::string_view line) override;
    bool HasDeveloperAids() const override { return _machine.Diagnostics; }

private:
    void Start();
    void Execute(const ScriptLine& line);
    void RunFrame();
    void CheckMissingKeys();
    void Press(Engine::Vector2 canvasPoint);
    void Release(Engine::Vector2 canvasPoint);
    void MoveTo(Engine::Vector2 canvasPoint);
    void Point(Engine::Vector2 canvasPoint, int phase);
    bool WaitUntil(std::string_view name, bool shown, double seconds);
    void WaitUntilOpen(std::string_view name, double seconds);
    ShownElement FindOne(std::string_view name) const;
    void Drag(Engine::Vector2 from, Engine::Vector2 to, bool hold = false);
    void Click(Engine::Vector2 canvasPoint);
    void Type(const std::string& text);
    void ExpectText(std::string_view text);
    void CheckScreen();
    // Fails when the screen of what NAME names opened under a screen drawn over it.
    void ExpectNotOpenedUnder(std::string_view name) const;
    void Shot(const std::filesystem::path& file);
    void Monkey(int steps);
    void MoveClock(double seconds);
    // The app's trip away and back, as the device tells it: the pause and focus notices.
    void SetInBackground(bool background);
    void ExpectNotification(const std::vector<std::string>& words);
    void ExpectOpenedLink(const std::string& prefix);
    // The one element NAME on screen is a label that reads exactly TEXT.
    void ExpectLabel(std::string_view name, std::string_view text);
    void ExpectClipboard(std::string_view name);
    // The mixer's volume PARAMETER is above silence (audible) or at it.
    void ExpectVolume(const std::string& parameter, bool audible);
    void Relaunch();
    void RunFeature(const ScriptLine& line, std::string_view needs);

    Machine& _machine;
    std::mt19937 _random;
    std::filesystem::path _failureShot;
    LogWatch _log;
    std::unique_ptr<GameUnderTest> _game;
    std::unique_ptr<ScreenReader> _screen;
    double _elapsed = 0;
    int _frames = 0;
    // Where the finger that a drag with hold keeps down rests, in canvas units.
    std::optional<Engine::Vector2> _heldAt;
};

} // namespace Playtest
