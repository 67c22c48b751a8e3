#pragma once

#include "engine/core/Error.h"
#include "engine/core/Vector2.h"

#include <memory>
#include <string>
#include <string_view>

namespace Playtest {

class ScreenReader;

// A script command that did not do what it says; the driver prints its line and stops the script.
class ScriptFailure : public Engine::Error
{
public:
    using Engine::Error::Error;
};

// What a command can do with the game that the script plays: let time pass, touch the screen as a
// player would, read the screen and tell the person running the script what happened. Each call throws
// ScriptFailure as the script's own commands do.
class IPlaytestSession
{
public:
    virtual ~IPlaytestSession() = default;

    // Lets `seconds` of game time pass, frame by frame.
    virtual void Wait(double seconds) = 0;
    // Runs one frame drawn in full, as a shot's frame is, so that what cameras draw into textures is
    // there to read afterwards.
    virtual void DrawFrame() = 0;
    // Taps the element that NAME names, through the hit test, as the script's `tap` does.
    virtual void Tap(std::string_view name) = 0;
    // Taps a point of the canvas, in canvas units from the bottom left.
    virtual void TapAt(Engine::Vector2 canvasPoint) = 0;
    // Waits until NAME is on show, for at most `seconds`; false when it did not show.
    virtual bool WaitFor(std::string_view name, double seconds) = 0;
    // The game time that the script has let pass since it began, every frame of every command counted.
    virtual double ElapsedSeconds() const = 0;
    virtual const ScreenReader& Screen() const = 0;
    virtual void Print(std::string_view line) = 0;
    // The developer aids of the setting "development.diagnostics" (or --diagnostics) are on.
    virtual bool HasDeveloperAids() const = 0;
};

// A command that needs one of the game's features to act, such as following the tutorial or playing a
// battle. The feature's own code implements it beside the driver and registers it under the command's
// name; until then the command fails and says what it waits for.
class IFeatureCommand
{
public:
    virtual ~IFeatureCommand() = default;
    // Runs the command with the rest of its line.
    virtual void Run(IPlaytestSession& session, std::string_view arguments) = 0;
};

// The commands of the game's features, by name. A feature registers its own with a static Registrar in
// its source file.
class FeatureCommands final
{
public:
    static void Register(std::string name, std::shared_ptr<IFeatureCommand> command);
    static IFeatureCommand* Find(std::string_view name);

    struct Registrar
    {
        Registrar(std::string name, std::shared_ptr<IFeatureCommand> command);
    };
};

} // namespace Playtest
