/*
 * Resets one frame's input and merges another snapshot into it: lists and text are joined in
 * order, wheel travel is summed and flags are or-ed, so a flag set in either survives.
 */
#include "engine/render/Input.h"

namespace Engine {

// Composition and CompositionCursor keep their values through a clear.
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

void InputSnapshot::Append(const InputSnapshot& other)
{
    Pointers.insert(Pointers.end(), other.Pointers.begin(), other.Pointers.end());
    Wheel += other.Wheel;
    Text += other.Text;
    // The cursor is taken together with its text; an empty composition replaces neither.
    if (!other.Composition.empty())
    {
        Composition = other.Composition;
        CompositionCursor = other.CompositionCursor;
    }
    Keys.insert(Keys.end(), other.Keys.begin(), other.Keys.end());
    CloseRequested |= other.CloseRequested;
    FocusGained |= other.FocusGained;
    FocusLost |= other.FocusLost;
    Resized |= other.Resized;
    EnteredBackground |= other.EnteredBackground;
    EnteredForeground |= other.EnteredForeground;
}

} // namespace Engine
