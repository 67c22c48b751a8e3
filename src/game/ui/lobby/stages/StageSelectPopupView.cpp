/*
 * Hands out the stage list's template parts, with fallbacks for some that the template leaves out.
 * The references are bound by name and all optional, so a getter can return an empty handle and
 * callers have to test for it.
 */
#include "game/ui/lobby/stages/StageSelectPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/lobby/stages/StageSelectCellView.h"

namespace Quellmark::Ui {

void StageSelectPopupView::DescribeReferences(Engine::ReferenceList<StageSelectPopupView>& list)
{
    list.Optional("verticalScroll", &StageSelectPopupView::_verticalScroll);
    list.Optional("content", &StageSelectPopupView::_content);
    list.Optional("viewport", &StageSelectPopupView::_viewport);
    list.Optional("cellPrefab", &StageSelectPopupView::_cellPrefab);
    list.Optional("closeButton", &StageSelectPopupView::_closeButton);
}

void StageSelectPopupView::Awake()
{
    // The template's cell is only the pattern of the others.
    if (_cellPrefab)
        _cellPrefab->Owner().SetActive(false);
}

Engine::Handle<Engine::Ui::RectTransform> StageSelectPopupView::Content() const
{
    // A content named by the template wins; with neither it nor a scroll, the handle is empty.
    if (_content)
        return _content;
    return _verticalScroll ? _verticalScroll->Content() : Engine::Handle<Engine::Ui::RectTransform>();
}

Engine::Handle<Engine::Ui::RectTransform> StageSelectPopupView::Viewport() const
{
    if (_viewport)
        return _viewport;
    // The fallback is the rectangle of the scroll's own object, not a viewport asked of the
    // scroll.
    return _verticalScroll ? _verticalScroll->Owner().GetComponent<Engine::Ui::RectTransform>()
                           : Engine::Handle<Engine::Ui::RectTransform>();
}

Engine::Handle<Engine::Ui::Button> StageSelectPopupView::DimBackground() const
{
    // The frame is looked up on each call; without one the handle is empty.
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

} // namespace Quellmark::Ui
