#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class CanvasGroup;
class Label;
class Slider;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
}

namespace Quellmark::Ui {

// One milestone of the season's spins: its reward, the spins it needs, the look of its state, the bar
// to the next milestone and the claim button, whose tap raises Clicked with the milestone's id. While
// claimable a tap on the icon claims too; otherwise the icon opens the reward's detail.
class LuckyMinionProgressRewardItemView final : public Engine::TemplateBound<LuckyMinionProgressRewardItemView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<LuckyMinionProgressRewardItemView>& list);

    const Engine::Handle<CurrencyIconView>& Icon() const { return _icon; }
    std::int32_t RewardId() const { return _rewardId; }
    bool IsClaimable() const { return _isClaimable; }
    bool IsClaimed() const { return _isClaimed; }

    void SetData(std::int32_t rewardId, StageRewardType rewardType, std::int32_t amount, std::int32_t requiredSpins,
                 std::int32_t randomBoxId);
    void SetState(bool claimed, bool canClaim);
    void SetSegmentProgress(float normalized);

    Engine::CallbackList<void(std::int32_t)>& Clicked() { return _clicked; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClaimClicked();

    Engine::Handle<CurrencyIconView> _icon;
    Engine::Handle<Engine::Ui::Label> _requiredSpinsText;
    Engine::Handle<Engine::SceneObject> _unavailableOverlay;
    Engine::Handle<Engine::SceneObject> _availableOverlay;
    Engine::Handle<Engine::SceneObject> _claimedOverlay;
    Engine::Handle<Engine::Ui::Slider> _segmentSlider;
    Engine::Handle<Engine::Ui::Button> _claimButton;
    Engine::Handle<Engine::Ui::CanvasGroup> _iconRaycastGroup;
    std::int32_t _rewardId = 0;
    bool _isClaimable = false;
    bool _isClaimed = false;
    Engine::CallbackList<void(std::int32_t)> _clicked;
};

} // namespace Quellmark::Ui
