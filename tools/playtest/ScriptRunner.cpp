/*
 * Plays a parsed script against a running game. Run starts the game, hands the lines to Execute
 * one by one, and turns the first exception into a message, a picture and the result 1. Commands
 * act by injecting input or changing the machine, then play frames through RunFrame, which also
 * watches for stop signals, logged errors and missing texts. What is on screen is read through
 * _screen, which refers to the UI of _game, so the two are made together in Start and the reader
 * is dropped first. Failures travel as ScriptFailure, from any depth, so helpers need not return
 * an error.
 */
#include "ScriptRunner.h"

#include "ScriptClock.h"
#include "ScriptCommands.h"
#include "StopSignals.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Numbers.h"
#include "engine/core/Utf8.h"
#include "engine/render/Input.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/UiPresenter.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace Playtest {

namespace {

constexpr double DefaultWaitSeconds = 30.0;
// A touch is a finger, as on the phone.
constexpr int FingerId = 1;
// A drag is spread over this many frames of movement, between the frame of the press and that of
// the release.
constexpr int DragFrames = 12;
// How often a long wait looks for text keys without their text.
constexpr int KeyCheckInterval = 15;

// Splits at spaces and tabs, a run of them counting as one. There is no quoting, so commands whose
// text may hold spaces use the line's Arguments instead of these words.
std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size())
    {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            ++at;
        // After trailing blanks the search finds nothing and the end becomes the size of the text,
        // equal to the position, so no empty word is added.
        const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
        if (end > at)
            words.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// The finite check matters because "inf" or "nan" may parse as a double, and would then end up in
// frame counts and touch positions.
double Number(const std::string& word, std::string_view what)
{
    auto value = Engine::TryParseDouble(word);
    if (!value || !std::isfinite(*value))
        throw ScriptFailure(fmt::format("{} must be a number, not '{}'", what, word));
    return *value;
}

double Seconds(const std::string& word)
{
    const double seconds = Number(word, "the seconds");
    if (seconds < 0)
        throw ScriptFailure(fmt::format("the seconds cannot be negative ({})", word));
    return seconds;
}

void ExpectWords(const std::vector<std::string>& words, std::size_t least, std::size_t most, std::string_view usage)
{
    if (words.size() < least || words.size() > most)
        throw ScriptFailure(fmt::format("usage: {}", usage));
}

std::string Listed(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += "\n  " + line;
    return text;
}

} // namespace

// Blank lines and lines that start with '#' are left out but still counted, so a failure names the
// line as an editor shows it. The Text is kept whole for messages, next to its split into command
// and arguments.
std::vector<ScriptLine> ParseScript(std::string_view text)
{
    std::vector<ScriptLine> lines;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size())
    {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        ++number;
        const std::string line(Engine::Utf8::Trim(text.substr(start, end - start)));
        // On a last line without a line break this lands one past the size, which ends the loop.
        start = end + 1;
        if (line.empty() || line.front() == '#')
            continue;
        // For "wait-for shop 5" the split is at 8: the command is "wait-for" and the arguments are
        // "shop 5". A command that stands alone splits at its end and gets empty arguments.
        const std::size_t split = std::min(line.find_first_of(" \t"), line.size());
        lines.push_back({number, line, line.substr(0, split),
                         split < line.size() ? std::string(Engine::Utf8::Trim(std::string_view(line).substr(split)))
                                             : std::string()});
    }
    return lines;
}

ScriptRunner::ScriptRunner(Machine& machine, std::uint32_t seed, std::filesystem::path failureShot)
    : _machine(machine)
    , _random(seed)
    , _failureShot(std::move(failureShot))
{
    // Particles draw from generators of their own, so they are seeded too; otherwise two runs with
    // one seed could show different pictures.
    Engine::ParticleSystem::SeedAll(seed);
}

ScriptRunner::~ScriptRunner()
{
    // The reader refers to the UI of the game, so it goes before the game does.
    _screen.reset();
    _game.reset();
}

