#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/data/types/PassTierState.h"

#include <memory>

namespace Engine {
class SceneObject;
}

namespace Quellmark {

class CurrencyIconView;
struct RewardItem;

// One reward of a track's tier (a pass, the daily quests, newbie training, a milestone): the universal
// reward icon under the look of its state: a claimable one glows with its dot, a claimed one wears its
// check, one of a lane the player has not unlocked its lock, and one not reached yet is dimmed. A tap
// on a claimable reward asks for the claim; a tap in any other state shows what the reward is: a box's
// detail without its open action, a unit's page, or a kind's detail with the amount.
//
//     <Rect view="RewardSlotView"> <Image id="claimableGlow"/> <Include id="icon" template="kit/CurrencyIcon"/>
//       <Image id="claimableMark"/> <Image id="completedOverlay"/> <Image id="trackLockedOverlay"/>
//       <Image id="lockedOverlay"/> </Rect>
class RewardSlotView final : public Engine::TemplateBound<RewardSlotView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<RewardSlotView>& list);

    void Show(const RewardItem& reward, PassTierState state);
    void SetState(PassTierState state);
    void Hide();
    // Whether a reward not reached yet wears its own dim; off where the whole row is dimmed instead.
    void SetDimsNotReached(bool dims);

    bool HasReward() const { return _hasReward; }
    PassTierState State() const { return _state; }
    const Engine::Handle<CurrencyIconView>& Icon() const { return _icon; }

    // Raised by a tap on a claimable reward.
    Engine::CallbackList<void()> ClaimRequested;
    // Raised by a tap in any other state on a reward whose detail the screen opens (an Ark module, a
    // relic, a skill, a skin); a plain kind's, a box's and a unit's detail open by themselves.
    Engine::CallbackList<void(const RewardItem&)> DetailRequested;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnIconTapped();
    template <typename T>
    void OnIconTappedWith(T)
    {
        OnIconTapped();
    }

    Engine::Handle<CurrencyIconView> _icon;
    Engine::Handle<Engine::SceneObject> _claimableMark;
    Engine::Handle<Engine::SceneObject> _claimableGlow;
    Engine::Handle<Engine::SceneObject> _completedOverlay;
    Engine::Handle<Engine::SceneObject> _trackLockedOverlay;
    Engine::Handle<Engine::SceneObject> _lockedOverlay;
    std::shared_ptr<RewardItem> _reward;
    PassTierState _state = PassTierState::Locked;
    bool _dimsNotReached = true;
    bool _hasReward = false;
    bool _bound = false;
};

} // namespace Quellmark
