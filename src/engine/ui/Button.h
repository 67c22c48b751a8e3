#pragma once

#include "engine/core/Callback.h"
#include "engine/ui/Selectable.h"

namespace Engine::Ui {

class RectTransform;

// A control that the player taps. Its listeners run in the order they were added, each as often as
// it was added; a listener may remove itself or destroy the button. While it is held down the button
// sinks: its content (the label and icon on its face) moves down by the lip's depth, and its image
// shows the pressed sprite.
class Button final : public Selectable, public IPointerClickHandler
{
public:
    Button() = default;
    Button(const Button&) = default;

    void AddListener(Callback<void()> listener) { _clicked.Add(std::move(listener)); }
    // Removes one of the copies of `listener`; false when there is none.
    bool RemoveListener(const Callback<void()>& listener) { return _clicked.Remove(listener); }
    void RemoveAllListeners() { _clicked.Clear(); }
    std::size_t ListenerCount() const { return _clicked.Count(); }

    void SetContent(Handle<RectTransform> content);
    float SinkDepth() const { return _sinkDepth; }
    void SetSinkDepth(float depth) { _sinkDepth = depth; }

    // Runs the listeners, as a tap does.
    void Click();
    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnVisualState(bool pressed, bool interactable) override;
    void RemapReferences(const CloneMap& map) override;

private:
    CallbackList<void()> _clicked;
    Handle<RectTransform> _content;
    float _sinkDepth = 12.0f;
    float _sunk = 0.0f;
};

} // namespace Engine::Ui