// Stops at the first failure: the lines after it are not played. Returns 0 when the whole script
// has played and 1 otherwise, and does not let a std::exception out.
int ScriptRunner::Run(const std::vector<ScriptLine>& script)
{
    const ScriptLine* current = nullptr;
    try
    {
        Start();
        for (const auto& line : script)
        {
            current = &line;
            Print(fmt::format("> {}", line.Text));
            Execute(line);
            // RunFrame looks for missing keys on some frames only, and a command may end between
            // two looks or play no frame. Checking here as well puts the blame on the line that
            // caused it. The log is asked again for the same reason.
            CheckMissingKeys();
            if (auto failure = _log.TakeFailure())
                throw ScriptFailure("the game logged: " + *failure);
        }
    }
    catch (const std::exception& failure)
    {
        // No line is current until the game has started, so a null here means that Start itself
        // failed.
        if (current)
            std::fprintf(stderr, "playtest: line %d: %s\n  %s\n", current->Number, current->Text.c_str(),
                         failure.what());
        else
            std::fprintf(stderr, "playtest: the game did not start: %s\n", failure.what());
        try
        {
            // There is no game to draw if its constructor threw. A picture that fails is reported
            // by itself, in an inner try, so that it neither hides the first failure nor escapes
            // from Run.
            if (_game)
                Shot(_failureShot);
        }
        catch (const std::exception& shotFailure)
        {
            std::fprintf(stderr, "playtest: no picture of the failure: %s\n", shotFailure.what());
        }
        return 1;
    }
    Print(fmt::format("playtest: {} commands played in {:.1f} s of game time", script.size(), _elapsed));
    return 0;
}

// Used for the first start and by Relaunch. A finger held in the game before means nothing to a
// new one, so it is forgotten. One frame is played before the first command looks at the screen.
void ScriptRunner::Start()
{
    _heldAt.reset();
    _game = std::make_unique<GameUnderTest>(_machine);
    _screen = std::make_unique<ScreenReader>(_game->Ui());
    RunFrame();
}

