/*
 * Runs Poll in the loop's input phase from construction to destruction, so the loop and the window
 * must both outlive this object.
 */
#include "engine/render/WindowEvents.h"

#include "engine/async/Loop.h"
#include "engine/render/Window.h"

namespace Engine {

WindowEvents::WindowEvents(Loop& loop, Window& window)
    : _loop(loop)
    , _window(window)
{
    loop.AddHook(FramePhase::Input, Callback<void()>(this, &WindowEvents::Poll));
}

WindowEvents::~WindowEvents()
{
    _loop.RemoveHook(FramePhase::Input, Callback<void()>(this, &WindowEvents::Poll));
}

void WindowEvents::Poll()
{
    _window.PollEvents();
    const InputSnapshot& input = _window.Input();
    // When one poll gathered both a loss and a gain, the gain is told last, whichever came first.
    if (input.FocusLost)
        _loop.NotifyFocus(false);
    if (input.FocusGained)
        _loop.NotifyFocus(true);
    if (input.EnteredBackground)
        _loop.NotifyPause(true);
    if (input.EnteredForeground)
        _loop.NotifyPause(false);
    if (input.CloseRequested)
        _loop.RequestQuit();
}

} // namespace Engine
