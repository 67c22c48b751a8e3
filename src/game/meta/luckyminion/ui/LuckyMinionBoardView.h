#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "game/data/types/MetaTypes.h"
#include "game/meta/luckyminion/ui/LuckyMinionBoardSpinAnimator.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

class LuckyMinionBoardSlotView;

// The roulette board: a ring of slots in walking order (a slot's place in the ring is its slot index),
// the single and multi spin buttons with their costs and the season's spin count, and the walk of the
// highlight to a slot that the event has already drawn.
class LuckyMinionBoardView final : public Engine::TemplateBound<LuckyMinionBoardView>
{
public:
    static constexpr Engine::Color DimColor{0.5f, 0.5f, 0.5f, 1.0f};
    static void DescribeReferences(Engine::ReferenceList<LuckyMinionBoardView>& list);

    const std::vector<Engine::Handle<LuckyMinionBoardSlotView>>& Slots() const { return _slots; }
    const Engine::Handle<Engine::Ui::Button>& SpinButton() const { return _spinButton; }
    const Engine::Handle<Engine::Ui::Button>& MultiSpinButton() const { return _multiSpinButton; }
    LuckyMinionBoardSpinAnimator& Animator();

    void SetSlotData(std::int32_t slotIndex, StageRewardType rewardType, std::int32_t amount, std::int32_t randomBoxId);
    void SetSlotWeights(std::vector<std::int32_t> weightsBySlotIndex) { _slotWeights = std::move(weightsBySlotIndex); }
    void SetSpinCosts(std::int32_t singleCost, std::int32_t multiCost);
    void SetTotalSpinCount(std::int32_t totalSpins);
    void SetSpinButtonsInteractable(bool interactable);
    Engine::Task<> PlaySpinAnimationAsync(std::int32_t targetSlotIndex, Engine::CancellationToken token);
    void PlayRewardVfx(std::int32_t slotIndex);
    void ResetAllSlotStates();

protected:
    void Awake() override;

private:
    LuckyMinionBoardSlotView* SlotAt(std::int32_t slotIndex) const;

    Engine::Handle<Engine::SceneObject> _slotRoot;
    std::vector<Engine::Handle<LuckyMinionBoardSlotView>> _slots;
    Engine::Handle<Engine::Ui::Button> _spinButton;
    Engine::Handle<Engine::Ui::Button> _multiSpinButton;
    Engine::Handle<Engine::Ui::Image> _spinButtonImage;
    Engine::Handle<Engine::Ui::Image> _multiSpinButtonImage;
    Engine::Handle<Engine::Ui::Label> _spinCostText;
    Engine::Handle<Engine::Ui::Label> _multiSpinCostText;
    Engine::Handle<Engine::Ui::Label> _totalSpinCountText;
    float _initialInterval = 0.05f;
    float _finalInterval = 0.4f;
    std::int32_t _minCycles = 3;
    std::int32_t _maxCycles = 4;
    float _minDuration = 3.0f;
    float _maxDuration = 4.0f;
    std::shared_ptr<LuckyMinionBoardSpinAnimator> _animator;
    std::vector<std::int32_t> _slotWeights;
};

} // namespace Quellmark::Ui