// Chooses the branch by the command's name, after checking that the name is known. A name from the
// help that has no branch of its own, such as "preview", is played by its registered feature
// command; without one it reaches the last branch and fails. The branches check their words before
// they act, so a misspelt line fails with its usage and touches nothing.
void ScriptRunner::Execute(const ScriptLine& line)
{
    const auto words = Words(line.Arguments);
    const std::string& command = line.Command;
    if (!IsScriptCommand(command) && !FeatureCommands::Find(command))
        throw ScriptFailure(fmt::format("there is no command '{}'", command));
    if (command == "wait")
    {
        ExpectWords(words, 1, 1, "wait S");
        Wait(Seconds(words[0]));
    }
    else if (command == "wait-for" || command == "wait-gone")
    {
        ExpectWords(words, 1, 2, command + " NAME [S]");
        const double seconds = words.size() > 1 ? Seconds(words[1]) : DefaultWaitSeconds;
        const bool shown = command == "wait-for";
        if (!WaitUntil(words[0], shown, seconds))
            throw ScriptFailure(
                fmt::format("{} was {} on screen after {} s", words[0], shown ? "not" : "still", seconds));
        // An element can be found and still lie under another screen, out of the player's reach,
        // so being on screen is not enough here. For wait-gone there is nothing left to check.
        if (shown)
            ExpectNotOpenedUnder(words[0]);
    }
    else if (command == "wait-open")
    {
        ExpectWords(words, 1, 2, "wait-open NAME [S]");
        const double seconds = words.size() > 1 ? Seconds(words[1]) : DefaultWaitSeconds;
        WaitUntilOpen(words[0], seconds);
        ExpectNotOpenedUnder(words[0]);
    }
    else if (command == "tap")
    {
        ExpectWords(words, 1, 1, "tap NAME");
        Tap(words[0]);
    }
    else if (command == "tap-at")
    {
        ExpectWords(words, 2, 2, "tap-at X Y");
        TapAt({static_cast<float>(Number(words[0], "X")), static_cast<float>(Number(words[1], "Y"))});
    }
    else if (command == "click")
    {
        ExpectWords(words, 2, 2, "click X Y");
        Click({static_cast<float>(Number(words[0], "X")), static_cast<float>(Number(words[1], "Y"))});
    }
    else if (command == "drag")
    {
        ExpectWords(words, 4, 5, "drag X Y X Y [hold]");
        const bool hold = words.size() == 5;
        if (hold && words[4] != "hold")
            throw ScriptFailure("usage: drag X Y X Y [hold]");
        // Touches share one finger id, so a second drag would press a finger that is already down.
        if (_heldAt)
            throw ScriptFailure("a finger is still down: let-go first");
        const Engine::Vector2 to{static_cast<float>(Number(words[2], "X")), static_cast<float>(Number(words[3], "Y"))};
        Drag({static_cast<float>(Number(words[0], "X")), static_cast<float>(Number(words[1], "Y"))}, to, hold);
    }
    else if (command == "let-go")
    {
        ExpectWords(words, 0, 0, "let-go");
        if (!_heldAt)
            throw ScriptFailure("no finger is down: drag with hold first");
        // The finger goes up where the drag left it, since a release elsewhere would look like a
        // jump.
        Release(*_heldAt);
        _heldAt.reset();
    }
    else if (command == "type")
        Type(line.Arguments);
    else if (command == "expect-text")
        ExpectText(line.Arguments);
    else if (command == "expect-label")
    {
        // Splits at the first space only, so the text keeps its own spaces: "title Play now" asks
        // that the element "title" reads "Play now".
        const auto space = line.Arguments.find(' ');
        if (space == std::string::npos || space + 1 >= line.Arguments.size())
            throw ScriptFailure("usage: expect-label NAME TEXT");
        ExpectLabel(line.Arguments.substr(0, space), line.Arguments.substr(space + 1));
    }
    else if (command == "dump")
        Print(_screen->Dump());
    else if (command == "shot")
    {
        ExpectWords(words, 1, 1, "shot FILE");
        Shot(words[0]);
    }
    else if (command == "check-screen")
        CheckScreen();
    else if (command == "monkey")
    {
        ExpectWords(words, 1, 1, "monkey N");
        Monkey(static_cast<int>(Number(words[0], "N")));
    }
    else if (command == "relaunch")
        Relaunch();
    else if (command == "clock")
    {
        ExpectWords(words, 1, 1, "clock S");
        MoveClock(Seconds(words[0]));
    }
    else if (command == "background" || command == "foreground")
    {
        ExpectWords(words, 0, 0, command);
        SetInBackground(command == "background");
    }
    else if (command == "expect-notification")
        ExpectNotification(words);
    else if (command == "expect-clipboard")
    {
        ExpectWords(words, 1, 1, "expect-clipboard NAME");
        ExpectClipboard(words[0]);
    }
    else if (command == "expect-link")
    {
        if (line.Arguments.empty())
            throw ScriptFailure("usage: expect-link PREFIX");
        ExpectOpenedLink(line.Arguments);
    }
    else if (command == "expect-volume")
    {
        ExpectWords(words, 2, 2, "expect-volume PARAMETER on|off");
        if (words[1] != "on" && words[1] != "off")
            throw ScriptFailure("usage: expect-volume PARAMETER on|off");
        ExpectVolume(words[0], words[1] == "on");
    }
    else if (command == "server")
    {
        constexpr std::string_view Usage = "server down|up|replace-session|ban 101|601|language CODE";
        ExpectWords(words, 1, 2, Usage);
        // The count of words is part of each condition, so a line such as "server down 5" falls
        // through to the usage message.
        if ((words[0] == "down" || words[0] == "up") && words.size() == 1)
            _game->Network().SetDown(words[0] == "down");
        else if (words[0] == "replace-session" && words.size() == 1)
            _game->ReplaceServerSession();
        else if (words[0] == "ban" && words.size() == 2 && (words[1] == "101" || words[1] == "601"))
            _game->BanAccount(words[1] == "101" ? 101 : 601);
        else if (words[0] == "language" && words.size() == 2)
        {
            const std::string held = _game->ServerLanguage();
            if (held != words[1])
                throw ScriptFailure(fmt::format("the server holds the language '{}', not '{}'", held, words[1]));
            Print(fmt::format("  server: language {}", held));
        }
        else
            throw ScriptFailure(fmt::format("usage: {}", Usage));
        // Gives the game a frame under the changed server before the next command is read.
        RunFrame();
    }
    else if (command == "allow-error")
    {
        if (line.Arguments.empty())
            throw ScriptFailure("usage: allow-error TEXT");
        _log.Allow(line.Arguments);
    }
    else if (command == "follow-tutorial")
        RunFeature(line, "the tutorial");
    else if (command == "autoplay")
        RunFeature(line, "the battle");
    else if (command == "tap-link")
        RunFeature(line, "the glossary");
    else if (command == "tap-unit")
        RunFeature(line, "the battle");
    else if (FeatureCommands::Find(command))
        RunFeature(line, "its feature");
    else
        throw ScriptFailure(fmt::format("the command '{}' is listed but this driver does not play it", command));
}

