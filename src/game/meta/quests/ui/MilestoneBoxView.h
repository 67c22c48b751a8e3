#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

class RewardRowView;

// One point milestone on the daily quests' bar: the closed box, or the open one once claimed, its dot
// while it can be claimed, the points it needs, and a tooltip with its rewards whose icons open their
// detail, on the kit's reward row.
//
//     <Rect view="MilestoneBoxView">  <Button id="boxButton"> <Rect id="closedLook"/> <Rect id="claimedLook"/>
//       </Button>  <Label id="requiredPointText"/>  <Rect id="redDot"/>
//       <Rect id="tooltipPanel"> <Include id="rewardIcons" template="...a RewardRowView"/> </Rect>  </Rect>
class MilestoneBoxView final : public Engine::TemplateBound<MilestoneBoxView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<MilestoneBoxView>& list);

    std::int32_t MilestoneId() const { return _milestoneId; }
    void SetMilestoneId(std::int32_t milestoneId) { _milestoneId = milestoneId; }
    void SetRequiredPoint(std::int32_t points);
    void SetState(bool isClaimable, bool isClaimed);
    void SetTooltip(bool visible);
    bool IsTooltipShown() const;
    void SetRewards(const std::vector<RewardItem>& rewards);
    // Hides a shown tooltip; otherwise fills it with the rewards and shows it.
    void ToggleTooltip(const std::vector<RewardItem>& rewards);
    const Engine::Handle<Engine::Ui::Button>& BoxButton() const { return _boxButton; }

private:
    Engine::Handle<Engine::SceneObject> _closedLook;
    Engine::Handle<Engine::SceneObject> _claimedLook;
    Engine::Handle<Engine::SceneObject> _redDot;
    Engine::Handle<Engine::Ui::Label> _requiredPointText;
    Engine::Handle<Engine::SceneObject> _tooltipPanel;
    Engine::Handle<RewardRowView> _rewardIcons;
    Engine::Handle<Engine::Ui::Button> _boxButton;
    std::int32_t _milestoneId = 0;
};

} // namespace Quellmark
