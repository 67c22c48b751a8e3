/*
 * Gives the presenter the popup's slots and buttons and puts the slots in order by moving one of
 * them among its siblings. The slots are optional references, so they are tested before use.
 */
#include "game/ui/lobby/dungeon/DungeonSelectPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/lobby/dungeon/DungeonSlotView.h"

#include <algorithm>

namespace Quellmark::Ui {

void DungeonSelectPopupView::DescribeReferences(Engine::ReferenceList<DungeonSelectPopupView>& list)
{
    list.Optional("closeButton", &DungeonSelectPopupView::_closeButton);
    list.Optional("arkSlot", &DungeonSelectPopupView::_arkSlot);
    list.Optional("hordeSlot", &DungeonSelectPopupView::_hordeSlot);
}

Engine::Handle<Engine::Ui::Button> DungeonSelectPopupView::DimBackground() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void DungeonSelectPopupView::OrderSlots(bool arkFirst)
{
    if (!_arkSlot || !_hordeSlot)
        return;
    auto& ark = _arkSlot->Owner();
    auto& horde = _hordeSlot->Owner();
    // Sibling indices can be compared only under one parent, so slots under different parents stay
    // where they are.
    if (ark.Parent() != horde.Parent())
        return;
    // Equal flags mean the wrong order. With the Horde at 1, the Ark at 2 and arkFirst true, both
    // flags are true, so the Ark is set to index 1.
    const bool hordeFirst = horde.SiblingIndex() < ark.SiblingIndex();
    if (arkFirst != hordeFirst)
        return;
    const auto first = std::min(ark.SiblingIndex(), horde.SiblingIndex());
    (arkFirst ? ark : horde).SetSiblingIndex(first);
}

} // namespace Quellmark::Ui