// The frame that waits and input go through, so any of them can end in a ScriptFailure. A stop
// signal is looked for before the frame, which lets a long wait or autoplay end through Run's
// normal failure path.
void ScriptRunner::RunFrame()
{
    if (StopSignals::Received())
        throw ScriptFailure("stopped by a signal");
    _game->RunFrame();
    _elapsed += Engine::Loop::FixedStep;
    // The count runs on over the whole script, so the looks fall on frames 15, 30, 45 and so on,
    // whatever command is playing.
    if (++_frames % KeyCheckInterval == 0)
        CheckMissingKeys();
    if (auto failure = _log.TakeFailure())
        throw ScriptFailure("the game logged: " + *failure);
}

void ScriptRunner::CheckMissingKeys()
{
    // The key is tested in the form of its marker: for "shop_title" the log is asked about
    // "[MISSING:shop_title]". One allow-error text can therefore excuse both log lines and keys.
    for (const auto& key : _screen->MissingKeys())
        if (!_log.IsAllowed("[MISSING:" + key + "]"))
            throw ScriptFailure(fmt::format("the text key '{}' has no text", key));
}

// Time is counted in fixed steps and not by a real clock, so a wait plays the same number of
// frames on a slow computer as on a fast one. The count is rounded to the nearest step; 0 seconds
// plays no frame.
void ScriptRunner::Wait(double seconds)
{
    const int frames = static_cast<int>(std::llround(seconds / Engine::Loop::FixedStep));
    for (int i = 0; i < frames; ++i)
        RunFrame();
}

// A captured frame takes game time as a played one does. It skips the checks of RunFrame, so an
// error logged in it comes up at the next frame or at the end of the command.
void ScriptRunner::DrawFrame()
{
    _game->CaptureFrame();
    _elapsed += Engine::Loop::FixedStep;
}

bool ScriptRunner::WaitFor(std::string_view name, double seconds)
{
    return WaitUntil(name, true, seconds);
}

// Waits for the name to appear or, with shown false, to go. It looks before it plays a frame, so a
// condition that already holds costs no time, and 0 seconds means a single look. A wait of N
// frames makes up to N + 1 looks, the last after the last frame.
bool ScriptRunner::WaitUntil(std::string_view name, bool shown, double seconds)
{
    const int frames = static_cast<int>(std::llround(seconds / Engine::Loop::FixedStep));
    for (int i = 0;; ++i)
    {
        // With shown true this holds once the result is not empty (false != true); with shown
        // false, once it is empty (true != false).
        if (_screen->Find(name).empty() != shown)
            return true;
        if (i >= frames)
            return false;
        RunFrame();
    }
}

// A popup that is still scaling in moves its controls under the finger between the press and the
// release, so a tap there can miss: this waits until the presenter's open transitions have ended and
// every control of its screen stands where it stood the frame before.
void ScriptRunner::WaitUntilOpen(std::string_view name, double seconds)
{
    const int frames = static_cast<int>(std::llround(seconds / Engine::Loop::FixedStep));
    // Empty at first, and an empty list of controls does not count as still, so at least one frame
    // passes before the screen can be called open.
    std::vector<Engine::Rect> before;
    for (int i = 0;; ++i)
    {
        const auto found = _screen->Find(name);
        std::vector<Engine::Rect> controls;
        bool opened = false;
        if (!found.empty())
        {
            // The open transition belongs to the presenter, so the name has to lead to the root of
            // a screen; an element inside it has no such component and fails at once, without
            // waiting out the time.
            auto presenter = found.front().Object->GetComponent<Tavrik::UiService::UiPresenter<void>>();
            if (!presenter)
                throw ScriptFailure(fmt::format("{} is not a screen: name its presenter", name));
            opened = presenter->OpenTransitionTask().IsCompleted();
            for (const auto& control : _screen->LiveControls())
                if (control.Screen == found.front().Screen)
                    controls.push_back(control.Bounds);
        }
        // All three are needed: the transition may end while a layout still moves, and controls
        // may stand still before it starts. A screen without live controls does not pass and runs
        // into the time limit.
        if (opened && !controls.empty() && controls == before)
            return;
        if (i >= frames)
            throw ScriptFailure(
                fmt::format("{} was {} after {} s", name, found.empty() ? "not on screen" : "still opening", seconds));
        // When the screen is gone for a frame this stores an empty list, so the comparison starts
        // afresh once it returns.
        before = std::move(controls);
        RunFrame();
    }
}

