/*
 * Keeps handles to the parts of a cell made at run time: the presenter attaches the instance,
 * reads the parts through the getters and clears them before it releases the instance.
 */
#include "game/ui/lobby/stages/StageUnlockPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/lobby/stages/StageSelectCellView.h"
#include "game/ui/lobby/stages/StageUnlockCellCinematicView.h"

namespace Quellmark::Ui {

void StageUnlockPopupView::DescribeReferences(Engine::ReferenceList<StageUnlockPopupView>&)
{}

Engine::Handle<Engine::Ui::Canvas> StageUnlockPopupView::Canvas() const
{
    return Owner().GetComponent<Engine::Ui::Canvas>();
}

void StageUnlockPopupView::AttachCellInstance(const Engine::Handle<Engine::SceneObject>& instance)
{
    if (!instance)
        return;
    // A component that the instance lacks leaves an empty handle, which the presenter tests before
    // use.
    _cellRect = instance->GetComponent<Engine::Ui::RectTransform>();
    _cell = instance->GetComponent<StageSelectCellView>();
    _cellCinematic = instance->GetComponent<StageUnlockCellCinematicView>();
}

void StageUnlockPopupView::ClearCellInstance()
{
    _cellRect = {};
    _cell = {};
    _cellCinematic = {};
}

} // namespace Quellmark::Ui
