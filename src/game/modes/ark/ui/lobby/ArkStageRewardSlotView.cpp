/*
 * Fills one slot of the stage rewards. The detail binders are hooked to the icon a single time in
 * Awake, while Bind only rewrites text, icon and dim, so it can be repeated with other data.
 */
#include "game/modes/ark/ui/lobby/ArkStageRewardSlotView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/data/types/RewardItem.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/SkinDetailBinder.h"
#include "game/ui/kit/rewards/UnitDetailIconBinder.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ArkStageRewardSlotView> registrar{"ArkStageRewardSlotView"};
} // namespace

void ArkStageRewardSlotView::DescribeReferences(Engine::ReferenceList<ArkStageRewardSlotView>& list)
{
    list.Optional("stageText", &ArkStageRewardSlotView::_stageText);
    list.Optional("rewardIcon", &ArkStageRewardSlotView::_rewardIcon);
    list.Optional("lockedDim", &ArkStageRewardSlotView::_lockedDim);
}

void ArkStageRewardSlotView::Awake()
{
    // The icon is an optional reference, so a template without one gets no detail binders at all.
    if (!_rewardIcon)
        return;
    CurrencyDetailBinder::Bind(_rewardIcon.TryGet());
    RandomBoxDetailIconBinder::Bind(_rewardIcon.TryGet());
    SkinDetailBinder::Bind(_rewardIcon.TryGet());
}

void ArkStageRewardSlotView::Bind(std::string stageText, const RewardItem& reward, bool cleared)
{
    SetPlainText(_stageText, std::move(stageText));
    if (_rewardIcon)
        _rewardIcon->SetData(reward);
    // Written for both outcomes, so a slot that was dimmed before loses the dim once its stage
    // counts as cleared.
    SetPartActive(_lockedDim, !cleared);
}

} // namespace Quellmark::Ui