// For commands that must act on one element. Several matches are an error and not a choice of the
// first, and the message lists their paths so that the script can name the right one.
ShownElement ScriptRunner::FindOne(std::string_view name) const
{
    auto found = _screen->Find(name);
    if (found.empty())
        throw ScriptFailure(fmt::format("{} is not on screen", name));
    if (found.size() > 1)
    {
        std::vector<std::string> named;
        for (const auto& element : found)
            named.push_back(_screen->Describe(*element.Object));
        throw ScriptFailure(
            fmt::format("{} names {} elements on screen; give its path:{}", name, found.size(), Listed(named)));
    }
    return found.front();
}

void ScriptRunner::Tap(std::string_view name)
{
    const ShownElement target = FindOne(name);
    // Aims at the middle of the part inside the screen. On a canvas 1440 wide, a control from 1400
    // to 1500 is tapped at 1420, where the middle of its full bounds, 1450, would miss the screen.
    const Engine::Rect area = target.Bounds.Intersection(_screen->ScreenRect());
    const Engine::Vector2 point = area.Center();
    const auto taker = _screen->TopHit(point);
    if (!taker)
        throw ScriptFailure(
            fmt::format("nothing takes a touch at {:.0f} {:.0f}, the middle of {}", point.X, point.Y, name));
    // A hit on something below the target counts as the target, such as the label inside a button.
    // Anything else lies over it, and a player's finger would not reach it either.
    if (taker.Get() != target.Object.Get() && !taker->IsChildOf(*target.Object))
        throw ScriptFailure(fmt::format("{} would take the touch at {:.0f} {:.0f}, the middle of {}",
                                        _screen->Describe(*taker), point.X, point.Y, name));
    TapAt(point);
}

// Takes two frames, one for the press and one for the release, so the game sees both phases.
// Unlike Tap, it does not ask who takes the touch.
void ScriptRunner::TapAt(Engine::Vector2 canvasPoint)
{
    Press(canvasPoint);
    Release(canvasPoint);
}

// A mouse's left click, handed to the window as the device's own events are: the pointer moves there,
// hovering, and the button goes down and up, a frame each, through the window's event queue.
void ScriptRunner::Click(Engine::Vector2 canvasPoint)
{
    // Two conversions are needed: from canvas to drawable pixels counted from the bottom, then to
    // window units counted from the top, as SDL reports the mouse. With a drawable of 1080x1920 in
    // a window of 540x960, the screen point (540, 480) becomes x = 540 * 0.5 = 270 and y = (1920 -
    // 480) * 0.5 = 720.
    const Engine::Vector2 screen = _game->Ui().Frame().CanvasToScreen(canvasPoint);
    const auto size = _machine.Window->Size();
    const auto drawable = _machine.Window->DrawableSize();
    // A drawable without a size would divide by zero, so the scale falls back to 1.
    const float scaleX = drawable.Width > 0 ? static_cast<float>(size.Width) / static_cast<float>(drawable.Width) : 1;
    const float scaleY =
        drawable.Height > 0 ? static_cast<float>(size.Height) / static_cast<float>(drawable.Height) : 1;
    const int x = static_cast<int>(std::lround(screen.X * scaleX));
    const int y = static_cast<int>(std::lround((static_cast<float>(drawable.Height) - screen.Y) * scaleY));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    SDL_PushEvent(&motion);
    RunFrame();
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
    {
        SDL_Event button{};
        button.type = type;
        button.button.button = SDL_BUTTON_LEFT;
        button.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        button.button.clicks = 1;
        button.button.x = x;
        button.button.y = y;
        SDL_PushEvent(&button);
        RunFrame();
    }
}

