#pragma once

#include "engine/core/Vector2.h"

#include <string>
#include <vector>

namespace Engine {

enum class PointerPhase
{
    Down,
    Move,
    Up,
};

// The mouse is pointer 0; each finger gets the lowest free id from 1 while it touches.
inline constexpr int MousePointerId = 0;

// One pointer event. Positions are drawable pixels with the origin at the bottom left, so that touch
// and mouse read alike whatever the window's density.
struct PointerEvent
{
    PointerPhase Phase = PointerPhase::Move;
    int Id = MousePointerId;
    Vector2 Position;
    // A move of a pointer that is not down: the mouse hovering.
    bool IsHover = false;
};

// The keys that text editing needs; other keys are not reported.
enum class EditKey
{
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Enter,
    Escape,
    Paste,
};

// Everything that happened between two frames, gathered by the window and read by the UI.
struct InputSnapshot
{
    std::vector<PointerEvent> Pointers;
    // Wheel travel this frame; positive y scrolls up.
    Vector2 Wheel;
    // Committed text (UTF-8), and the composition an input method shows before it commits.
    std::string Text;
    std::string Composition;
    int CompositionCursor = 0;
    std::vector<EditKey> Keys;
    bool CloseRequested = false;
    bool FocusGained = false;
    bool FocusLost = false;
    bool Resized = false;
    // The app went to the background or came back (phones).
    bool EnteredBackground = false;
    bool EnteredForeground = false;

    // Empties the snapshot for the next frame, keeping its storage.
    void Clear();
    // Adds another snapshot's events after these; a composition in progress is the other's, if it has one.
    void Append(const InputSnapshot& other);
};

} // namespace Engine
