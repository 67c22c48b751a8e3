/*
 * Puts the presenter's values into the popup's labels, images and buttons, and reads back what
 * they show. It keeps no relic data of its own, so each setter must be given the full state it
 * draws. The setters may run before the popup wakes, which is why nothing here depends on a wake
 * step. The name, level and counts are set as plain text, while the effect and the cost carry
 * markup.
 */
#include "game/meta/relics/ui/RelicDetailPopupView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"

namespace Quellmark::Ui {

namespace {

// Passes over an empty handle, so that optional elements can be switched without a test at each
// call.
void SetShown(const Engine::Handle<Engine::SceneObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

std::string TextOf(const Engine::Handle<Engine::Ui::Label>& label)
{
    return label ? std::string(label->Text()) : std::string();
}

} // namespace

// Halves the brightness but keeps full alpha, so a dimmed button does not turn see-through.
const Engine::Color RelicDetailPopupView::DimColor{0.5f, 0.5f, 0.5f, 1};

// An optional entry may stay empty, so its use needs a test, as in SetMaterialIcon. A required one
// is used directly, as _progressFill is; making it optional means adding tests wherever it is
// used.
void RelicDetailPopupView::DescribeReferences(Engine::ReferenceList<RelicDetailPopupView>& list)
{
    list.Required("iconImage", &RelicDetailPopupView::_iconImage);
    list.Required("levelText", &RelicDetailPopupView::_levelText);
    list.Required("nameText", &RelicDetailPopupView::_nameText);
    list.Required("progressText", &RelicDetailPopupView::_progressText);
    list.Required("effectText", &RelicDetailPopupView::_effectText);
    list.Required("progressFill", &RelicDetailPopupView::_progressFill);
    list.Optional("materialIconImage", &RelicDetailPopupView::_materialIconImage);
    list.Required("upgradeButton", &RelicDetailPopupView::_upgradeButton);
    list.Required("upgradeCostText", &RelicDetailPopupView::_upgradeCostText);
    list.Optional("upgradeCaption", &RelicDetailPopupView::_upgradeCaption);
    list.Required("maxLevelLabel", &RelicDetailPopupView::_maxLevelLabel);
    list.Required("unownedOverlay", &RelicDetailPopupView::_unownedOverlay);
    list.Required("closeButton", &RelicDetailPopupView::_closeButton);
    list.Required("panel", &RelicDetailPopupView::_panel);
    list.Optional("upgradeRedDot", &RelicDetailPopupView::_upgradeRedDot);
    list.Optional("enhanceSuccessEffect", &RelicDetailPopupView::_enhanceSuccessEffect);
}

// The handle is still empty when the button's object has no image, so callers test it.
const Engine::Handle<Engine::Ui::Image>& RelicDetailPopupView::ButtonFace()
{
    // The data is shown before the popup wakes, so the face is found at first use.
    if (!_upgradeButtonImage)
        _upgradeButtonImage = _upgradeButton->Owner().GetComponent<Engine::Ui::Image>();
    return _upgradeButtonImage;
}

// Without a popup frame on the same object the handle is empty, and there is no background to tap.
Engine::Handle<Engine::Ui::Button> RelicDetailPopupView::BackgroundButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void RelicDetailPopupView::SetRelicInfo(std::string relicName, std::int32_t level, std::int32_t copies,
                                        std::int32_t requiredCopies, std::string effectDescription, bool isMaxLevel)
{
    SetPlainText(_nameText, std::move(relicName));
    SetPlainText(_levelText, "Lv." + std::to_string(level));
    // The effect's gain per level is marked in gold.
    _effectText->SetText(std::move(effectDescription));
    // At the top level there is no next step, so both counts are ignored and the bar is drawn
    // full.
    if (isMaxLevel)
    {
        SetPlainText(_progressText, "MAX");
        _progressFill->SetFillAmount(1);
        return;
    }
    SetPlainText(_progressText, Engine::FormatValue(copies, CurrencySpriteHelper::AmountFormat) + "/" +
                                    Engine::FormatValue(requiredCopies, CurrencySpriteHelper::AmountFormat));
    // A required count below 1 would mean a division by zero, so the bar is left empty. The casts
    // keep the fraction: 3 copies of 4 give 0.75, where whole numbers would give 0.
    _progressFill->SetFillAmount(requiredCopies < 1 ? 0.0f
                                                    : static_cast<float>(copies) / static_cast<float>(requiredCopies));
}

void RelicDetailPopupView::SetUpgradeState(bool canUpgrade, std::int32_t goldCost, bool isMaxLevel)
{
    SetShown(_maxLevelLabel, isMaxLevel);
    // Hides the whole button and not just its face, so it takes no taps at the top level.
    _upgradeButton->Owner().SetActive(!isMaxLevel);
    // The colour and the cost keep their former values here; the next call below the top level
    // sets both again.
    if (isMaxLevel)
        return;
    // Dimmed, it still takes taps: the relic service says what is missing.
    if (const auto& face = ButtonFace())
    {
        face->SetColor(canUpgrade ? Engine::Color{1, 1, 1, 1} : DimColor);
        // The button keeps the face's colour as its own and puts it back on every state change.
        _upgradeButton->SetTargetImage(face);
    }
    // The sprite tag puts the coin in front of the amount. The amount has no decimals and is
    // grouped by the culture given through SetNumberCulture: 12500 reads "12,500" where commas
    // group thousands.
    _upgradeCostText->SetText("<sprite name=\"" + std::string(GoldSpriteName) + "\">" +
                              Engine::FormatValue(goldCost, "N0", _culture));
}

void RelicDetailPopupView::SetOwnedState(bool isOwned)
{
    SetShown(_unownedOverlay, !isOwned);
    // The overlay takes the place of the button's words, so that nothing reads through it.
    SetShown(_upgradeCaption, isOwned);
    // The cost has its own object, so it is switched apart from the caption, which a layout may
    // lack.
    _upgradeCostText->Owner().SetActive(isOwned);
}

void RelicDetailPopupView::SetUpgradeRedDotPath(std::string path)
{
    if (_upgradeRedDot)
        _upgradeRedDot->SetNodePath(std::move(path));
}

void RelicDetailPopupView::SetIcon(std::shared_ptr<Engine::Sprite> sprite)
{
    // Copied and not moved, because the next line still tests the pointer.
    _iconImage->SetSprite(sprite);
    _iconImage->SetEnabled(sprite != nullptr);
}

void RelicDetailPopupView::SetMaterialIcon(std::shared_ptr<Engine::Sprite> sprite)
{
    if (!_materialIconImage)
        return;
    // Taken before the move, which leaves the pointer empty.
    const bool shown = sprite != nullptr;
    _materialIconImage->SetSprite(std::move(sprite));
    _materialIconImage->SetEnabled(shown);
}

void RelicDetailPopupView::PlayEnhanceSuccessEffect()
{
    // Started anew for each granted upgrade, so that several in a row each show the effect.
    UiAnimationUtility::RetriggerOnEnableEffect(_enhanceSuccessEffect);
}

void RelicDetailPopupView::Show()
{
    // Switched off before the panel appears, or an effect left on by an earlier upgrade would show
    // again at opening.
    SetShown(_enhanceSuccessEffect, false);
    SetShown(_panel, true);
}

void RelicDetailPopupView::Hide()
{
    // Only the panel is switched off; the success effect is left to the next Show.
    SetShown(_panel, false);
}

std::string RelicDetailPopupView::LevelText() const
{
    return TextOf(_levelText);
}

std::string RelicDetailPopupView::ProgressText() const
{
    return TextOf(_progressText);
}

float RelicDetailPopupView::ProgressFill() const
{
    return _progressFill->FillAmount();
}

std::string RelicDetailPopupView::EffectText() const
{
    return TextOf(_effectText);
}

std::string RelicDetailPopupView::CostText() const
{
    return TextOf(_upgradeCostText);
}

// Tells the button's own switch and not whether it can be seen: it may be true while the panel
// around it is hidden.
bool RelicDetailPopupView::IsUpgradeShown() const
{
    return _upgradeButton->Owner().IsActiveSelf();
}

bool RelicDetailPopupView::IsMaxShown() const
{
    return _maxLevelLabel->IsActiveSelf();
}

bool RelicDetailPopupView::IsUnownedOverlayShown() const
{
    return _unownedOverlay->IsActiveSelf();
}

// Reads the face only if ButtonFace has already found it, since a const method cannot fill that
// handle. Until then it answers white, the same colour as a button that can be used.
Engine::Color RelicDetailPopupView::UpgradeTint() const
{
    return _upgradeButtonImage ? _upgradeButtonImage->Color() : Engine::Color{1, 1, 1, 1};
}

} // namespace Quellmark::Ui