// Moves in 12 equal steps, one a frame: over 120 units it stops at 10, 20 and so on, and the last
// step, 12/12, lands on the end point. With the press and the release that makes 14 frames, or 13
// when the finger stays down.
void ScriptRunner::Drag(Engine::Vector2 from, Engine::Vector2 to, bool hold)
{
    Press(from);
    for (int i = 1; i <= DragFrames; ++i)
        MoveTo(from + (to - from) * (static_cast<float>(i) / DragFrames));
    // The end point is kept for let-go, which releases the finger there.
    if (hold)
        _heldAt = to;
    else
        Release(to);
}

void ScriptRunner::Press(Engine::Vector2 canvasPoint)
{
    Point(canvasPoint, static_cast<int>(Engine::PointerPhase::Down));
}

void ScriptRunner::MoveTo(Engine::Vector2 canvasPoint)
{
    Point(canvasPoint, static_cast<int>(Engine::PointerPhase::Move));
}

void ScriptRunner::Release(Engine::Vector2 canvasPoint)
{
    Point(canvasPoint, static_cast<int>(Engine::PointerPhase::Up));
}

// Presses, moves and releases all end here. The snapshot is injected before the frame runs, so
// that this frame reads it, and the point is converted anew each time, from the canvas as it is
// laid out now.
void ScriptRunner::Point(Engine::Vector2 canvasPoint, int phase)
{
    Engine::InputSnapshot input;
    input.Pointers.push_back({.Phase = static_cast<Engine::PointerPhase>(phase),
                              .Id = FingerId,
                              .Position = _game->Ui().Frame().CanvasToScreen(canvasPoint)});
    _machine.Window->InjectInput(input);
    RunFrame();
}

// The whole text arrives in one frame, not letter by letter. Without a focused field it would go
// nowhere, so that is a failure of its own.
void ScriptRunner::Type(const std::string& text)
{
    if (!_game->Ui().Focus())
        throw ScriptFailure("no text field has the focus: tap one first");
    Engine::InputSnapshot input;
    input.Text = text;
    _machine.Window->InjectInput(input);
    RunFrame();
}

// One label that contains the text is enough, and case counts. An empty text is refused because
// any label contains it. On failure the texts are listed in quotes, which shows blanks at their
// ends.
void ScriptRunner::ExpectText(std::string_view text)
{
    if (text.empty())
        throw ScriptFailure("usage: expect-text TEXT");
    const auto texts = _screen->Texts();
    for (const auto& shown : texts)
        if (shown.find(text) != std::string::npos)
            return;
    std::vector<std::string> quoted;
    for (const auto& shown : texts)
        quoted.push_back("\"" + shown + "\"");
    throw ScriptFailure(fmt::format("no text on screen contains \"{}\"; the texts are:{}", text, Listed(quoted)));
}

// Unlike ExpectText, this asks for equality and for one element: a second match would leave open
// which of them was meant.
void ScriptRunner::ExpectLabel(std::string_view name, std::string_view text)
{
    const auto found = _screen->Find(name);
    if (found.empty())
        throw ScriptFailure(fmt::format("{} is not on screen", name));
    if (found.size() > 1)
        throw ScriptFailure(fmt::format("{} names {} elements", name, found.size()));
    const auto label = found.front().Object->GetComponent<Engine::Ui::Label>();
    if (!label)
        throw ScriptFailure(fmt::format("{} is no label", name));
    if (label->Text() != text)
        throw ScriptFailure(fmt::format("{} reads \"{}\", not \"{}\"", name, label->Text(), text));
    Print(fmt::format("  {}: \"{}\"", name, label->Text()));
}

void ScriptRunner::ExpectClipboard(std::string_view name)
{
    const auto found = _screen->Find(name);
    if (found.size() != 1)
        throw ScriptFailure(fmt::format("{} names {} elements on screen", name, found.size()));
    const auto label = found.front().Object->GetComponent<Engine::Ui::Label>();
    if (!label)
        throw ScriptFailure(fmt::format("{} is no label", name));
    // Without a text input host the clipboard counts as empty. An empty clipboard fails even
    // against an empty label, so the check cannot pass when nothing was copied.
    auto* host = Engine::Ui::UiSystem::Current().TextInputHost();
    const std::string held = host ? host->ClipboardText() : std::string();
    if (held.empty() || held != label->Text())
        throw ScriptFailure(fmt::format("the clipboard holds \"{}\", not {}'s \"{}\"", held, name, label->Text()));
    Print(fmt::format("  clipboard: \"{}\"", held));
}

