/*
 * Wraps a scroll view's content so that a list can add, lay out and clear its rows. The object
 * holds only the scroll handle and looks the content up on each call, so copies act on the same
 * column, and without a scroll view the calls do nothing or return empty.
 */
#include "game/ui/kit/probability/ProbabilityRowColumn.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"
#include "game/ui/kit/ScrollDragSkipNotifier.h"

namespace Quellmark {

ProbabilityRowColumn::ProbabilityRowColumn(Engine::Handle<Engine::Ui::ScrollView> scroll)
    : _scroll(std::move(scroll))
{}

Engine::Handle<Engine::Ui::RectTransform> ProbabilityRowColumn::Content() const
{
    return _scroll ? _scroll->Content() : Engine::Handle<Engine::Ui::RectTransform>();
}

Engine::Handle<Engine::SceneObject>
ProbabilityRowColumn::CloneRow(const Engine::Handle<Engine::SceneObject>& rowTemplate) const
{
    auto content = Content();
    if (!content || !rowTemplate)
        return {};
    // The template is switched off before cloning, so the copy starts inactive and is switched on
    // once it sits in the column.
    rowTemplate->SetActive(false);
    auto object = Engine::SceneObject::Clone(rowTemplate, content->OwnerHandle());
    object->SetActive(true);
    return object;
}

void ProbabilityRowColumn::SetLayoutEnabled(bool enabled) const
{
    if (auto content = Content())
        if (auto column = content->Owner().GetComponent<Engine::Ui::ColumnLayout>())
            column->SetEnabled(enabled);
}

bool ProbabilityRowColumn::IsLayoutEnabled() const
{
    auto content = Content();
    auto column = content ? content->Owner().GetComponent<Engine::Ui::ColumnLayout>()
                          : Engine::Handle<Engine::Ui::ColumnLayout>();
    // A column without a layout component counts as disabled.
    return column && column->IsEnabled();
}

void ProbabilityRowColumn::RebuildNow() const
{
    if (auto content = Content())
        Engine::Ui::UiLayout::Rebuild(*content);
}

void ProbabilityRowColumn::ScrollToTop() const
{
    // The scroll position depends on the content's height, so the rows are laid out before it is
    // set; 1 is the top.
    RebuildNow();
    if (_scroll)
        _scroll->SetVerticalPosition(1);
}

void ProbabilityRowColumn::Clear() const
{
    auto content = Content();
    if (!content)
        return;
    // Counts down so that removing a child can't shift the ones still to visit.
    for (std::size_t i = content->Owner().ChildCount(); i-- > 0;)
    {
        auto child = content->Owner().Child(i);
        child->SetActive(false);
        child->Destroy();
    }
}

ScrollDragSkipNotifier* ProbabilityRowColumn::DragNotifier(Engine::Handle<ScrollDragSkipNotifier>& cache) const
{
    // The cache belongs to the caller, as this object is const. An existing notifier is reused;
    // with no scroll view and an empty cache the result is null.
    if (!cache && _scroll)
    {
        cache = _scroll->Owner().GetComponent<ScrollDragSkipNotifier>();
        if (!cache)
            cache = _scroll->Owner().AddComponent<ScrollDragSkipNotifier>();
    }
    return cache.TryGet();
}

} // namespace Quellmark
