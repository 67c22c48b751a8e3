/*
 * Drives one milestone box by switching its parts on and off and filling in its texts and rewards.
 * The references named in DescribeReferences are all optional. The tooltip keeps no flag of its
 * own: whether its panel is active is the state that ToggleTooltip reads to choose between hiding
 * and filling.
 */
#include "game/meta/quests/ui/MilestoneBoxView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/rewards/RewardRowView.h"

namespace Quellmark {

namespace {
const Engine::TemplateClassRegistrar<MilestoneBoxView> registrar{"MilestoneBoxView"};
} // namespace

void MilestoneBoxView::DescribeReferences(Engine::ReferenceList<MilestoneBoxView>& list)
{
    list.Optional("closedLook", &MilestoneBoxView::_closedLook);
    list.Optional("claimedLook", &MilestoneBoxView::_claimedLook);
    list.Optional("redDot", &MilestoneBoxView::_redDot);
    list.Optional("requiredPointText", &MilestoneBoxView::_requiredPointText);
    list.Optional("tooltipPanel", &MilestoneBoxView::_tooltipPanel);
    list.Optional("rewardIcons", &MilestoneBoxView::_rewardIcons);
    list.Optional("boxButton", &MilestoneBoxView::_boxButton);
}

void MilestoneBoxView::SetRequiredPoint(std::int32_t points)
{
    SetPlainText(_requiredPointText, std::to_string(points));
}

// The two looks are exact opposites, while the dot follows its own flag: claimable and not yet
// claimed gives the closed box with the dot.
void MilestoneBoxView::SetState(bool isClaimable, bool isClaimed)
{
    SetPartActive(_claimedLook, isClaimed);
    SetPartActive(_closedLook, !isClaimed);
    SetPartActive(_redDot, isClaimable);
}

void MilestoneBoxView::SetTooltip(bool visible)
{
    SetPartActive(_tooltipPanel, visible);
}

bool MilestoneBoxView::IsTooltipShown() const
{
    // A box without a tooltip panel counts as not shown.
    return _tooltipPanel && _tooltipPanel->IsActiveSelf();
}

void MilestoneBoxView::SetRewards(const std::vector<RewardItem>& rewards)
{
    if (_rewardIcons)
        _rewardIcons->SetRewards(rewards);
}

void MilestoneBoxView::ToggleTooltip(const std::vector<RewardItem>& rewards)
{
    if (IsTooltipShown())
    {
        SetTooltip(false);
        return;
    }
    // Filled before it is shown, so the panel does not appear with the rewards of an earlier call.
    SetRewards(rewards);
    SetTooltip(true);
}

} // namespace Quellmark
