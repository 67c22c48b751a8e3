#include "engine/render/Input.h"

namespace Engine {

void InputSnapshot::Clear()
{
    Pointers.clear();
    Wheel = {};
    Text.clear();
    Keys.clear();
    CloseRequested = false;
    FocusGained = false;
    FocusLost = false;
    Resized = false;
    EnteredBackground = false;
    EnteredForeground = false;
}

} // namespace Engine
