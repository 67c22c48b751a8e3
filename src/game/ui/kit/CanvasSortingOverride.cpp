/*
 * Apply notes the canvas and its order before changing it, and Restore puts that order back.
 * Restore does nothing unless an Apply took effect since the last one.
 */
#include "game/ui/kit/CanvasSortingOverride.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Quellmark {

void CanvasSortingOverride::Apply(const Engine::Handle<Engine::SceneObject>& root, int sortingOrder)
{
    if (sortingOrder <= 0 || !root)
        return;
    auto canvas = root->GetComponent<Engine::Ui::Canvas>();
    if (!canvas)
        return;
    _canvas = canvas;
    _defaultOrder = canvas->SortingOrder();
    canvas->SetSortingOrder(sortingOrder);
    _applied = true;
}

void CanvasSortingOverride::Restore()
{
    if (!_applied)
        return;
    // The flag is cleared even if the canvas is gone by now.
    if (_canvas)
        _canvas->SetSortingOrder(_defaultOrder);
    _applied = false;
}

} // namespace Quellmark
