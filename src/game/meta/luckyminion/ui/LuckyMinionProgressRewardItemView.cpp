/*
 * Shows one milestone reward and passes a tap on its claim button to the listeners of Clicked.
 * SetData fills in the reward and the spins it needs, SetState sets the overlays and decides who
 * takes a tap, and SetSegmentProgress moves the bar. The view does not claim anything itself: it
 * sends out the id and waits for its owner to call SetState again.
 */
#include "game/meta/luckyminion/ui/LuckyMinionProgressRewardItemView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

#include <algorithm>
#include <string>

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<LuckyMinionProgressRewardItemView> registrar{"LuckyMinionProgressRewardItemView"};
} // namespace

void LuckyMinionProgressRewardItemView::DescribeReferences(
    Engine::ReferenceList<LuckyMinionProgressRewardItemView>& list)
{
    list.Optional("icon", &LuckyMinionProgressRewardItemView::_icon);
    list.Optional("requiredSpinsText", &LuckyMinionProgressRewardItemView::_requiredSpinsText);
    list.Optional("unavailableOverlay", &LuckyMinionProgressRewardItemView::_unavailableOverlay);
    list.Optional("availableOverlay", &LuckyMinionProgressRewardItemView::_availableOverlay);
    list.Optional("claimedOverlay", &LuckyMinionProgressRewardItemView::_claimedOverlay);
    list.Optional("segmentSlider", &LuckyMinionProgressRewardItemView::_segmentSlider);
    list.Optional("claimButton", &LuckyMinionProgressRewardItemView::_claimButton);
    list.Optional("iconRaycastGroup", &LuckyMinionProgressRewardItemView::_iconRaycastGroup);
}

void LuckyMinionProgressRewardItemView::Awake()
{
    ButtonBinding::Bind(_claimButton, {this, &LuckyMinionProgressRewardItemView::OnClaimClicked});
}

void LuckyMinionProgressRewardItemView::OnDestroy()
{
    // Must name the same object and method as the binding in Awake to undo it.
    ButtonBinding::Unbind(_claimButton, {this, &LuckyMinionProgressRewardItemView::OnClaimClicked});
    _clicked.Clear();
}

void LuckyMinionProgressRewardItemView::SetData(std::int32_t rewardId, StageRewardType rewardType, std::int32_t amount,
                                                std::int32_t requiredSpins, std::int32_t randomBoxId)
{
    _rewardId = rewardId;
    if (_icon)
    {
        // A box id of 1 or more wins over the reward type, and a box is shown with an amount of at
        // least 1.
        if (randomBoxId >= 1)
            _icon->SetRandomBoxData(randomBoxId, std::max(1, amount));
        else
            _icon->SetData(rewardType, amount);
    }
    SetPlainText(_requiredSpinsText, std::to_string(requiredSpins));
}

// The flags are used as given: neither one shows the unavailable overlay, and both together would
// show the available and claimed overlays at once.
void LuckyMinionProgressRewardItemView::SetState(bool claimed, bool canClaim)
{
    _isClaimed = claimed;
    _isClaimable = canClaim;
    SetPartActive(_unavailableOverlay, !claimed && !canClaim);
    SetPartActive(_availableOverlay, canClaim);
    SetPartActive(_claimedOverlay, claimed);
    if (_claimButton)
        _claimButton->SetInteractable(canClaim);
    // While the reward can be claimed the icon lets input through to the claim button; otherwise
    // it takes the tap itself.
    if (_iconRaycastGroup)
        _iconRaycastGroup->SetBlocksInput(!canClaim);
}

void LuckyMinionProgressRewardItemView::SetSegmentProgress(float normalized)
{
    // Values outside 0 to 1 are cut off, so 1.4 fills the bar, and the slider's listeners are not
    // told.
    if (_segmentSlider)
        _segmentSlider->SetValueWithoutNotify(std::clamp(normalized, 0.0f, 1.0f));
}

void LuckyMinionProgressRewardItemView::OnClaimClicked()
{
    _clicked.Invoke(_rewardId);
}

} // namespace Quellmark::Ui
