/*
 * Ties the sub-tab's template objects to fields, numbers the slot views the first time they are
 * asked for, and lays the card grid out again on request.
 */
#include "game/meta/weapons/ui/AncientWeaponSubTabView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"
#include "game/meta/weapons/ui/AncientWeaponSlotView.h"

namespace Quellmark::Ui {

void AncientWeaponSubTabView::DescribeReferences(Engine::ReferenceList<AncientWeaponSubTabView>& list)
{
    list.Required("slot0", &AncientWeaponSubTabView::_slot0);
    list.Required("slot1", &AncientWeaponSubTabView::_slot1);
    list.Required("slot2", &AncientWeaponSubTabView::_slot2);
    list.Required("gridContent", &AncientWeaponSubTabView::_gridContent);
    list.Required("cardPrefab", &AncientWeaponSubTabView::_cardPrefab);
    list.Optional("scroll", &AncientWeaponSubTabView::_scroll);
}

const AncientWeaponSubTabView::SlotViews& AncientWeaponSubTabView::Slots()
{
    // The numbering runs on the first call; later calls hand back the same array, so a reference
    // to it stays good for as long as the view lives.
    if (!_slotsNumbered)
    {
        _slotsNumbered = true;
        _slots = {_slot0, _slot1, _slot2};
        // The index is the place in the array, not a count of the slots found: with the middle
        // handle empty, the last slot still gets 2.
        for (std::size_t i = 0; i < _slots.size(); ++i)
            if (_slots[i])
                _slots[i]->SetSlotIndex(static_cast<std::int32_t>(i));
    }
    return _slots;
}

void AncientWeaponSubTabView::ForceRebuildLayout()
{
    // The grid is rebuilt first and then the scroll's content. Either step is skipped when its
    // object is missing, as the scroll may be, being optional.
    if (auto grid = _gridContent ? _gridContent->GetComponent<Engine::Ui::RectTransform>() : nullptr)
        Engine::Ui::UiLayout::Rebuild(*grid);
    if (_scroll && _scroll->Content())
        Engine::Ui::UiLayout::Rebuild(*_scroll->Content());
}

} // namespace Quellmark::Ui
