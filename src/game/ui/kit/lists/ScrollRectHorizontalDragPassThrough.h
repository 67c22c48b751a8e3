#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace Engine::Ui {
class ScrollView;
}

namespace Quellmark {

// For a vertical list inside a container that is swiped sideways: a drag that starts more sideways than
// up or down goes to the container, any other one scrolls the list. It takes the drags on the scroll
// view's behalf, so it sits on an element between the scroll view and the rows (as the list's row
// container), where drags reach it first; on the scroll view's own object it must come before the
// scroll view.
class ScrollRectHorizontalDragPassThrough final : public Engine::Component,
                                                  public Engine::Ui::IBeginDragHandler,
                                                  public Engine::Ui::IDragHandler,
                                                  public Engine::Ui::IEndDragHandler
{
public:
    enum class DragEvent
    {
        BeginDrag,
        Drag,
        EndDrag,
    };

    ScrollRectHorizontalDragPassThrough() = default;
    ScrollRectHorizontalDragPassThrough(const ScrollRectHorizontalDragPassThrough& other);

    bool IsPassingToParent() const { return _passingToParent; }

    void OnBeginDrag(Engine::Ui::PointerEventData& data) override;
    void OnDrag(Engine::Ui::PointerEventData& data) override;
    void OnEndDrag(Engine::Ui::PointerEventData& data) override;

    // Hands the event to the first object above the scroll view that handles its kind.
    void ExecuteOnParent(Engine::Ui::PointerEventData& data, DragEvent kind);

protected:
    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Handle<Engine::Ui::ScrollView> _scrollRect;
    bool _passingToParent = false;
};

} // namespace Quellmark