void ScriptRunner::ExpectNotOpenedUnder(std::string_view name) const
{
    // Several elements may lie on one screen; the set asks about each screen once. The first
    // screen found under another is enough to fail.
    std::set<std::string> screens;
    for (const auto& element : _screen->Find(name))
        screens.insert(element.Screen);
    for (const auto& screen : screens)
        if (auto under = _screen->OpenedUnder(screen); !under.empty())
            throw ScriptFailure(fmt::format("{} is on screen, but {}", name, under.front()));
}

void ScriptRunner::CheckScreen()
{
    const auto problems = _screen->Problems();
    if (!problems.empty())
        throw ScriptFailure(fmt::format("the screen shows {} problems:{}", problems.size(), Listed(problems)));
}

// Capturing plays a frame, so a shot moves the game on by one step and the time is counted here.
// Run uses it for the picture of a failure too, where a throw from here is caught.
void ScriptRunner::Shot(const std::filesystem::path& file)
{
    const Engine::Image image = _game->CaptureFrame();
    _elapsed += Engine::Loop::FixedStep;
    // A bare file name has no parent folder to create.
    if (!file.parent_path().empty())
        std::filesystem::create_directories(file.parent_path());
    if (image.Width() == 0 || !image.SavePng(file))
        throw ScriptFailure(fmt::format("could not write {}", file.string()));
    Print(fmt::format("wrote {}", file.string()));
}

// Takes its choices from the runner's seeded generator, so the same seed on the same game can
// repeat a run. Each action is printed before it is done, which leaves the one that broke the game
// as the last in the output. Taps go through TapAt, as a control covered by another is no failure
// here.
void ScriptRunner::Monkey(int steps)
{
    if (steps < 0)
        throw ScriptFailure("monkey N needs a count of at least 0");
    const Engine::Rect screen = _screen->ScreenRect();
    std::uniform_real_distribution<float> x(screen.X, screen.XMax());
    std::uniform_real_distribution<float> y(screen.Y, screen.YMax());
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_real_distribution<double> pause(0.1, 1.5);
    for (int step = 0; step < steps; ++step)
    {
        // Of the 100 rolls, 0 to 64 tap a live control, 65 to 79 a random point, 80 to 89 drag,
        // and 90 to 99 only wait. With no live control on show, 0 to 79 all tap a random point.
        const int roll = kind(_random);
        // Read again for each step, since the step before may have opened or closed a screen.
        auto controls = _screen->LiveControls();
        if (roll < 65 && !controls.empty())
        {
            std::uniform_int_distribution<std::size_t> pick(0, controls.size() - 1);
            const auto& control = controls[pick(_random)];
            const Engine::Vector2 point = control.Bounds.Intersection(screen).Center();
            Print(fmt::format("  monkey: tap {}", _screen->Describe(*control.Object)));
            TapAt(point);
        }
        else if (roll < 80)
        {
            // The braces fix the order of the two draws, x before y, which a function call's
            // arguments would not; repeating a run depends on it.
            const Engine::Vector2 point{x(_random), y(_random)};
            Print(fmt::format("  monkey: tap-at {:.0f} {:.0f}", point.X, point.Y));
            TapAt(point);
        }
        else if (roll < 90)
        {
            const Engine::Vector2 from{x(_random), y(_random)};
            const Engine::Vector2 to{x(_random), y(_random)};
            Print(fmt::format("  monkey: drag {:.0f} {:.0f} {:.0f} {:.0f}", from.X, from.Y, to.X, to.Y));
            Drag(from, to);
        }
        Wait(pause(_random));
    }
}

