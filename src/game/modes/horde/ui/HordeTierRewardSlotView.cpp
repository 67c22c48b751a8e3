/*
 * Fills one row of the reward tab from texts the caller has already worded and a reward list it
 * passes on unchanged. Bind sets each part anew, so a row can be bound again with other data.
 */
#include "game/modes/horde/ui/HordeTierRewardSlotView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/modes/horde/ui/HordeRewardIconRowView.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<HordeTierRewardSlotView> registrar{"HordeTierRewardSlotView"};
} // namespace

void HordeTierRewardSlotView::DescribeReferences(Engine::ReferenceList<HordeTierRewardSlotView>& list)
{
    list.Optional("rankRangeText", &HordeTierRewardSlotView::_rankRangeText);
    list.Optional("conditionText", &HordeTierRewardSlotView::_conditionText);
    list.Optional("rewardIcons", &HordeTierRewardSlotView::_rewardIcons);
    list.Optional("myRewardIndicator", &HordeTierRewardSlotView::_myRewardIndicator);
}

void HordeTierRewardSlotView::Bind(const std::string& rangeText, const std::string& conditionText,
                                   const std::optional<std::vector<RewardItem>>& rewards, bool isMine)
{
    SetPlainText(_rankRangeText, rangeText);
    if (_conditionText)
    {
        // An empty condition hides the label's whole object instead of leaving a blank line.
        // Binding again with a text switches the object back on.
        SetPartActive(_conditionText->OwnerHandle(), !conditionText.empty());
        if (!conditionText.empty())
            SetPlainText(_conditionText, conditionText);
    }
    if (_rewardIcons)
        _rewardIcons->SetRewards(rewards);
    SetPartActive(_myRewardIndicator, isMine);
}

} // namespace Quellmark::Ui
