/*
 * Latches a flag when the scroll view beside it reports a drag; the flag survives disable and
 * enable until a caller clears it.
 */
#include "game/ui/kit/ScrollUserDragDetector.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollView.h"

namespace Quellmark {

// The flag is copied, but the scroll view and the listening state are not: the copy subscribes for
// itself in OnEnable.
ScrollUserDragDetector::ScrollUserDragDetector(const ScrollUserDragDetector& other)
    : Component(other)
    , _userDragged(other._userDragged)
{}

void ScrollUserDragDetector::OnEnable()
{
    _scrollView = Owner().GetComponent<Engine::Ui::ScrollView>();
    if (_scrollView && !_listening)
    {
        _scrollView->DragBegan().Add({this, &ScrollUserDragDetector::OnDragBegan});
        _listening = true;
    }
}

void ScrollUserDragDetector::OnDisable()
{
    if (_scrollView && _listening)
        _scrollView->DragBegan().Remove({this, &ScrollUserDragDetector::OnDragBegan});
    _listening = false;
}

void ScrollUserDragDetector::OnDragBegan()
{
    _userDragged = true;
}

} // namespace Quellmark
