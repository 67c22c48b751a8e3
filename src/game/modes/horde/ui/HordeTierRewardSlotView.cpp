#include "game/modes/horde/ui/HordeTierRewardSlotView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/shop/boxes/ui/RandomBoxDetailBinder.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<HordeTierRewardSlotView> registrar{"HordeTierRewardSlotView"};
} // namespace

void HordeTierRewardSlotView::DescribeReferences(Engine::ReferenceList<HordeTierRewardSlotView>& list)
{
    list.Optional("rankRangeText", &HordeTierRewardSlotView::_rankRangeText);
    list.Optional("conditionText", &HordeTierRewardSlotView::_conditionText);
    list.Optional("rewardIcons", &HordeTierRewardSlotView::_rewardIconRoot);
    list.Optional("myRewardIndicator", &HordeTierRewardSlotView::_myRewardIndicator);
}

// Once: a plain kind opens its detail, a box its box's.
void HordeTierRewardSlotView::HookDetailBinders()
{
    if (_bindersHooked)
        return;
    if (_rewardIconRoot)
        _rewardIcons = _rewardIconRoot->GetComponentsInChildren<CurrencyIconView>(true);
    if (_rewardIcons.empty())
        return;
    _bindersHooked = true;
    for (const auto& icon : _rewardIcons)
    {
        CurrencyDetailBinder::Bind(icon.TryGet());
        icon->RandomBoxClicked.Add({this, &HordeTierRewardSlotView::OnBoxClicked});
    }
}

void HordeTierRewardSlotView::OnBoxClicked(std::int32_t boxId)
{
    RandomBoxDetailBinder::Show(boxId);
}

void HordeTierRewardSlotView::Bind(const std::string& rangeText, const std::string& conditionText,
                                   const std::optional<std::vector<RewardItem>>& rewards, bool isMine)
{
    HookDetailBinders();
    SetPlainText(_rankRangeText, rangeText);
    if (_conditionText)
    {
        SetPartActive(_conditionText->OwnerHandle(), !conditionText.empty());
        if (!conditionText.empty())
            SetPlainText(_conditionText, conditionText);
    }
    for (std::size_t i = 0; i < _rewardIcons.size(); ++i)
    {
        const bool shown = rewards && i < rewards->size();
        // An icon stands in a cell of the row, which leaves the row with it.
        auto cell = _rewardIcons[i]->Owner().Parent();
        auto& part = cell && cell.Get() != _rewardIconRoot.Get() ? *cell : _rewardIcons[i]->Owner();
        if (part.IsActiveSelf() != shown)
            part.SetActive(shown);
        if (shown)
            _rewardIcons[i]->SetData((*rewards)[i]);
    }
    SetPartActive(_myRewardIndicator, isMine);
}

} // namespace Quellmark::Ui
