#include "game/meta/quests/ui/MilestoneBoxView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RelicDetailIconBinder.h"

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
    list.Optional("rewardIcons", &MilestoneBoxView::_rewardIconRow);
    list.Optional("boxButton", &MilestoneBoxView::_boxButton);
}

void MilestoneBoxView::Awake()
{
    for (const auto& icon : RewardIcons())
        if (icon)
        {
            CurrencyDetailBinder::Bind(icon.TryGet());
            RelicDetailIconBinder::Bind(icon.TryGet());
        }
}

const std::vector<Engine::Handle<CurrencyIconView>>& MilestoneBoxView::RewardIcons()
{
    if (!_iconsFound && _rewardIconRow)
    {
        _iconsFound = true;
        for (std::size_t i = 0; i < _rewardIconRow->ChildCount(); ++i)
            _rewardIcons.push_back(_rewardIconRow->Child(i)->GetComponentInChildren<CurrencyIconView>(true));
    }
    return _rewardIcons;
}

void MilestoneBoxView::SetRequiredPoint(std::int32_t points)
{
    SetPlainText(_requiredPointText, std::to_string(points));
}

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
    return _tooltipPanel && _tooltipPanel->IsActiveSelf();
}

void MilestoneBoxView::SetRewards(const std::vector<RewardItem>& rewards)
{
    const auto& icons = RewardIcons();
    for (std::size_t i = 0; i < icons.size(); ++i)
    {
        if (!icons[i])
            continue;
        const bool shown = i < rewards.size();
        SetPartActive(_rewardIconRow->Child(i), shown);
        if (shown)
            icons[i]->SetData(rewards[i]);
    }
}

void MilestoneBoxView::ToggleTooltip(const std::vector<RewardItem>& rewards)
{
    if (IsTooltipShown())
    {
        SetTooltip(false);
        return;
    }
    SetRewards(rewards);
    SetTooltip(true);
}

} // namespace Quellmark
