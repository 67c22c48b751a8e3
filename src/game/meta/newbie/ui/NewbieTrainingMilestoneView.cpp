/*
 * Shows one tier of the points track: its threshold, its progress bar, its reached or locked box
 * and its rewards. Setup must come first, as it stores the thresholds and builds the reward slots;
 * ApplyProgress and ApplyRewardStates then refresh them in place without building anew. A claim
 * goes back out through the callback given to Setup, as tier index and track index. The slots and
 * their track indices are kept in two parallel lists that must grow and empty together.
 */
#include "game/meta/newbie/ui/NewbieTrainingMilestoneView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/data/types/RewardItem.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/tracks/RewardSlotView.h"

#include <algorithm>

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<NewbieTrainingMilestoneView> registrar{"NewbieTrainingMilestoneView"};

constexpr float PunchStartScale = 0.7f;
constexpr float PunchPeakScale = 1.15f;
constexpr float PunchInSeconds = 0.12f;
constexpr float PunchOutSeconds = 0.15f;

// Fills just one kind of reward, a box before a unit and a unit before a plain type. With
// RandomBoxId 2 and UnitConfigId 5 the item becomes box 2 and the unit is dropped; the amount is
// copied in every case.
RewardItem ToRewardItem(const PassRewardSnapshot& reward)
{
    RewardItem item;
    item.Amount = reward.RewardAmount;
    if (reward.RandomBoxId >= 1)
        item.RandomBoxId = reward.RandomBoxId;
    else if (reward.UnitConfigId > 0)
        item.UnitConfigId = reward.UnitConfigId;
    else
        item.Type = reward.RewardType;
    return item;
}

} // namespace

void NewbieTrainingMilestoneView::DescribeReferences(Engine::ReferenceList<NewbieTrainingMilestoneView>& list)
{
    list.Optional("progressBar", &NewbieTrainingMilestoneView::_progressBar);
    list.Optional("pointText", &NewbieTrainingMilestoneView::_pointText);
    list.Optional("freeRewards", &NewbieTrainingMilestoneView::_freeRewards);
    list.Optional("premiumRewards", &NewbieTrainingMilestoneView::_premiumRewards);
    list.Optional("rewardTemplate", &NewbieTrainingMilestoneView::_rewardTemplate);
    list.Optional("unlockedBox", &NewbieTrainingMilestoneView::_unlockedBox);
    list.Optional("lockedBox", &NewbieTrainingMilestoneView::_lockedBox);
    list.Optional("finalLockedBox", &NewbieTrainingMilestoneView::_finalLockedBox);
}

// The track runs from its right end, where the first tier stands, so each bar fills from the right.
void NewbieTrainingMilestoneView::Awake()
{
    if (!_progressBar)
        return;
    auto fill = _progressBar->Fill();
    fill.Origin = Engine::FillOrigin::Right;
    _progressBar->SetFill(fill);
}

// Gives the filled share of the stretch between the previous threshold and this one. With
// thresholds 20 and 50, a total of 35 gives 15 / 30 = 0.5, a total of 10 gives 0 and one of 80
// gives 1. A span below 1 counts as full whatever the total, which also avoids dividing by zero.
// The casts come before the subtraction, so it cannot overflow as integers might.
float NewbieTrainingMilestoneView::ProgressTarget(std::int32_t totalPoints, std::int32_t requiredPoints,
                                                  std::int32_t prevRequiredPoints)
{
    const auto span = static_cast<float>(requiredPoints) - static_cast<float>(prevRequiredPoints);
    if (span < 1)
        return 1;
    const auto gained = std::max(0.0f, static_cast<float>(totalPoints) - static_cast<float>(prevRequiredPoints));
    return std::clamp(gained / span, 0.0f, 1.0f);
}

void NewbieTrainingMilestoneView::Setup(std::int32_t tierIndex, std::int32_t requiredPoints,
                                        std::int32_t prevRequiredPoints, bool isFinal,
                                        const std::vector<PassRewardSnapshot>& rewards,
                                        Engine::Callback<void(std::int32_t, std::int32_t)> onRewardClicked)
{
    // Stored before any slot is built, because CreateRewardItem uses the tier index in the ids it
    // sets.
    _tierIndex = tierIndex;
    _requiredPoints = requiredPoints;
    _prevRequiredPoints = prevRequiredPoints;
    _isFinal = isFinal;
    _onRewardClicked = std::move(onRewardClicked);
    SetPlainText(_pointText, std::to_string(requiredPoints));
    // Done before the template check, so slots of an earlier Setup go even when no new ones can be
    // made.
    ClearRewardItems();
    if (!_rewardTemplate)
        return;
    for (const auto& reward : rewards)
        CreateRewardItem(reward);
}

void NewbieTrainingMilestoneView::ClearRewardItems()
{
    for (auto& item : _rewardItems)
        if (item)
            item->Owner().Destroy();
    // Both lists are emptied together, as an index into one is used for the other.
    _rewardItems.clear();
    _rewardTracks.clear();
}

