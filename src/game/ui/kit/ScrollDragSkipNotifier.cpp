/*
 * Passes the drag start of the scroll view beside it on to its own subscribers, listening only
 * between enable and disable.
 */
#include "game/ui/kit/ScrollDragSkipNotifier.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollView.h"

namespace Quellmark {

// A copy has subscribers of its own.
ScrollDragSkipNotifier::ScrollDragSkipNotifier(const ScrollDragSkipNotifier& other)
    : Component(other)
{}

void ScrollDragSkipNotifier::OnEnable()
{
    _scrollView = Owner().GetComponent<Engine::Ui::ScrollView>();
    // The flag keeps a repeated enable from adding the handler twice; Remove names the same object
    // and method as Add.
    if (_scrollView && !_listening)
    {
        _scrollView->DragBegan().Add({this, &ScrollDragSkipNotifier::OnScrollDragBegan});
        _listening = true;
    }
}

void ScrollDragSkipNotifier::OnDisable()
{
    if (_scrollView && _listening)
        _scrollView->DragBegan().Remove({this, &ScrollDragSkipNotifier::OnScrollDragBegan});
    _listening = false;
}

void ScrollDragSkipNotifier::OnScrollDragBegan()
{
    _dragBegan.Invoke();
}

} // namespace Quellmark
