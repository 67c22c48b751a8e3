/*
 * Shows one reward and decides what a tap on it does. Show keeps a copy of the reward, hands it to
 * the icon and lets SetState switch the overlays. The icon's click signals bound in Awake all end
 * in OnIconTapped, which goes by the stored state and reward, either asking for the claim or
 * opening a detail. Hide drops the reward, so taps do nothing until the next Show.
 */
#include "game/ui/kit/tracks/RewardSlotView.h"

#include "engine/scene/SceneObject.h"
#include "game/data/types/RewardItem.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/rewards/ArkModuleDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RelicDetailIconBinder.h"
#include "game/ui/kit/rewards/UnitDetailIconBinder.h"

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<RewardSlotView> registrar{"RewardSlotView"};

// Ids count as set from 1 up. With a Type other than None and all six ids at 0 the reward is
// plain; the same reward with RelicId 5 is not, and its tap goes to the relic's detail.
bool IsPlainKind(const RewardItem& reward)
{
    return reward.UnitConfigId < 1 && reward.RelicId < 1 && reward.SkillConfigId < 1 && reward.ArkModuleId < 1 &&
           reward.RandomBoxId < 1 && reward.SkinId < 1 && reward.Type != StageRewardType::None;
}

} // namespace

void RewardSlotView::DescribeReferences(Engine::ReferenceList<RewardSlotView>& list)
{
    list.Required("icon", &RewardSlotView::_icon);
    list.Optional("claimableMark", &RewardSlotView::_claimableMark);
    list.Optional("claimableGlow", &RewardSlotView::_claimableGlow);
    list.Optional("completedOverlay", &RewardSlotView::_completedOverlay);
    list.Optional("trackLockedOverlay", &RewardSlotView::_trackLockedOverlay);
    list.Optional("lockedOverlay", &RewardSlotView::_lockedOverlay);
}

void RewardSlotView::Awake()
{
    // A second Awake must not add the handlers again, or one tap would raise the claim twice.
    if (_bound)
        return;
    _bound = true;
    _icon->Clicked.Add({this, &RewardSlotView::OnIconTappedWith<StageRewardType>});
    // These signals carry an id, which OnIconTappedWith drops: the tap is answered from the stored
    // reward.
    for (auto* list : {&_icon->UnitClicked, &_icon->RelicClicked, &_icon->SkillClicked, &_icon->ArkModuleClicked,
                       &_icon->RandomBoxClicked, &_icon->SkinClicked})
        list->Add({this, &RewardSlotView::OnIconTappedWith<std::int32_t>});
}

void RewardSlotView::OnDestroy()
{
    ClaimRequested.Clear();
    DetailRequested.Clear();
}

void RewardSlotView::Show(const RewardItem& reward, PassTierState state)
{
    // The slot works on its own copy, so clearing the module id below leaves the caller's reward
    // as it was.
    _reward = std::make_shared<RewardItem>(reward);
    // A module without a picture shows, and opens, the next kind of reward that the item holds.
    if (_reward->ArkModuleId >= 1 && !ArkModuleDetailBinder::IconAddress(_reward->ArkModuleId))
        _reward->ArkModuleId = 0;
    _hasReward = true;
    SetPartActive(OwnerHandle(), true);
    _icon->SetData(*_reward);
    SetState(state);
}

void RewardSlotView::SetState(PassTierState state)
{
    _state = state;
    SetPartActive(_claimableMark, state == PassTierState::Claimable);
    SetPartActive(_claimableGlow, state == PassTierState::Claimable);
    SetPartActive(_completedOverlay, state == PassTierState::Completed);
    SetPartActive(_trackLockedOverlay, state == PassTierState::TrackLocked);
    SetPartActive(_lockedOverlay, _dimsNotReached && state == PassTierState::Locked);
}

void RewardSlotView::SetDimsNotReached(bool dims)
{
    _dimsNotReached = dims;
    // Applies the current state again, so the dim changes at once on a slot already shown.
    SetState(_state);
}

void RewardSlotView::Hide()
{
    _hasReward = false;
    _reward.reset();
    SetPartActive(OwnerHandle(), false);
}

void RewardSlotView::OnIconTapped()
{
    if (!_hasReward || !_reward)
        return;
    if (_state == PassTierState::Claimable)
    {
        ClaimRequested.Invoke();
        return;
    }
    // A copy: the handler may show this slot another reward.
    const auto reward = *_reward;
    // The order decides when several ids are set: with ArkModuleId 3 and UnitConfigId 7, module 3
    // opens, but if it has no picture Show has set its id to 0 and unit 7 opens. A skill or a skin
    // alone falls through to DetailRequested.
    if (reward.ArkModuleId >= 1)
        ArkModuleDetailBinder::Show(reward.ArkModuleId);
    else if (reward.RandomBoxId >= 1)
        RandomBoxDetailIconBinder::Show(reward.RandomBoxId, reward.Amount);
    else if (reward.UnitConfigId >= 1)
        UnitDetailIconBinder::Show(reward.UnitConfigId);
    else if (IsPlainKind(reward))
        CurrencyDetailBinder::Show(reward.Type, reward.Amount);
    else if (reward.RelicId >= 1)
        RelicDetailIconBinder::Show(reward.RelicId);
    else
        DetailRequested.Invoke(reward);
}

} // namespace Quellmark
