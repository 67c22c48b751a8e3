/*
 * Shows one unit as a card that is either unlocked, with level and stone progress, or locked, with
 * a gem price and an unlock button. SetUnlocked and SetLocked switch between the two by toggling
 * two root objects; SetEnhanceProgress then fills the stone bar and decides on the arrow for an
 * unlocked card. The card and unlock buttons lead to the same callback with the unit's id, so the
 * listener has to know the unit's state. The arrow's bob ends when the card is disabled or
 * destroyed.
 */
#include "game/ui/kit/cards/UnitPoolCardView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"

#include <algorithm>

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<UnitPoolCardView> registrar{"UnitPoolCardView"};

} // namespace

// A mid grey, 111 / 255 or about 0.435 per channel at full alpha, so a locked figure is darkened
// but stays opaque.
const Engine::Color UnitPoolCardView::LockedIconTint{111.0f / 255.0f, 111.0f / 255.0f, 111.0f / 255.0f, 1.0f};

void UnitPoolCardView::DescribeReferences(Engine::ReferenceList<UnitPoolCardView>& list)
{
    list.Optional("unitImage", &UnitPoolCardView::_unitImage);
    list.Optional("nameText", &UnitPoolCardView::_nameText);
    list.Optional("cardButton", &UnitPoolCardView::_cardButton);
    list.Optional("shadowTransform", &UnitPoolCardView::_shadowTransform);
    list.Optional("levelSliderRoot", &UnitPoolCardView::_levelSliderRoot);
    list.Optional("levelText", &UnitPoolCardView::_levelText);
    list.Optional("stoneSlider", &UnitPoolCardView::_stoneSlider);
    list.Optional("stoneCountText", &UnitPoolCardView::_stoneCountText);
    list.Optional("enhanceArrowIcon", &UnitPoolCardView::_enhanceArrowIcon);
    list.Optional("unlockButtonRoot", &UnitPoolCardView::_unlockButtonRoot);
    list.Optional("unlockButton", &UnitPoolCardView::_unlockButton);
    list.Optional("lockCostText", &UnitPoolCardView::_lockCostText);
    list.Optional("enhanceRedDot", &UnitPoolCardView::_enhanceRedDot);
    list.Optional("newRedDot", &UnitPoolCardView::_newRedDot);
}

void UnitPoolCardView::Awake()
{
    // The template's shadow height is kept as the base for all later offsets, so it must be read
    // before SetShadowOffsetY moves the shadow.
    if (_shadowTransform)
        _shadowBaseY = _shadowTransform->AnchoredPosition().Y;
    // A figure without its sprite would draw as a blank tile.
    if (_unitImage && !_unitImage->Sprite())
        _unitImage->SetEnabled(false);
}

// The arrow returns to its resting height here; the next ShowEnhanceArrow(true) starts a new bob.
void UnitPoolCardView::OnDisable()
{
    _arrowBob.Stop(_enhanceArrowIcon);
}

void UnitPoolCardView::OnDestroy()
{
    RemoveClickListener();
    _arrowBob.Stop(_enhanceArrowIcon);
}

void UnitPoolCardView::SetSprite(std::shared_ptr<Engine::Sprite> sprite)
{
    if (!_unitImage)
        return;
    // Tested before the move empties the pointer; a null sprite disables the image instead of
    // leaving a blank tile.
    const bool shown = sprite != nullptr;
    _unitImage->SetSprite(std::move(sprite));
    _unitImage->SetEnabled(shown);
}

// The offset counts from the template height, not from the current one, so calls do not add up:
// with a base of -40, offsets of 5 and then 8 end at -32.
void UnitPoolCardView::SetShadowOffsetY(float offset)
{
    if (_shadowTransform)
        _shadowTransform->SetAnchoredPosition({_shadowTransform->AnchoredPosition().X, _shadowBaseY + offset});
}

// Leaves the stone bar and the arrow as they were, so a card reused for another unit also needs
// SetEnhanceProgress.
void UnitPoolCardView::SetUnlocked(std::int32_t unitId, std::string name, std::int32_t level)
{
    _unitId = unitId;
    SetPlainText(_nameText, std::move(name));
    SetPlainText(_levelText, Engine::Format(LevelFormat, level));
    // White removes the grey that SetLocked may have left on a reused card.
    if (_unitImage)
        _unitImage->SetColor(Engine::Color{1, 1, 1, 1});
    if (_levelSliderRoot)
        _levelSliderRoot->SetActive(true);
    if (_unlockButtonRoot)
        _unlockButtonRoot->SetActive(false);
}

