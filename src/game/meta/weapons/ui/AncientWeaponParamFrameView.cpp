/*
 * Fills one upgradable parameter's frame with texts, price, lock and background, and passes taps
 * on its button to a listener along with the parameter order. SetData can be repeated on the same
 * frame: the first call also takes the two background sprites from the hidden images, and later
 * calls reuse them. SetUpgradeListener and RemoveListener bind and unbind the same handler. The
 * lock break and the upgrade effect are started by their own calls, since SetData only switches
 * the lock on or off.
 */
#include "game/meta/weapons/ui/AncientWeaponParamFrameView.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/SampleSprites.h"
#include "game/ui/kit/UiAnimationUtility.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<AncientWeaponParamFrameView> registrar{"AncientWeaponParamFrameView"};

// An unset label reads as an empty string, so the text getters need no check of their own.
std::string TextOf(const Engine::Handle<Engine::Ui::Label>& label)
{
    return label ? std::string(label->Text()) : std::string();
}

} // namespace

void AncientWeaponParamFrameView::DescribeReferences(Engine::ReferenceList<AncientWeaponParamFrameView>& list)
{
    // SetData dereferences the icon, value, cost, button and lock handles without a check, so
    // making one of them Optional needs a guard there.
    list.Required("paramNameText", &AncientWeaponParamFrameView::_paramNameText);
    list.Required("paramIconImage", &AncientWeaponParamFrameView::_paramIconImage);
    list.Required("levelText", &AncientWeaponParamFrameView::_levelText);
    list.Required("valueText", &AncientWeaponParamFrameView::_valueText);
    list.Required("costText", &AncientWeaponParamFrameView::_costText);
    list.Required("upgradeButton", &AncientWeaponParamFrameView::_upgradeButton);
    list.Optional("frameBackground", &AncientWeaponParamFrameView::_frameBackground);
    list.Optional("upgradeSuccessEffect", &AncientWeaponParamFrameView::_upgradeSuccessEffect);
    list.Optional("frameLooks", &AncientWeaponParamFrameView::_frameLooks);
    list.Required("lockImage", &AncientWeaponParamFrameView::_lockImage);
    list.Optional("lockCinematic", &AncientWeaponParamFrameView::_lockCinematic);
}

void AncientWeaponParamFrameView::OnDisable()
{
    // Not playing when the popup opens again.
    if (_upgradeSuccessEffect)
        _upgradeSuccessEffect->SetActive(false);
}

void AncientWeaponParamFrameView::TakeFrameLooks()
{
    if (_looksTaken)
        return;
    // Set before the sprites are counted, so a frame with fewer than two is not searched again. A
    // sprite that is missing stays null, and SetData then keeps the background it has.
    _looksTaken = true;
    const auto looks = SampleSprites::Take(_frameLooks);
    if (looks.size() > 0)
        _upgradeableFrameSprite = looks[0];
    if (looks.size() > 1)
        _maxedFrameSprite = looks[1];
}

void AncientWeaponParamFrameView::SetData(std::string name, std::shared_ptr<Engine::Sprite> icon,
                                          std::string currentText, std::string nextText, std::int32_t level,
                                          std::int32_t maxLevel, std::int32_t cost, bool isMax, bool canAfford,
                                          bool owned)
{
    _lockImage->SetActive(!owned);
    SetPlainText(_paramNameText, std::move(name));
    // Noted before the move below, which leaves the parameter null; tested afterwards, it would
    // disable the image every time.
    const bool hasIcon = icon != nullptr;
    _paramIconImage->SetSprite(std::move(icon));
    _paramIconImage->SetEnabled(hasIcon);
    SetPlainText(_levelText, std::to_string(level) + "/" + std::to_string(maxLevel));
    // At the maximum only the current text is shown. Otherwise 10 and 12 read as "10 > 12", with
    // the arrow and the 12 in the colour of the format.
    _valueText->SetText(isMax ? std::move(currentText) : Engine::Format(ValueDeltaFormat, currentText, nextText));
    if (isMax)
        _costText->SetText(std::string(MaxLabel));
    else
    {
        auto price = Engine::Format(CostFormat, std::to_string(cost));
        // The finished price is wrapped as a whole: a cost of 50 gives the stone sprite and x50,
        // and the second format puts its colour around both.
        _costText->SetText(canAfford ? price : Engine::Format(InsufficientCostFormat, price));
    }
    TakeFrameLooks();
    if (_frameBackground)
        if (const auto& look = isMax ? _maxedFrameSprite : _upgradeableFrameSprite)
            _frameBackground->SetSprite(look);
    // Always tappable: a refused upgrade is answered by the weapon service's toast.
    _upgradeButton->SetInteractable(true);
}

void AncientWeaponParamFrameView::SetUpgradeListener(std::int32_t paramOrder, UpgradeListener callback)
{
    _paramOrder = paramOrder;
    _upgradeCallback = std::move(callback);
    // The button is bound to the member handler and not to the callback itself, so RemoveListener
    // can name the same pair to unbind it.
    ButtonBinding::Bind(_upgradeButton, {this, &AncientWeaponParamFrameView::HandleUpgradeClick});
}

void AncientWeaponParamFrameView::RemoveListener()
{
    ButtonBinding::Unbind(_upgradeButton, {this, &AncientWeaponParamFrameView::HandleUpgradeClick});
    _upgradeCallback = {};
}

void AncientWeaponParamFrameView::HandleUpgradeClick()
{
    // Called through a copy, because the listener may remove or replace itself while it runs,
    // which would overwrite the member in the middle of the call.
    if (auto callback = _upgradeCallback)
        callback(_paramOrder);
}

void AncientWeaponParamFrameView::PlayLockBreak()
{
    // The trigger is set only while the lock is shown. SetData with owned true hides the lock, so
    // the break has to start before that call or it is skipped.
    if (_lockCinematic && _lockImage->IsActiveSelf())
        _lockCinematic->SetTrigger(BreakTrigger);
}

float AncientWeaponParamFrameView::LockBreakDurationSeconds() const
{
    if (!_lockCinematic)
        return 0;
    // When the animator gives no length for the clip, 2.5 seconds are assumed; a negative length
    // is raised to 0.
    return std::max(0.0f, _lockCinematic->ClipLength(BreakTrigger).value_or(DefaultLockBreakDurationSeconds));
}

void AncientWeaponParamFrameView::PlayUpgradeEffect()
{
    UiAnimationUtility::RetriggerOnEnableEffect(_upgradeSuccessEffect);
}

std::string AncientWeaponParamFrameView::ValueText() const
{
    return TextOf(_valueText);
}

std::string AncientWeaponParamFrameView::CostText() const
{
    return TextOf(_costText);
}

std::string AncientWeaponParamFrameView::LevelText() const
{
    return TextOf(_levelText);
}

bool AncientWeaponParamFrameView::IsLockShown() const
{
    return _lockImage->IsActiveSelf();
}

} // namespace Quellmark::Ui
