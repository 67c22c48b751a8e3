/*
 * Paints the patrol popup from values its caller has already worked out, and keeps no patrol
 * figures of its own. Its parts are found by template name and may be absent, so a handle is
 * tested before it is dereferenced. Rewards and hourly rates go into two fixed places each, filled
 * by position. Whether the tooltip is open is read back from its scene object, not from a field.
 */
#include "game/modes/ark/ui/shop/ArkPatrolPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark::Ui {

void ArkPatrolPopupView::DescribeReferences(Engine::ReferenceList<ArkPatrolPopupView>& list)
{
    list.Optional("closeButton", &ArkPatrolPopupView::_closeButton);
    list.Optional("lockPanel", &ArkPatrolPopupView::_lockPanel);
    list.Optional("unlockedRoot", &ArkPatrolPopupView::_unlockedRoot);
    list.Optional("lockText", &ArkPatrolPopupView::_lockText);
    list.Optional("maxTimeText", &ArkPatrolPopupView::_maxTimeText);
    list.Optional("stageText", &ArkPatrolPopupView::_stageText);
    list.Optional("accumulatedTimeText", &ArkPatrolPopupView::_accumulatedTimeText);
    list.Optional("accumulatedReward0", &ArkPatrolPopupView::_accumulatedReward0);
    list.Optional("accumulatedReward1", &ArkPatrolPopupView::_accumulatedReward1);
    list.Optional("hourlyRate0", &ArkPatrolPopupView::_hourlyRate0);
    list.Optional("hourlyRate1", &ArkPatrolPopupView::_hourlyRate1);
    list.Optional("noRewardOverlay", &ArkPatrolPopupView::_noRewardOverlay);
    list.Optional("claimButton", &ArkPatrolPopupView::_claimButton);
    list.Optional("claimButtonLabel", &ArkPatrolPopupView::_claimButtonLabel);
    list.Optional("fastButton", &ArkPatrolPopupView::_fastButton);
    list.Optional("fastButtonLabel", &ArkPatrolPopupView::_fastButtonLabel);
    list.Optional("fastAdIcon", &ArkPatrolPopupView::_fastAdIcon);
    list.Optional("adActiveSprite", &ArkPatrolPopupView::_adActiveSprite);
    list.Optional("adRemovedSprite", &ArkPatrolPopupView::_adRemovedSprite);
    list.Optional("chargeCountText", &ArkPatrolPopupView::_chargeCountText);
    list.Optional("chargeInfoButton", &ArkPatrolPopupView::_chargeInfoButton);
    list.Optional("chargeTooltipRoot", &ArkPatrolPopupView::_chargeTooltipRoot);
    list.Optional("chargeTooltipText", &ArkPatrolPopupView::_chargeTooltipText);
}

void ArkPatrolPopupView::Awake()
{
    // The slots are hooked up once on waking; later refreshes change only their data and
    // visibility.
    for (const auto& slot : RewardSlots())
        CurrencyDetailBinder::Bind(slot.TryGet());
}

