#pragma once

#include "engine/render/Input.h"

#include <string>

namespace Engine::Ui {

// What the focused text field hears from the keyboard and the input method.
class ITextInputHandler
{
public:
    virtual ~ITextInputHandler() = default;
    // Committed text, UTF-8.
    virtual void OnTextInput(const std::string& text) = 0;
    // What the input method shows before it commits; empty when it has nothing in hand.
    virtual void OnComposition(const std::string& composition, int cursor) = 0;
    virtual void OnEditKey(EditKey key) = 0;
    // Another element took the focus, or the field was let go.
    virtual void OnFocusLost() = 0;
};

} // namespace Engine::Ui
