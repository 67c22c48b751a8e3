/*
 * Fills one tier of a reward track from a RewardTrackTier. The lanes are found on first use among
 * the children of the lane list and kept in two vectors that share one index, the slot and its
 * track. Show looks up each lane's reward by track number, then sets the gauge pieces, the level
 * box and the dim. A slot's claim comes back through OnLaneClaim, which adds the index of the tier
 * shown last.
 */
#include "game/ui/kit/tracks/RewardTrackTierView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/tracks/RewardLane.h"
#include "game/ui/kit/tracks/RewardSlotView.h"

#include <algorithm>

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<RewardTrackTierView> registrar{"RewardTrackTierView"};

} // namespace

void RewardTrackTierView::DescribeReferences(Engine::ReferenceList<RewardTrackTierView>& list)
{
    list.Optional("levelText", &RewardTrackTierView::_levelText);
    list.Optional("notReachedOverlay", &RewardTrackTierView::_notReachedOverlay);
    list.Optional("topGaugeBack", &RewardTrackTierView::_topGaugeBack);
    list.Optional("topGaugeFill", &RewardTrackTierView::_topGaugeFill);
    list.Optional("bottomGaugeBack", &RewardTrackTierView::_bottomGaugeBack);
    list.Optional("bottomGaugeFill", &RewardTrackTierView::_bottomGaugeFill);
    list.Optional("lockedLevelBox", &RewardTrackTierView::_lockedLevelBox);
    list.Optional("unlockedLevelBox", &RewardTrackTierView::_unlockedLevelBox);
    list.Required("lanes", &RewardTrackTierView::_laneList);
}

// Scans the children until it has found some and then returns the kept list, so a lane added later
// is not picked up. The claim handlers are added in the same pass, hence once per slot.
const std::vector<Engine::Handle<RewardSlotView>>& RewardTrackTierView::Lanes()
{
    if (_lanes.empty())
    {
        for (std::size_t i = 0; i < _laneList->ChildCount(); ++i)
        {
            const auto lane = _laneList->Child(i);
            const auto named = lane->GetComponent<RewardLane>();
            // A child without a slot is stored too, as an empty handle, to keep both vectors in
            // step; users of the list have to check for it.
            _lanes.push_back(lane->GetComponentInChildren<RewardSlotView>(true));
            // Without a RewardLane the position counts: the third child shows track 2.
            _laneTracks.push_back(named ? named->TrackIndex() : static_cast<std::int32_t>(i));
        }
        for (std::size_t i = 0; i < _lanes.size(); ++i)
            if (_lanes[i])
            {
                const auto track = _laneTracks[i];
                _lanes[i]->Owner().SetId("lane" + std::to_string(track));
                // The tier's own dim covers a reward not reached yet.
                _lanes[i]->SetDimsNotReached(false);
                // Only the track is captured. The tier index is read at the tap, since Show may
                // have given this view another tier by then.
                _lanes[i]->ClaimRequested.Add({this, [this, track] { OnLaneClaim(track); }});
            }
    }
    return _lanes;
}

Engine::Handle<RewardSlotView> RewardTrackTierView::Lane(std::int32_t trackIndex)
{
    // Lanes() has to run before _laneTracks is read, as it fills it. If two lanes name the same
    // track, the first is returned.
    const auto& lanes = Lanes();
    for (std::size_t i = 0; i < lanes.size(); ++i)
        if (_laneTracks[i] == trackIndex)
            return lanes[i];
    return {};
}

void RewardTrackTierView::Show(const RewardTrackTier& tier)
{
    _tierIndex = tier.TierIndex;
    SetPlainText(_levelText, tier.LevelText);
    const auto& lanes = Lanes();
    for (std::size_t lane = 0; lane < lanes.size(); ++lane)
    {
        if (!lanes[lane])
            continue;
        // The first reward of the lane's track, as a tier may list several.
        const auto track = _laneTracks[lane];
        const auto found = std::find_if(tier.Rewards.begin(), tier.Rewards.end(),
                                        [track](const auto& reward) { return reward.TrackIndex == track; });
        if (found == tier.Rewards.end())
            lanes[lane]->Hide();
        else
            lanes[lane]->Show(found->Reward, found->State);
    }
    // The gauge joins this tier to its neighbours: no piece above the first, none below the last.
    SetPartActive(_topGaugeBack, !tier.IsFirstTier);
    // For a first tier that is reached while the next is not, both top pieces are off, the bottom
    // back is on and the bottom fill is off.
    SetPartActive(_topGaugeFill, tier.Reached && !tier.IsFirstTier);
    SetPartActive(_bottomGaugeBack, !tier.IsLastTier);
    SetPartActive(_bottomGaugeFill, tier.NextReached && !tier.IsLastTier);
    SetPartActive(_lockedLevelBox, !tier.Reached);
    SetPartActive(_unlockedLevelBox, tier.Reached);
    // Looks at the tier's whole reward list, even a reward whose track has no lane here.
    // TrackLocked does not count, and an empty list gives no dim.
    const bool notReached = std::any_of(tier.Rewards.begin(), tier.Rewards.end(),
                                        [](const auto& reward) { return reward.State == PassTierState::Locked; });
    SetPartActive(_notReachedOverlay, notReached);
}

bool RewardTrackTierView::IsNotReachedShown() const
{
    // Also false when the template has no such overlay.
    return _notReachedOverlay && _notReachedOverlay->IsActiveSelf();
}

void RewardTrackTierView::OnLaneClaim(std::int32_t trackIndex)
{
    ClaimRequested.Invoke(_tierIndex, trackIndex);
}

void RewardTrackTierView::OnDestroy()
{
    ClaimRequested.Clear();
}

} // namespace Quellmark