Engine::Handle<Engine::Ui::Button> ArkPatrolPopupView::BackgroundCloseButton() const
{
    // The backdrop button belongs to the PopupFrame on this same object, so it is looked up here
    // and not listed among the references. Without a frame the handle is empty.
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

std::vector<Engine::Handle<CurrencyIconView>> ArkPatrolPopupView::RewardSlots() const
{
    // The order decides which reward lands in which slot and must match HourlyTexts, or a rate
    // would stand beneath the wrong reward.
    return {_accumulatedReward0, _accumulatedReward1};
}

std::vector<Engine::Handle<Engine::Ui::Label>> ArkPatrolPopupView::HourlyTexts() const
{
    return {_hourlyRate0, _hourlyRate1};
}

void ArkPatrolPopupView::SetLocked(bool locked, std::string message)
{
    SetPartActive(_lockPanel, locked);
    SetPartActive(_unlockedRoot, !locked);
    // The stage text is switched on its own, so it hides under the lock even if the template
    // places it outside the unlocked root.
    if (_stageText)
        SetPartActive(_stageText->OwnerHandle(), !locked);
    SetPlainText(_lockText, std::move(message));
}

void ArkPatrolPopupView::SetHeader(std::string maxTimeText, std::string stageText)
{
    SetPlainText(_maxTimeText, std::move(maxTimeText));
    SetPlainText(_stageText, std::move(stageText));
}

void ArkPatrolPopupView::SetAccumulatedTime(std::string text)
{
    SetPlainText(_accumulatedTimeText, std::move(text));
}

void ArkPatrolPopupView::SetAccumulatedRewards(const std::vector<RewardItem>& rewards,
                                               const std::vector<std::string>& hourlyTexts, bool hasReward)
{
    const auto slots = RewardSlots();
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        if (!slots[i])
            continue;
        // With one reward and hasReward true, slot 0 is shown and slot 1 hidden. With hasReward
        // false both are hidden, and the overlay below is shown instead.
        const bool shown = hasReward && i < rewards.size();
        SetPartActive(slots[i]->OwnerHandle(), shown);
        if (shown)
            slots[i]->SetData(rewards[i]);
    }
    const auto texts = HourlyTexts();
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        if (!texts[i])
            continue;
        // The rates do not look at hasReward, so a player with nothing gathered yet still sees
        // what an hour pays.
        const bool shown = i < hourlyTexts.size();
        SetPartActive(texts[i]->OwnerHandle(), shown);
        if (shown)
            SetPlainText(texts[i], hourlyTexts[i]);
    }
    SetPartActive(_noRewardOverlay, !hasReward);
}

void ArkPatrolPopupView::ApplyButtonState(const Engine::Handle<Engine::Ui::Button>& button,
                                          const Engine::Handle<Engine::Ui::Label>& label, const std::string* text,
                                          bool interactable)
{
    if (button)
        button->SetInteractable(interactable);
    if (!label)
        return;
    // A null text keeps the label's present words, so the claim button changes only its colour and
    // whether it takes taps.
    if (text)
        SetPlainText(label, *text);
    label->SetColor(interactable ? _enabledLabelColor : _disabledLabelColor);
}

void ArkPatrolPopupView::SetClaimButtonState(bool interactable)
{
    ApplyButtonState(_claimButton, _claimButtonLabel, nullptr, interactable);
}

void ArkPatrolPopupView::SetFastButtonState(std::string label, bool interactable, bool adRequired)
{
    ApplyButtonState(_fastButton, _fastButtonLabel, &label, interactable);
    if (!_fastAdIcon)
        return;
    const auto& source = adRequired ? _adActiveSprite : _adRemovedSprite;
    // The chosen image only lends its sprite. If it is absent or has none, the icon keeps its
    // picture; the last test avoids setting the same sprite again at each refresh.
    if (source && source->Sprite() && source->Sprite() != _fastAdIcon->Sprite())
        _fastAdIcon->SetSprite(source->Sprite());
}

void ArkPatrolPopupView::SetChargeInfo(std::string countText)
{
    SetPlainText(_chargeCountText, std::move(countText));
}

void ArkPatrolPopupView::SetChargeTooltip(bool visible, std::string message)
{
    SetPartActive(_chargeTooltipRoot, visible);
    // A hidden tooltip keeps its old words, so a caller that hides it may pass an empty message.
    if (visible)
        SetPlainText(_chargeTooltipText, std::move(message));
}

bool ArkPatrolPopupView::IsChargeTooltipVisible() const
{
    // Tells whether the root itself is switched on, not whether its parents are. A missing root
    // counts as hidden.
    return _chargeTooltipRoot && _chargeTooltipRoot->IsActiveSelf();
}

bool ArkPatrolPopupView::IsInsideChargeInfo(const Engine::SceneObject& target) const
{
    if (!_chargeInfoButton)
        return false;
    // A press may land on a picture or label within the button, so its descendants count as well
    // as the button object itself, which is matched by address.
    const auto& button = _chargeInfoButton->Owner();
    return &target == &button || target.IsChildOf(button);
}

} // namespace Quellmark::Ui
