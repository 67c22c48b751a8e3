/*
 * Fills a popup's currency line with an icon and the owned amount against the required one. Both
 * references are required of the template, so the setters use them without a check, while the
 * enclosing message view is looked up on first request and then kept. Hiding the line, removing
 * its icon and clearing its amount are separate calls that the caller combines.
 */
#include "game/ui/kit/popups/CommonCurrencyMessagePopupView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/popups/CommonMessagePopupView.h"

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<CommonCurrencyMessagePopupView> registrar{"CommonCurrencyMessagePopupView"};

} // namespace

void CommonCurrencyMessagePopupView::DescribeReferences(Engine::ReferenceList<CommonCurrencyMessagePopupView>& list)
{
    list.Required("currencyIcon", &CommonCurrencyMessagePopupView::_currencyIcon);
    list.Required("currencyAmountText", &CommonCurrencyMessagePopupView::_currencyAmountText);
}

CommonMessagePopupView* CommonCurrencyMessagePopupView::MessageView()
{
    if (!_messageView)
        _messageView = Owner().GetComponentInParent<CommonMessagePopupView>(true);
    return _messageView.TryGet();
}

void CommonCurrencyMessagePopupView::SetCurrencyVisible(bool visible)
{
    // The line is the view's own object.
    Owner().SetActive(visible);
}

void CommonCurrencyMessagePopupView::SetCurrencyIcon(std::shared_ptr<Engine::Sprite> sprite)
{
    // Read before the move, after which the pointer may be null and the image would be disabled
    // even with a sprite.
    const bool hasSprite = sprite != nullptr;
    _currencyIcon->SetSprite(std::move(sprite));
    _currencyIcon->SetEnabled(hasSprite);
}

std::string CommonCurrencyMessagePopupView::AmountText(std::int32_t ownedAmount, std::int32_t requiredAmount,
                                                       const Engine::NumberCulture& culture)
{
    std::string owned = Engine::FormatArg(ownedAmount).ToString(AmountFormat, culture);
    // Only the owned number is coloured, and only when it is strictly short: 30 of 50 puts the
    // colour tag around 30 and leaves /50 plain, while 50 of 50 gets no tag.
    if (ownedAmount < requiredAmount)
        owned = "<color=" + std::string(InsufficientColor) + ">" + owned + "</color>";
    return owned + "/" + Engine::FormatArg(requiredAmount).ToString(AmountFormat, culture);
}

void CommonCurrencyMessagePopupView::SetCurrencyAmount(std::int32_t ownedAmount, std::int32_t requiredAmount,
                                                       const Engine::NumberCulture& culture)
{
    _currencyAmountText->SetText(AmountText(ownedAmount, requiredAmount, culture));
}

void CommonCurrencyMessagePopupView::ClearCurrencyAmount()
{
    _currencyAmountText->SetText("");
}

} // namespace Quellmark
