/*
 * Holds the table of script commands, from which both the check of a name and the printed help are
 * made. A row pairs a usage with what it does, and the name is the first word of the usage, so
 * there is no separate list of names to keep in step. ScriptRunner::Execute asks IsScriptCommand
 * before it plays a line. A row makes a name known but does not play it: that takes a branch in
 * Execute or a registered feature command.
 */
#include "ScriptCommands.h"

#include <algorithm>
#include <array>

namespace Playtest {

namespace {

// The order here is the order of the help. A command with several forms has a row for each, such
// as the three of "autoplay", which share one name. The texts are views of literals, so they stay
// valid as long as the program runs.
constexpr auto Commands = std::to_array<ScriptCommand>({
    {"wait S", "lets S seconds of game time pass"},
    {"wait-for NAME [S]", "until NAME is on screen; fails after S (30) seconds"},
    {"wait-gone NAME [S]", "until NAME is no longer on screen"},
    {"wait-open NAME [S]", "until the screen NAME is on screen and done opening, its controls standing still"},
    {"tap NAME", "taps the middle of NAME; fails if something else would take the touch"},
    {"tap-at X Y", "taps a point, in canvas units from the bottom left (1440 wide)"},
    {"tap-unit NAME", "taps the board unit NAME (Miner) where it stands"},
    {"tap-link NAME ID", "taps the glossary link ID in a description under NAME"},
    {"drag X Y X Y [hold]", "presses, moves and lets go, or with hold keeps the finger down"},
    {"let-go", "lifts the finger that a drag with hold keeps down"},
    {"click X Y", "clicks a point with the mouse, through the window's own events"},
    {"type TEXT", "types into the text field that has the focus"},
    {"expect-text TEXT", "some label on screen contains TEXT"},
    {"expect-label NAME TEXT", "the one element NAME on screen is a label that reads exactly TEXT"},
    {"expect-key NAME KEY", "the one element NAME on screen shows the text of the key KEY"},
    {"expect-text-key KEY", "some label on screen contains the text of the key KEY"},
    {"dump", "prints the screens on show with their elements' ids, rectangles and texts"},
    {"shot FILE", "writes a PNG of the window"},
    {"check-screen", "fails on cut, covered or unfilled text, missing glyphs, keys or sprites, controls off screen"},
    {"follow-tutorial [STEP]", "taps what the tutorial points at until it ends, or until step STEP"},
    {"autoplay [S]", "plays the battle to its end, or for S seconds"},
    {"autoplay wave N", "plays the battle until the wave box shows wave N"},
    {"autoplay until NAME TEXT", "plays the battle until the element NAME reads TEXT"},
    {"preview UNIT FILE [S]", "plays unit UNIT's combat preview S (3) seconds, writes its picture, times its frames"},
    {"monkey N", "N seeded random taps, drags and waits, mostly on live controls"},
    {"relaunch", "quits the game and starts it again on the same data"},
    {"clock S", "moves the date on by S seconds"},
    {"background", "the app goes to the background: focus lost, then the pause notice"},
    {"foreground", "the app comes back: resume, then focus"},
    {"expect-notification ID", "the device holds a notification ID for later; prints its time and title"},
    {"expect-notification no ID", "the device holds no notification ID"},
    {"expect-clipboard NAME", "the clipboard holds exactly the text of the one label NAME on screen"},
    {"expect-link PREFIX", "the game has opened a link (a page or a mail draft) that starts with PREFIX"},
    {"expect-volume PARAMETER on|off", "the mixer's volume PARAMETER (SfxVolume) is above silence, or silent"},
    {"server down|up", "cuts and restores the game's server"},
    {"server replace-session", "the server replaces the game's session token, as a login elsewhere would"},
    {"server ban 101|601", "the server bans the player's account"},
    {"server language CODE", "fails unless the server holds CODE as the player's language"},
    {"allow-error TEXT", "log lines and missing text keys that contain TEXT no longer fail"},
});

} // namespace

// The span looks straight at the static table, so a caller may keep it.
std::span<const ScriptCommand> ScriptCommands()
{
    return Commands;
}

// Compares whole names, with case: "wait" is found by its own row, not as the start of "wait-for".
bool IsScriptCommand(std::string_view name)
{
    return std::ranges::any_of(Commands, [name](const ScriptCommand& command) { return command.Name() == name; });
}

// Two passes: the first finds the longest usage, the second pads to it. The longest is
// "expect-volume PARAMETER on|off" with 30 characters, so "dump" gets 30 + 2 - 4 = 28 spaces.
std::string ScriptCommandsHelp()
{
    std::size_t width = 0;
    for (const auto& command : Commands)
        width = std::max(width, command.Usage.size());
    std::string help;
    for (const auto& command : Commands)
    {
        help += "  ";
        help += command.Usage;
        // The width is at least the size of any usage, so this unsigned subtraction cannot wrap
        // below zero.
        help.append(width + 2 - command.Usage.size(), ' ');
        help += command.Does;
        help += '\n';
    }
    return help;
}

} // namespace Playtest
