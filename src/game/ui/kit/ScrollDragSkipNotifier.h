#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine::Ui {
class ScrollView;
}

namespace Quellmark {

// Sits on a scroll view and tells a screen when the player starts to drag it, so that entrances still
// playing on its cells can be skipped. Screens subscribe when they open and unsubscribe when they close.
class ScrollDragSkipNotifier final : public Engine::Component
{
public:
    ScrollDragSkipNotifier() = default;
    ScrollDragSkipNotifier(const ScrollDragSkipNotifier&);

    Engine::CallbackList<void()>& DragBegan() { return _dragBegan; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnScrollDragBegan();

    Engine::Handle<Engine::Ui::ScrollView> _scrollView;
    Engine::CallbackList<void()> _dragBegan;
    bool _listening = false;
};

} // namespace Quellmark
