/*
 * Keeps the ring of slot views, turns slot indices into calls on them, and writes the spin costs,
 * the spin count and the state of the buttons. Awake fills the ring from the slot root's children,
 * so calls that name a slot find one only after it. Slot lookups share one bounds-checked helper,
 * and a missing slot or button is skipped. A spin hands the ring, the target and the stored
 * weights to a single animator, built on first use and then kept.
 */
#include "game/meta/luckyminion/ui/LuckyMinionBoardView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/meta/luckyminion/ui/LuckyMinionBoardSlotView.h"
#include "game/ui/kit/ButtonBinding.h"

#include <string>

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<LuckyMinionBoardView> registrar{"LuckyMinionBoardView"};
} // namespace

void LuckyMinionBoardView::DescribeReferences(Engine::ReferenceList<LuckyMinionBoardView>& list)
{
    list.Optional("slots", &LuckyMinionBoardView::_slotRoot);
    list.Optional("spinButton", &LuckyMinionBoardView::_spinButton);
    list.Optional("multiSpinButton", &LuckyMinionBoardView::_multiSpinButton);
    list.Optional("spinButtonImage", &LuckyMinionBoardView::_spinButtonImage);
    list.Optional("multiSpinButtonImage", &LuckyMinionBoardView::_multiSpinButtonImage);
    list.Optional("spinCostText", &LuckyMinionBoardView::_spinCostText);
    list.Optional("multiSpinCostText", &LuckyMinionBoardView::_multiSpinCostText);
    list.Optional("totalSpinCountText", &LuckyMinionBoardView::_totalSpinCountText);
}

// The ring's slots are the slot views under it, in their order.
void LuckyMinionBoardView::Awake()
{
    // A ring that is already filled is left alone, so slot indices keep their meaning.
    if (_slotRoot && _slots.empty())
        _slots = _slotRoot->GetComponentsInChildren<LuckyMinionBoardSlotView>(true);
}

LuckyMinionBoardSpinAnimator& LuckyMinionBoardView::Animator()
{
    // The settings are copied from the fields at this moment; a later change to a field does not
    // reach an animator that already exists.
    if (!_animator)
        _animator = std::make_shared<LuckyMinionBoardSpinAnimator>(LuckyMinionBoardSpinAnimator::Settings{
            .InitialInterval = _initialInterval,
            .FinalInterval = _finalInterval,
            .MinCycles = _minCycles,
            .MaxCycles = _maxCycles,
            .MinDuration = _minDuration,
            .MaxDuration = _maxDuration,
        });
    return *_animator;
}

LuckyMinionBoardSlotView* LuckyMinionBoardView::SlotAt(std::int32_t slotIndex) const
{
    // With 8 slots, -1 and 8 both give null, as does an empty handle within the range.
    if (slotIndex < 0 || slotIndex >= static_cast<std::int32_t>(_slots.size()))
        return nullptr;
    const auto& slot = _slots[static_cast<std::size_t>(slotIndex)];
    return slot ? slot.TryGet() : nullptr;
}

void LuckyMinionBoardView::SetSlotData(std::int32_t slotIndex, StageRewardType rewardType, std::int32_t amount,
                                       std::int32_t randomBoxId)
{
    auto* slot = SlotAt(slotIndex);
    if (!slot)
        return;
    // Box ids start at 1. Anything lower means a plain reward shown by type and amount; with a box
    // the reward type is ignored.
    if (randomBoxId < 1)
        slot->SetData(rewardType, amount);
    else
        slot->SetRandomBoxData(randomBoxId, amount);
}

void LuckyMinionBoardView::SetSpinCosts(std::int32_t singleCost, std::int32_t multiCost)
{
    SetPlainText(_spinCostText, std::to_string(singleCost));
    SetPlainText(_multiSpinCostText, std::to_string(multiCost));
}

void LuckyMinionBoardView::SetTotalSpinCount(std::int32_t totalSpins)
{
    SetPlainText(_totalSpinCountText, std::to_string(totalSpins));
}

void LuckyMinionBoardView::SetSpinButtonsInteractable(bool interactable)
{
    // Dimming halves the colour channels but leaves alpha at 1, so disabled buttons stay opaque.
    const auto tint = interactable ? Engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : DimColor;
    for (const auto* button : {&_spinButton, &_multiSpinButton})
        if (*button)
            (*button)->SetInteractable(interactable);
    for (const auto* image : {&_spinButtonImage, &_multiSpinButtonImage})
        if (*image)
            (*image)->SetColor(tint);
}

Engine::Task<> LuckyMinionBoardView::PlaySpinAnimationAsync(std::int32_t targetSlotIndex,
                                                            Engine::CancellationToken token)
{
    // The animator lives as long as the board, and this walk holds it.
    Animator();
    auto animator = _animator;
    // The ring and the weights are passed by value, so a SetSlotWeights call during the walk
    // affects only the next one.
    co_await animator->PlayAsync(_slots, targetSlotIndex, _slotWeights, std::move(token));
}

void LuckyMinionBoardView::PlayRewardVfx(std::int32_t slotIndex)
{
    if (auto* slot = SlotAt(slotIndex))
        slot->PlayRewardVfx();
}

void LuckyMinionBoardView::ResetAllSlotStates()
{
    // The whole ring is reset, because a walk can be cancelled on whichever slot it has reached.
    for (const auto& slot : _slots)
        if (slot)
            slot->ResetState();
}

} // namespace Quellmark::Ui
