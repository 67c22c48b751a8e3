#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/data/types/PassTierState.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Engine::Ui {
class Label;
}

namespace Quellmark {

class RewardSlotView;

// One reward of a tier on one track: track 0 is the free one, track 1 the paid one.
struct RewardTrackReward
{
    std::int32_t TrackIndex = 0;
    RewardItem Reward;
    PassTierState State = PassTierState::Locked;
};

// What one tier of a reward track shows.
struct RewardTrackTier
{
    std::int32_t TierIndex = 0;
    // The tier's level or required points, as the track writes it.
    std::string LevelText;
    // The player's progress has reached this tier, and the next one.
    bool Reached = false;
    bool NextReached = false;
    bool IsFirstTier = false;
    bool IsLastTier = false;
    std::vector<RewardTrackReward> Rewards;
};

// One tier of a track of rewards (a pass's tier list): the level box, reached or not, the gauge pieces
// above and below it that join the tiers into one line, and one reward slot per lane, each lane naming
// the track it shows (track="N"; a lane that names none shows the track of its place). A lane without a
// reward at this tier is left empty. A tier with a reward not reached yet lies under its dim, which
// stands for the dim of each such reward.
//
//     <Rect view="RewardTrackTierView">  <Image id="topGaugeBack"/> <Image id="topGaugeFill"/>
//       <Image id="bottomGaugeBack"/> <Image id="bottomGaugeFill"/> <Image id="lockedLevelBox"/>
//       <Image id="unlockedLevelBox"/> <Label id="levelText"/> <Rect id="lanes"> <Rect track="0">
//       a RewardSlot </Rect> ... </Rect> <Image id="notReachedOverlay"/> </Rect>
class RewardTrackTierView final : public Engine::TemplateBound<RewardTrackTierView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<RewardTrackTierView>& list);

    void Show(const RewardTrackTier& tier);

    std::int32_t TierIndex() const { return _tierIndex; }
    // The slot of the lane that shows track `trackIndex`; empty where no lane shows it.
    Engine::Handle<RewardSlotView> Lane(std::int32_t trackIndex);
    bool IsNotReachedShown() const;
    const Engine::Handle<Engine::SceneObject>& TopGaugeFill() const { return _topGaugeFill; }
    const Engine::Handle<Engine::SceneObject>& BottomGaugeFill() const { return _bottomGaugeFill; }
    const Engine::Handle<Engine::SceneObject>& TopGaugeBack() const { return _topGaugeBack; }
    const Engine::Handle<Engine::SceneObject>& BottomGaugeBack() const { return _bottomGaugeBack; }
    const Engine::Handle<Engine::SceneObject>& UnlockedLevelBox() const { return _unlockedLevelBox; }

    // A tap on a claimable reward: the tier's index and the lane's.
    Engine::CallbackList<void(std::int32_t, std::int32_t)> ClaimRequested;

protected:
    void OnDestroy() override;

private:
    const std::vector<Engine::Handle<RewardSlotView>>& Lanes();
    void OnLaneClaim(std::int32_t trackIndex);

    Engine::Handle<Engine::Ui::Label> _levelText;
    Engine::Handle<Engine::SceneObject> _notReachedOverlay;
    Engine::Handle<Engine::SceneObject> _topGaugeBack;
    Engine::Handle<Engine::SceneObject> _topGaugeFill;
    Engine::Handle<Engine::SceneObject> _bottomGaugeBack;
    Engine::Handle<Engine::SceneObject> _bottomGaugeFill;
    Engine::Handle<Engine::SceneObject> _lockedLevelBox;
    Engine::Handle<Engine::SceneObject> _unlockedLevelBox;
    Engine::Handle<Engine::SceneObject> _laneList;
    std::vector<Engine::Handle<RewardSlotView>> _lanes;
    // The track each lane shows, by lane.
    std::vector<std::int32_t> _laneTracks;
    std::int32_t _tierIndex = 0;
};

} // namespace Quellmark
