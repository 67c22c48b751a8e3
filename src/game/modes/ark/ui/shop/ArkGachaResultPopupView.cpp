/*
 * Shows, places and locks the popup's parts as the presenter asks, and decides nothing about the
 * draw itself. The placed cells are collected once; PrepareSlots then shows as many as there are
 * candidates and moves them to the placement for three, four or five. The unit list slides by
 * tweens owned by this view, and a generation number lets only the latest slide apply its end
 * state. Apart from the first cell every reference is optional, so code that touches a part
 * directly tests it first.
 */
#include "game/modes/ark/ui/shop/ArkGachaResultPopupView.h"

#include "engine/animation/Tween.h"
#include "engine/async/Combinators.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/modes/ark/ui/deck/ArkDeckCells.h"
#include "game/modes/ark/ui/deck/ArkUnitSlotView.h"
#include "game/modes/ark/ui/shop/ArkGachaSlotView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/lists/CellListView.h"

#include <algorithm>

namespace Quellmark::Ui {

void ArkGachaResultPopupView::DescribeReferences(Engine::ReferenceList<ArkGachaResultPopupView>& list)
{
    // A pick needs at least one cell. The others may be left out, but only from the end: with
    // slot2 missing, slot3 and slot4 are not used either.
    list.Required("slot0", &ArkGachaResultPopupView::_slot0);
    list.Optional("slot1", &ArkGachaResultPopupView::_slot1);
    list.Optional("slot2", &ArkGachaResultPopupView::_slot2);
    list.Optional("slot3", &ArkGachaResultPopupView::_slot3);
    list.Optional("slot4", &ArkGachaResultPopupView::_slot4);
    list.Optional("positionsFor3Slots", &ArkGachaResultPopupView::_positionsFor3Slots);
    list.Optional("positionsFor4Slots", &ArkGachaResultPopupView::_positionsFor4Slots);
    list.Optional("positionsFor5Slots", &ArkGachaResultPopupView::_positionsFor5Slots);
    list.Optional("cardArea", &ArkGachaResultPopupView::_cardArea);
    list.Optional("selectionOverlay", &ArkGachaResultPopupView::_selectionOverlay);
    list.Optional("refreshButton", &ArkGachaResultPopupView::_refreshButton);
    list.Optional("refreshAdIcon", &ArkGachaResultPopupView::_refreshAdIcon);
    list.Optional("adActiveSprite", &ArkGachaResultPopupView::_adActiveSprite);
    list.Optional("adRemovedSprite", &ArkGachaResultPopupView::_adRemovedSprite);
    list.Optional("equippedSlotList", &ArkGachaResultPopupView::_equippedSlotList);
    list.Optional("unitList", &ArkGachaResultPopupView::_unitList);
    list.Optional("unitsButton", &ArkGachaResultPopupView::_unitsButton);
    list.Optional("closeUnitsButton", &ArkGachaResultPopupView::_closeUnitsButton);
    list.Optional("unitListPanel", &ArkGachaResultPopupView::_unitListPanel);
    list.Optional("unitListCanvasGroup", &ArkGachaResultPopupView::_unitListCanvasGroup);
    list.Optional("unitListCoveredGroup", &ArkGachaResultPopupView::_unitListCoveredGroup);
}

void ArkGachaResultPopupView::Awake()
{
    ReadSlots();
    // Kept as the target to which the presenter flies a picked cell; it stays empty without the
    // button, and the flight is then skipped.
    if (_unitsButton)
        _unitsButtonRect = _unitsButton->Owner().GetComponent<Engine::Ui::RectTransform>();
}

void ArkGachaResultPopupView::OnDestroy()
{
    // Finds the tweens by the owner they were given, so none goes on driving the parts of a
    // destroyed view.
    UiAnimationUtility::KillAll(this);
}

void ArkGachaResultPopupView::ShowEquippedSlots(std::size_t count,
                                                const std::function<void(ArkUnitSlotView&, std::size_t)>& fill)
{
    ArkDeckCells::Show(_equippedSlotList, count, fill);
}

void ArkGachaResultPopupView::ShowListSlots(std::size_t count,
                                            const std::function<void(ArkUnitSlotView&, std::size_t)>& fill)
{
    ArkDeckCells::Show(_unitList, count, fill);
}

Engine::Handle<ArkUnitSlotView> ArkGachaResultPopupView::EquippedSlotAt(std::size_t index) const
{
    return ArkDeckCells::CellOf(_equippedSlotList, index);
}

Engine::Handle<ArkUnitSlotView> ArkGachaResultPopupView::ListSlotAt(std::size_t index) const
{
    return ArkDeckCells::CellOf(_unitList, index);
}

std::size_t ArkGachaResultPopupView::EquippedSlotCount() const
{
    return _equippedSlotList ? _equippedSlotList->ShownCount() : 0;
}

std::size_t ArkGachaResultPopupView::ListSlotCount() const
{
    return _unitList ? _unitList->ShownCount() : 0;
}

// Puts the list in its closed state at once, without a slide.
void ArkGachaResultPopupView::ResetUnitList()
{
    // Comes before the state is applied, or a running slide would move the panel away again.
    UiAnimationUtility::KillAll(this);
    // A slide still being awaited finds another number when it resumes and does not apply its own
    // end state.
    ++_unitListGeneration;
    if (_unitListPanel)
        SetPartActive(_unitListPanel->OwnerHandle(), true);
    ApplyUnitListState(false);
}

// The list and the group it covers are opposites: open gives them alpha 1 and 0, closed 0 and 1,
// and only the visible one takes input. The panel keeps its X and changes only Y.
void ArkGachaResultPopupView::ApplyUnitListState(bool open)
{
    if (_unitListPanel)
    {
        const auto position = _unitListPanel->AnchoredPosition();
        _unitListPanel->SetAnchoredPosition({position.X, open ? UnitListShownY : UnitListHiddenY});
    }
    if (_unitListCanvasGroup)
    {
        _unitListCanvasGroup->SetAlpha(open ? 1.0f : 0.0f);
        _unitListCanvasGroup->SetInteractable(open);
        _unitListCanvasGroup->SetBlocksInput(open);
    }
    if (_unitListCoveredGroup)
    {
        _unitListCoveredGroup->SetAlpha(open ? 0.0f : 1.0f);
        _unitListCoveredGroup->SetInteractable(!open);
        _unitListCoveredGroup->SetBlocksInput(!open);
    }
}

bool ArkGachaResultPopupView::IsUnitListOpen() const
{
    // Read from the panel's position and not from a flag, so during a slide the answer changes
    // when the panel passes the threshold. Without a panel the list counts as closed.
    return _unitListPanel && _unitListPanel->AnchoredPosition().Y > UnitListOpenThresholdY;
}

Engine::Task<> ArkGachaResultPopupView::SetUnitListOpenAsync(bool open)
{
    UiAnimationUtility::KillAll(this);
    // Each call takes a new number, so after several quick taps only the last one settles the end
    // state.
    const auto generation = ++_unitListGeneration;
    if (!_unitListPanel)
        co_return;
    // Taken before the waits, because the view may be destroyed while the tweens run.
    auto life = Lifetime().Watch();
    SetPartActive(_unitListPanel->OwnerHandle(), true);
    if (_unitListCanvasGroup)
    {
        // Input switches at the start and the alpha follows, so a list that is sliding out takes
        // no more taps.
        _unitListCanvasGroup->SetInteractable(open);
        _unitListCanvasGroup->SetBlocksInput(open);
    }
    if (_unitListCoveredGroup)
    {
        _unitListCoveredGroup->SetInteractable(!open);
        _unitListCoveredGroup->SetBlocksInput(!open);
        (void)Engine::Ui::TweenAlpha(_unitListCoveredGroup, open ? 0.0f : 1.0f, UnitListFadeDuration)
            .SetUnscaled()
            .SetOwner(this);
    }
    const auto position = _unitListPanel->AnchoredPosition();
    auto slide = Engine::Ui::TweenAnchoredPosition(
                     _unitListPanel, {position.X, open ? UnitListShownY : UnitListHiddenY}, UnitListSlideDuration)
                     .SetEase(Engine::Ease::OutCubic)
                     .SetUnscaled()
                     .SetOwner(this);
    if (_unitListCanvasGroup)
    {
        auto fade = Engine::Ui::TweenAlpha(_unitListCanvasGroup, open ? 1.0f : 0.0f, UnitListFadeDuration)
                        .SetUnscaled()
                        .SetOwner(this);
        // Slide and fade have durations of their own, so both are awaited before the end state is
        // applied.
        co_await Engine::WhenAll(slide.Done(), fade.Done());
    }
    else
    {
        co_await slide.Done();
    }
    // The lifetime is tested first, since reading the generation needs a view that still exists.
    if (!life.expired() && generation == _unitListGeneration)
        ApplyUnitListState(open);
}

Engine::Task<> ArkGachaResultPopupView::ToggleUnitListAsync()
{
    return SetUnitListOpenAsync(!IsUnitListOpen());
}

// The cells that the screen's author placed, in their order; the first missing one ends them.
void ArkGachaResultPopupView::ReadSlots()
{
    // Both Awake and SlotCapacity call this, in whichever order; without the mark the cells would
    // be added twice.
    if (_slotsRead)
        return;
    _slotsRead = true;
    for (const auto* slot : {&_slot0, &_slot1, &_slot2, &_slot3, &_slot4})
    {
        if (!*slot)
            break;
        _slots.push_back(*slot);
    }
}

// Children without a RectTransform are passed over, so the result can be shorter than the child
// count. A missing layout gives an empty list.
std::vector<Engine::Vector2> ArkGachaResultPopupView::ReadPositions(const Engine::Handle<Engine::SceneObject>& layout)
{
    std::vector<Engine::Vector2> positions;
    if (!layout)
        return positions;
    for (std::size_t i = 0; i < layout->ChildCount(); ++i)
        if (auto rect = layout->Child(i)->GetComponent<Engine::Ui::RectTransform>())
            positions.push_back(rect->AnchoredPosition());
    return positions;
}

std::int32_t ArkGachaResultPopupView::SlotCapacity() const
{
    // Fills the list on first need from a const method, so the capacity is right even when it is
    // asked for before Awake.
    const_cast<ArkGachaResultPopupView*>(this)->ReadSlots();
    return static_cast<std::int32_t>(_slots.size());
}

std::int32_t ArkGachaResultPopupView::PrepareSlots(std::int32_t candidateCount)
{
    // With five cells, seven candidates give 5 and a negative count gives 0.
    const auto count = std::clamp(candidateCount, 0, SlotCapacity());
    // Runs over all cells, not just the first few, to switch off those left from a longer row:
    // after five and then three candidates, cells 3 and 4 go dark.
    for (std::int32_t i = 0; i < SlotCapacity(); ++i)
        if (_slots[static_cast<std::size_t>(i)])
            SetPartActive(_slots[static_cast<std::size_t>(i)]->OwnerHandle(), i < count);
    const auto& layout = count == 3 ? _positionsFor3Slots : count == 4 ? _positionsFor4Slots : _positionsFor5Slots;
    // One or two candidates have no placement, so their cells stay where they stand; the choice
    // above falls to the last layout for them but is not used.
    if (count < 3 || count > 5)
        return count;
    const auto positions = ReadPositions(layout);
    // A placement with too few points is ignored as a whole, so that a row is not moved in part,
    // and the card area keeps its height.
    if (positions.size() < static_cast<std::size_t>(count))
        return count;
    for (std::int32_t i = 0; i < count; ++i)
        if (auto* slot = GetSlot(i))
            slot->SetAnchoredPosition(positions[static_cast<std::size_t>(i)]);
    FitCardAreaTo(layout);
    return count;
}

// The card area takes the height of the placement in use: one row of three stands in a shorter area
// than the two rows of four or five, so that no empty band lies above and below a single row.
void ArkGachaResultPopupView::FitCardAreaTo(const Engine::Handle<Engine::SceneObject>& layout)
{
    if (!_cardArea || !layout)
        return;
    const auto placement = layout->GetComponent<Engine::Ui::RectTransform>();
    const auto area = _cardArea->GetComponent<Engine::Ui::RectTransform>();
    if (!placement || !area)
        return;
    const float height = placement->Size().Y;
    // Axis 1 is the vertical one, so the width is left alone.
    area->SetSizeWithCurrentAnchors(1, height);
    if (const auto element = _cardArea->GetComponent<Engine::Ui::LayoutElement>())
    {
        // Minimum and preferred height are set to the same value, so that a layout going by these
        // sizes arrives at the height just given.
        element->SetMinSize(1, height);
        element->SetPreferredSize(1, height);
    }
}

ArkGachaSlotView* ArkGachaResultPopupView::GetSlot(std::int32_t index) const
{
    if (index < 0 || index >= SlotCapacity())
        return nullptr;
    // Can be null even for a valid index, when the cell itself is gone, so callers test the
    // result.
    return _slots[static_cast<std::size_t>(index)].TryGet();
}

void ArkGachaResultPopupView::SetSlotsInteractable(bool interactable)
{
    // Cells that PrepareSlots has switched off are passed over and keep their former state.
    for (const auto& slot : _slots)
        if (slot && slot->Owner().IsActiveSelf())
            slot->SetInteractable(interactable);
}

void ArkGachaResultPopupView::SetSelectionOverlayVisible(bool visible)
{
    if (!_selectionOverlay)
        return;
    _selectionOverlay->SetAlpha(visible ? 1.0f : 0.0f);
    _selectionOverlay->SetBlocksInput(visible);
    _selectionOverlay->SetInteractable(visible);
}

bool ArkGachaResultPopupView::IsSelectionOverlayVisible() const
{
    // Goes by the input flag, which SetSelectionOverlayVisible sets together with the alpha.
    return _selectionOverlay && _selectionOverlay->BlocksInput();
}

void ArkGachaResultPopupView::ApplyRefreshButtonState(bool hasRefreshContext, bool refreshUsed, bool inProgress)
{
    if (!_refreshButton)
        return;
    // With a context and an unused refresh the button is shown, and a refresh in progress only
    // deadens it; once used, it is hidden.
    const bool shown = hasRefreshContext && !refreshUsed;
    SetPartActive(_refreshButton->OwnerHandle(), shown);
    _refreshButton->SetInteractable(shown && !inProgress);
}

void ArkGachaResultPopupView::ApplyRefreshAdIcon(bool adRequired)
{
    if (!_refreshAdIcon)
        return;
    const auto& source = adRequired ? _adActiveSprite : _adRemovedSprite;
    // The icon keeps its sprite when the source has none to give or the same one is already shown.
    if (!source || !source->Sprite() || source->Sprite() == _refreshAdIcon->Sprite())
        return;
    _refreshAdIcon->SetSprite(source->Sprite());
}

} // namespace Quellmark::Ui
