#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/contracts/IPassService.h"

#include <cstdint>
#include <vector>

namespace Engine::Ui {
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {

class RewardSlotView;

// One tier of the newbie pass on the training's track: the points it needs, a bar from the tier before
// to this one, the box of a tier reached, still ahead, or still ahead as the last, and the tier's reward
// on each track (the free one in `freeRewards`, the premium ones in `premiumRewards`), each a slot of the
// kit's reward track made from `rewardTemplate`. A tap on a claimable reward asks for its claim; any
// other tap opens what the reward is.
class NewbieTrainingMilestoneView final : public Engine::TemplateBound<NewbieTrainingMilestoneView>
{
public:
    static constexpr float ProgressTweenSeconds = 0.5f;

    static void DescribeReferences(Engine::ReferenceList<NewbieTrainingMilestoneView>& list);

    // The bar's fill for the points held: full where the tier needs no more than the one before.
    static float ProgressTarget(std::int32_t totalPoints, std::int32_t requiredPoints, std::int32_t prevRequiredPoints);

    void Setup(std::int32_t tierIndex, std::int32_t requiredPoints, std::int32_t prevRequiredPoints, bool isFinal,
               const std::vector<PassRewardSnapshot>& rewards,
               Engine::Callback<void(std::int32_t, std::int32_t)> onRewardClicked);
    void ApplyProgress(std::int32_t totalPoints, bool animate);
    // Each reward takes the state of the first snapshot of its track; one without keeps its state.
    void ApplyRewardStates(const std::vector<PassRewardSnapshot>& rewards);

    std::int32_t TierIndex() const { return _tierIndex; }
    std::int32_t RequiredPoints() const { return _requiredPoints; }
    // Where the pass points fly to: the point text, or the view itself.
    Engine::Handle<Engine::Ui::RectTransform> FlyTargetRect() const;
    const std::vector<Engine::Handle<RewardSlotView>>& RewardItems() const { return _rewardItems; }
    float ProgressShown() const;
    bool IsReachedBoxShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ClearRewardItems();
    void CreateRewardItem(const PassRewardSnapshot& reward);
    void UpdateLevelBox(bool isReached);
    void OnItemClaim(std::size_t item);

    Engine::Handle<Engine::Ui::Image> _progressBar;
    Engine::Handle<Engine::Ui::Label> _pointText;
    Engine::Handle<Engine::SceneObject> _freeRewards;
    Engine::Handle<Engine::SceneObject> _premiumRewards;
    Engine::Handle<RewardSlotView> _rewardTemplate;
    Engine::Handle<Engine::SceneObject> _unlockedBox;
    Engine::Handle<Engine::SceneObject> _lockedBox;
    Engine::Handle<Engine::SceneObject> _finalLockedBox;
    std::vector<Engine::Handle<RewardSlotView>> _rewardItems;
    std::vector<std::int32_t> _rewardTracks;
    Engine::Callback<void(std::int32_t, std::int32_t)> _onRewardClicked;
    std::int32_t _tierIndex = 0;
    std::int32_t _requiredPoints = 0;
    std::int32_t _prevRequiredPoints = 0;
    bool _isFinal = false;
    bool _wasReached = false;
};

} // namespace Quellmark
