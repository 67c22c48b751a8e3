/*
 * Holds the deck's controls on the scene side and draws what its presenter asks for, without
 * knowing the services. Button taps pass through small handlers that only raise events, so the
 * presenter decides what a tap means. The one moving piece is the selection box: showing it moves
 * it into the parent of the chosen cell, and redrawing a list, hiding the box or leaving edit mode
 * brings it back to the parent it had at first. That first parent has to be remembered before the
 * box is moved.
 */
#include "game/modes/ark/ui/deck/ArkLobbyDeckView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/modes/ark/ui/deck/ArkDeckCells.h"
#include "game/modes/ark/ui/deck/ArkLobbyModuleView.h"
#include "game/modes/ark/ui/deck/ArkUnitSlotView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/lists/CellListView.h"

namespace Quellmark::Ui {

// All references are optional, so a template may lack a part; the methods below check a handle
// before they reach through it.
void ArkLobbyDeckView::DescribeReferences(Engine::ReferenceList<ArkLobbyDeckView>& list)
{
    list.Optional("equippedSlotList", &ArkLobbyDeckView::_equippedSlotList);
    list.Optional("unitList", &ArkLobbyDeckView::_unitList);
    list.Optional("unitListBox", &ArkLobbyDeckView::_unitListBox);
    list.Optional("unitListCanvasGroup", &ArkLobbyDeckView::_unitListCanvasGroup);
    list.Optional("unitListScrollDownButton", &ArkLobbyDeckView::_unitListScrollDownButton);
    list.Optional("unitButton", &ArkLobbyDeckView::_unitButton);
    list.Optional("topRow", &ArkLobbyDeckView::_topRow);
    list.Optional("unitSelectionBox", &ArkLobbyDeckView::_unitSelectionBox);
    list.Optional("unitSelectButton", &ArkLobbyDeckView::_unitSelectButton);
    list.Optional("unitEditButton", &ArkLobbyDeckView::_unitEditButton);
    list.Optional("unitEditButtonRedDot", &ArkLobbyDeckView::_unitEditButtonRedDot);
    list.Optional("unitDeselectButton", &ArkLobbyDeckView::_unitDeselectButton);
    list.Optional("moduleView", &ArkLobbyDeckView::_moduleView);
    list.Optional("moduleListButton", &ArkLobbyDeckView::_moduleListButton);
}

void ArkLobbyDeckView::Awake()
{
    // Noted before anything here can move the box to a cell.
    RememberHome();
    if (_unitSelectionBox)
        SetPartActive(_unitSelectionBox->OwnerHandle(), false);
    ButtonBinding::Bind(_unitButton, {this, &ArkLobbyDeckView::OnUnitButtonClicked});
    ButtonBinding::Bind(_unitListScrollDownButton, {this, &ArkLobbyDeckView::OnScrollDownClicked});
    ButtonBinding::Bind(_unitSelectButton, {this, &ArkLobbyDeckView::OnSelectClicked});
    ButtonBinding::Bind(_unitEditButton, {this, &ArkLobbyDeckView::OnEditClicked});
    ButtonBinding::Bind(_unitDeselectButton, {this, &ArkLobbyDeckView::OnDeselectClicked});
}

void ArkLobbyDeckView::OnDestroy()
{
    // Each Unbind repeats the handler given in Awake, so that a button outliving the view no
    // longer calls into it.
    ButtonBinding::Unbind(_unitButton, {this, &ArkLobbyDeckView::OnUnitButtonClicked});
    ButtonBinding::Unbind(_unitListScrollDownButton, {this, &ArkLobbyDeckView::OnScrollDownClicked});
    ButtonBinding::Unbind(_unitSelectButton, {this, &ArkLobbyDeckView::OnSelectClicked});
    ButtonBinding::Unbind(_unitEditButton, {this, &ArkLobbyDeckView::OnEditClicked});
    ButtonBinding::Unbind(_unitDeselectButton, {this, &ArkLobbyDeckView::OnDeselectClicked});
    EditModeRequested.Clear();
    EditModeExitRequested.Clear();
    SelectClicked.Clear();
    EditClicked.Clear();
    DeselectClicked.Clear();
}

void ArkLobbyDeckView::RememberHome()
{
    // Taken only once: a later call, made while the box sits beside a cell, would otherwise record
    // that cell's container as home.
    if (!_selectionBoxHome && _unitSelectionBox)
        _selectionBoxHome = _unitSelectionBox->Owner().Parent();
}

void ArkLobbyDeckView::ShowEquippedSlots(std::size_t count,
                                         const std::function<void(ArkUnitSlotView&, std::size_t)>& fill)
{
    // The box may be hanging among these cells, so it goes home before they are filled and isn't
    // caught up in the redraw. ShowListSlots does the same, as the box can lie over either list.
    ResetSelectionBoxParent();
    ArkDeckCells::Show(_equippedSlotList, count, fill);
}

void ArkLobbyDeckView::ShowListSlots(std::size_t count, const std::function<void(ArkUnitSlotView&, std::size_t)>& fill)
{
    ResetSelectionBoxParent();
    ArkDeckCells::Show(_unitList, count, fill);
}

Engine::Handle<ArkUnitSlotView> ArkLobbyDeckView::EquippedSlotAt(std::size_t index) const
{
    return ArkDeckCells::CellOf(_equippedSlotList, index);
}

Engine::Handle<ArkUnitSlotView> ArkLobbyDeckView::ListSlotAt(std::size_t index) const
{
    return ArkDeckCells::CellOf(_unitList, index);
}

std::size_t ArkLobbyDeckView::EquippedSlotCount() const
{
    // Counts cells on show, not slots in the game, and gives 0 without a list, so loops over it
    // simply end.
    return _equippedSlotList ? _equippedSlotList->ShownCount() : 0;
}

std::size_t ArkLobbyDeckView::ListSlotCount() const
{
    return _unitList ? _unitList->ShownCount() : 0;
}

// The box lies exactly over the cell, on top of its neighbours.
void ArkLobbyDeckView::ShowSelectionBox(const Engine::Handle<ArkUnitSlotView>& anchor, bool canSelect, bool canDeselect)
{
    if (!_unitSelectionBox || !anchor)
        return;
    RememberHome();
    auto& box = *_unitSelectionBox;
    auto anchorRect = anchor->Owner().GetComponent<Engine::Ui::RectTransform>();
    auto container = anchor->Owner().Parent();
    // Anchors and position are relative to the parent, so copying them from the cell fits only
    // once the box shares its parent. The box keeps its own size.
    if (anchorRect && container)
    {
        box.Owner().SetParent(container, false);
        box.SetAnchors(anchorRect->AnchorMin(), anchorRect->AnchorMax());
        box.SetPivot(anchorRect->Pivot());
        box.SetAnchoredPosition(anchorRect->AnchoredPosition());
    }
    else
    {
        // Without a rect or a parent to share, the box becomes a child of the cell itself, at its
        // anchor point.
        box.Owner().SetParent(anchor->OwnerHandle(), false);
        box.SetAnchoredPosition({0, 0});
    }
    box.Owner().Transform().SetLocalScale({1, 1});
    // The box is already counted among the children here: five cells and the box make 6, so it
    // goes to index 5, the last, and lies over the rest.
    box.Owner().SetSiblingIndex(box.Owner().Parent()->ChildCount() - 1);
    SetPartActive(box.OwnerHandle(), true);
    if (_unitSelectButton)
        SetPartActive(_unitSelectButton->OwnerHandle(), canSelect);
    if (_unitDeselectButton)
        SetPartActive(_unitDeselectButton->OwnerHandle(), canDeselect);
    if (_unitEditButton)
        SetPartActive(_unitEditButton->OwnerHandle(), true);
}

void ArkLobbyDeckView::HideSelectionBox()
{
    ResetSelectionBoxParent();
    if (_unitSelectionBox)
        SetPartActive(_unitSelectionBox->OwnerHandle(), false);
}

void ArkLobbyDeckView::ResetSelectionBoxParent()
{
    if (!_unitSelectionBox || !_selectionBoxHome)
        return;
    auto& box = _unitSelectionBox->Owner();
    // Already home, the box keeps its position and its place among the siblings.
    if (box.Parent() == _selectionBoxHome)
        return;
    box.SetParent(_selectionBoxHome, false);
    _unitSelectionBox->SetAnchoredPosition({0, 0});
    box.SetSiblingIndex(_selectionBoxHome->ChildCount() - 1);
}

bool ArkLobbyDeckView::IsSelectionBoxShown() const
{
    return _unitSelectionBox && _unitSelectionBox->Owner().IsActiveSelf();
}

void ArkLobbyDeckView::SetEditMode(bool editing)
{
    _isEditMode = editing;
    SetPartActive(_unitListBox, editing);
    if (_unitListCanvasGroup)
    {
        _unitListCanvasGroup->SetAlpha(editing ? 1.0f : 0.0f);
        _unitListCanvasGroup->SetInteractable(editing);
        _unitListCanvasGroup->SetBlocksInput(editing);
    }
    if (_unitListScrollDownButton)
        SetPartActive(_unitListScrollDownButton->OwnerHandle(), editing);
    // The unit button and the module row give their room to the selection box's buttons.
    SetPartActive(_topRow, !editing);
    // Only leaving hides the box; on entering, the presenter places it after this call.
    if (!editing)
        HideSelectionBox();
}

// The list's scroll view is the one inside the list's own template.
void ArkLobbyDeckView::ScrollListToTop()
{
    // Looked up at first use and kept for later calls.
    if (!_unitListScrollRect && _unitList)
        _unitListScrollRect = _unitList->Owner().GetComponentInChildren<Engine::Ui::ScrollView>(true);
    // 1 is the top of the scroll range.
    if (_unitListScrollRect)
        _unitListScrollRect->SetVerticalPosition(1.0f);
}

void ArkLobbyDeckView::SetUnitEditRedDotPath(std::string nodePath)
{
    if (_unitEditButtonRedDot)
        _unitEditButtonRedDot->SetNodePath(std::move(nodePath));
}

void ArkLobbyDeckView::OnUnitButtonClicked()
{
    EditModeRequested.Invoke();
}

void ArkLobbyDeckView::OnScrollDownClicked()
{
    EditModeExitRequested.Invoke();
}

void ArkLobbyDeckView::OnSelectClicked()
{
    SelectClicked.Invoke();
}

void ArkLobbyDeckView::OnEditClicked()
{
    EditClicked.Invoke();
}

void ArkLobbyDeckView::OnDeselectClicked()
{
    DeselectClicked.Invoke();
}

} // namespace Quellmark::Ui
