/*
 * Binds the relic tab's named template references and gives the presenter two layout steps, a
 * forced rebuild and a return to the top.
 */
#include "game/meta/relics/ui/RelicListView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"

namespace Quellmark::Ui {

namespace {

// Passes over an empty handle and an object without a RectTransform.
void Rebuild(const Engine::Handle<Engine::SceneObject>& object)
{
    if (!object)
        return;
    if (auto rect = object->GetComponent<Engine::Ui::RectTransform>())
        Engine::Ui::UiLayout::Rebuild(*rect);
}

} // namespace

void RelicListView::DescribeReferences(Engine::ReferenceList<RelicListView>& list)
{
    list.Required("ownedGrid", &RelicListView::_ownedGrid);
    list.Required("unownedGrid", &RelicListView::_unownedGrid);
    list.Required("ownedHeader", &RelicListView::_ownedHeader);
    list.Required("unownedHeader", &RelicListView::_unownedHeader);
    list.Required("cellTemplate", &RelicListView::_cellTemplate);
    list.Required("scroll", &RelicListView::_scroll);
}

// The grids come first because the content holds them, and its size follows from theirs.
void RelicListView::ForceRebuildLayout()
{
    Rebuild(_ownedGrid);
    Rebuild(_unownedGrid);
    if (_scroll && _scroll->Content())
        Engine::Ui::UiLayout::Rebuild(*_scroll->Content());
}

// Position 1 is the top end of the scroll.
void RelicListView::ResetScrollToTop()
{
    if (_scroll)
        _scroll->SetVerticalPosition(1);
}

} // namespace Quellmark::Ui
