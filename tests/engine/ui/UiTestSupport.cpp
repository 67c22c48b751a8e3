/*
 * Builds scene objects for UI tests and turns pointer gestures into frames. Taps and drags are
 * split into single-event snapshots that pass through Send into Input, which hands the snapshot to
 * the UI system before it runs one frame, so a gesture costs a frame for each event. Images start
 * as plain elements, and elements hang under a parent made earlier.
 */
#include "UiTestSupport.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Testing {

using Engine::Handle;
using Engine::SceneObject;

UiTest::UiTest()
{
    _ui.SetDrawableSize({1440, 2560});
    // The frame's input and layout, as the installed hooks run them.
    Loop().AddHook(Engine::FramePhase::Layout, Engine::Callback<void()>(&_ui, &Engine::Ui::UiSystem::RebuildLayouts));
}

Handle<SceneObject> UiTest::MakeCanvas(std::string name, int order)
{
    auto object = SceneObject::Create(std::move(name));
    object->AddComponent<Engine::Ui::RectTransform>();
    auto canvas = object->AddComponent<Engine::Ui::Canvas>();
    canvas->SetSortingOrder(order);
    return object;
}

Handle<SceneObject> UiTest::MakeElement(std::string name, const Handle<SceneObject>& parent, Engine::Rect rect)
{
    auto object = SceneObject::Create(std::move(name), parent);
    auto element = object->AddComponent<Engine::Ui::RectTransform>();
    element->SetAnchors({0, 0}, {0, 0});
    element->SetPivot({0, 0});
    element->SetAnchoredPosition(rect.Min());
    // With both anchors on one point the size delta is the size itself, whatever the parent
    // measures.
    element->SetSizeDelta(rect.Size());
    return object;
}

Handle<SceneObject> UiTest::MakeImage(std::string name, const Handle<SceneObject>& parent, Engine::Rect rect)
{
    auto object = MakeElement(std::move(name), parent, rect);
    object->AddComponent<Engine::Ui::Image>();
    return object;
}

void UiTest::Input(const Engine::InputSnapshot& input)
{
    _ui.ProcessInput(input);
    Frames(1);
}

void UiTest::Send(std::vector<Engine::PointerEvent> events)
{
    Engine::InputSnapshot input;
    input.Pointers = std::move(events);
    Input(input);
}

void UiTest::Tap(Engine::Vector2 at, int id)
{
    Down(at, id);
    Up(at, id);
}

void UiTest::Drag(Engine::Vector2 from, Engine::Vector2 to, int steps, bool release)
{
    Down(from);
    // Starts at 1 because Down already stands at `from`: 4 steps move to 0.25, 0.5, 0.75 and 1 of
    // the way.
    for (int i = 1; i <= steps; ++i)
        MoveTo(Engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    if (release)
        Up(to);
}

} // namespace Testing
