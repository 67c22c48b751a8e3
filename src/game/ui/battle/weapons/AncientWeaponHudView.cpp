#include "game/ui/battle/weapons/AncientWeaponHudView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/battle/weapons/AncientWeaponHudCellView.h"

namespace Quellmark::Ui {

void AncientWeaponHudView::DescribeReferences(Engine::ReferenceList<AncientWeaponHudView>& list)
{
    list.Required("cellsRoot", &AncientWeaponHudView::_cellsRoot);
    list.Required("cellPrefab", &AncientWeaponHudView::_cellPrefab);
}

void AncientWeaponHudView::Awake()
{
    if (_cellsRoot)
        _restPosition = _cellsRoot->AnchoredPosition();
    if (_cellPrefab)
        _cellPrefab->Owner().SetActive(false);
}

void AncientWeaponHudView::SetPanelOffset(float height)
{
    if (_cellsRoot)
        _cellsRoot->SetAnchoredPosition({_restPosition.X, _restPosition.Y + height});
}

} // namespace Quellmark::Ui
