/*
 * Sinks the button's content while it is held and runs its click listeners, remembering in `_sunk`
 * how far the content is down now.
 */
#include "engine/ui/Button.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Ui {

void Button::SetContent(Handle<RectTransform> content)
{
    // Lifts the old content back, or it would stay displaced once the button lets go of it.
    if (auto* previous = _content.TryGet(); previous && _sunk != 0.0f)
        previous->SetAnchoredPosition(previous->AnchoredPosition() + Vector2{0, _sunk});
    _sunk = 0.0f;
    _content = std::move(content);
    RefreshVisual();
}

void Button::Click()
{
    if (!IsInteractable())
        return;
    _clicked.InvokeLoggingFailures("Button");
}

void Button::OnPointerClick(PointerEventData&)
{
    Click();
}

void Button::OnVisualState(bool pressed, bool)
{
    auto* content = _content.TryGet();
    if (!content)
        return;
    const float sink = pressed ? _sinkDepth : 0.0f;
    if (sink == _sunk)
        return;
    // Moves by the difference, so a position set meanwhile survives: at depth 12, pressing adds
    // -12 and releasing adds 12.
    content->SetAnchoredPosition(content->AnchoredPosition() + Vector2{0, _sunk - sink});
    _sunk = sink;
}

void Button::RemapReferences(const CloneMap& map)
{
    Selectable::RemapReferences(map);
    _content = map.Remap(_content);
}

} // namespace Engine::Ui
