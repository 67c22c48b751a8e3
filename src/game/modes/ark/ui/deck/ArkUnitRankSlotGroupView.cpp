/*
 * Shows one rank row and passes a tap on its unlock offer to the caller together with the row's
 * level. Bind sets the level, the offer and the callback, while Slots hands out the card slots for
 * the caller to fill. Awake only wires the button, so neither of them depends on it.
 */
#include "game/modes/ark/ui/deck/ArkUnitRankSlotGroupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/modes/ark/ui/deck/ArkCardSlotView.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ArkUnitRankSlotGroupView> registrar{"ArkUnitRankSlotGroupView"};
} // namespace

void ArkUnitRankSlotGroupView::DescribeReferences(Engine::ReferenceList<ArkUnitRankSlotGroupView>& list)
{
    list.Optional("slot0", &ArkUnitRankSlotGroupView::_slot0);
    list.Optional("slot1", &ArkUnitRankSlotGroupView::_slot1);
    list.Optional("slot2", &ArkUnitRankSlotGroupView::_slot2);
    list.Optional("promotionSlot", &ArkUnitRankSlotGroupView::_promotionSlot);
    list.Optional("unlockOverlayRoot", &ArkUnitRankSlotGroupView::_unlockOverlayRoot);
    list.Optional("unlockButton", &ArkUnitRankSlotGroupView::_unlockButton);
    list.Optional("unlockCostText", &ArkUnitRankSlotGroupView::_unlockCostText);
    list.Optional("rankText", &ArkUnitRankSlotGroupView::_rankText);
}

// The presenter fills rows that have not woken yet, so the slots are gathered on first need.
const std::vector<Engine::Handle<ArkCardSlotView>>& ArkUnitRankSlotGroupView::Slots()
{
    if (!_slotsGathered)
    {
        _slotsGathered = true;
        // Slots the layout lacks are left out, so positions can shift: without _slot1 the
        // promotion slot comes at index 2 and not 3.
        for (const auto& slot : {_slot0, _slot1, _slot2, _promotionSlot})
            if (slot)
                _slots.push_back(slot);
    }
    return _slots;
}

void ArkUnitRankSlotGroupView::Awake()
{
    ButtonBinding::Bind(_unlockButton, {this, &ArkUnitRankSlotGroupView::OnUnlockClicked});
}

void ArkUnitRankSlotGroupView::OnDestroy()
{
    ButtonBinding::Unbind(_unlockButton, {this, &ArkUnitRankSlotGroupView::OnUnlockClicked});
    _onUnlock = {};
}

void ArkUnitRankSlotGroupView::Bind(std::int32_t rankLevel, bool unlocked, bool showUnlock, std::int32_t cost,
                                    Engine::Callback<void(std::int32_t)> onUnlock)
{
    _rankLevel = rankLevel;
    _onUnlock = std::move(onUnlock);
    SetPlainText(_rankText, std::to_string(rankLevel));
    // An unlocked row makes no offer even if showUnlock is true. The price is written only with
    // the offer, as the overlay is otherwise hidden.
    const bool offer = showUnlock && !unlocked;
    SetPartActive(_unlockOverlayRoot, offer);
    if (_unlockButton)
        _unlockButton->SetInteractable(offer);
    if (offer)
        SetPlainText(_unlockCostText, std::to_string(cost));
}

bool ArkUnitRankSlotGroupView::IsUnlockShown() const
{
    // Goes by the overlay's own switch, so it does not tell whether the row around it is visible.
    return _unlockOverlayRoot && _unlockOverlayRoot->IsActiveSelf();
}

void ArkUnitRankSlotGroupView::OnUnlockClicked()
{
    // The copy keeps the callback alive if its answer binds this row again.
    if (auto callback = _onUnlock)
        callback(_rankLevel);
}

} // namespace Quellmark::Ui
