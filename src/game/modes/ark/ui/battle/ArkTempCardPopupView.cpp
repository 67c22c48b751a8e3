/*
 * Holds up to four card cells and arranges them for the size of the offer. Awake collects the
 * cells the layout names and reads two sets of places from marker objects; PrepareSlots then shows
 * as many cells as are needed and moves them to the matching set. The other methods act on the
 * prepared cells, the overlay and the label, and tolerate parts the layout leaves out.
 */
#include "game/modes/ark/ui/battle/ArkTempCardPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/modes/ark/ui/shop/ArkGachaSlotView.h"
#include "game/ui/kit/LocalizedTextView.h"
#include "game/ui/kit/UiAnimationUtility.h"

#include <algorithm>

namespace Quellmark::Ui {

void ArkTempCardPopupView::DescribeReferences(Engine::ReferenceList<ArkTempCardPopupView>& list)
{
    list.Optional("card0", &ArkTempCardPopupView::_card0);
    list.Optional("card1", &ArkTempCardPopupView::_card1);
    list.Optional("card2", &ArkTempCardPopupView::_card2);
    list.Optional("card3", &ArkTempCardPopupView::_card3);
    list.Optional("places3", &ArkTempCardPopupView::_places3);
    list.Optional("places4", &ArkTempCardPopupView::_places4);
    list.Optional("descriptionLabel", &ArkTempCardPopupView::_descriptionLabel);
    list.Optional("selectionOverlay", &ArkTempCardPopupView::_selectionOverlay);
    list.Optional("selectFlyTarget", &ArkTempCardPopupView::_selectFlyTarget);
}

void ArkTempCardPopupView::Awake()
{
    _slots.clear();
    // Missing cells are skipped and the rest close up: without card1, card2 becomes slot 1. Slot
    // indices are therefore positions in this list, not the numbers in the layout's names.
    for (const auto* card : {&_card0, &_card1, &_card2, &_card3})
        if (*card)
            _slots.push_back(*card);
    _positionsFor3Slots = PlacesUnder(_places3);
    _positionsFor4Slots = PlacesUnder(_places4);
    // The layout's own places of the cells are those of four.
    for (std::size_t i = 0; i < _slots.size() && i < _positionsFor4Slots.size(); ++i)
        if (_slots[i])
            _slots[i]->SetAnchoredPosition(_positionsFor4Slots[i]);
}

std::vector<Engine::Vector2> ArkTempCardPopupView::PlacesUnder(const Engine::Handle<Engine::SceneObject>& markers)
{
    // Places follow the order of the markers' children, and a child without a RectTransform is
    // left out, which shifts the later ones forward.
    std::vector<Engine::Vector2> places;
    if (markers)
        for (std::size_t i = 0; i < markers->ChildCount(); ++i)
            if (auto rect = markers->Child(i)->GetComponent<Engine::Ui::RectTransform>())
                places.push_back(rect->AnchoredPosition());
    return places;
}

void ArkTempCardPopupView::OnDestroy()
{
    UiAnimationUtility::KillAll(this);
}

std::int32_t ArkTempCardPopupView::PrepareSlots(std::int32_t candidateCount)
{
    // With four cells, an offer of three shows slots 0 to 2 at the places for three and hides slot
    // 3; an offer of six is cut to four.
    const auto usable = std::clamp(candidateCount, 0, SlotCapacity());
    const auto* positions = ResolvePositions(usable);
    for (std::int32_t i = 0; i < SlotCapacity(); ++i)
    {
        const auto& slot = _slots[static_cast<std::size_t>(i)];
        if (!slot)
            continue;
        const bool shown = i < usable;
        slot->Owner().SetActive(shown);
        // The index stays in range because ResolvePositions returns a set only if it has at least
        // as many places as cells shown.
        if (shown && positions)
            slot->SetAnchoredPosition((*positions)[static_cast<std::size_t>(i)]);
    }
    return usable;
}

Engine::Handle<ArkGachaSlotView> ArkTempCardPopupView::GetSlot(std::int32_t index) const
{
    if (index < 0 || index >= SlotCapacity())
        return {};
    return _slots[static_cast<std::size_t>(index)];
}

void ArkTempCardPopupView::SetSlotsInteractable(bool interactable)
{
    // Cells hidden by PrepareSlots are passed over and keep the setting they had.
    for (const auto& slot : _slots)
        if (slot && slot->Owner().IsActiveSelf())
            slot->SetInteractable(interactable);
}

void ArkTempCardPopupView::SetSelectionOverlayVisible(bool visible)
{
    if (!_selectionOverlay)
        return;
    _selectionOverlay->SetAlpha(visible ? 1.0f : 0.0f);
    // This flag also serves as the overlay's state, which IsSelectionOverlayVisible reads back.
    _selectionOverlay->SetBlocksInput(visible);
    _selectionOverlay->SetInteractable(visible);
}

bool ArkTempCardPopupView::IsSelectionOverlayVisible() const
{
    return _selectionOverlay && _selectionOverlay->BlocksInput();
}

void ArkTempCardPopupView::SetDescriptionLabel(std::string key, std::vector<Engine::FormatArg> args)
{
    if (!_descriptionLabel)
        return;
    // Replaces the earlier arguments even with an empty list, so the countdown's number does not
    // stay behind with the usual text.
    _descriptionLabel->SetFormatArgs(std::move(args));
    _descriptionLabel->SetKey(std::move(key));
}

const std::vector<Engine::Vector2>* ArkTempCardPopupView::ResolvePositions(std::int32_t usable) const
{
    if (usable == 4 && _positionsFor4Slots.size() >= 4)
        return &_positionsFor4Slots;
    if (usable == 3 && _positionsFor3Slots.size() >= 3)
        return &_positionsFor3Slots;
    // Other counts, or a set with too few markers, have no places of their own: the cells stay
    // where they were last put.
    return nullptr;
}

} // namespace Quellmark::Ui
