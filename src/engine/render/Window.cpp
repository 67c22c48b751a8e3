/*
 * Opens the SDL window with its OpenGL ES context, presents frames and turns SDL events into an
 * input snapshot. Open does the fallible setup and hands the finished window and context to a
 * Window, whose destructor undoes it. PollEvents starts a fresh snapshot, passes each waiting
 * event to Translate and then adds injected input. Pointer positions come out in drawable pixels
 * with y upwards. The mouse button state and finger slots outlast a snapshot, so presses and drags
 * can span polls.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/render/DriverAllocations.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace Engine {
namespace {

bool HeadlessRequested()
{
    // The variable may be unset, which makes this null; that counts as not requested.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string_view(driver) == "offscreen";
}

std::string SdlError()
{
    const char* message = SDL_GetError();
    return message && *message ? message : "no reason given";
}

} // namespace

// Each failure releases what has been set up so far, newest first, before it throws, because no
// Window exists yet whose destructor could do it.
std::unique_ptr<Window> Window::Open(const WindowOptions& options)
{
    // Touch and mouse arrive as themselves; neither is echoed as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    const DriverAllocations driver;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw DisplayError("No display available: " + SdlError());

    const bool headless = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
    // The offscreen driver is accepted only when the environment names it. Reached any other way
    // it means that no real display was found, and the game would run unseen.
    if (headless && !HeadlessRequested())
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayError("No display available: set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=offscreen "
                           "to run without one");
    }

    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    SDL_Window* window =
        SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                         options.Height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
    {
        // The message is copied before the cleanup, whose own SDL calls could replace it.
        const std::string reason = SdlError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayError("Cannot open a window: " + reason);
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
    {
        const std::string reason = SdlError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayError("OpenGL ES 3.0 is not available: " + reason);
    }
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Compares the first 11 characters, so "OpenGL ES 3.2" passes and "OpenGL ES 2.0" does not. A
    // null version, which glGetString gives on failure, is refused too.
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0)
    {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayError(std::string("OpenGL ES 3.0 is not available: the driver offers ") +
                           (version ? version : "no version"));
    }
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just made
    // current.
    SDL_GL_SetSwapInterval(options.VSync ? 1 : 0);
    // A game is watched, not typed at: the display stays on while it runs.
    SDL_DisableScreenSaver();
    // SDL can start with text input switched on; it stays off until StartTextInput asks for it.
    SDL_StopTextInput();
    Log::Info("[Render] {} on {} ({})", version, reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              SDL_GetCurrentVideoDriver());
    return std::unique_ptr<Window>(new Window(window, context, headless));
}

Window::Window(SDL_Window* window, void* context, bool headless)
    : _window(window)
    , _context(context)
    , _headless(headless)
{
    _input.Pointers.reserve(64);
    _input.Keys.reserve(16);
}

Window::~Window()
{
    // The fence belongs to the context, so it is deleted while the context still exists. The
    // window and the video subsystem follow in the reverse of the order they were made.
    if (_previousFrame)
        glDeleteSync(static_cast<GLsync>(_previousFrame));
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize Window::DrawableSize() const
{
    PixelSize size;
    SDL_GL_GetDrawableSize(_window, &size.Width, &size.Height);
    return size;
}

PixelSize Window::Size() const
{
    PixelSize size;
    SDL_GetWindowSize(_window, &size.Width, &size.Height);
    return size;
}

void Window::Present()
{
    SDL_GL_SwapWindow(_window);
    // Nothing holds a swap back when there is no display to wait for (offscreen, or vsync off), and
    // a driver that draws on threads of its own keeps every frame it has not drawn yet, with all it
    // needs, for as long as the game outruns it. Waiting here for the frame before this one to be
    // drawn keeps at most two in hand.
    if (_previousFrame)
    {
        // The timeout is in nanoseconds. If the driver stalls, the game goes on after a second,
        // since the result is not looked at. The flush bit sends the fence to the GPU, without
        // which the wait might not end before the timeout.
        constexpr GLuint64 OneSecond = 1'000'000'000;
        glClientWaitSync(static_cast<GLsync>(_previousFrame), GL_SYNC_FLUSH_COMMANDS_BIT, OneSecond);
        glDeleteSync(static_cast<GLsync>(_previousFrame));
    }
    // Marks the end of this frame for the next Present to wait on. The first call finds no fence
    // and does not wait; the second waits for the first frame's, then leaves its own.
    _previousFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void Window::StartTextInput()
{
    SDL_StartTextInput();
}

void Window::StopTextInput()
{
    SDL_StopTextInput();
    // Half-composed text is dropped here, so it does not linger in the snapshot once input has
    // stopped.
    _input.Composition.clear();
    _input.CompositionCursor = 0;
}

std::string Window::ClipboardText() const
{
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    // SDL allocates the text for the caller, so it is copied and then released with SDL's own
    // free.
    SDL_free(text);
    return result;
}

void Window::SetClipboardText(const std::string& text)
{
    SDL_SetClipboardText(text.c_str());
}

void Window::PollEvents()
{
    _input.Clear();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Translate(event);
    // Merged after the real events, so injected ones come later in the same snapshot.
    MergeInjected();
}

void Window::InjectInput(const InputSnapshot& events)
{
    // Held until the next PollEvents; several calls before it add up.
    _injected.Append(events);
}

void Window::MergeInjected()
{
    _input.Append(_injected);
    // Emptied after the merge, so each injected event is delivered once.
    _injected.Clear();
}

// Scales window units to drawable pixels and flips y. With a 800x600 window and a 1600x1200
// drawable, (100, 50) becomes (200, 1100). A window with no size uses a scale of 1 instead of
// dividing by zero.
Vector2 Window::FromWindowPoint(float x, float y) const
{
    const PixelSize size = Size();
    const PixelSize drawable = DrawableSize();
    const float scaleX = size.Width > 0 ? static_cast<float>(drawable.Width) / static_cast<float>(size.Width) : 1.0f;
    const float scaleY = size.Height > 0 ? static_cast<float>(drawable.Height) / static_cast<float>(size.Height) : 1.0f;
    return {x * scaleX, static_cast<float>(drawable.Height) - y * scaleY};
}

// Gives a finger the lowest free slot and returns the slot's index plus 1. If fingers hold 1 and 2
// and the first lifts, the next gets 1 while the other keeps 2. With all slots taken it returns
// -1, and that finger's later events are ignored because FindFinger never finds it.
int Window::ClaimFinger(std::int64_t finger)
{
    for (std::size_t i = 0; i < _fingers.size(); ++i)
    {
        if (!_fingerUsed[i])
        {
            _fingerUsed[i] = true;
            _fingers[i] = finger;
            return static_cast<int>(i) + 1;
        }
    }
    return -1;
}

int Window::FindFinger(std::int64_t finger) const
{
    for (std::size_t i = 0; i < _fingers.size(); ++i)
    {
        // A released slot still holds its old finger number, so the used flag has to be checked as
        // well.
        if (_fingerUsed[i] && _fingers[i] == finger)
            return static_cast<int>(i) + 1;
    }
    return -1;
}

void Window::Translate(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_QUIT: _input.CloseRequested = true; break;
    case SDL_APP_WILLENTERBACKGROUND: _input.EnteredBackground = true; break;
    case SDL_APP_DIDENTERFOREGROUND: _input.EnteredForeground = true; break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            _input.CloseRequested = true;
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            _input.FocusGained = true;
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            _input.FocusLost = true;
        else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            _input.Resized = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT)
            break;
        // Updated before the event is stored, because the phase below and later motion events read
        // it.
        _mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
        _input.Pointers.push_back(
            {_mouseDown ? PointerPhase::Down : PointerPhase::Up, MousePointerId,
             FromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), false});
        break;
    case SDL_MOUSEMOTION:
        // The last value is true while the left button is up, which tells hovering from dragging.
        _input.Pointers.push_back(
            {PointerPhase::Move, MousePointerId,
             FromWindowPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), !_mouseDown});
        break;
    case SDL_MOUSEWHEEL:
    {
        // A flipped wheel reports its amounts negated, so they are turned back: -1.5 flipped adds
        // 1.5. Amounts are summed, as several wheel events can arrive in one poll.
        const float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        _input.Wheel.X += event.wheel.preciseX * direction;
        _input.Wheel.Y += event.wheel.preciseY * direction;
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        const int id =
            event.type == SDL_FINGERDOWN ? ClaimFinger(event.tfinger.fingerId) : FindFinger(event.tfinger.fingerId);
        if (id < 0)
            break;
        const PixelSize drawable = DrawableSize();
        // SDL gives touches as fractions of the window from its top left, so they scale straight
        // to the drawable: y 0.25 in a height of 1200 becomes 900 from the bottom.
        const Vector2 position{event.tfinger.x * static_cast<float>(drawable.Width),
                               (1.0f - event.tfinger.y) * static_cast<float>(drawable.Height)};
        const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                   : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
        _input.Pointers.push_back({phase, id, position, false});
        // Freed only once the Up event carries the id; from here the next finger down may take it.
        if (phase == PointerPhase::Up)
            _fingerUsed[static_cast<std::size_t>(id - 1)] = false;
        break;
    }
    case SDL_TEXTINPUT:
        // Committed text is appended, since one poll can bring several pieces, and it ends the
        // composition it came from.
        _input.Text += event.text.text;
        _input.Composition.clear();
        _input.CompositionCursor = 0;
        break;
    case SDL_TEXTEDITING:
        // Each editing event carries the current composition, so it replaces the last one.
        _input.Composition = event.edit.text;
        _input.CompositionCursor = event.edit.start;
        break;
    case SDL_KEYDOWN:
    {
        const SDL_Keycode key = event.key.keysym.sym;
        // Either Ctrl or the GUI key counts, which covers paste on macOS as well. A V without them
        // adds no key here.
        const bool command = (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
        // Key repeats are not filtered out, so holding Backspace or an arrow stores the key again
        // for each repeat.
        if (key == SDLK_BACKSPACE)
            _input.Keys.push_back(EditKey::Backspace);
        else if (key == SDLK_DELETE)
            _input.Keys.push_back(EditKey::Delete);
        else if (key == SDLK_LEFT)
            _input.Keys.push_back(EditKey::Left);
        else if (key == SDLK_RIGHT)
            _input.Keys.push_back(EditKey::Right);
        else if (key == SDLK_HOME)
            _input.Keys.push_back(EditKey::Home);
        else if (key == SDLK_END)
            _input.Keys.push_back(EditKey::End);
        else if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
            _input.Keys.push_back(EditKey::Enter);
        else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
            _input.Keys.push_back(EditKey::Escape);
        else if (key == SDLK_v && command)
            _input.Keys.push_back(EditKey::Paste);
        break;
    }
    default: break;
    }
}

} // namespace Engine
