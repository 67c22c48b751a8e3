/*
 * Draws one reward slot from the status given to Bind, which keeps a copy so that a click handler
 * can read it back through Status(). The touch button is hooked in Awake and unhooked in
 * OnDestroy, and a touch hands the cell itself to the subscribers, so one handler can serve many
 * cells.
 */
#include "game/modes/horde/ui/HordeRewardItemView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<HordeRewardItemView> registrar{"HordeRewardItemView"};
} // namespace

void HordeRewardItemView::DescribeReferences(Engine::ReferenceList<HordeRewardItemView>& list)
{
    list.Optional("rewardIcon", &HordeRewardItemView::_rewardIcon);
    list.Optional("requiredProgressText", &HordeRewardItemView::_requiredProgressText);
    list.Optional("lockedOverlay", &HordeRewardItemView::_lockedOverlay);
    list.Optional("claimableOverlay", &HordeRewardItemView::_claimableOverlay);
    list.Optional("claimedOverlay", &HordeRewardItemView::_claimedOverlay);
    list.Optional("nextConnectorActive", &HordeRewardItemView::_nextConnectorActive);
    list.Optional("nextConnectorInactive", &HordeRewardItemView::_nextConnectorInactive);
    list.Optional("touchButton", &HordeRewardItemView::_touchButton);
}

void HordeRewardItemView::Awake()
{
    ButtonBinding::Bind(_touchButton, {this, &HordeRewardItemView::OnTouched});
}

void HordeRewardItemView::OnDestroy()
{
    ButtonBinding::Unbind(_touchButton, {this, &HordeRewardItemView::OnTouched});
    _clicked.Clear();
}

void HordeRewardItemView::Bind(const HordeRewardSlotStatus& status, const std::string& requiredLabel,
                               bool showNextConnector, bool nextActive)
{
    _status = status;
    if (_rewardIcon)
    {
        // A box id of 1 or more wins over the currency fields. The box count is raised to at least
        // 1, so box 7 with amount 0 shows as one box, while a currency amount passes through
        // unchanged.
        if (status.RandomBoxId >= 1)
            _rewardIcon->SetRandomBoxData(status.RandomBoxId, std::max(1, status.RewardAmount));
        else
            _rewardIcon->SetData(status.RewardType, status.RewardAmount);
    }
    SetPlainText(_requiredProgressText, requiredLabel);
    SetPartActive(_lockedOverlay, status.State == HordeRewardSlotState::Locked);
    SetPartActive(_claimableOverlay, status.State == HordeRewardSlotState::Claimable);
    SetPartActive(_claimedOverlay, status.State == HordeRewardSlotState::Claimed);
    // At most one of the two connectors is on: showNextConnector gates both, and nextActive picks
    // between them.
    SetPartActive(_nextConnectorActive, showNextConnector && nextActive);
    SetPartActive(_nextConnectorInactive, showNextConnector && !nextActive);
}

void HordeRewardItemView::OnTouched()
{
    _clicked.Invoke(this);
}

} // namespace Quellmark::Ui
