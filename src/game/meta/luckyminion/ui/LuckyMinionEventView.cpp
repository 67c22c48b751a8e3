/*
 * Ties the template's named parts to the view's handles and passes the presenter's values on to
 * them. Every part is registered as optional, so a setter may meet an empty handle: those that
 * call a part's own method test the handle first, while the two text setters hand theirs to
 * SetPlainText. Nothing is cached here, so what the screen shows lives in the parts themselves.
 */
#include "game/meta/luckyminion/ui/LuckyMinionEventView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/meta/luckyminion/ui/LuckyMinionBoardView.h"
#include "game/meta/luckyminion/ui/LuckyMinionCurrencyBarView.h"
#include "game/meta/luckyminion/ui/LuckyMinionGuaranteedCycleView.h"
#include "game/meta/luckyminion/ui/LuckyMinionNoticeTickerView.h"
#include "game/meta/luckyminion/ui/LuckyMinionProgressRewardListView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark::Ui {

void LuckyMinionEventView::DescribeReferences(Engine::ReferenceList<LuckyMinionEventView>& list)
{
    // Some keys differ from the field they fill: "board" fills _boardView and "guaranteedCycle"
    // fills _guaranteedCycleView. A renamed field therefore needs no new key.
    list.Optional("remainingTimeText", &LuckyMinionEventView::_remainingTimeText);
    list.Optional("currencyBar", &LuckyMinionEventView::_currencyBar);
    list.Optional("questButton", &LuckyMinionEventView::_questButton);
    list.Optional("shopButton", &LuckyMinionEventView::_shopButton);
    list.Optional("tutorialButton", &LuckyMinionEventView::_tutorialButton);
    list.Optional("probabilityButton", &LuckyMinionEventView::_probabilityButton);
    list.Optional("recordButton", &LuckyMinionEventView::_recordButton);
    list.Optional("closeButton", &LuckyMinionEventView::_closeButton);
    list.Optional("board", &LuckyMinionEventView::_boardView);
    list.Optional("progressList", &LuckyMinionEventView::_progressListView);
    list.Optional("noticeTicker", &LuckyMinionEventView::_noticeTickerView);
    list.Optional("guaranteedRemainText", &LuckyMinionEventView::_guaranteedRemainText);
    list.Optional("guaranteedRewardIcon", &LuckyMinionEventView::_guaranteedRewardIcon);
    list.Optional("guaranteedCycle", &LuckyMinionEventView::_guaranteedCycleView);
    list.Optional("selectedMinionBoxButton", &LuckyMinionEventView::_selectedMinionBoxButton);
    list.Optional("skipAnimationToggle", &LuckyMinionEventView::_skipAnimationToggle);
}

void LuckyMinionEventView::SetTickets(std::int32_t tickets)
{
    // The count isn't kept, so a call made while the bar is absent leaves nothing to apply later.
    if (_currencyBar)
        _currencyBar->SetTickets(tickets);
}

void LuckyMinionEventView::SetRemainingTime(const std::string& text)
{
    SetPlainText(_remainingTimeText, text);
}

void LuckyMinionEventView::SetGuaranteedRemainText(const std::string& text)
{
    SetPlainText(_guaranteedRemainText, text);
}

void LuckyMinionEventView::SetGuaranteedIconVisible(bool visible)
{
    // Acts on the icon's owner object, so the whole part is switched and not just its picture.
    if (_guaranteedRewardIcon)
        SetPartActive(_guaranteedRewardIcon->OwnerHandle(), visible);
}

void LuckyMinionEventView::SetGuaranteedReward(StageRewardType type, std::int32_t amount)
{
    // Passes on the content only; showing the icon is a separate call to SetGuaranteedIconVisible.
    if (_guaranteedRewardIcon)
        _guaranteedRewardIcon->SetData(type, amount);
}

void LuckyMinionEventView::SetSkipToggleWithoutNotify(bool on)
{
    // Sets the toggle without raising its change callback, so a state put back by code isn't taken
    // for a tap by the player.
    if (_skipAnimationToggle)
        _skipAnimationToggle->SetIsOnWithoutNotify(on);
}

} // namespace Quellmark::Ui
