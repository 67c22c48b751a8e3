#pragma once

#include "engine/core/Lifetime.h"

namespace Engine {

class Loop;
class Window;

// Reads the window's events at the start of each frame into its input snapshot. Closing the window asks
// the loop to quit (which raises the pause notice first); focus changes and the app's trips to the
// background become the loop's notices.
class WindowEvents final
{
public:
    WindowEvents(Loop& loop, Window& window);
    ~WindowEvents();
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    const LifetimeToken& Lifetime() const { return _lifetime; }
    void Poll();

private:
    Loop& _loop;
    Window& _window;
    LifetimeToken _lifetime;
};

} // namespace Engine
