/*
 * Fills one relic cell from plain values and reports taps with the relic's id. SetOwned and
 * SetUnowned are the two main states; each sets the id, texts, icon tint, progress bar and arrow,
 * so a cell can be reused for another relic. The icon sprite, count and badges are set separately
 * and survive a change of state. Taps go through one bound handler to a replaceable callback, and
 * disabling or destroying the cell stops the arrow's bob.
 */
#include "game/ui/kit/cards/RelicCellView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"

namespace Quellmark {

namespace {

// Its constructor runs during static initialisation, which registers the class under this name
// before a template asks for it.
const Engine::TemplateClassRegistrar<RelicCellView> registrar{"RelicCellView"};

} // namespace

const Engine::Color RelicCellView::OwnedIconColor{1, 1, 1, 1};
// Black at 0.9 alpha turns the icon into a dark silhouette that lets a little of the background
// through.
const Engine::Color RelicCellView::UnownedIconColor{0, 0, 0, 0.9f};
const Engine::Color RelicCellView::ProgressTextColor{1, 1, 1, 1};
// In 8-bit terms about 255, 235, 4: the yellow of the "MAX" text.
const Engine::Color RelicCellView::MaxProgressTextColor{1, 0.9215686f, 0.0156863f, 1};

void RelicCellView::DescribeReferences(Engine::ReferenceList<RelicCellView>& list)
{
    list.Optional("iconImage", &RelicCellView::_iconImage);
    list.Optional("levelText", &RelicCellView::_levelText);
    list.Optional("nameText", &RelicCellView::_nameText);
    list.Optional("progressText", &RelicCellView::_progressText);
    list.Optional("countText", &RelicCellView::_countText);
    list.Optional("progressFill", &RelicCellView::_progressFill);
    list.Optional("button", &RelicCellView::_button);
    list.Optional("enhanceRedDot", &RelicCellView::_enhanceRedDot);
    list.Optional("newRedDot", &RelicCellView::_newRedDot);
    list.Optional("enhanceArrow", &RelicCellView::_enhanceArrow);
}

void RelicCellView::Awake()
{
    // An icon without its sprite would draw as a blank tile.
    if (_iconImage && !_iconImage->Sprite())
        _iconImage->SetEnabled(false);
}

// Ends the bob and puts the arrow back at rest; a later SetOwned with an affordable upgrade starts
// it again.
void RelicCellView::OnDisable()
{
    _arrowBob.Stop(_enhanceArrow);
}

// Unbinds the button first, so it keeps no handler that points to a destroyed cell.
void RelicCellView::OnDestroy()
{
    RemoveClickListener();
    _arrowBob.Stop(_enhanceArrow);
}

void RelicCellView::SetOwned(std::int32_t relicId, std::string relicName, std::int32_t level, std::int32_t copies,
                             std::int32_t requiredCopies, bool isMaxLevel, bool canUpgrade)
{
    _relicId = relicId;
    SetPlainText(_nameText, std::move(relicName));
    SetPlainText(_levelText, "Lv." + std::to_string(level));
    if (_iconImage)
        _iconImage->SetColor(OwnedIconColor);
    // At the top level the copy counts are ignored and the bar is full. Otherwise 3 copies of 12
    // give the amounts 3 and 12 around a slash and a fill of 0.25. A requirement below 1 gives an
    // empty bar instead of a division by zero.
    if (isMaxLevel)
        SetProgress("MAX", MaxProgressTextColor, 1);
    else
        SetProgress(Engine::FormatValue(copies, CurrencySpriteHelper::AmountFormat) + "/" +
                        Engine::FormatValue(requiredCopies, CurrencySpriteHelper::AmountFormat),
                    ProgressTextColor,
                    requiredCopies < 1 ? 0.0f : static_cast<float>(copies) / static_cast<float>(requiredCopies));
    // The top level overrides canUpgrade, so "MAX" and a bobbing arrow never appear together.
    _arrowBob.Show(_enhanceArrow, canUpgrade && !isMaxLevel);
}

// Shows level 1 and zero copies whatever the player holds, since it takes neither value.
void RelicCellView::SetUnowned(std::int32_t relicId, std::string relicName, std::int32_t requiredCopies)
{
    _relicId = relicId;
    SetPlainText(_nameText, std::move(relicName));
    SetPlainText(_levelText, "Lv.1");
    if (_iconImage)
        _iconImage->SetColor(UnownedIconColor);
    SetProgress("0/" + Engine::FormatValue(requiredCopies, CurrencySpriteHelper::AmountFormat), ProgressTextColor, 0);
    _arrowBob.Show(_enhanceArrow, false);
}

// The text and the bar are separate: either may be missing, and the other is still updated.
void RelicCellView::SetProgress(std::string text, Engine::Color color, float fill)
{
    if (_progressText)
    {
        SetPlainText(_progressText, std::move(text));
        _progressText->SetColor(color);
    }
    if (_progressFill)
        _progressFill->SetFillAmount(fill);
}

// Reuses the owned look, then clears both badge paths and turns off the button. SetOwned does not
// make the button interactable again, so a cell set up this way stays closed to taps.
void RelicCellView::ConfigureForDisplay(std::int32_t relicId, std::string relicName, std::int32_t level,
                                        std::int32_t copies, std::int32_t requiredCopies, bool isMaxLevel,
                                        bool canUpgrade)
{
    SetOwned(relicId, std::move(relicName), level, copies, requiredCopies, isMaxLevel, canUpgrade);
    SetEnhanceRedDotPath({});
    SetNewRedDotPath({});
    if (_button)
        _button->SetInteractable(false);
}

void RelicCellView::SetIcon(std::shared_ptr<Engine::Sprite> sprite)
{
    if (!_iconImage)
        return;
    // Taken before the move, because a moved-from shared_ptr is empty and the test would then
    // always fail.
    const bool shown = sprite != nullptr;
    _iconImage->SetSprite(std::move(sprite));
    _iconImage->SetEnabled(shown);
}

void RelicCellView::SetCount(std::int32_t count)
{
    SetPlainText(_countText, "x" + Engine::FormatValue(count, CurrencySpriteHelper::AmountFormat));
}

void RelicCellView::SetEnhanceRedDotPath(std::string path)
{
    if (_enhanceRedDot)
        _enhanceRedDot->SetNodePath(std::move(path));
}

void RelicCellView::SetNewRedDotPath(std::string path)
{
    if (_newRedDot)
        _newRedDot->SetNodePath(std::move(path));
}

// The button is bound once and later calls only swap the callback, so a tap never runs two
// listeners.
void RelicCellView::SetClickListener(Engine::Callback<void(std::int32_t)> callback)
{
    _clicked = std::move(callback);
    if (_clickWired)
        return;
    ButtonBinding::Bind(_button, {this, &RelicCellView::OnClicked});
    _clickWired = true;
}

// May be called repeatedly: the flag limits unbinding to a bound button, and resetting it lets
// SetClickListener bind again.
void RelicCellView::RemoveClickListener()
{
    if (_clickWired)
        ButtonBinding::Unbind(_button, {this, &RelicCellView::OnClicked});
    _clickWired = false;
    _clicked = {};
}

// Reads the id at the time of the tap, so a reused cell reports the relic it shows now.
void RelicCellView::OnClicked()
{
    if (_clicked)
        _clicked(_relicId);
}

} // namespace Quellmark
