/*
 * Passes a slot's reward to its icon and switches its two effect objects on and off. The state
 * lives in those scene objects and not in fields here, and ResetState puts both effects out before
 * the slot is used again.
 */
#include "game/meta/luckyminion/ui/LuckyMinionBoardSlotView.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<LuckyMinionBoardSlotView> registrar{"LuckyMinionBoardSlotView"};
} // namespace

void LuckyMinionBoardSlotView::DescribeReferences(Engine::ReferenceList<LuckyMinionBoardSlotView>& list)
{
    // The three parts are optional, so the methods below must cope with an empty handle.
    list.Optional("icon", &LuckyMinionBoardSlotView::_icon);
    list.Optional("highlightEffect", &LuckyMinionBoardSlotView::_highlightEffect);
    list.Optional("rewardVfx", &LuckyMinionBoardSlotView::_rewardVfx);
}

void LuckyMinionBoardSlotView::SetData(StageRewardType type, std::int32_t amount)
{
    if (_icon)
        _icon->SetData(type, amount);
}

void LuckyMinionBoardSlotView::SetRandomBoxData(std::int32_t randomBoxId, std::int32_t amount)
{
    if (_icon)
        _icon->SetRandomBoxData(randomBoxId, amount);
}

void LuckyMinionBoardSlotView::SetHighlight(bool on)
{
    SetPartActive(_highlightEffect, on);
}

bool LuckyMinionBoardSlotView::IsHighlighted() const
{
    // Reads the effect itself, so a slot without one answers false even after SetHighlight(true).
    return _highlightEffect && _highlightEffect->IsActiveSelf();
}

void LuckyMinionBoardSlotView::PlayRewardVfx()
{
    if (!_rewardVfx)
        return;
    // Off and on again, so that a second win on the same slot plays its burst from the start.
    _rewardVfx->SetActive(false);
    _rewardVfx->SetActive(true);
}

void LuckyMinionBoardSlotView::HideRewardVfx()
{
    SetPartActive(_rewardVfx, false);
}

void LuckyMinionBoardSlotView::ResetState()
{
    SetHighlight(false);
    HideRewardVfx();
}

} // namespace Quellmark::Ui
