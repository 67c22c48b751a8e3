#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"

namespace Engine {
class SceneObject;
}

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

// Click handlers bound at most once: binding the same handler again leaves one subscription.
class ButtonBinding final
{
public:
    static void Bind(const Engine::Handle<Engine::Ui::Button>& button, const Engine::Callback<void()>& handler);
    static void Unbind(const Engine::Handle<Engine::Ui::Button>& button, const Engine::Callback<void()>& handler);
};

// Writes a text that the caller has already put into the current language, so that a key the label
// was set up with no longer replaces it when the language changes.
void SetPlainText(const Engine::Handle<Engine::Ui::Label>& label, std::string text);

// Shows or hides a part that a template may leave out; one already so is left alone, so that nothing
// it plays when switched on starts over.
void SetPartActive(const Engine::Handle<Engine::SceneObject>& part, bool active);

} // namespace Quellmark