void NewbieTrainingMilestoneView::CreateRewardItem(const PassRewardSnapshot& reward)
{
    // Track 0 goes under the free rewards, 1 and up under the premium ones. If that parent is
    // absent the reward is skipped before either list grows, so the two stay aligned.
    const auto& parent = reward.TrackIndex < 1 ? _freeRewards : _premiumRewards;
    if (!parent)
        return;
    auto object = Engine::SceneObject::Clone(_rewardTemplate->OwnerHandle(), parent);
    object->Transform().SetLocalScale({1, 1});
    object->Transform().SetLocalPosition({0, 0, 0});
    // For tier 3 on track 1 the id is "reward3_1".
    object->SetId("reward" + std::to_string(_tierIndex) + "_" + std::to_string(reward.TrackIndex));
    auto item = object->GetComponent<RewardSlotView>();
    // Taken before the push, so it is the position this slot is about to get: 2 for the third
    // slot. The callback keeps this number and looks the track up when tapped.
    const auto index = _rewardItems.size();
    item->ClaimRequested.Add({this, [this, index] { OnItemClaim(index); }});
    _rewardItems.push_back(item);
    _rewardTracks.push_back(reward.TrackIndex);
    item->Show(ToRewardItem(reward), reward.State);
    // The track counts every reward, units too, where the other reward lists show a unit alone.
    if (reward.RandomBoxId < 1 && reward.UnitConfigId > 0 && item->Icon())
        item->Icon()->SetUnitData(reward.UnitConfigId, {}, reward.RewardAmount);
}

// Turns a slot position into its track. A position past the end or an empty callback makes the tap
// do nothing.
void NewbieTrainingMilestoneView::OnItemClaim(std::size_t item)
{
    if (item < _rewardTracks.size() && _onRewardClicked)
        _onRewardClicked(_tierIndex, _rewardTracks[item]);
}

void NewbieTrainingMilestoneView::ApplyProgress(std::int32_t totalPoints, bool animate)
{
    const bool reached = totalPoints >= _requiredPoints;
    UpdateLevelBox(reached);
    // Punches only on the call that takes the tier from not reached to reached, so _wasReached
    // must be updated after this test. Further points on a reached tier move no box.
    if (reached && animate && !_wasReached && _unlockedBox)
        UiAnimationUtility::PlayPunchScale(_unlockedBox->GetComponent<Engine::Ui::RectTransform>(), PunchStartScale,
                                           PunchPeakScale, PunchInSeconds, PunchOutSeconds, this);
    _wasReached = reached;
    if (_progressBar)
        UiAnimationUtility::FillAmountTo(_progressBar,
                                         ProgressTarget(totalPoints, _requiredPoints, _prevRequiredPoints),
                                         animate ? ProgressTweenSeconds : 0.0f);
}

// For any input exactly one of the three conditions holds, so the boxes never overlap: reached,
// locked, or locked as the final tier.
void NewbieTrainingMilestoneView::UpdateLevelBox(bool isReached)
{
    SetPartActive(_unlockedBox, isReached);
    SetPartActive(_lockedBox, !isReached && !_isFinal);
    SetPartActive(_finalLockedBox, !isReached && _isFinal);
}

// Matches by track index and not by position, so the list may come in another order than at Setup.
// A slot whose track is not in the list keeps its state, and no slot is added or removed.
void NewbieTrainingMilestoneView::ApplyRewardStates(const std::vector<PassRewardSnapshot>& rewards)
{
    for (std::size_t i = 0; i < _rewardItems.size(); ++i)
    {
        auto found = std::ranges::find(rewards, _rewardTracks[i], &PassRewardSnapshot::TrackIndex);
        if (found != rewards.end() && _rewardItems[i])
            _rewardItems[i]->SetState(found->State);
    }
}

// Aims at the points label when there is one, otherwise at the whole view.
Engine::Handle<Engine::Ui::RectTransform> NewbieTrainingMilestoneView::FlyTargetRect() const
{
    if (_pointText)
        return Engine::Handle<Engine::Ui::RectTransform>(&_pointText->ElementRect());
    return Owner().GetComponent<Engine::Ui::RectTransform>();
}

float NewbieTrainingMilestoneView::ProgressShown() const
{
    return _progressBar ? _progressBar->FillAmount() : 0.0f;
}

bool NewbieTrainingMilestoneView::IsReachedBoxShown() const
{
    return _unlockedBox && _unlockedBox->IsActiveSelf();
}

void NewbieTrainingMilestoneView::OnDestroy()
{
    // The box punch is started with this view as its last argument and the fill runs on the bar,
    // so each needs its own KillAll.
    UiAnimationUtility::KillAll(this);
    if (_progressBar)
        UiAnimationUtility::KillAll(_progressBar);
    // Drops the callback along with whatever it captured, so OnItemClaim finds it empty from here
    // on.
    _onRewardClicked = {};
}

} // namespace Quellmark
