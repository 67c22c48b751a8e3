#pragma once

#include "engine/scene/Handle.h"

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class RectTransform;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark {

class ScrollDragSkipNotifier;

// The scrolling column that a probability list lays its rows in: rows cloned from an inactive
// template, a layout that holds still while the rows slide in, and the drag that puts them in place.
class ProbabilityRowColumn final
{
public:
    explicit ProbabilityRowColumn(Engine::Handle<Engine::Ui::ScrollView> scroll);

    // A new active copy of the template at the column's end; empty without a content to put it in.
    Engine::Handle<Engine::SceneObject> CloneRow(const Engine::Handle<Engine::SceneObject>& rowTemplate) const;
    void SetLayoutEnabled(bool enabled) const;
    bool IsLayoutEnabled() const;
    void RebuildNow() const;
    // Lays the rows out at once and shows the first.
    void ScrollToTop() const;
    // Every child of the column, the rows and whatever else lies among them.
    void Clear() const;
    // The scroll view's notifier, added on first need.
    ScrollDragSkipNotifier* DragNotifier(Engine::Handle<ScrollDragSkipNotifier>& cache) const;

private:
    Engine::Handle<Engine::Ui::RectTransform> Content() const;

    Engine::Handle<Engine::Ui::ScrollView> _scroll;
};

} // namespace Quellmark