void ScriptRunner::MoveClock(double seconds)
{
    // Moves the server's date; the game's own follows below, where a time service that can be set
    // is registered.
    _machine.Clock->Advance(seconds);
    // The game keeps its own date from the server's answers, and moves on with the server's until the
    // next answer anchors it again. Anchored, not shifted: a shift would survive that anchoring and
    // count the jump twice.
    if (auto time = Tavrik::Services::MainInstaller::TryResolve<Tavrik::Services::ITimeService>(); time && *time)
        if (auto* manipulator = dynamic_cast<Tavrik::Services::ITimeManipulator*>(time->get()))
            manipulator->SetInitialTime(manipulator->DateTimeUtcNow().AddSeconds(seconds));
    RunFrame();
}

// Coming back mirrors going away, with the pause lifted before the focus returns. Both notices are
// given before the one frame that follows.
void ScriptRunner::SetInBackground(bool background)
{
    auto& loop = _game->Loop();
    if (background)
    {
        loop.NotifyFocus(false);
        loop.NotifyPause(true);
    }
    else
    {
        loop.NotifyPause(false);
        loop.NotifyFocus(true);
    }
    RunFrame();
}

void ScriptRunner::ExpectNotification(const std::vector<std::string>& words)
{
    // The word "no" shifts the id by one place: "no 12" needs two words and reads the id from the
    // second, "12" needs one and reads it from the first.
    const bool absent = !words.empty() && words[0] == "no";
    ExpectWords(words, absent ? 2 : 1, absent ? 2 : 1, "expect-notification [no] ID");
    const auto id = static_cast<std::int32_t>(Number(words[absent ? 1 : 0], "ID"));
    const auto scheduled = _game->Notifications().Scheduled();
    const auto found = std::find_if(scheduled.begin(), scheduled.end(),
                                    [id](const Engine::ScheduledNotification& n) { return n.Id == id; });
    // The found entry is read only where it is known to exist: here because it should not, and in
    // the last branch after its absence has been ruled out.
    if (absent && found != scheduled.end())
        throw ScriptFailure(
            fmt::format("notification {} is scheduled for {}", id, found->DeliveryTimeUtc.ToIsoString()));
    if (!absent && found == scheduled.end())
        throw ScriptFailure(fmt::format("notification {} is not scheduled", id));
    if (!absent)
        Print(fmt::format("notification {} at {}: {}", id, found->DeliveryTimeUtc.ToIsoString(), found->Title));
}

void ScriptRunner::ExpectOpenedLink(const std::string& prefix)
{
    for (const auto& link : _game->Links().Opened())
        if (link.starts_with(prefix))
        {
            Print("opened " + link);
            return;
        }
    throw ScriptFailure(fmt::format("no link that starts with '{}' was opened", prefix));
}

void ScriptRunner::ExpectVolume(const std::string& parameter, bool audible)
{
    const auto decibels = _game->Mixer().GetFloat(parameter);
    if (!decibels)
        throw ScriptFailure(fmt::format("the mixer has no volume '{}'", parameter));
    // Silence is a threshold: a volume at or below MuteDecibels counts as silent. The check fails
    // when silent equals audible, so "on" with a muted volume (true, true) fails, as does "off"
    // with an audible one (false, false).
    const bool silent = *decibels <= Engine::AudioMixer::MuteDecibels;
    if (silent == audible)
        throw ScriptFailure(
            fmt::format("the mixer's {} is {:.1f} dB, {}", parameter, *decibels, silent ? "silent" : "not silent"));
    Print(fmt::format("  mixer: {} {:.1f} dB", parameter, *decibels));
}

// The old game is destroyed before Start makes the new one; assigning over it there would have
// both alive at once on the same data folder. The machine stays, and with it the folder and the
// date, while the time played and the random sequence carry on.
void ScriptRunner::Relaunch()
{
    _screen.reset();
    _game.reset();
    Start();
}

// A command can be in the help while nothing is registered to play it. The message then says what
// it needs, instead of calling the command unknown.
void ScriptRunner::RunFeature(const ScriptLine& line, std::string_view needs)
{
    IFeatureCommand* command = FeatureCommands::Find(line.Command);
    if (!command)
        throw ScriptFailure(fmt::format("{} needs {}, which the game does not have yet", line.Command, needs));
    command->Run(*this, line.Arguments);
}

void ScriptRunner::Print(std::string_view line)
{
    // The view need not end in a zero, so it is written by its length. Flushing line by line keeps
    // the output in order with what goes to stderr, and keeps it if the process dies.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace Playtest
