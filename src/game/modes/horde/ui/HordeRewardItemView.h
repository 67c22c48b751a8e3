#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/data/contracts/IHordeService.h"

#include <string>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
}

namespace Quellmark::Ui {

// One slot of the Horde lobby's reward track: the reward, its requirement, the look of its state and
// the line to the next slot. A tap anywhere on the cell raises Clicked with the cell.
class HordeRewardItemView final : public Engine::TemplateBound<HordeRewardItemView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<HordeRewardItemView>& list);

    void Bind(const HordeRewardSlotStatus& status, const std::string& requiredLabel, bool showNextConnector,
              bool nextActive);
    const HordeRewardSlotStatus& Status() const { return _status; }
    HordeRewardSlotState State() const { return _status.State; }

    Engine::CallbackList<void(HordeRewardItemView*)>& Clicked() { return _clicked; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTouched();

    Engine::Handle<CurrencyIconView> _rewardIcon;
    Engine::Handle<Engine::Ui::Label> _requiredProgressText;
    Engine::Handle<Engine::SceneObject> _lockedOverlay;
    Engine::Handle<Engine::SceneObject> _claimableOverlay;
    Engine::Handle<Engine::SceneObject> _claimedOverlay;
    Engine::Handle<Engine::SceneObject> _nextConnectorActive;
    Engine::Handle<Engine::SceneObject> _nextConnectorInactive;
    Engine::Handle<Engine::Ui::Button> _touchButton;
    HordeRewardSlotStatus _status;
    Engine::CallbackList<void(HordeRewardItemView*)> _clicked;
};

} // namespace Quellmark::Ui
