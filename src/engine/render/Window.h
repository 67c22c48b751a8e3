#pragma once

#include "engine/core/Error.h"
#include "engine/render/Input.h"
#include "engine/render/PixelRect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace Engine {

// The window or the OpenGL ES 3 context cannot be had. The message is one line for the player; the
// program prints it and exits non-zero.
class DisplayError : public Error
{
public:
    using Error::Error;
};

struct WindowOptions
{
    std::string Title = "Quellmark";
    int Width = 540;
    int Height = 960;
    // Present without waiting for the display's refresh; benchmarks and tests want this.
    bool VSync = true;
};

// The game's one window with its OpenGL ES 3.0 context, and the source of its input. Runs headless
// under SDL_VIDEODRIVER=offscreen; without a display, and without that request, it refuses to open
// rather than draw where nobody can see.
class Window final
{
public:
    // Throws DisplayError.
    static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size in pixels that drawing covers; larger than the window's size on a dense display.
    PixelSize DrawableSize() const;
    PixelSize Size() const;
    bool IsHeadless() const { return _headless; }

    // Gathers the events since the last call into Input(), which it clears first.
    void PollEvents();
    const InputSnapshot& Input() const { return _input; }
    // Adds events to those that the next PollEvents gathers, after the platform's, as though the platform
    // had sent them: the way for automation to reach the game where a player's input does.
    void InjectInput(const InputSnapshot& events);
    // Shows the frame drawn into the default framebuffer, once the frame before it has been drawn.
    void Present();

    void StartTextInput();
    void StopTextInput();
    std::string ClipboardText() const;
    // Offscreen the clipboard is the platform layer's own, so what is put there reads back within the process.
    void SetClipboardText(const std::string& text);

private:
    Window(SDL_Window* window, void* context, bool headless);
    void Translate(const SDL_Event& event);
    void MergeInjected();
    Vector2 FromWindowPoint(float x, float y) const;
    int ClaimFinger(std::int64_t finger);
    int FindFinger(std::int64_t finger) const;

    SDL_Window* _window;
    void* _context;
    bool _headless;
    // The fence behind the last frame shown, which the next Present waits for.
    void* _previousFrame = nullptr;
    bool _mouseDown = false;
    InputSnapshot _input;
    InputSnapshot _injected;
    // Finger ids by pointer id - 1; 0 marks a free slot.
    std::array<std::int64_t, 10> _fingers{};
    std::array<bool, 10> _fingerUsed{};
};

} // namespace Engine