void UnitPoolCardView::SetLocked(std::int32_t unitId, std::string name, std::int32_t gemCost)
{
    _unitId = unitId;
    SetPlainText(_nameText, std::move(name));
    // The price leads with the gem's icon, so that the card says which currency unlocks the unit: the
    // grouped amount alone would not.
    SetPlainText(_lockCostText, CurrencySpriteHelper::FormatCost(StageRewardType::Gem, gemCost));
    if (_unitImage)
        _unitImage->SetColor(LockedIconTint);
    if (_levelSliderRoot)
        _levelSliderRoot->SetActive(false);
    if (_unlockButtonRoot)
        _unlockButtonRoot->SetActive(true);
    // A locked unit cannot be enhanced, and a reused card may still be bobbing from its unlocked
    // state.
    ShowEnhanceArrow(false);
    // The button grows with its price.
    if (_lockCostText)
        if (auto rect = _lockCostText->Owner().GetComponent<Engine::Ui::RectTransform>())
            Engine::Ui::UiLayout::Rebuild(*rect);
    // Rebuilt after the label, so that the button is laid out around the label's new size.
    if (_unlockButton)
        if (auto rect = _unlockButton->Owner().GetComponent<Engine::Ui::RectTransform>())
            Engine::Ui::UiLayout::Rebuild(*rect);
}

// The text gets the real counts while the bar is limited to its range: 7 stones of 5 are passed to
// the text as 7 and 5, but the bar stands at 5, which is full.
void UnitPoolCardView::SetEnhanceProgress(std::int32_t stonesOwned, std::int32_t stonesNeeded, bool canEnhance,
                                          bool isMax)
{
    SetPlainText(_stoneCountText,
                 isMax ? std::string(MaxLabel) : Engine::Format(StoneCountFormat, stonesOwned, stonesNeeded));
    if (_stoneSlider)
    {
        // The maximum is tested first, so the stone counts do not matter then and the bar is
        // simply full.
        if (isMax)
        {
            _stoneSlider->SetRange(0, 1);
            _stoneSlider->SetValueWithoutNotify(1);
        }
        else if (stonesNeeded < 1)
        {
            // With no valid requirement, a range of 0 to 1 at value 0 gives an empty bar and
            // avoids a range without length.
            _stoneSlider->SetRange(0, 1);
            _stoneSlider->SetValueWithoutNotify(0);
        }
        else
        {
            // stonesNeeded is at least 1 here, which std::clamp relies on, as its lower bound must
            // not exceed the upper. The range is set before the value so that the value is placed
            // on the new scale.
            _stoneSlider->SetRange(0, static_cast<float>(stonesNeeded));
            _stoneSlider->SetValueWithoutNotify(static_cast<float>(std::clamp(stonesOwned, 0, stonesNeeded)));
        }
    }
    ShowEnhanceArrow(canEnhance && !isMax);
}

void UnitPoolCardView::ShowEnhanceArrow(bool shown)
{
    _arrowBob.Show(_enhanceArrowIcon, shown);
}

void UnitPoolCardView::SetCardRedDotPath(std::string path)
{
    if (_enhanceRedDot)
        _enhanceRedDot->SetNodePath(std::move(path));
}

void UnitPoolCardView::SetNewRedDotPath(std::string path)
{
    if (_newRedDot)
        _newRedDot->SetNodePath(std::move(path));
}

// One flag covers both buttons: they are bound together once, and later calls only replace the
// callback.
void UnitPoolCardView::SetClickListener(Engine::Callback<void(std::int32_t)> callback)
{
    _clicked = std::move(callback);
    if (_clickWired)
        return;
    ButtonBinding::Bind(_cardButton, {this, &UnitPoolCardView::OnClicked});
    ButtonBinding::Bind(_unlockButton, {this, &UnitPoolCardView::OnClicked});
    _clickWired = true;
}

// Unbinds the same object and method pair that was bound, then clears the flag so that a later
// SetClickListener binds afresh.
void UnitPoolCardView::RemoveClickListener()
{
    if (_clickWired)
    {
        ButtonBinding::Unbind(_cardButton, {this, &UnitPoolCardView::OnClicked});
        ButtonBinding::Unbind(_unlockButton, {this, &UnitPoolCardView::OnClicked});
    }
    _clickWired = false;
    _clicked = {};
}

// Serves both buttons and passes the id from the latest SetUnlocked or SetLocked call.
void UnitPoolCardView::OnClicked()
{
    if (_clicked)
        _clicked(_unitId);
}

void UnitPoolCardView::ConfigureForDisplay(std::int32_t unitId, std::string name, std::int32_t level,
                                           std::int32_t stonesOwned, std::int32_t stonesNeeded, bool canEnhance,
                                           bool isMax)
{
    // SetUnlocked comes first to bring up the level area and hide the unlock button; the progress
    // call then fills that area. The empty paths remove the badges, and the card button stays off
    // afterwards because no method here turns it on again.
    SetUnlocked(unitId, std::move(name), level);
    SetEnhanceProgress(stonesOwned, stonesNeeded, canEnhance, isMax);
    SetCardRedDotPath({});
    SetNewRedDotPath({});
    if (_cardButton)
        _cardButton->SetInteractable(false);
}

} // namespace Quellmark
