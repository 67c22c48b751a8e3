#pragma once

#include "engine/render/Input.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <string>
#include <vector>

namespace Testing {

// A scene on virtual time with the UI over a 1440 x 2560 drawable, so that screen pixels and canvas
// units are one, and helpers that build elements and play pointer input through a frame.
class UiTest : public SceneTest
{
protected:
    UiTest();

    Engine::Ui::UiSystem& Ui() { return _ui; }

    // A root canvas, and an element under `parent` placed by its bottom-left corner and size in the
    // parent's rectangle (anchors and pivot at the bottom left).
    Engine::Handle<Engine::SceneObject> MakeCanvas(std::string name, int order = 0);
    Engine::Handle<Engine::SceneObject> MakeElement(std::string name, const Engine::Handle<Engine::SceneObject>& parent,
                                                    Engine::Rect rect);
    // An element with a plain image on it.
    Engine::Handle<Engine::SceneObject> MakeImage(std::string name, const Engine::Handle<Engine::SceneObject>& parent,
                                                  Engine::Rect rect);

    // Feeds pointer events to the UI and runs a frame.
    void Send(std::vector<Engine::PointerEvent> events);
    void Down(Engine::Vector2 at, int id = 1) { Send({{Engine::PointerPhase::Down, id, at}}); }
    void MoveTo(Engine::Vector2 at, int id = 1) { Send({{Engine::PointerPhase::Move, id, at}}); }
    void Up(Engine::Vector2 at, int id = 1) { Send({{Engine::PointerPhase::Up, id, at}}); }
    void Tap(Engine::Vector2 at, int id = 1);
    // Down at `from`, moves in `steps` frames to `to` and lets go there.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps, bool release = true);
    void Input(const Engine::InputSnapshot& input);

private:
    Engine::Ui::UiSystem _ui;
};

} // namespace Testing
