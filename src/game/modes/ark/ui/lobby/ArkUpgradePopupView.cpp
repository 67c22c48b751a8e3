/*
 * Draws the upgrade popup's figures and passes its taps on to callbacks. Each figure goes through
 * Write into a NumberSlot, which either sets the text at once or counts up to it and remembers the
 * target. The slots are made on first need, by Awake or by an earlier Write. Button hooks last
 * from Awake to OnDestroy, while the callbacks behind them are set and cleared separately through
 * SetListeners and RemoveListeners.
 */
#include "game/modes/ark/ui/lobby/ArkUpgradePopupView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/modes/ark/ui/lobby/ArkCurrencyBarView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/UiAnimationUtility.h"

namespace Quellmark::Ui {

void ArkUpgradePopupView::DescribeReferences(Engine::ReferenceList<ArkUpgradePopupView>& list)
{
    list.Optional("currencyBar", &ArkUpgradePopupView::_currencyBar);
    list.Optional("closeButton", &ArkUpgradePopupView::_closeButton);
    list.Optional("normalPurchaseButton", &ArkUpgradePopupView::_normalPurchaseButton);
    list.Optional("specialPurchaseButton", &ArkUpgradePopupView::_specialPurchaseButton);
    list.Optional("normalButtonRedDot", &ArkUpgradePopupView::_normalButtonRedDot);
    list.Optional("specialButtonRedDot", &ArkUpgradePopupView::_specialButtonRedDot);
    list.Optional("beforeLevelText", &ArkUpgradePopupView::_beforeLevelText);
    list.Optional("beforeAttackText", &ArkUpgradePopupView::_beforeAttackText);
    list.Optional("beforeHealthText", &ArkUpgradePopupView::_beforeHealthText);
    list.Optional("afterLevelText", &ArkUpgradePopupView::_afterLevelText);
    list.Optional("afterAttackText", &ArkUpgradePopupView::_afterAttackText);
    list.Optional("afterHealthText", &ArkUpgradePopupView::_afterHealthText);
    list.Optional("normalCostText", &ArkUpgradePopupView::_normalCostText);
    list.Optional("specialCostText", &ArkUpgradePopupView::_specialCostText);
}

// Looks up the rect of the text once, for the punch scale. Without a text the slot has no rect
// either, and still keeps track of its value.
ArkUpgradePopupView::NumberSlot::NumberSlot(Engine::Handle<Engine::Ui::Label> text)
    : _text(std::move(text))
{
    if (_text)
        _rect = _text->Owner().GetComponent<Engine::Ui::RectTransform>();
}

void ArkUpgradePopupView::NumberSlot::Snap(std::int32_t value)
{
    // A count still running would go on writing its own numbers over the text set here, so it is
    // stopped first.
    Stop();
    _displayed = value;
    SetPlainText(_text, Engine::FormatValue(value, AmountFormat));
}

void ArkUpgradePopupView::NumberSlot::Roll(std::int32_t value, float countDuration, float punchScale,
                                           float punchDuration)
{
    // A slot without text only records the value. An unchanged value is snapped, which also ends a
    // count still on its way to that value and writes the final figure.
    if (!_text || value == _displayed)
    {
        Snap(value);
        return;
    }
    // The count starts from the last target, not from the number on screen: a roll to 30 that
    // interrupts one from 10 to 20 starts at 20. The new target is stored before the count begins,
    // so Displayed never returns a number from the middle of it.
    const auto from = _displayed;
    _displayed = value;
    UiAnimationUtility::KillAll(_text.TryGet());
    UiAnimationUtility::IntCountAsync(_text, from, value, countDuration, _text.TryGet(), std::string(CountFormat));
    // A scale of 1 or less turns the punch off and leaves the count alone.
    if (punchScale > 1.0f && _rect)
        UiAnimationUtility::PlayPunchScale(_rect, 1.0f, punchScale, punchDuration, punchDuration, _rect.TryGet());
}

void ArkUpgradePopupView::NumberSlot::Stop()
{
    if (_text)
        UiAnimationUtility::KillAll(_text.TryGet());
    if (_rect)
    {
        UiAnimationUtility::KillAll(_rect.TryGet());
        // A punch cut off midway would leave the text enlarged, so the scale goes back to 1. The
        // remembered value is not changed.
        _rect->Owner().Transform().SetLocalScale({1.0f, 1.0f});
    }
}

void ArkUpgradePopupView::Awake()
{
    EnsureSlots();
    // Hooking happens once per view, since a second round of AddListener calls would be a repeat
    // of the same hooks.
    if (_hooked)
        return;
    _hooked = true;
    if (_closeButton)
        _closeButton->AddListener({this, &ArkUpgradePopupView::OnCloseClicked});
    // A tap on the frame's background closes the popup just as the close button does. A popup
    // without a frame or background has only its button.
    if (auto frame = Owner().GetComponent<PopupFrame>(); frame && frame->Background())
        frame->Background()->AddListener({this, &ArkUpgradePopupView::OnCloseClicked});
    if (_normalPurchaseButton)
        _normalPurchaseButton->AddListener({this, &ArkUpgradePopupView::OnNormalClicked});
    if (_specialPurchaseButton)
        _specialPurchaseButton->AddListener({this, &ArkUpgradePopupView::OnSpecialClicked});
}

// Mirrors the hooks of Awake with equal callbacks, then ends the animations and drops the outer
// callbacks, so neither is left pointing at a destroyed view.
void ArkUpgradePopupView::OnDestroy()
{
    if (_closeButton)
        _closeButton->RemoveListener({this, &ArkUpgradePopupView::OnCloseClicked});
    if (auto frame = Owner().GetComponent<PopupFrame>(); frame && frame->Background())
        frame->Background()->RemoveListener({this, &ArkUpgradePopupView::OnCloseClicked});
    if (_normalPurchaseButton)
        _normalPurchaseButton->RemoveListener({this, &ArkUpgradePopupView::OnNormalClicked});
    if (_specialPurchaseButton)
        _specialPurchaseButton->RemoveListener({this, &ArkUpgradePopupView::OnSpecialClicked});
    StopValueAnimations();
    RemoveListeners();
}

void ArkUpgradePopupView::EnsureSlots()
{
    // Write can come before Awake, so both call this. The flag keeps a later call from replacing
    // slots that already hold their shown values.
    if (_slotsMade)
        return;
    _slotsMade = true;
    // The order must match the Slot enum, because the index here is the slot number: the fourth
    // text, index 3, is AfterLevel. A new figure needs its entry in both places.
    const std::array texts{_beforeLevelText, _beforeAttackText, _beforeHealthText, _afterLevelText,
                           _afterAttackText, _afterHealthText,  _normalCostText,   _specialCostText};
    for (std::size_t i = 0; i < SlotCount; ++i)
        _numberSlots[i] = NumberSlot(texts[i]);
}

void ArkUpgradePopupView::SetListeners(Engine::Callback<void()> onClose, Engine::Callback<void()> onNormalUpgrade,
                                       Engine::Callback<void()> onSpecialUpgrade)
{
    _onClose = std::move(onClose);
    _onNormalUpgrade = std::move(onNormalUpgrade);
    _onSpecialUpgrade = std::move(onSpecialUpgrade);
}

void ArkUpgradePopupView::RemoveListeners()
{
    _onClose = {};
    _onNormalUpgrade = {};
    _onSpecialUpgrade = {};
}

// A tap may close the popup and clear the listeners while the callback runs: call a copy.
void ArkUpgradePopupView::OnCloseClicked()
{
    if (auto call = _onClose)
        call();
}

void ArkUpgradePopupView::OnNormalClicked()
{
    if (auto call = _onNormalUpgrade)
        call();
}

void ArkUpgradePopupView::OnSpecialClicked()
{
    if (auto call = _onSpecialUpgrade)
        call();
}

void ArkUpgradePopupView::SetRedDotPaths(std::string normalPath, std::string specialPath)
{
    if (_normalButtonRedDot)
        _normalButtonRedDot->SetNodePath(std::move(normalPath));
    if (_specialButtonRedDot)
        _specialButtonRedDot->SetNodePath(std::move(specialPath));
}

void ArkUpgradePopupView::Write(Slot slot, std::int32_t value, bool animate)
{
    // Makes sure the slot knows its label; a default slot would record the value and show nothing.
    EnsureSlots();
    auto& number = _numberSlots[slot];
    if (animate)
        number.Roll(value, _countDuration, _punchScale, _punchDuration);
    else
        number.Snap(value);
}

void ArkUpgradePopupView::SetCurrentStats(std::int32_t level, std::int32_t techPower, std::int32_t bunkerHp,
                                          bool animate)
{
    Write(BeforeLevel, level, animate);
    Write(BeforeAttack, techPower, animate);
    Write(BeforeHealth, bunkerHp, animate);
}

void ArkUpgradePopupView::SetNextStats(std::int32_t level, std::int32_t techPower, std::int32_t bunkerHp, bool animate)
{
    Write(AfterLevel, level, animate);
    Write(AfterAttack, techPower, animate);
    Write(AfterHealth, bunkerHp, animate);
}

void ArkUpgradePopupView::SetCosts(std::int32_t normalCost, std::int32_t specialCost, bool animate)
{
    Write(NormalCost, normalCost, animate);
    Write(SpecialCost, specialCost, animate);
}

void ArkUpgradePopupView::StopValueAnimations()
{
    for (auto& slot : _numberSlots)
        slot.Stop();
}

std::int32_t ArkUpgradePopupView::DisplayedValue(std::size_t slot) const
{
    // Gives the target of a count even while the text is still on the way to it, and 0 for an
    // index past the last slot.
    return slot < SlotCount ? _numberSlots[slot].Displayed() : 0;
}

} // namespace Quellmark::Ui
